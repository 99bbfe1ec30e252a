// The freight-bill list and detail on the demo installation, as the invoiced-notes work opens them.

#include <QDir>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace {

// Each test gets its own in-memory connection, so the setting changed in one test does not reach
// the other.
class FretesDemo : public ui::testing::UiTest {
  protected:
    FretesDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // Setting the global pointer back to null keeps it from pointing at a deleted module once the
    // test is over.
    ~FretesDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        // Company 2 is chosen before a test creates any form; the first test later changes to
        // company 1 itself.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 2;
    }
    void TearDown() override {
        // The destructor's body deletes DataModule_Library before members such as lista are
        // destroyed, so without this reset the form would outlive the module.
        lista.reset();
        ui::testing::UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Fretes_CTRC> lista;
};

// The demo's bills are of the day the installation was made: the period is widened to reach them.
void AbrePeriodo(TF_Fretes_CTRC& f) {
    // Typed as a user would, with the old date selected first so that the new text replaces it.
    // Moving to the second edit also leaves the first.
    for (auto [edit, texto] : {std::pair{f.DateTimeEdit1, QStringLiteral("01/01/2020")},
                               std::pair{f.DateTimeEdit2, QStringLiteral("31/12/2099")}}) {
        ui::testing::UserFocus(*edit);
        edit->SelectAll();
        ui::testing::UserType(*edit, texto);
    }
    // Nothing follows the second edit in the loop, so the focus is moved to the grid to leave it
    // and have its date taken up.
    ui::testing::UserFocus(*f.DBGrid1);
}

}  // namespace

// Shows the list and detail for company 2, then opens a second list for company 1 to compare the
// release button.
TEST_F(FretesDemo, TheListAndTheDetailShowTheDemoBills) {
    lista.reset(CriaForm<TF_Fretes_CTRC>(nullptr));
    lista->ShowForm();
    TF_Fretes_CTRC& f = *lista;
    ui::testing::UserClick(*f.cbImpressos);
    ui::testing::UserClick(*f.cbCancelados);
    AbrePeriodo(f);
    ASSERT_EQ(f.Q_Fretes.RecordCount(), 3);
    EXPECT_EQ(f.Q_Fretes.FieldByName(QStringLiteral("NOME_REMETENTE"))->AsString(),
              QStringLiteral("Fazenda Santa Fe Agropecuaria Ltda"));
    EXPECT_FALSE(f.b_liberar_emissao->Visible());
    EXPECT_TRUE(
        f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_demo.png"))));

    bool abriu = false;
    // Registered before the double click, which returns only when the detail has closed. The
    // handler changes no field, so it can cancel without preparing an answer.
    dialogs.OnModal(QStringLiteral("TF_Fretes_CTRC_Detalhe"), [&](ui::Form& form) {
        abriu = true;
        auto& d = static_cast<TF_Fretes_CTRC_Detalhe&>(form);
        EXPECT_EQ(d.L_NomeRemetente->Caption(), QStringLiteral("Fazenda Santa Fe Agropecuaria Ltda"));
        EXPECT_EQ(d.L_DescricaoPreco->Caption(), QStringLiteral("DOURADOS - SAO PAULO"));
        // The stored weight at the current price: 12,5 t at 80,00.
        EXPECT_EQ(f.Q_Fretes.FieldByName(QStringLiteral("VALOR_SUBTOTAL"))->AsFloat(), 1000);
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_Detalhe_demo.png"))));
        ui::testing::UserSelectTab(*d.PageControl1, *d.TabSheet2);
        EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir())
                                      .filePath(QStringLiteral("TF_Fretes_CTRC_Detalhe_notas_demo.png"))));
        ui::testing::UserSelectTab(*d.PageControl1, *d.TabSheet3);
        EXPECT_TRUE(
            d.RenderToPng(QDir(ui::testing::OutputDir())
                              .filePath(QStringLiteral("TF_Fretes_CTRC_Detalhe_adicionais_demo.png"))));
        return ui::mrCancel;
    });
    // Puts the list on its first bill, so the detail that opens is known to be that one.
    f.Q_Fretes.First();
    ASSERT_TRUE(ui::testing::UserDblClick(*f.DBGrid1));
    EXPECT_TRUE(abriu);

    // Company 1 issues CT-e in production: its released bill offers the take-back.
    lista.reset();
    // The old form is already gone when the company changes, and the new one is created
    // afterwards, so neither works with a mixed company.
    conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    lista.reset(CriaForm<TF_Fretes_CTRC>(nullptr));
    lista->ShowForm();
    AbrePeriodo(*lista);
    // Its released bill and the pending one of loading list 13001.
    ASSERT_EQ(lista->Q_Fretes.RecordCount(), 2);
    // The release button is checked for the current bill, so the list must stand on the released
    // one of the two.
    ASSERT_TRUE(lista->Q_Fretes.Locate(QStringLiteral("LIBERADO"), 1));
    EXPECT_TRUE(lista->b_liberar_emissao->Visible());
    EXPECT_EQ(lista->b_liberar_emissao->Caption(), QStringLiteral("Libera&r p/ Alteração"));
}

// Checks what the title dialog shows and that cancelling it makes SolicitaDadosTitulo return false
// with a message.
TEST_F(FretesDemo, TheTitleDialogShowsTheCompanysTitleDefaults) {
    // The setting is switched on and committed before the list is created, so it is in force from
    // the moment the form opens.
    conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET GERAR_TITULO_FRETE_CTRC = 1"));
    conexao->execute(QStringLiteral("COMMIT"));
    lista.reset(CriaForm<TF_Fretes_CTRC>(nullptr));
    lista->ShowForm();
    TF_Fretes_CTRC& f = *lista;
    AbrePeriodo(f);
    // The title is asked for a bill, so an empty list would make the steps below meaningless; the
    // test stops here in that case.
    ASSERT_FALSE(f.Q_Fretes.IsEmpty());
    bool abriu = false;
    dialogs.OnModal(QStringLiteral("TF_Fretes_CTRC_Titulo"), [&](ui::Form& form) {
        abriu = true;
        auto& d = static_cast<TF_Fretes_CTRC_Titulo&>(form);
        EXPECT_TRUE(d.Panel2->Visible());
        EXPECT_EQ(d.Edit3->Text(), QStringLiteral("9501"));
        EXPECT_EQ(d.Label6->Caption(), QStringLiteral("BOLETO DE FRETE"));
        EXPECT_EQ(d.Label13->Caption(), QStringLiteral("FRETES SOBRE VENDAS"));
        EXPECT_TRUE(d.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_Titulo_demo.png"))));
        return ui::mrCancel;
    });
    // Called directly rather than through a button. It returns only after the handler has
    // cancelled the dialog, so abriu and the recorded message can be checked straight after.
    EXPECT_FALSE(f.SolicitaDadosTitulo());
    EXPECT_TRUE(abriu);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Processo Cancelado!\r\nO frete não será impresso.")});
}
