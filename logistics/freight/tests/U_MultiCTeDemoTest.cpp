// "Multi CTe" on the demo installation: loading list 13101 with its cancelled NF-e, sent to the loopback
// service.

#include <QDir>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "logistics/freight/U_MultiCTe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/MultiCTeServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each one gets its own in-memory
// database. The address, token and settings changed by one test never reach the next, and neither
// test relies on the other having run.
class MultiCTeDemo : public ui::testing::UiTest {
  protected:
    MultiCTeDemo() : conexao(hostdb::Connection::openMemory(true)) {
        // The data module is a raw global pointer that this fixture owns, from here to the
        // destructor.
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // The body runs before the members are destroyed, so conexao is still held while the data
    // module goes. The global is set to null so that nothing later follows a dangling pointer.
    ~MultiCTeDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // The current company is kept as state of the connection, so it has to be set again for
        // each test's new one.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(MultiCTeDemo, TheDemoLoadGoesWithItsThreeAuthorisedNotes) {
    services::MultiCTeServer servico;
    // The service takes the token already stored in the installation's row, so the screen's
    // requests and the service agree on it without the test writing a token of its own.
    servico.token = conexao
                        ->selectValue(QStringLiteral(
                            "SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 13101"))
                        .toString();
    // Started first, because its address is then read from BaseUrl and stored in the row with the
    // token, where the screen finds it.
    servico.Start();
    hostdb::Binds b{{"URL", servico.BaseUrl()}};
    conexao->execute(
        QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 13101"), b);
    conexao->commit();  // the installation's settings, as the integration console stores them
    dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
        auto& t = static_cast<TF_MultiCTe&>(f);
        // The list shows all four notes, the cancelled one included, but only three requests are
        // expected below: the cancelled note is displayed and not sent.
        EXPECT_EQ(t.Q_NotasFiscais.RecordCount(), 4);
        EXPECT_TRUE(
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo.png"))));
        ui::testing::UserClick(*t.btnEnviarNFe);
        // The caption changes while the screen is still open, so the operator sees that another
        // press would send the load again.
        EXPECT_EQ(t.btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_Enviada.png"))));
        return int(ui::mrOk);
    });
    auto* t = new TF_MultiCTe(&ui::Application::Instance());
    // Set before ShowModal, because the handler above already expects the load's notes when the
    // screen opens.
    t->SequencialRomaneio = 13101;
    t->ShowModal();
    // The application owns the form, but it is deleted here so that it goes before the fixture's
    // data module and connection.
    delete t;
    const auto adicionar = servico.Recebidas(QStringLiteral("AdicionarCarga"));
    // An ASSERT, because the next lines read index 2; with fewer requests they would run past the
    // end of the list.
    ASSERT_EQ(adicionar.size(), 3);
    // The load is closed by its last note, so the flag is looked for in the third request.
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:FecharCargaAutomaticamente>true<"));
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:NumeroPedidoEmbarcador>13104<"));
    // One row is kept per note sent: four listed less one cancelled gives 3.
    EXPECT_EQ(conexao
                  ->selectValue(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 13101"))
                  .toInt(),
              3);
}

TEST_F(MultiCTeDemo, ResolvingTheSentDemoLoadBooksItsTwoCTeAsIncomingNotes) {
    services::MultiCTeServer servico;
    servico.token = conexao
                        ->selectValue(QStringLiteral(
                            "SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 13101"))
                        .toString();
    servico.Start();
    hostdb::Binds b{{"URL", servico.BaseUrl()}};
    conexao->execute(
        QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 13101"), b);
    // The installation turns its automatic tax rules on a month ago.
    conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE) - 30"));
    // The address and the tax setting are committed together, before the screen opens.
    conexao->commit();
    int detalhes = 0;
    // The load has two CT-e and each opens the incoming note's screen once, so two answers are
    // registered. Both add to detalhes, and the picture is taken at the first one only.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form& f) {
        if (++detalhes == 1) {
            EXPECT_TRUE(f.RenderToPng(
                QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_NotaEntrada.png"))));
        }
        return int(ui::mrCancel);
    });
    // Both answers cancel the detail screen, yet the notes are counted as booked further down: the
    // import does not depend on the operator confirming there.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
        ++detalhes;
        return int(ui::mrCancel);
    });
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
        auto& t = static_cast<TF_MultiCTe&>(f);
        EXPECT_EQ(t.Q_NotasFiscais.RecordCount(), 2);
        ui::testing::UserClick(*t.btnResolveNFe);
        // Copied out while the form exists; the progress box is deleted with it before the lines
        // are checked.
        linhas = t.RichProgresso->LineList();
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_Resolvida.png"))));
        return int(ui::mrOk);
    });
    auto* t = new TF_MultiCTe(&ui::Application::Instance());
    // This is another load than the first test's, one already sent, so nothing has to be sent
    // before resolving it.
    t->SequencialRomaneio = 13201;
    t->ShowModal();
    delete t;
    // On failure the message prints the progress lines and the error text stored with the load's
    // items, which tell why a CT-e was not imported.
    EXPECT_EQ(linhas.count(QStringLiteral("Nota Fiscal de Entrada importada com sucesso.")), 2)
        << linhas.join(QLatin1Char('|')).toStdString() << " / "
        << conexao->selectValue(QStringLiteral("SELECT MAX(CTE_LOG_ERROS) FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 13201"))
               .toString()
               .toStdString();
    EXPECT_EQ(detalhes, 2);
    // Both access keys must be booked under the expected supplier and category; importing one
    // twice would push the count above 2.
    EXPECT_EQ(conexao
                  ->selectValue(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 13201 AND "
                      "SEQUENCIAL_CATEGORIA_NOTA_ENT = 13201 AND CHAVE_ACESSO_NFE IN "
                      "('50261212345678000195570010000132011000132014', '50261212345678000195570010000132021000132020')"))
                  .toInt(),
              2);
    // The 4.00 CT-e goes to the Multi CTe account and cost object; the older screen of the 2.00 one has none,
    // and tells the operator its note is in.
    EXPECT_EQ(conexao
                  ->selectValue(QStringLiteral(
                      "SELECT SUM(O.VALOR) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O JOIN VELDA_MAT.NOTA_ENTRADA N ON "
                      "N.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA WHERE N.CODIGO_FORNECEDOR = 13201 AND "
                      "O.CODIGO_OBJETO_CUSTO = 13101"))
                  .toDouble(),
              180.0);
    // The older CT-e has no cost object to add up, so its value is checked on the item lines.
    // Booked twice it would give 480, and with no lines the SUM is null, which reads as 0 and
    // fails as well.
    EXPECT_EQ(conexao
                  ->selectValue(QStringLiteral(
                      "SELECT SUM(I.VALOR_MERCADORIA) FROM VELDA_MAT.ITEM_ENTRADA I JOIN VELDA_MAT.NOTA_ENTRADA N ON "
                      "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = "
                      "'50261212345678000195570010000132021000132020'"))
                  .toDouble(),
              240.0);
    // Looks for this one message among those shown, so others raised during the import do not
    // matter.
    EXPECT_TRUE(dialogs.Texts().contains(QStringLiteral("Documento 13202 - Dados Importados com sucesso.")))
        << dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
