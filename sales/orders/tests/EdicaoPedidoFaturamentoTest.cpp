// An order opened for change from the invoicing screen's expedition tab ("&Editar Pedido"): the detail
// edits the order of the hidden order list, saves it through the list's rules and both go afterwards.

#include <QDir>

#include "platform/ui/Application.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Presses the invoicing screen's order edit button as a user would and checks the detail that
// opens, the row it stores and the screens left afterwards. SetUp sets the expedition parameter
// before it creates the form, and TearDown frees the form before the base fixture goes. The detail
// is modal, so its checks run in a handler registered before the click, while the click is still
// in progress; the database and the child counts are read once the click has returned.
class EdicaoPedidoFaturamento : public PedidoTeste {
  protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1 WHERE CODIGO_EMPRESA = 1");
        tela = new TF_Faturamento(&ui::Application::Instance());
        tela->ShowForm();
    }
    void TearDown() override {
        tela->Free();
        PedidoTeste::TearDown();
    }
    // Compares exact class names among the form's components, so a screen that is hidden but not
    // yet freed still counts.
    int Filhos(const QString& classe) {
        int n = 0;
        for (ui::Component* c : tela->Components())
            if (c->ClassName() == classe) ++n;
        return n;
    }
    TF_Faturamento* tela = nullptr;
};

TEST_F(EdicaoPedidoFaturamento, EditsTheOrderInTheDetailSavesItAndFreesBothScreens) {
    ASSERT_TRUE(tela->btnEditarPedido->Visible());
    ui::testing::UserType(*tela->edtPedidoExpedicao, "1002");
    bool mostrou = false;
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrou = true;
        EXPECT_EQ(d.MainTable->State(), data::dsEdit);
        EXPECT_TRUE(d.FEdicaoDoRomaneio);
        EXPECT_EQ(d.MainTable->RecordCount(), 1);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), "1002");
        EXPECT_EQ(d.txtNumeroPedido->Caption(), "1002");
        EXPECT_EQ(d.DBEdit4->Text(), "1002") << "the client's entity code";
        EXPECT_EQ(F_DigitacaoPedido ? F_DigitacaoPedido->origem : QString(), "CA");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhe.png")));
        ui::testing::UserType(*d.DBMemoObsPedido, "Entregar pela manha");
        // Queued before the click, because the question comes up inside the save.
        dialogs.Answer(ui::mrNo);  // "Fechar o pedido?"
        ui::testing::UserClick(*d.B_Grava);
        EXPECT_FALSE(d.Visible() && d.ModalResult() == ui::mrNone) << "the save closes the detail";
        return int(ui::mrNone);
    });
    ui::testing::UserClick(*tela->btnEditarPedido);
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(dialogs.Texts().contains("Fechar o pedido?"));
    EXPECT_EQ(Valor("SELECT OBSERVACAO_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toString(),
              QString::fromUtf8("Entregar pela manha"));
    EXPECT_EQ(Filhos("TF_DigitacaoPedidoDetalhe"), 0);
    EXPECT_EQ(Filhos("TF_DigitacaoPedido"), 0);
    // The globals must be null as well, or later code would follow them to destroyed screens.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
}

TEST_F(EdicaoPedidoFaturamento, AnEmptyOrUnknownNumberIsRefusedWithoutOpeningAnything) {
    struct Caso {
        const char* numero;
        const char* texto;
    };
    // An empty number has a text of its own, while 2001, an order of another company, is answered
    // like the unknown 4242.
    for (const Caso c : {Caso{"", "Informe o número do pedido!"}, Caso{"4242", "Pedido não encontrado!"},
                         Caso{"2001", "Pedido não encontrado!"}}) {
        tela->edtPedidoExpedicao->SetText(QString::fromUtf8(c.numero));
        // Without this LastMessage could still return the previous case's warning when the click
        // shows nothing.
        dialogs.ClearCalls();
        ui::testing::UserClick(*tela->btnEditarPedido);
        ASSERT_NE(dialogs.LastMessage(), nullptr) << c.numero;
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.texto)) << "order of another company: " << c.numero;
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Filhos("TF_DigitacaoPedido"), 0);
    }
}

}  // namespace
