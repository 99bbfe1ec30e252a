/*
 * Lists a note's unresolved divergences in a read-only grid. The constructor wires query, data
 * source and grid together but opens nothing; AbreDivergencias supplies the note and runs the
 * query, and the grid shows the rows through the data source. The global pointer is not set by the
 * constructor, only cleared by the destructor.
 */
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"

#include "core/U_DataModule_Library.h"
#include <tuple>

#include "platform/data/Field.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridDBGrid.h"

TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia_Detalhe_Novo = nullptr;

// The query wraps SITUACAO in NVL because in SQL a comparison of NULL with 'R' is not true:
// without it, a divergence that has no status yet would be missing from the list.
TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo")), Q_Compra(&Data_Base()) {
    SetCaption(QStringLiteral("Detalhes Divergências"));
    SetClientWidth(640);
    SetClientHeight(300);
    // Divergences already resolved, or turned into an occurrence item, are not listed.
    Q_Compra.SQL().SetText(QStringLiteral(
        "SELECT D.ID_NOTA_ENTRADA_DIVERGENCIA, D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA D\n"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND NVL(D.SITUACAO, ' ') <> 'R'\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA_OCORR_ITEM O\n"
        "                    WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA)\n"
        " ORDER BY D.ID_NOTA_ENTRADA_DIVERGENCIA"));
    DS_Compra.SetDataSet(&Q_Compra);
    grdDivergencias = new ui::DBGrid(this, QStringLiteral("grdDivergencias"), this);
    grdDivergencias->SetBounds(0, 40, 640, 260);
    grdDivergencias->SetAlign(ui::alClient);
    grdDivergencias->SetReadOnly(true);
    // Titles are decoded as UTF-8 because "Ocorrência" has an accent; the field names are plain
    // ASCII and must match the query's columns, including the alias OCORRENCIA.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"TIPO", "Tipo", 40}, std::tuple{"OCORRENCIA", "Ocorrência", 380},
          std::tuple{"VALOR_A", "Valor A", 100}, std::tuple{"VALOR_B", "Valor B", 100}}) {
        ui::DBGridColumn* c = grdDivergencias->Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    grdDivergencias->SetDataSource(&DS_Compra);
    // Mandatory divergences in red; the focused row white on dark blue.
    grdDivergencias->OnDrawColumnCell = [](ui::DBGridDrawArgs& a) {
        // Focus is tested first, so a mandatory divergence (TIPO 'O') turns white while focused;
        // red on the dark blue would be hard to read.
        if (a.State & ui::gdFocused) {
            a.Canvas.Brush.Color = ui::RGB(10, 36, 106);
            a.Canvas.Font.Color = ui::clWhite;
        } else {
            a.Canvas.Font.Color =
                a.FieldValue(QStringLiteral("TIPO")).toString() == QLatin1String("O") ? ui::clRed : ui::clBlack;
        }
    };
    Create();
}

TF_Consulta_Divergencia_Detalhe_Novo::~TF_Consulta_Divergencia_Detalhe_Novo() {
    // Clears the global only if it points to this object, so destroying a second instance does not
    // lose the shared one.
    if (F_Consulta_Divergencia_Detalhe_Novo == this) F_Consulta_Divergencia_Detalhe_Novo = nullptr;
}

// Closing first lets the same form be reused for another note. A null value gives an empty list,
// since the equality in the query matches no row.
void TF_Consulta_Divergencia_Detalhe_Novo::AbreDivergencias(const QVariant& sequencialNotaEntrada) {
    Q_Compra.Close();
    Q_Compra.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(sequencialNotaEntrada);
    Q_Compra.Open();
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    // Focus goes to the grid after the base's own show step, so the arrow keys work at once; the
    // check skips this when the grid cannot take focus.
    if (grdDivergencias->CanFocus()) grdDivergencias->SetFocus();
}
