// An item's price against its table, the order's total as items are saved, what a change writes under each
// update statement, and the work after a save and around a delete.

#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Drives the order detail form and its item dialog against a test database and checks both what
// the clerk is shown and what is stored. A test usually sets prices, limits or parameters by SQL,
// works with order 1002 on the open form inside a NoDetalhe lambda, and reads the tables once the
// lambda is over. A save comes back as a Resultado, whose gravou, texto and tipo tell an accepted
// item from a refused one or from one saved with a notice. Tests that loop over cases share one
// database state, so each pass must undo or overwrite what the pass before it left behind.
class PrecosItens : public ItensPedidoTeste {
  protected:
    // Order 1002 worth 1.000,00: its one item, 20 kg of product 101 at 50,00.
    void PedidoDeMil() { Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 50 WHERE SEQUENCIAL_PEDIDO = 1002"); }
    // The lowest key stands for the order's own item of product 101, so rows a test inserts into
    // order 1002 need higher keys, as 9811 does, for this to go on finding it.
    int ItemDoPedido() { return Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt(); }
};

TEST_F(PrecosItens, ThePriceRulesOfTheTableRefuseOrAcceptTheUnitPrice) {
    struct Caso {
        const char* nome;
        const char* preparo;
        int campanha;
        Digitado item;
        const char* texto;  // empty: saved
        // Compared only when a refusal is expected; the accepted cases carry mtWarning merely to
        // fill the field.
        ui::TMsgDlgType tipo;
    };
    // Both floors are inclusive: against 9 a price of 8,5 is refused and 9 passes. The later cases
    // run with the table floor back at 35, which gives them their meaning: 12 is far below 35 yet
    // passes as a campaign item, because only the campaign's 10,50 counts, and 5 passes only
    // through the parameter. Typed values use a decimal comma, the SQL a point.
    const Caso casos[] = {
        {"below the table floor", "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_MINIMO = 9 WHERE SEQUENCIAL_TABELA_PRECO = 1", 0,
         {"102", "5", "8,5"}, "Valor unitário não pode ser menor que 9,0000 !", ui::mtWarning},
        {"at the table floor", "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_MINIMO = 9 WHERE SEQUENCIAL_TABELA_PRECO = 1", 0,
         {"102", "5", "9"}, "", ui::mtWarning},
        {"below the FIFO campaign", "UPDATE VELDA_VEN.CAMPANHA_FIFO_ITEM SET PRECO = 10.5", 1, {"102", "5", "10,4999"},
         "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 10,5000 ) !", ui::mtWarning},
        {"a campaign item is exempt from the table floor", "UPDATE VELDA_VEN.CAMPANHA_FIFO_ITEM SET PRECO = 10.5", 1,
         {"102", "5", "12"}, "", ui::mtWarning},
        {"items below the table allowed", "UPDATE VELDA_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 1", 0,
         {"102", "5", "5"}, "", ui::mtWarning},
        {"a base table without the product",
         "UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 4 WHERE SEQUENCIAL_TABELA_PRECO = 1", 0,
         {"103", "2", "22,5", "U"}, "O Produto 103 não está informado na Tabela Base 400 .Verifique!", ui::mtWarning},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromUtf8(c.preparo));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            const Resultado r = PeloDialogo(*d.B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                // Digitado carries product, quantity, price and an optional unit but no campaign,
                // so the campaign goes straight into the dialog's dataset, ahead of the typing.
                if (c.campanha) p.MainTable->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(c.campanha);
                Digita(p, c.item);
            });
            // An empty texto marks a case that must save. On a refusal the exact wording is
            // compared, including the four decimals of the price.
            if (*c.texto) {
                EXPECT_FALSE(r.gravou);
                EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
                EXPECT_EQ(r.tipo, c.tipo);
                if (c.campanha) {
                    EXPECT_EQ(r.quantidade, "") << "the campaign refusal empties quantity and price";
                    EXPECT_EQ(r.unitario, "");
                }
            } else {
                EXPECT_TRUE(r.gravou) << r.texto.toStdString();
            }
        });
        // The order starts each pass with one item, so a refusal must leave 1 and a save must make
        // 2.
        EXPECT_EQ(Itens(1002), *c.texto ? 1 : 2);
        // Takes away the item a successful case added; without this the next case would start at
        // two items and its count would be wrong.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002 AND SEQUENCIAL_PRODUTO <> 101");
        // The statements from here on put back the settings the cases change. The campaign price
        // may stay at 10,50, since both campaign cases set that same value and the others use no
        // campaign.
        Sql("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_MINIMO = 35 WHERE SEQUENCIAL_TABELA_PRECO = 1");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 0");
        Sql("UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = NULL");
    }
}

