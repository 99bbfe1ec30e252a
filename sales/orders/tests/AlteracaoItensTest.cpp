// Changing a stored order item: the shipping mode of a shipped item, grouped and invoiced orders, and the
// client's available credit the item keeps.

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Runs changes and additions of order items through the item dialog opened from the order detail,
// then compares the dialog's answer with what was stored. Each test opens an order with NoDetalhe,
// acts inside the lambda, and reads the row with DoItem or DoNovo after the detail is done. The
// Resultado of a dialog run tells whether it saved (gravou) and which text and message type came
// up.
class AlteracaoItens : public ItensPedidoTeste {};

TEST_F(AlteracaoItens, TheShippingModeOfAnItemWithBatchLinesStaysWithAnErrorOfTheErrorDialog) {
    // The error reaches the application's handler, where the error dialog shows it.
    QString erro;
    // The handler holds a reference to the local erro, so it has to be removed before the test
    // returns. A failing ASSERT in the lambda below leaves only the lambda, so the removal still
    // runs.
    ui::Application::Instance().OnException = [&](const std::exception& e) {
        // Another kind of exception leaves erro empty, and the text comparison then fails.
        if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) erro = r->Message();
    };
    NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5103));
        const Resultado r = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
            p.MainTable->FieldByName("MODO_EMBARQUE")->SetAsString("B");
        });
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(erro, QString::fromUtf8("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a "
                                          "\"Forma de Expedição\"!"));
    });
    ui::Application::Instance().OnException = nullptr;
    EXPECT_EQ(DoItem("MODO_EMBARQUE", "SEQUENCIAL_ITEM_PEDIDO = 5103").toString(), "L");
}

TEST_F(AlteracaoItens, AGroupedOrderRefusesAQuantityChangeAndTakesAnObservation) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_PEDIDO_PLATAFORMA = '1'");
    Sql("INSERT INTO VELDA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (31, 1051)");
    NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
        const Resultado quantidade = Altera(d, 5102, {"", "26", ""});
        EXPECT_FALSE(quantidade.gravou);
        EXPECT_EQ(quantidade.texto, QString::fromUtf8("Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de "
                                                      "Pedidos. É necessário Desfazer o Agrupamento para efetuar a alteração!"));
        EXPECT_EQ(quantidade.tipo, ui::mtError);
        // The change button works on the item the query stands on, so the cursor is placed again
        // for the second run.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5102));
        const Resultado observacao = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
            p.MainTable->FieldByName("OBSERVACAO")->SetAsString("ENTREGAR PELA MANHA");
        });
        EXPECT_TRUE(observacao.gravou) << observacao.texto.toStdString();
    });
    // The refused 26 must not reach the row, while the observation must: the refusal depends on
    // the field changed.
    EXPECT_EQ(DoItem("QUANTIDADE", "SEQUENCIAL_ITEM_PEDIDO = 5102").toDouble(), 25.5);
    EXPECT_EQ(DoItem("OBSERVACAO", "SEQUENCIAL_ITEM_PEDIDO = 5102").toString(), "ENTREGAR PELA MANHA");
}

TEST_F(AlteracaoItens, AnOrderInvoicedInTheDatabaseRefusesAChange) {
    NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
        // The order becomes invoiced after the detail has loaded it, so only a fresh look at the
        // database can refuse the change.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1051");
        const Resultado r = Altera(d, 5102, {"", "26", ""});
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.texto, QString::fromUtf8("Alteração não permitida! O Pedido já foi faturado!"));
        EXPECT_EQ(r.tipo, ui::mtError);
    });
    EXPECT_EQ(DoItem("QUANTIDADE", "SEQUENCIAL_ITEM_PEDIDO = 5102").toDouble(), 25.5);
}

TEST_F(AlteracaoItens, ANewItemKeepsTheClientsAvailableCreditShownOnTheScreen) {
    // Starts below zero so that a value never read fails the ASSERT_GT below.
    double disponivel = -1;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Read before the item is added, since this is the credit the new row has to keep.
        disponivel = d.Q_Credito->FieldByName("VALOR_DISPONIVEL")->AsFloat();
        const Resultado r = Adiciona(d, {"102", "5", "38,9"});
        ASSERT_TRUE(r.gravou) << r.texto.toStdString();
    });
    ASSERT_GT(disponivel, 0);
    EXPECT_EQ(DoNovo(1002, "LIMITE_CREDITO_CLIENTE").toDouble(), disponivel);
}

}  // namespace
