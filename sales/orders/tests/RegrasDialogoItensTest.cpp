// The checks a save borrows from the item dialog (the item's own table, the shipped quantity, the
// commission right), the client's purchase-order data and auxiliary quantity, and whether an order's
// items may still be changed.

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Most of these tests change an item through the dialog opened from the order's detail form, then
// check the outcome that comes back (gravou, texto, sometimes tipo) and, where a refusal must
// leave no trace, the stored row. The last one opens the detail form and asks it directly. Tests
// that loop over cases share one database state, so each turn has to put back what it changed.
class RegrasDialogoItens : public ItensPedidoTeste {};

TEST_F(RegrasDialogoItens, AnItemsOwnTableMustTakeTheOrdersCondition) {
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Table 200 lists only the condition 28 DIAS; the order pays A VISTA.
        const Resultado r = PeloDialogo(*d.B_Adiciona, [&](TF_DigitacaoPedidoDetalheProduto& p) {
            // The field takes the table's key, 2, for what the comment above calls table 200. It
            // is set on the dataset before the product, quantity and price are typed.
            p.MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
            Digita(p, {"102", "5", "38,9"});
        });
        EXPECT_FALSE(r.gravou);
        EXPECT_EQ(r.texto, QString::fromUtf8("Esta Condição de Pagamento informada no Pedido não está cadastrada para a "
                                             "tabela de preço informada neste Item !"));
    });
    // Order 1002 must still hold one item: the refused one was not inserted.
    EXPECT_EQ(Itens(1002), 1);
}

// The limit is the weighed 18,35 kg and not the ordered 18: 15 is refused and 19 goes through. The
// refusal arrives as an exception at the application's handler, so the test listens there instead
// of reading the dialog's text.
TEST_F(RegrasDialogoItens, AShippedItemCannotGoBelowWhatWasShipped) {
    QString erro;
    // The handler belongs to the process-wide application object but captures a local by
    // reference. It has to be removed before the test returns, or a later exception would write
    // into a dead string.
    ui::Application::Instance().OnException = [&](const std::exception& e) {
        if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) erro = r->Message();
    };
    NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
        // 18,35 kg were weighed for the 18 kg item.
        const Resultado abaixo = Altera(d, 5103, {"", "15", ""});
        EXPECT_FALSE(abaixo.gravou);
        EXPECT_EQ(erro, QString::fromUtf8("Este Item está Expedido. Somente quantidades maiores do que a expedida (18,350) "
                                          "serão aceitas."));
        // Emptied so that the check after the second change sees only what that change raised.
        erro.clear();
        const Resultado acima = Altera(d, 5103, {"", "19", ""});
        EXPECT_TRUE(acima.gravou) << acima.texto.toStdString();
        EXPECT_EQ(erro, "");
    });
    ui::Application::Instance().OnException = nullptr;
    // Read from the database: 19 proves that the second change was stored and the first was not.
    EXPECT_EQ(DoItem("QUANTIDADE", "SEQUENCIAL_ITEM_PEDIDO = 5103").toDouble(), 19);
}

// With the reference at 3, mode 1 refuses 4 and takes 2, while mode 0 refuses 2 and takes 4. A
// user who does not see the commission is not checked, so 4 passes even in mode 1.
TEST_F(RegrasDialogoItens, TheCommissionRightOfTheUserDecidesAChangedCommission) {
    struct Caso {
        const char* nome;
        int visualiza, modo;
        double comissao;
        const char* texto;  // empty: saved
    };
    // The reference is the product's default commission, 3, as the product entry sets it.
    const Caso casos[] = {
        {"mode 1: raising refused", 1, 1, 4, "Usuário não possui permissão para aumentar o percentual de comissão!"},
        {"mode 1: lowering accepted", 1, 1, 2, ""},
        {"mode 0: lowering refused", 1, 0, 2, "Usuário não possui permissão para reduzir o percentual de comissão!"},
        {"mode 0: raising accepted", 1, 0, 4, ""},
        {"does not see the commission: anything goes", 0, 1, 4, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The right is written before the detail form opens, so the form and its dialog both start
        // with this case's values.
        Sql(QString("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = %1, MODO_ALTERACAO_COMISSAO = %2 "
                    "WHERE USERNAME = 'DEMO'")
                .arg(c.visualiza)
                .arg(c.modo));
        // Removes the commission an earlier accepted case stored, so each turn starts from the
        // same row.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET COMISSAO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 5102");
        NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
            // A failed ASSERT leaves only this lambda; the checks after NoDetalhe still run.
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5102));
            const Resultado r = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                // No product is typed in this change, so the reference is put in by hand.
                p.OldComissao = 3;
                p.MainTable->FieldByName("COMISSAO")->SetAsFloat(c.comissao);
                // The quantity goes from 25.5 to 26 to give the save a visible trace in the row.
                Digita(p, {"", "26", ""});
            });
            if (*c.texto) {
                EXPECT_FALSE(r.gravou);
                EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
                EXPECT_EQ(r.tipo, ui::mtInformation);
            } else {
                EXPECT_TRUE(r.gravou) << r.texto.toStdString();
            }
        });
        EXPECT_EQ(DoItem("QUANTIDADE", "SEQUENCIAL_ITEM_PEDIDO = 5102").toDouble(), *c.texto ? 25.5 : 26);
        // Without this the refusal in the third case would find the 26 saved by the second and
        // fail its check for 25.5.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 25.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5102");
    }
}