TEST_F(PrecosItens, ACampaignItemAboveItsPriceKeepsItsOwnAndBelowTheRoundedCampaignPriceTakesTheCampaignPrice) {
    Sql("UPDATE VELDA_VEN.CAMPANHA_FIFO_ITEM SET PRECO = 10.5");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // 10,49996 rounds to the campaign's 10,5000 and passes its floor; the campaign price is stored.
        const Resultado r = PeloDialogo(*d.B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& p) {
            // The dialog must know the campaign for the price to be held against 10,50 and not
            // against the table.
            p.MainTable->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(1);
            Digita(p, {"102", "5", "10,49996"});
        });
        EXPECT_TRUE(r.gravou) << r.texto.toStdString();
    });
    // The typed 10,49996 must not reach the row: the stored price is exactly the campaign's 10,50,
    // although the item was accepted on its rounded value.
    EXPECT_EQ(DoNovo(1002, "VALOR_UNITARIO").toDouble(), 10.5);
    EXPECT_EQ(DoNovo(1002, "ID_CAMPANHA_FIFO").toInt(), 1);
}

TEST_F(PrecosItens, TheOrderTotalTakesAnItemOnlyOnceItIsSavedAndAnIncreaseIsTestedAgainstTheCredit) {
    // Has to run before the form is opened, because the total is then read from the form's own
    // record, which the first assertion expects to be 1.000 already.
    PedidoDeMil();
    // The product is sold by a release only, without a price in the table: the save passes the price lookup
    // and is refused further on, at the table's item check.
    Sql("INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, VENDA_LIBERADA) "
        "VALUES (9901, 1, 1002, 1, 1, 103, 20, TRUNC(SYSDATE), 1)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        auto total = [&] { return d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(); };
        ASSERT_EQ(total(), 1000);
        // Three refused saves of the same new item leave the total as it was.
        int recusas = 0;
        // The handler is registered before the click on B_Adiciona, since that click opens the
        // dialog and runs the handler while the dialog is up.
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            // The table loses the product once it was typed (typed without a price in the table, the product
            // entry itself refuses it).
            Digita(p, {"103", "4", "20", "U"});
            Sql("DELETE FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 103");
            for (int i = 0; i < 3; ++i) {
                // Forgetting the earlier messages ties LastMessage to this click alone. Otherwise
                // a save that showed nothing would be counted as a refusal on the strength of the
                // previous pass.
                dialogs.ClearCalls();
                ui::testing::UserClick(*p.B_Grava);
                // The null check comes first because a click may show no message at all. The
                // trailing space belongs to the expected text.
                if (dialogs.LastMessage() && dialogs.LastMessage()->text == QString::fromUtf8("Este produto não pertence à esta tabela! "))
                    ++recusas;
                else
                    ADD_FAILURE() << dialogs.Texts().join(" | ").toStdString();
            }
            // The answer is set up before mrCancel is returned, so that a question raised on the
            // way out finds it ready and the refused item is given up.
            dialogs.AnswerNext(ui::mrNo);
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        EXPECT_EQ(recusas, 3);
        EXPECT_EQ(total(), 1000);
        // A 300,00 item makes it 1.300,00.
        const Resultado r = Adiciona(d, {"102", "7,5", "40"});
        ASSERT_TRUE(r.gravou) << r.texto.toStdString();
        EXPECT_EQ(total(), 1300);
    });
    // Only product 102 was added; the three refused saves of product 103 left no row.
    EXPECT_EQ(Itens(1002), 2);
}

