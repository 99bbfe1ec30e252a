// The payable-title editor's tab "Histórico Aprovação": who created the title and who saw, approved,
// redirected or refused it, shown only where titles go through more than one financial approval.

#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"

// Sets the SQL of both queries and builds the read-only grid inside the given tab sheet. No query
// is opened here; AbreHistoricoAprovacao binds the title and company later and decides whether the
// tab shows.
void TF_Titulo_Pagar_Detalhe::CriaHistoricoAprovacao(ui::TabSheet* aba) {
    // A company without its own parameters (or a title without company) takes the largest of all.
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA\n"
        "  FROM VELDA_FIN.PARAMETROS P\n"
        " WHERE NVL(:codigo_empresa, 0) = 0 OR P.CODIGO_EMPRESA = :codigo_empresa"));
    // The creation of the title is a fixed first row with ORDEM 1, and each approval record
    // follows by its id. ORDER BY uses positions because the rows come from a UNION: column 1 is
    // ORDEM, and column 5, DATA, settles equal values. A TIPO other than V, A, R or N, or an empty
    // one, reads as Pendente.
    Q_HistoricoAprovacao.SQL().SetText(QStringLiteral(
        "SELECT 1 ORDEM, 'C' TIPO, 'Criação' DESCRICAO_TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        "UNION ALL\n"
        "SELECT A.ID_TITULO_PAGAR_APROVACAO, A.TIPO,\n"
        "       DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),\n"
        "       A.USUARIO, A.DATA\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_APROVACAO A\n"
        " WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY 1, 5"));
    DBGridHistoricoAprovacao = new ui::DBGrid(this, QStringLiteral("DBGridHistoricoAprovacao"), aba);
    DBGridHistoricoAprovacao->SetBounds(8, 8, 740, 320);
    DBGridHistoricoAprovacao->SetDataSource(&DS_HistoricoAprovacao);
    DBGridHistoricoAprovacao->SetReadOnly(true);
    // The captions go through fromUtf8 because of accents such as in Usuário; the field names are
    // plain ASCII and must match the query's column aliases.
    for (const auto& [campo, titulo, largura] : {std::tuple{"DESCRICAO_TIPO", "Tipo", 150},
                                                 std::tuple{"USUARIO", "Usuário", 150}, std::tuple{"DATA", "Data", 130}}) {
        auto* c = DBGridHistoricoAprovacao->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
}

// Reloads the history for the title on which MainTable stands. Without an active MainTable it
// returns early and leaves the tab's visibility as it was.
void TF_Titulo_Pagar_Detalhe::AbreHistoricoAprovacao() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    // Each query is closed before its parameter changes, so that Open runs it again for the
    // current title.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(t.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Parametros.Open();
    Q_HistoricoAprovacao.Close();
    Q_HistoricoAprovacao.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_HistoricoAprovacao.Open();
    const int aprovacoes = Q_Parametros.IsEmpty() ? 1 : Q_Parametros.Fields(0)->AsInteger();
    // A count of 1 hides the tab; from 2 approvals on it shows.
    tbsHistoricoAprovacao->SetTabVisible(aprovacoes > 1);
}
