// The incoming item's side dialogs on the demo installation: the imported diesel item's additions, the
// carrier's free trip expenses and the item's values not withheld because of processes.

#include <QDir>

#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"

using namespace ui::testing;

namespace {

// Runs the item screen's three side dialogs against the demo data in an in-memory database, each
// opened modally, drawn if pictures are wanted, and cancelled. The fixture owns the connection,
// the data module and the item screen, and publishes the last two through globals the forms share.
// TearDown destroys the screen first, the destructor then deletes the data module, and the
// connection member goes last. Each dialog's handler has to be registered before the call that
// shows it, because that call returns only after the handler has given its result.
class ItemDialogosDemo : public UiTest {
  protected:
    ItemDialogosDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~ItemDialogosDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        // Company 1 is the current one for the session, the same company the expense query and the
        // process dialog are given below.
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->commit();
        item = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
        F_Nota_Entrada_Detalhe_Item_Novo = item.get();
    }
    void TearDown() override {
        F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
        item.reset();
        UiTest::TearDown();
    }
    // Without the output folder in the environment this returns at once, so the layout check is
    // skipped along with the picture; a plain run still covers the data and the opening of the
    // dialogs.
    void Renderiza(ui::Form& f, const QString& nome) {
        const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
        if (saida.isEmpty()) return;
        QDir().mkpath(saida);
        EXPECT_TRUE(f.RenderToPng(saida + QLatin1Char('/') + nome));
        ExpectCleanLayout(f);
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> item;
};

TEST_F(ItemDialogosDemo, TheDieselItemsAdditionsExpensesAndProcesses) {
    item->Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(28650);
    item->Q_Adicao.Open();
    QStringList adicoes;
    for (item->Q_Adicao.First(); !item->Q_Adicao.Eof(); item->Q_Adicao.Next())
        adicoes << item->Q_Adicao.FieldByName(QStringLiteral("NUMERO_ADICAO"))->AsString() + QLatin1Char('|') +
                       item->Q_Adicao.FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->AsString();
    EXPECT_EQ(adicoes, (QStringList{"1|Osaka Motor Works Co", "2|Hamburg Diesel GmbH"}));
    // The loop above left the query at its end, so it goes back to the first addition, the row the
    // dialog is then opened on.
    item->Q_Adicao.First();
    dialogs.OnModal(QStringLiteral("TF_NotaEntradaDetalheItemAdicao_Novo"), [&](ui::Form& f) {
        Renderiza(f, QStringLiteral("incoming_item_adicao_demo.png"));
        return int(ui::mrCancel);
    });
    item->F_Adicao->AlteraRegistro(&item->Q_Adicao);

    auto* despesa = CriaForm<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(item.get());
    // Closed first so that the company and carrier set next take effect when the query is opened
    // again.
    despesa->Q_ViagemDespesa.Close();
    despesa->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(1);
    despesa->Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(28650);
    despesa->Q_ViagemDespesa.Open();
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"), [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo&>(f);
        // Checked inside the handler, while the dialog is showing the carrier's expenses; the
        // clicks then come before the picture so that it shows their result.
        EXPECT_EQ(d.Q_ViagemDespesa.RecordCount(), 4);
        UserClickCell(*d.grdClientesDBBandedTableView1->Core(), 0, 0);
        UserClickCell(*d.grdClientesDBBandedTableView1->Core(), 2, 0);
        Renderiza(f, QStringLiteral("incoming_item_despesa_demo.png"));
        return int(ui::mrCancel);
    });
    despesa->ShowModal();
    despesa->Free();

    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    // The search form is published before the process dialog is built and withdrawn only after
    // that dialog is freed, so the global stays valid for the dialog's whole life.
    F_PesquisaGlobal5 = pesquisa.get();
    auto* processos =
        new TF_Nota_Entrada_Detalhe_Item_Processos(&ui::Application::Instance(), 28650, QStringLiteral("P"), 1);
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"), [&](ui::Form& f) {
        Renderiza(f, QStringLiteral("incoming_item_processos_demo.png"));
        return int(ui::mrCancel);
    });
    // Cancelling ends the modal run but does not destroy the form, which is why its total can
    // still be read before Free.
    processos->ShowModal();
    // The demo item holds the same principal total.
    EXPECT_DOUBLE_EQ(processos->valorTotalDosProcessos(), 120);
    processos->Free();
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace
