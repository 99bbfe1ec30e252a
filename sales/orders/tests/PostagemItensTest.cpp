// Saving an order item: the checks before a new row, the ordered refusals of a save (each with its text
// and kind, writing nothing), what a save writes, and the order's total.

#include "platform/rtl/Exceptions.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Clicks and types through an order's detail screen and its item dialog, then compares the dialogs
// shown and the rows stored. SQL prepares the data, NoDetalhe opens one order and runs a lambda on
// its screen, and inside it Adiciona, Altera or PeloDialogo drive the item dialog and return a
// Resultado with the outcome and the message. The recorded dialogs are shared by a whole test, so
// each lambda clears them before the action it checks. Item counts are read from the table after
// the lambda has returned.
class PostagemItens : public ItensPedidoTeste {};

// Two guards are exercised: the button, which refuses before it opens the dialog, and the query's
// own insert. Both must leave the dataset browsing and the item count as it was, 1 for order 1002
// and 2 for order 1052.
TEST_F(PostagemItens, ANewItemIsRefusedBeforeARowExistsForABlockedClientOrAMixWithoutPlannedQuantity) {
    // The tax authority blocked the client: "Inclui" opens no dialog.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'B' WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Adiciona);  // a dialog shown would fail: none is scripted
        // The pointer is null when no message was shown, so the ASSERT leaves the lambda before
        // the text is read through it.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QString::fromUtf8("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(d.Q_Item_Pedido->State(), data::dsBrowse);
    });
    EXPECT_EQ(Itens(1002), 1);

    // A mix order: "Inclui" with the planned quantity 0 informs and opens nothing; a new row asked for by
    // other means is refused before it exists.
    Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 0 WHERE SEQUENCIAL_PEDIDO = 1052");
    NoDetalhe("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
        // The rest of the lambda rests on the screen treating this order as a mix; without the
        // flag the refusals below would not be the ones under test.
        ASSERT_TRUE(lista->vExibirQtdeNegociadaMixProduto);
        dialogs.ClearCalls();
        ui::testing::UserClick(*d.B_Adiciona);
        // Comparing the whole list also fails on a second dialog after the expected one.
        ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8("Por favor Informe a Quantidade Prevista, não pode ser 0")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
        dialogs.ClearCalls();
        // Calling Insert on the query goes round the button and its check. The message is shown
        // and EAbort ends the insert, which must leave the query in browse and not half way into a
        // new row.
        EXPECT_THROW(d.Q_Item_Pedido->Insert(), rtl::EAbort);
        ASSERT_EQ(dialogs.Texts(),
                  QStringList{QString::fromUtf8("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade "
                                                "Negociada por Pedido (Mix de Produtos) e não foi informado a Quantidade "
                                                "Prevista!")});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(d.Q_Item_Pedido->State(), data::dsBrowse);
    });
    EXPECT_EQ(Itens(1052), 2);
}

// All cases run in one test on the same data, so each pass of the loop has to put back what its
// case changed.
TEST_F(PostagemItens, EachRefusalOfASaveShowsItsTextAndWritesNothing) {
    // The SQL fields are tested by their first character: an unused one is an empty string and
    // must not be null. The item is given as product, quantity and price in the form a user types
    // them, with a decimal comma.
    struct Caso {
        const char* nome;
        const char* antes;   // SQL run before the order is opened
        const char* aberto;  // SQL run once it is shown
        Digitado item;
        const char* texto;
        ui::TMsgDlgType tipo;
        const char* digitado = "";  // SQL run once the item is typed (the product entry checks the same first)
    };
    // The invoiced case changes the row while the order is already on screen, so its refusal has
    // to come from the database and not from the loaded record. The zero price case switches the
    // price table off first, so that the table's own price check does not answer instead.
    const Caso casos[] = {
        {"quantity 0", "", "", {"102", "0", "38,9"}, "Valor inválido para o campo quantidade.\rValor informado: 0", ui::mtWarning},
        {"line not released to the agent", "", "", {"102", "5", "38,9"},
         "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as preferências do cadastro do agente.",
         ui::mtWarning, "DELETE FROM VELDA_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1"},
        {"no net weight", "UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 102", "",
         {"102", "5", "38,9"}, "Produto sem Peso Líquido Cadastrado!", ui::mtWarning},
        {"not released in the table", "", "", {"102", "5", "38,9"}, "Este produto não está liberado na tabela de preço ! ",
         ui::mtWarning, "DELETE FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 102"},
        {"invoiced in the database while the screen shows it open", "",
         "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1002", {"102", "5", "38,9"},
         "Alteração não permitida! O Pedido já foi faturado!", ui::mtError},
        {"a zero price", "UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 0", "", {"102", "5", "0"},
         "O item está com o valor unitário zerado. Verifique!", ui::mtError},
        {"billing unit outside the conversions", "", "", {"101", "5", "45,9"},
         "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
         "cadastro de produto.",
         ui::mtWarning},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.antes) Sql(QString::fromUtf8(c.antes));
        // Summed over the items of all orders, this reveals a changed quantity or price that a row
        // count would miss: 5 turned into 6 keeps the count and moves the sum.
        const QString total = Valor("SELECT SUM(VALOR_UNITARIO * QUANTIDADE) FROM VELDA_VEN.ITEM_PEDIDO").toString();
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            if (*c.aberto) Sql(QString::fromUtf8(c.aberto));
            const double valorAntes = d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat();
            dialogs.ClearCalls();
            // The case is recognised by the start of its name, so renaming it would stop the unit
            // from being typed below.
            const bool unidadeFaturamento = QString::fromUtf8(c.nome).startsWith("billing unit");
            const Resultado r = PeloDialogo(*d.B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                Digita(p, c.item);
                if (*c.digitado) Sql(QString::fromUtf8(c.digitado));
                if (unidadeFaturamento) ui::testing::UserType(*p.DBEdit6, "UN");
            });
            // The dialog did open, which places the refusal in the save and not in the button.
            EXPECT_TRUE(r.abriu);
            EXPECT_FALSE(r.gravou);
            EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
            EXPECT_EQ(r.tipo, c.tipo);
            EXPECT_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), valorAntes) << "the order's total keeps";
        });
        EXPECT_EQ(Itens(1002), 1);
        EXPECT_EQ(Valor("SELECT SUM(VALOR_UNITARIO * QUANTIDADE) FROM VELDA_VEN.ITEM_PEDIDO").toString(), total);
        // These updates run after every case, whichever it was. An order left invoiced or a
        // product left without weight would otherwise answer for the cases that follow.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 1002");
        Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1");
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 1 WHERE SEQUENCIAL_PRODUTO = 102");
        // Deleting before inserting leaves exactly one row, both after the case that removed it
        // and after those that did not.
        Sql("DELETE FROM VELDA_VEN.LINHA_REPRESENTANTE");
        Sql("INSERT INTO VELDA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (1, 1)");
        // Just one case deletes this price, so it is inserted again only when missing; otherwise
        // product 102 would get a second row in table 1.
        if (Conta("VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 102") == 0)
            Sql("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, "
                "PRECO_MINIMO_TABELA, PRECO_MAXIMO, VENDA_LIBERADA) VALUES (1, 102, 38.9, 35, 35, 50, 1)");
    }
}

// The order starts with one item and the two inserted rows bring it to the limit of 3, so the next
// one typed is the fourth.
TEST_F(PostagemItens, TheItemLimitOfAnOrderRefusesAFourthItemAndAcceptsAChange) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET LIMITE_ITENS_PEDIDO = 3");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (9801, 1002, 102, 'P', 5, 5, 0, 'B', 38.9)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (9802, 1002, 103, 'U', 2, 2, 0, 'B', 22.5)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        const Resultado quarto = Adiciona(d, {"102", "5", "38,9"});
        EXPECT_FALSE(quarto.gravou);
        EXPECT_EQ(quarto.texto, "Quantidade de itens maior que a quantidade permitida.");
        EXPECT_EQ(quarto.tipo, ui::mtWarning);
        // A change adds no row, so it passes although the order is full: item 9801 goes from 5 to
        // 6 and the count stays 3.
        const Resultado mudanca = Altera(d, 9801, {"", "6", ""});
        EXPECT_TRUE(mudanca.gravou) << dialogs.Texts().join(" | ").toStdString();
    });
    EXPECT_EQ(Itens(1002), 3);
    EXPECT_EQ(DoItem("QUANTIDADE", "SEQUENCIAL_ITEM_PEDIDO = 9801").toDouble(), 6);
}

// The item already in the order and the 29 inserted here make 30, the value set in
// TOTAL_ITENS_NOTA; the typed item would be number 31.
TEST_F(PostagemItens, ACountryOf5860RefusesThe31stItemOfANote) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860, TOTAL_ITENS_NOTA = 30");
    // The keys run from 9701 to 9729, one for each row.
    for (int i = 1; i <= 29; ++i)
        Sql(QString("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) "
                    "VALUES (%1, 1002, 102, 'P', 1, 1, 0, 'B', 38.9)")
                .arg(9700 + i));
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        const Resultado r = Adiciona(d, {"102", "1", "38,9"});
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.texto, "Este pedido excedeu o total de 30 itens! Por favor, gere um novo pedido! ");
        EXPECT_EQ(r.tipo, ui::mtError);
    });
    EXPECT_EQ(Itens(1002), 30);
}

TEST_F(PostagemItens, ASavedItemStoresItsCutPriceOriginalQuantityUnitCodeAndNoTableOfItsOwn) {
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        // Under the table's floor of 35 the price would be refused: the table check is off here.
        Sql("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 0");
        // The five decimals tell cutting from rounding: 12,34567 cut to four places is 12.3456,
        // while rounding would give 12.3457.
        const Resultado r = Adiciona(d, {"102", "7,5", "12,34567"});
        EXPECT_TRUE(r.gravou) << dialogs.Texts().join(" | ").toStdString();
    });
    // Without a second row there is no new item to read, so the test stops here.
    ASSERT_EQ(Itens(1002), 2);
    EXPECT_EQ(DoNovo(1002, "VALOR_UNITARIO").toDouble(), 12.3456) << "cut, not rounded";
    EXPECT_EQ(DoNovo(1002, "QUANTIDADE_ORIGINAL").toDouble(), 7.5);
    EXPECT_EQ(DoNovo(1002, "TIPO_UNIDADE_MEDIDA").toString(), "P");
    EXPECT_TRUE(DoNovo(1002, "SEQUENCIAL_TABELA_PRECO").isNull()) << "the order's own table is not kept on the item";
    EXPECT_EQ(DoNovo(1002, "MODO_EMBARQUE").toString(), "L");
    EXPECT_EQ(DoNovo(1002, "EXPEDIDO").toInt(), 0);
}

}  // namespace