TEST_F(PrecosItens, LoweringAnItemSkipsTheCreditTestsAndAnIncreaseBeyondTheOrderLimitIsRefused) {
    PedidoDeMil();
    // The limit lies between the two totals tried: 966,65 is under 1.100,00, while 966,65 plus
    // 300,00 makes 1.266,65 and is over it.
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 1100 WHERE CODIGO_CLIENTE = 1002");
    const int item = ItemDoPedido();
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        auto total = [&] { return d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(); };
        // 20 kg down to 19,333 kg at 50,00: 966,65, 33,35 less.
        const Resultado menos = Altera(d, item, {"", "19,333", ""});
        ASSERT_TRUE(menos.gravou) << menos.texto.toStdString();
        EXPECT_EQ(total(), 966.65);
        // 7,5 kg at 40,00 would take the order past its limit of 1.100,00.
        const Resultado mais = Adiciona(d, {"102", "7,5", "40"});
        EXPECT_FALSE(mais.gravou);
        EXPECT_EQ(mais.texto, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        EXPECT_EQ(mais.legenda, QString::fromUtf8(".:: Advertência ::."));
        EXPECT_EQ(mais.tipo, ui::mtWarning);
        // The refused item must not have touched the running total, which still shows the lowered
        // value and not 1.266,65.
        EXPECT_EQ(total(), 966.65);
    });
    EXPECT_EQ(Itens(1002), 1);
    // All three decimals of the quantity must survive the save; a quantity cut to 19,33 would be
    // worth 966,50.
    EXPECT_EQ(DoItem("QUANTIDADE", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toDouble(), 19.333);
}

// Order 1002 is worth 918,00; an item of 64,18 takes it exactly to the client's limit (per order or per day),
// which is not over it, and keeps the running total at 982,18; a cent more is refused.
TEST_F(PrecosItens, AnItemTakingTheOrderExactlyToTheClientsLimitIsAcceptedAndACentMoreIsRefused) {
    struct Caso {
        // Written to TIPO_LIMITE_PEDIDO: P leads to the refusal per order, D to the one per day.
        const char* tipo;
        const char* unitario;  // 1,42 kg at 45,20 is 64,18 (64,184); at 45,204, 64,19
        const char* recusa;    // empty: saved
    };
    // The comparison has to work on cents. At 45,2 the raw value 64,184 would give 982,184 and
    // break the limit of 982,18, but rounded to 64,18 it meets it exactly. At 45,204 the raw
    // 64,18968 rounds to 64,19, giving 982,19, which is refused.
    const Caso casos[] = {
        {"P", "45,2", ""},
        {"P", "45,204", "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
        {"D", "45,2", ""},
        {"D", "45,204", "Valor do Pedido Ultrapassou o limite por Dia do Cliente !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.unitario);
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 982.18, TIPO_LIMITE_PEDIDO = '%1' WHERE "
                    "CODIGO_CLIENTE = 1002")
                .arg(c.tipo));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            auto total = [&] { return d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(); };
            // Every case relies on starting from 918,00, which holds only because the added item
            // is deleted at the end of each pass.
            ASSERT_EQ(total(), 918);
            const Resultado r = Adiciona(d, {"102", "1,42", c.unitario});
            if (*c.recusa) {
                EXPECT_FALSE(r.gravou);
                EXPECT_EQ(r.texto, QString::fromUtf8(c.recusa));
                EXPECT_EQ(total(), 918);
                // Leaves the lambda only, not the test, so the clean-up after NoDetalhe still runs
                // and the next case follows. A failed ASSERT in here behaves the same way.
                return;
            }
            ASSERT_TRUE(r.gravou) << r.texto.toStdString();
            EXPECT_EQ(total(), 982.18) << "the running total does not drift";
            // The same screen's next test: lowering the new item and raising it back passes.
            const int novo = DoNovo(1002, "SEQUENCIAL_ITEM_PEDIDO").toInt();
            // 1,42 kg at 45,19 is 64,1698, rounded to 64,17, so the total drops by one cent to
            // 982,17.
            ASSERT_TRUE(Altera(d, novo, {"", "", "45,19"}).gravou);
            EXPECT_EQ(total(), 982.17);
            // Raising the item may count only the difference of 0,01. Were its whole 64,18 added
            // to 982,17, the order would come to 1.046,35 and be refused.
            const Resultado volta = Altera(d, novo, {"", "", "45,2"});
            EXPECT_TRUE(volta.gravou) << volta.texto.toStdString();
            EXPECT_EQ(total(), 982.18);
            // The order list's save tests the order at its limit again.
            dialogs.ClearCalls();
            // Answering No leaves the order open. The closing question must be the only text, so a
            // limit refusal at this point would show up as a different list.
            dialogs.AnswerNext(ui::mrNo);
            ui::testing::UserClick(*d.B_Grava);
            EXPECT_EQ(dialogs.Texts(), QStringList{"Fechar o pedido?"});
        });
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002 AND SEQUENCIAL_PRODUTO <> 101");
    }
}

