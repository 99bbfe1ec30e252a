// "Histórico Transação Pagamento": an order's card events as the order detail shows them.

#include <gtest/gtest.h>

#include <QDir>

#include "core/tests/SessaoTeste.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "platform/data/Query.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// Writes six card events straight to the history table, opens the form on their order, and
// compares the texts its dataset delivers and the titles its grid shows. The order number has to
// be set before the form is shown. The last checks cover the layout and the rendering to an image.
class Historico : public SessaoTeste {};

TEST_F(Historico, EveryOperationAndStatusReadsAsItsTextAndTheReasonShows) {
    Sql("INSERT INTO VELDA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES "
        "('57', 'Transação não permitida para o cartão')");
    struct Linha { int id; const char* op; const char* status; const char* valor; const char* motivo; };
    // The statuses 0, NULL and 9 are there because they must show as empty text. Status and reason
    // are pasted as SQL, so '57' brings its own quotes and NULL stays a real NULL.
    const Linha linhas[] = {{23860, "A", "1", "1234.5", "NULL"}, {23861, "P", "7", "1234.5", "NULL"},
                            {23862, "F", "0", "0", "NULL"},      {23863, "V", "NULL", "1499.9", "NULL"},
                            {23864, "C", "8", "0", "'57'"},      {23865, "C", "9", "10", "NULL"}};
    // Each id adds an hour to the date, (23862 - 23860) / 24 being 02:00, so the events have
    // distinct, rising times.
    for (const Linha& l : linhas)
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                           "SEQUENCIAL_PEDIDO, OPERACAO, STATUS, VALOR, DATA, DATA_EVENTO, MOTIVO) VALUES (%1, 23811, "
                           "'%2', %3, %4, TO_DATE('02/03/2026', 'DD/MM/YYYY') + (%1 - 23860) / 24, NULL, %5)")
                .arg(l.id).arg(QLatin1String(l.op), QLatin1String(l.status), QLatin1String(l.valor),
                               QLatin1String(l.motivo)));
    conexao->commit();
    TF_HistoricoTransacaoPagamento f;
    f.SetSequencialPedido(23811);
    f.ShowForm();
    QStringList lidas;
    data::Query& Q = *f.Q_HistoricoTransacaoPagamento;
    // The value is read through DisplayText, which gives the formatted 1.234,50; the other columns
    // are already text.
    for (Q.First(); !Q.Eof(); Q.Next())
        lidas << Q.FieldByName("OPERACAO")->AsString() + '/' + Q.FieldByName("VALOR")->DisplayText() + '/' +
                     Q.FieldByName("STATUS")->AsString() + '/' + Q.FieldByName("MOTIVO")->AsString();
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("Pré-Autorização Crédito/1.234,50/Pendente/"),
                                  QStringLiteral("Consulta Pré-Autorização/1.234,50/Autorizado/"),
                                  QStringLiteral("Consulta Faturamento/0,00//"),
                                  QStringLiteral("Captura de Valor/1.499,90//"),
                                  QStringLiteral("Cancelamento/0,00/Chargeback/Transação não permitida para o cartão"),
                                  QStringLiteral("Cancelamento/10,00//")}));
    QStringList titulos;
    for (int i = 0; i < f.DBGrid1->Columns.Count(); ++i) titulos << f.DBGrid1->Columns.Items(i)->Title.Caption;
    EXPECT_EQ(titulos, (QStringList{"Operação", "Data", "Data Evento", "Vigência", "Valor", "Status", "Motivo"}));
    ui::testing::ExpectCleanLayout(f);
    EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_HistoricoTransacaoPagamento_integracao.png")));
}

}  // namespace
