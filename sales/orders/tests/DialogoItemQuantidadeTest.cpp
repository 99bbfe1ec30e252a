// The item dialog's quantity (repricing, the shipped floor) and the commission right against the product's
// default commission.

#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

// Types quantities and commissions and moves the focus on, since leaving a field is what triggers
// repricing and checks. An item number of 0 opens a new item, any other the stored one. The first
// two tests read the record while the dialog is open; the commission test also saves and compares
// the stored value. Switches set on the order form or on the list are put back before the order
// closes.
class DialogoItemQuantidade : public DialogoItemTeste {};

// The stored price of 36,50 differs from the table's 35,00 on purpose: the price alone tells
// whether a repricing took place.
TEST_F(DialogoItemQuantidade, OnlyARealChangeRepricesACampaignItemAndTheShippedQuantityIsAFloor) {
    // Item 5106: 30 kg of product 102 at 36,50 in campaign 1; the table's minimum price is 35,00.
    NoDialogo("1051", 5106, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_FALSE(p.DBEdit3->Enabled()) << "a campaign item keeps its price";
        EXPECT_FALSE(p.edtCampanha->Enabled());
        EXPECT_TRUE(p.pnlCampanha->Visible());
        EXPECT_TRUE(p.edtQuantidade->Focused());
        // The stored quantity is typed again, so the field is left without a change and 36,50
        // survives; 31 in the next step is a change and brings 35,00.
        PedidoTeste::Digita(*p.edtQuantidade, "30", *p.DBMemoObservacao);
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 36.5) << "unchanged quantity, unchanged price";
        PedidoTeste::Digita(*p.edtQuantidade, "31", *p.DBMemoObservacao);
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 35) << "a campaign item is always repriced";
    });
    // Item 5101: 12 of its units already shipped.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 20, QUANTIDADE_EXPEDIDO = 12 WHERE SEQUENCIAL_ITEM_PEDIDO = 5101");
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.edtQuantidade, "10", *p.DBEdit3);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text,
                  "Este Item está Expedido. Somente quantidades maiores do que a expedida (12,000) serão aceitas.");
        EXPECT_TRUE(p.edtQuantidade->Focused());
        dialogs.ClearCalls();
        // The floor includes the shipped quantity itself: with 12 shipped, 10 is refused and 12
        // passes.
        PedidoTeste::Digita(*p.edtQuantidade, "12", *p.DBEdit3);
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
    });
}

// A price typed by hand survives a new quantity unless one of two switches is on; either of them
// alone is enough to bring back the table's 40.
TEST_F(DialogoItemQuantidade, AQuantityChangeOfANewItemRepricesItOnlyWhereTheOrderAsksForIt) {
    struct Caso {
        const char* nome;
        // The first switch belongs to the order form, the second to the order list; both are set
        // before the item dialog opens.
        bool auxiliar, porItem;
        double preco;  // after the quantity changed over the typed price of 45
    };
    const Caso casos[] = {
        {"the typed price stays", false, false, 45},
        {"an auxiliary quantity prices again", true, false, 40},
        {"a table negotiating each item's quantity prices again", false, true, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            d.vExigeInfQtdeAuxiliar = c.auxiliar ? 1 : 0;
            lista->vQtdeNegociadaPorItem = c.porItem;
            NoDialogo(d, 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
                PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
                // A first quantity goes in before the price is typed over, so that 5 to 6 is a
                // change made on top of the typed price.
                PedidoTeste::Digita(*p.edtQuantidade, "5", *p.rgTipoMedida);
                p.MainTable->FieldByName("VALOR_UNITARIO")->SetAsFloat(45);  // typed over the table's
                PedidoTeste::Digita(*p.edtQuantidade, "6", *p.rgTipoMedida);
                EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), c.preco);
                // The total follows the price that won: 6 x 45 = 270 when it stays, 6 x 40 = 240
                // when priced again.
                EXPECT_EQ(Numero(p, "VALOR_TOTAL"), 6 * c.preco);
            });
            // Put back inside the callback, so that neither the closing of the order nor the next
            // case meets the switches.
            d.vExigeInfQtdeAuxiliar = 0;
            lista->vQtdeNegociadaPorItem = false;
        });
    }
}

// The user's mode is measured against the product's default commission, not against the value
// stored in the item: mode 1 refuses a rise above it, mode 0 a cut below it.
TEST_F(DialogoItemQuantidade, TheCommissionStartsAtTheDefaultAndTheUsersModeLimitsChanges) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1");
    Usuario("PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 1");
    // A new item takes the default commission of its line (2,5), 0 when there is none.
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // The edit stays hidden until a product is entered, which also supplies the default.
        EXPECT_FALSE(p.edtComissao->Visible());
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        EXPECT_TRUE(p.edtComissao->Visible());
        EXPECT_EQ(Numero(p, "COMISSAO"), 2.5);
        EXPECT_EQ(p.OldComissao, 2.5);
        Sql("UPDATE VELDA_VEN.LINHA_REPRESENTANTE SET COMISSAO = NULL");
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_EQ(Numero(p, "COMISSAO"), 0);
        // Checked apart from the value, so that a null read as 0 cannot pass for a stored 0.
        EXPECT_FALSE(p.MainTable->FieldByName("COMISSAO")->IsNull());
    });
    Sql("UPDATE VELDA_VEN.LINHA_REPRESENTANTE SET COMISSAO = 2.5");
    // A changed item: its reference is the product's default commission, 2,5.
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    Sql(QString("UPDATE VELDA_VEN.ITEM_PEDIDO SET COMISSAO = 2.5 WHERE SEQUENCIAL_ITEM_PEDIDO = %1").arg(item));
    struct Caso {
        int modo;
        const char* comissao;
        const char* texto;  // empty: saved
    };
    // The order counts. The third case stores 2, and the fourth then raises it to 3 from there,
    // still judged against 2,5.
    const Caso casos[] = {
        {1, "3", "Usuário não possui permissão para aumentar o percentual de comissão!"},
        {0, "2", "Usuário não possui permissão para reduzir o percentual de comissão!"},
        {1, "2", ""},
        {0, "3", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comissao);
        Usuario(QString("MODO_ALTERACAO_COMISSAO = %1").arg(c.modo));
        // Read anew for each case, because the saved cases change it.
        const double antes = DoItem("COMISSAO", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toDouble();
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            const Resultado r = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                // Still 2,5 in the last case, when the item itself holds 2: the reference comes
                // from the product's default.
                EXPECT_EQ(p.OldComissao, 2.5);
                EXPECT_TRUE(p.edtComissao->Visible());
                PedidoTeste::Digita(*p.edtComissao, c.comissao, *p.edtQuantidade);
            });
            if (*c.texto) {
                EXPECT_FALSE(r.gravou);
                EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
                EXPECT_EQ(r.tipo, ui::mtInformation);
            } else {
                EXPECT_TRUE(r.gravou) << r.texto.toStdString();
            }
        });
        // Read from the database after the order has closed: a refused change leaves the earlier
        // value, a saved one the typed value.
        EXPECT_EQ(DoItem("COMISSAO", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toDouble(),
                  *c.texto ? antes : QString::fromUtf8(c.comissao).toDouble());
    }
}

}  // namespace