TEST_F(PrecosItens, AChangeWritesTheCommissionAndTheOriginalQuantityOnlyUnderTheCommissionStatement) {
    struct Caso {
        int parametro;
        // The quantity goes from 20 to 22 in both cases. With the parameter at 1 the original
        // quantity follows to 22; at 0 it stays at 20.
        double original;
        // An empty QVariant stands for a commission that is still NULL after the save.
        QVariant comissao;
    };
    const Caso casos[] = {{1, 22, 3.5}, {0, 20, QVariant()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametro);
        Sql(QString("UPDATE VELDA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = %1").arg(c.parametro));
        // Needed on each pass: the first case leaves 22, 22 and 3,5 in these columns, which would
        // hide whether the second one wrote them.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 20, QUANTIDADE_ORIGINAL = 20, COMISSAO = NULL "
            "WHERE SEQUENCIAL_PEDIDO = 1002");
        const int item = ItemDoPedido();
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // No Locate is needed before B_Altera, as the order has a single item.
            const Resultado r = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                // Set in both cases, so with the parameter at 0 the NULL found afterwards shows
                // that the save left the value out, not that none was entered.
                p.MainTable->FieldByName("COMISSAO")->SetAsFloat(3.5);
                Digita(p, {"", "22", ""});
            });
            EXPECT_TRUE(r.gravou) << r.texto.toStdString();
        });
        const QString onde = QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item);
        EXPECT_EQ(DoItem("QUANTIDADE", onde).toDouble(), 22);
        EXPECT_EQ(DoItem("QUANTIDADE_ORIGINAL", onde).toDouble(), c.original);
        EXPECT_EQ(DoItem("COMISSAO", onde), c.comissao);
    }
}

TEST_F(PrecosItens, UnitCodesReadBackAreStoredInTheirStoredForm) {
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (9811, 1002, 103, 'U', 4, 4, 0, 'B', 22.5)");
    // Read after the insert on purpose or not, the result is the item sold by weight, because 9811
    // is the higher key.
    const int peso = ItemDoPedido();
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 9811));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "UN");
        // Only the quantity is typed, so the unit saved is the one read back from the query. It is
        // shown as UN and must return to the column as U; the weight item goes from P to KG and
        // back in the same way.
        EXPECT_TRUE(Altera(d, 9811, {"", "5", ""}).gravou);
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", peso));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "KG");
        EXPECT_TRUE(Altera(d, peso, {"", "21", ""}).gravou);
    });
    EXPECT_EQ(DoItem("TIPO_UNIDADE_MEDIDA", "SEQUENCIAL_ITEM_PEDIDO = 9811").toString(), "U");
    EXPECT_EQ(DoItem("TIPO_UNIDADE_MEDIDA", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(peso)).toString(), "P");
}

TEST_F(PrecosItens, ANewItemOfADistributedOrderGetsItsDistributionRowWithTheOrdersStores) {
    struct Caso {
        const char* nome;
        bool comLinha;  // another item of the order already has its row
    };
    for (const Caso c : {Caso{"stores copied", true}, Caso{"no row to copy", false}}) {
        SCOPED_TRACE(c.nome);
        Sql("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
        // Distribution rows refer to items, so they go before the items do. Clearing them also
        // makes sure the second case finds no row to copy from.
        Sql("DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002 AND SEQUENCIAL_PRODUTO <> 101");
        // Slots 1, 2 and 50 are filled to cover both ends of the numbered columns, and a quantity
        // of 7 is there to show that it is not copied.
        if (c.comLinha)
            Sql(QString("INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, "
                        "CODIGO_CLIENTE_1, CODIGO_CLIENTE_2, CODIGO_CLIENTE_50, QUANTIDADE_1) VALUES (900, %1, 1003, 1004, 1005, 7)")
                    .arg(ItemDoPedido()));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            const Resultado r = Adiciona(d, {"102", "5", "38,9"});
            EXPECT_TRUE(r.gravou) << r.texto.toStdString();
        });
        // The item just added has the order's highest key, so this condition picks its row and not
        // the source row 900.
        const QString novo = QString("SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO "
                                     "WHERE SEQUENCIAL_PEDIDO = 1002)");
        // Exactly one row is required in both cases: the row is created even when there are no
        // stores to copy, and then its store columns stay NULL.
        ASSERT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE " + novo), 1);
        // The slot number becomes part of the column name. The text put in for %2 has no markers
        // of its own, so chaining arg is sound here.
        auto loja = [&](int slot) {
            return Valor(QString("SELECT CODIGO_CLIENTE_%1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE %2").arg(slot).arg(novo));
        };
        EXPECT_EQ(loja(1), c.comLinha ? QVariant(1003) : QVariant());
        EXPECT_EQ(loja(2), c.comLinha ? QVariant(1004) : QVariant());
        EXPECT_EQ(loja(50), c.comLinha ? QVariant(1005) : QVariant());
        EXPECT_TRUE(Valor("SELECT QUANTIDADE_1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE " + novo).isNull())
            << "only the stores are copied";
    }
}