// Two separate requirements share one table of cases: the first three switch on the purchase-order
// data, the last two the auxiliary quantity. A null QVariant stands for a value the user did not
// give.
TEST_F(RegrasDialogoItens, AClientRequiringItsPurchaseOrderDataAndACategoryRequiringAnAuxiliaryQuantity) {
    struct Caso {
        const char* nome;
        bool pedidoCompra, auxiliar;
        QVariant itemCliente, produtoCliente, quantidadeAuxiliar;
        const char* texto;
    };
    const Caso casos[] = {
        {"no client item", true, false, QVariant(), "X-9", QVariant(),
         "ATENÇÃO! É obrigatório informar o Item Pedido Cliente. Por favor verifique!"},
        {"no client product", true, false, 3, QVariant(), QVariant(),
         "ATENÇÃO! É obrigatório informar o Código Produto Cliente. Por favor verifique!"},
        {"both given", true, false, 3, "X-9", QVariant(), ""},
        {"no auxiliary quantity on a manual item", false, true, QVariant(), QVariant(), QVariant(),
         "ATENÇÃO! É obrigatório informar a Quantidade Auxiliar. Por favor verifique!"},
        {"an auxiliary quantity", false, true, QVariant(), QVariant(), 2, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A category that asks for the auxiliary quantity when stock moves by it (METODO_M).
        Sql(c.auxiliar ? "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_M'"
                       : "UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_C'");
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET INFORMAR_QTDE_AUX_MOV_ESTOQUE = %1").arg(c.auxiliar ? 1 : 0));
        NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
            // The form works this flag out itself from the two settings written above, so it is
            // checked and not assigned.
            EXPECT_EQ(d.vExigeInfQtdeAuxiliar, c.auxiliar ? 1 : 0);
            // This flag is set straight on the open form, before the item dialog is shown, without
            // preparing the client's data.
            d.vExigeInfPedidoCompraXML = c.pedidoCompra ? 1 : 0;
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5102));
            const Resultado r = PeloDialogo(*d.B_Altera, [&](TF_DigitacaoPedidoDetalheProduto& p) {
                // Set in every case, so the three fields below are what differs between them.
                p.MainTable->FieldByName("MODO_EMBARQUE")->SetAsString("B");
                p.MainTable->FieldByName("CODIGO_ITEM_PEDIDO_CLIENTE")->SetValue(c.itemCliente);
                p.MainTable->FieldByName("CODIGO_PRODUTO_CLIENTE")->SetValue(c.produtoCliente);
                p.MainTable->FieldByName("QUANTIDADE_AUXILIAR")->SetValue(c.quantidadeAuxiliar);
            });
            if (*c.texto) {
                EXPECT_FALSE(r.gravou);
                EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
                // These refusals are warnings, whereas the commission refusals are plain
                // information.
                EXPECT_EQ(r.tipo, ui::mtWarning);
            } else {
                EXPECT_TRUE(r.gravou) << r.texto.toStdString();
            }
            d.vExigeInfPedidoCompraXML = 0;  // the order's own close check is not this test's business
        });
    }
}

// The first case shows that 1002 may be changed as it stands. Each later case on 1002 adds a
// single obstacle, so a false answer can be traced to that obstacle alone.
TEST_F(RegrasDialogoItens, AnOrdersItemsMayBeChangedOnlyWhileItIsOpenUnsealedAndNeitherDerivedNorInvoiced) {
    // The sealed shipment exists from the start but blocks nothing until the last case links the
    // order to it.
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE) VALUES (78, 1, 'LACRE 9')");
    struct Caso {
        const char* pedido;
        // Statement run before the form opens; empty when the order is used as loaded.
        const char* preparo;
        bool altera;
    };
    const Caso casos[] = {
        {"1002", "", true},
        {"1005", "", false},  // closed
        {"1007", "", false},  // invoiced
        {"1006", "", false},  // cancelled
        {"1002", "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 1005 WHERE SEQUENCIAL_PEDIDO = 1002", false},
        {"1002", "INSERT INTO VELDA_VEN.BOLETIM_PEDIDO_REFATURADO (SEQUENCIAL_PEDIDO, ID_BOLETIM_OCORRENCIA_DEV) VALUES (1002, 2)",
         false},
        {"1002", "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 78 WHERE SEQUENCIAL_PEDIDO = 1002", false},  // sealed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pedido) + " " + c.preparo);
        if (*c.preparo) Sql(QString::fromLatin1(c.preparo));
        NoDetalhe(c.pedido, [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_EQ(d.alterarPedido(), c.altera); });
        // Both links and the row deleted below are undone after every turn, so obstacles do not
        // add up from case to case.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = NULL, SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1002");
        Sql("DELETE FROM VELDA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 1002");
    }
}

}  // namespace
