// "&Faturar" on a list of two orders whose company prints the slips' typed line on the DANFE and makes
// its cargo manifest automatically, with the database failing under the click at each statement and
// each commit it issues, and with the file full. The invoicing is one transaction except its slip
// block, which commits on its own: a failure before that block leaves nothing of the invoicing, one
// after it leaves the notes, their titles and the slips' lines as that commit left them (no title
// renumbered, no manifest). The error is shown; the clerk's next click invoices the list as a click
// that never failed, or, once the slip block stayed, is refused as the list is no longer "Apto a
// Faturar".

#include "platform/data/testing/FailureTable.h"
#include "sales/invoicing/tests/FaturarTeste.h"
#include "platform/rtl/Relogio.h"

namespace {

class FaturarFalhasCaso : public Faturar {
  protected:
    void SetUp() override {
        Faturar::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1 WHERE CODIGO_EMPRESA = 1");
        // The company's own carrier makes the manifest automatic.
        Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11.222.333/0001-81', GERA_MDFE_AUTOMATICO = 1 "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 2");
        Pronta(5001, 1, 555);
        Pedido(556, 5001, "A", 4);
        Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES "
            "(1, 24190)");
        BancoDaEspecie();
    }
};

TEST_F(FaturarFalhasCaso, TheClickLeavesNothingOrTheSlipBlockAtEveryFailure) {
    data::testing::SaveUnderFailure s;
    s.name = "invoicing a loading list with slips and manifest";
    s.connection = conexao.get();
    s.tables = data::testing::AllTables(*conexao);
    // Keys from sequences (a failed run uses its numbers up); the slip file's name, which carries the
    // time it was written, and the PDF itself.
    // The NF-e record's issue and departure moments are the instant of each run (the note's day at the
    // current time on the state's clock), checked after the table.
    s.ignored = {"VELDA_VEN.ITEM_SAIDA_PRODUTO.ID_ITEM_SAIDA_PRODUTO", "ID_TITULO_RECEBER_BOLETO",
                 "VELDA_FIN.TITULO_RECEBER_BOLETO.NOME_ARQUIVO", "VELDA_FIN.TITULO_RECEBER_BOLETO.BOLETO_IMPRESSO",
                 "VELDA_NFE.V_NFE_TX2.DHEMI_B09", "VELDA_NFE.V_NFE_TX2.DHSAIENT_B10"};
    // The slips' nosso-número range check "never raises": a read failing inside it shows nothing.
    s.silentReads = QStringLiteral("the nosso-número range check");
    s.prepare = [this] {
        Fecha();
        dialogs.ClearCalls();
        dialogs.DiscardAnswers();
        erros.clear();
    };
    s.act = [this](const std::function<void()>& arm, const std::function<void()>& disarm) {
        AbreEMarca(5001);
        dialogs.Answer(ui::mrYes);  // "Confirma a geração do Faturamento ?"
        arm();
        Fatura();
        disarm();
        dialogs.DiscardAnswers();
        return dialogs.Texts() + erros;
    };
    s.sample = 4;
    // Where the whole table found faults: clearing the slip keys on the way out threw from a destructor
    // (the program ended), and the title's line update after its slip row, whose failure was not rolled
    // back once the nosso número had committed the invoicing's transaction.
    s.statementsAlso = {50, 52};
    const QDateTime inicio = QDateTime::fromSecsSinceEpoch(rtl::AgoraUtc().toSecsSinceEpoch());
    const int casos = data::testing::RunFailureTable(s);
    const QDateTime fim = QDateTime::fromSecsSinceEpoch(rtl::AgoraUtc().toSecsSinceEpoch() + 1);
    // The last try invoiced the list whole: a note per order, each title renumbered after its note
    // ("<note>-1"), both slips' lines on the notes, one manifest of the list.
    conexao->rollback();
    EXPECT_EQ(Notas(), 2);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER"), 2);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('1-1', '2-1')"), 2);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL WHERE LINHA_DIGITAVEL IS NOT NULL"), 2);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 5001"), 1);
    // Each note is issued and leaves on its billing day (02/03/2026) at the time of the invoicing on the
    // clock of the company's state (no state: Brasília, -03:00).
    for (const char* coluna : {"DHEMI_B09", "DHSAIENT_B10"}) {
        for (int nota : {1, 2}) {
            const QString m =
                Valor(QStringLiteral("SELECT %1 FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = %2").arg(coluna).arg(nota))
                    .toString();
            EXPECT_TRUE(m.startsWith("2026-03-02T") && m.endsWith("-03:00")) << coluna << " " << m.toStdString();
            const QTime hora = QTime::fromString(m.mid(11, 8), QStringLiteral("HH:mm:ss"));
            const QTime de = inicio.toOffsetFromUtc(-3 * 3600).time(), ate = fim.toOffsetFromUtc(-3 * 3600).time();
            EXPECT_TRUE(hora.isValid() && (de <= ate ? de <= hora && hora <= ate : de <= hora || hora <= ate))
                << coluna << " " << m.toStdString();
        }
    }
    EXPECT_GE(casos, 5);
    RecordProperty("failure_cases", casos);
}

}  // namespace
