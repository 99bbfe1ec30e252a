/*
 * Builds a small editing window whose grid works on the calling list's own data source, so that
 * moving or typing here acts directly on the list's current row.
 */
#include "sales/notes/invoiced/U_Nota_Faturada_Volumes.h"

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(TF_Nota_Faturada* lista)
    : TF_DetailGrid2(lista, QStringLiteral("F_Nota_Faturada_Volumes")) {
    SetCaption(QStringLiteral("Alterar Volumes Nota Fiscal Saída"));
    SetClientWidth(520);
    SetClientHeight(320);
    B_Novo->SetVisible(false);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 40, 520, 280);
    // No query is opened here: the rows are those the list has loaded, and the list must outlive
    // this window.
    DBGrid1->SetDataSource(&lista->DS_Nota_Fiscal);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    // Only the volume count accepts typing; the other three columns just identify the note.
    for (const Coluna& c : {Coluna{"NUMERO_PEDIDO", "No. Pedido", 70, false}, Coluna{"NOTA_SAIDA", "No. Nota", 70, false},
                            Coluna{"RAZAO_SOCIAL", "Razão Social Cliente", 260, false},
                            Coluna{"QUANTIDADE_VOLUMES", "Volume", 70, true}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromUtf8(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->ReadOnly = !c.editavel;
    }
    FirstTabField = DBGrid1;
}
