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

class MultiCTeDemo : public ui::testing::UiTest {
  protected:
    MultiCTeDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~MultiCTeDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(MultiCTeDemo, TheDemoLoadGoesWithItsThreeAuthorisedNotes) {
    services::MultiCTeServer servico;
    servico.token = conexao
                        ->selectValue(QStringLiteral(
                            "SELECT TOKEN FROM VELDA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 13101"))
                        .toString();
    servico.Start();
    hostdb::Binds b{{"URL", servico.BaseUrl()}};
    conexao->execute(
        QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 13101"), b);
    dialogs.OnModal(QStringLiteral("TF_MultiCTe"), [&](ui::Form& f) {
        auto& t = static_cast<TF_MultiCTe&>(f);
        EXPECT_EQ(t.Q_NotasFiscais.RecordCount(), 4);
        EXPECT_TRUE(
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo.png"))));
        ui::testing::UserClick(*t.btnEnviarNFe);
        EXPECT_EQ(t.btnEnviarNFe->Caption(), QStringLiteral("Reenvia"));
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_MultiCTe_Demo_Enviada.png"))));
        return int(ui::mrOk);
    });
    auto* t = new TF_MultiCTe(&ui::Application::Instance());
    t->SequencialRomaneio = 13101;
    t->ShowModal();
    delete t;
    const auto adicionar = servico.Recebidas(QStringLiteral("AdicionarCarga"));
    ASSERT_EQ(adicionar.size(), 3);
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:FecharCargaAutomaticamente>true<"));
    EXPECT_TRUE(adicionar[2].corpo.contains("<c:NumeroPedidoEmbarcador>13104<"));
    EXPECT_EQ(conexao
                  ->selectValue(QStringLiteral(
                      "SELECT COUNT(*) FROM VELDA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 13101"))
                  .toInt(),
              3);
}

}  // namespace
