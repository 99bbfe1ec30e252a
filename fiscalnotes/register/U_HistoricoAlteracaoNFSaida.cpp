/*
 * Shows the recorded changes of one outgoing note in a read-only grid. The caller sets
 * SequencialNota before showing the form; FormShow binds it to the query and opens it, and the
 * grid reads the rows through DS_Historico. A click on a column title sorts them.
 */
#include "fiscalnotes/register/U_HistoricoAlteracaoNFSaida.h"

#include "core/U_DataModule_Library.h"
#include "core/U_OrdenaTitulo.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

TF_HistoricoAlteracaoNFSaida::TF_HistoricoAlteracaoNFSaida(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_HistoricoAlteracaoNFSaida")),
      Q_Historico(&Data_Base(), "Q_Historico"),
      DS_Historico(&Q_Historico, QStringLiteral("DS_Historico")) {
    SetCaption(QStringLiteral("Histórico de alterações Efetuadas..."));
    SetClientWidth(660);
    SetClientHeight(380);
    // The long texts are cut to 255 characters, so a longer old or new value is shown only in
    // part. The inner ORDER BY gives the starting order by date, table and field.
    Q_Historico.SQL().SetText(QStringLiteral(
        "SELECT V.* FROM (\n"
        "SELECT DATA, USUARIO, NOME_TABELA, SUBSTR(NOME_CAMPO, 1, 255) NOME_CAMPO,\n"
        "       SUBSTR(VALOR_ANTERIOR, 1, 255) VALOR_ANTERIOR, SUBSTR(VALOR_NOVO, 1, 255) VALOR_NOVO\n"
        "  FROM VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY DATA, NOME_TABELA, NOME_CAMPO\n"
        ") V"));
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Historico);
    DBGrid1->SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Each field name must match a column of the query above.
    for (const Coluna& c :
         {Coluna{"DATA", "Data", 109}, Coluna{"USUARIO", "Usuário", 86}, Coluna{"NOME_TABELA", "Tabela", 117},
          Coluna{"NOME_CAMPO", "Campo", 133}, Coluna{"VALOR_ANTERIOR", "Valor Anterior", 91},
          Coluna{"VALOR_NOVO", "Valor Novo", 83}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    DBGrid1->OnTitleClick = [](ui::DBGridColumn* c) { CliqueTituloPorLinhas(c, false); };
    Create();
}

void TF_HistoricoAlteracaoNFSaida::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    // Closed first so that the new note number takes effect when the form is shown again.
    Q_Historico.Close();
    Q_Historico.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(SequencialNota);
    Q_Historico.Open();
}