TEST_F(PrecosItens, WithAutomaticCutsAnItemBeyondTheStockIsSavedWithTheCutNotice) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Here a message does not mean a refusal: gravou is true and the type is mtInformation, so
        // both have to be checked along with the text.
        const Resultado r = Adiciona(d, {"102", "5", "38,9"});
        EXPECT_TRUE(r.gravou);
        EXPECT_EQ(r.texto, QString::fromUtf8("Estoque disponível insuficiente, a quantidade remanescente será incluída no "
                                             "corte de pedidos!"));
        EXPECT_EQ(r.tipo, ui::mtInformation);
    });
    EXPECT_EQ(Itens(1002), 2);
}

// The cut notice of a distributed order's item comes once its whole save is done: the item and its
// distribution row stored, nothing held while the notice waits for the clerk.
TEST_F(PrecosItens, TheCutNoticeOfADistributedOrdersItemComesAfterItsSave) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        const Resultado r = Adiciona(d, {"102", "5", "38,9"});
        EXPECT_TRUE(r.gravou);
        EXPECT_EQ(r.texto, QString::fromUtf8("Estoque disponível insuficiente, a quantidade remanescente será incluída no "
                                             "corte de pedidos!"));
        EXPECT_EQ(r.tipo, ui::mtInformation);
        // Resultado holds a single text, so the full list of messages is searched to find a notice
        // shown twice.
        EXPECT_EQ(dialogs.Texts().count(r.texto), 1) << "shown once";
    });
    EXPECT_EQ(Itens(1002), 2);
    // The notice must not take the place of the distribution row, which has to exist for the
    // newest item just as it does without automatic cuts.
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) "
                    "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002)"),
              1);
}

TEST_F(PrecosItens, DeletingAnItemAsksLowersTheTotalAndRemovesItsExportAndDistributionRows) {
    PedidoDeMil();
    // 10 kg at 30,00 adds 300,00 to the 1.000,00, hence the 1.300,00 expected on opening and the
    // 1.000,00 after the delete.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, MODO_EMBARQUE, VALOR_UNITARIO) VALUES (9821, 1002, 102, 'P', 10, 10, 0, 'B', 30)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA) "
        "VALUES (1, 9821, 10)");
    Sql("INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1) "
        "VALUES (901, 9821, 1003)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 1300);
        // B_Exclui works on the current record, so the item must be found first; otherwise the
        // order's other item could be the one deleted.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 9821));
        // "No" keeps the item.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*d.B_Exclui);
        EXPECT_EQ(Itens(1002), 2);
        // Shows that the item is still in the form's query after the No, and makes it current
        // again for the second click.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 9821));
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*d.B_Exclui);
        // Being an ASSERT, this also guards the next line, which uses LastMessage without a null
        // check.
        ASSERT_EQ(dialogs.Texts(), QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtConfirmation);
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 1000);
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 1);
    });
    EXPECT_EQ(Itens(1002), 1);
    // Counting the whole table works because the one export row this test inserted is the only one
    // expected there; the same goes for the distribution table.
    EXPECT_EQ(Conta("VELDA_VEN.ITEM_PEDIDO_EXPORTACAO"), 0);
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 0);
}

}  // namespace
