// The item dialog typed as the clerks type it (product, Enter, quantity, Enter over the price filled from the
// table, the next item), "&Grava" pressed twice, and a price table that answers nothing for a product.

#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

class DialogoItemTeclado : public DialogoItemTeste {
  protected:
    // The key goes to the dialog and not to a particular edit, so what it does depends on the
    // focus. That is why the tests check the focus between presses.
    static void Enter(TF_DigitacaoPedidoDetalheProduto& p) { ui::testing::PressKey(p, Qt::Key_Return); }
};

TEST_F(DialogoItemTeclado, TheClerkTypesProductAndQuantityAndEnterOverThePriceTakesTheNextItem) {
    const int antes = Itens(1002);
    bool saiu = false;
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            // Both products are typed in the same open dialog: the second round starts from the
            // state the first one left, with the focus back on the product edit.
            for (const char* produto : {"101", "103"}) {
                SCOPED_TRACE(produto);
                EXPECT_TRUE(p.Codigo_Produto->Focused());
                ui::testing::UserType(*p.Codigo_Produto, QString::fromLatin1(produto));
                // Enter goes down the screen: the two radio groups, then the quantity.
                Enter(p);
                EXPECT_TRUE(p.rgTipoMedida->Focused());
                Enter(p);
                EXPECT_TRUE(p.rgFormaExpedicao->Focused());
                Enter(p);
                // A fatal gtest assertion returns void and cannot be used in a lambda that returns
                // int. The failure is recorded by hand and the dialog cancelled, so the remaining
                // keys are not typed into the wrong control.
                if (!p.edtQuantidade->Focused()) {
                    ADD_FAILURE() << "the quantity should have the focus";
                    return int(ui::mrCancel);
                }
                ui::testing::UserType(*p.edtQuantidade, QStringLiteral("5"));
                Enter(p);
                EXPECT_TRUE(p.DBEdit3->Focused());
                EXPECT_EQ(p.DBEdit3->Text(), QString::fromLatin1(produto) == QLatin1String("101") ? "40,0000" : "20,0000")
                    << "the table's minimum price";
                Enter(p);
                // The insert state alone would also fit an item not yet saved; only together with
                // the empty product code does it show that a new item has begun.
                EXPECT_EQ(p.MainTable->State(), data::dsInsert) << "the next item";
                EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "");
            }
            EXPECT_EQ(Itens(1002), antes + 2);
            // Enter in the empty product edit leaves the dialog.
            EXPECT_TRUE(p.Codigo_Produto->Focused());
            Enter(p);
            saiu = p.ModalResult() != ui::mrNone;
            // When Enter has already set the dialog's result, mrNone adds none of its own;
            // otherwise mrCancel closes the dialog so that the test can go on and fail at the
            // check of `saiu`.
            return saiu ? int(ui::mrNone) : int(ui::mrCancel);
        });
        // The focus goes back to the order: on a changed order without sales team its representative is
        // locked, so the focus lands on the pages.
        ui::testing::UserFocus(*d.DBEdit5);
        EXPECT_TRUE(d.DBEdit5->Focused());
        EXPECT_FALSE(d.DBEdit1->CanFocus());
        EXPECT_FALSE(d.dbEquipeVenda->CanFocus());
        ui::testing::UserClick(*d.B_Adiciona);
        EXPECT_EQ(d.ActiveControl(), static_cast<ui::Control*>(d.PageControl1))
            << (d.ActiveControl() ? d.ActiveControl()->Name().toStdString() : "none");
    });
    EXPECT_TRUE(saiu);
    EXPECT_EQ(Itens(1002), antes + 2);
    // 5 kg of picanha at 40,00; 5 ribs priced by the kilogram at 20,00.
    for (const char* esperado : {"101:P:5:40", "103:U:5:20"}) {
        // Each expected text is product:unit:quantity:price, and the part before the first ':'
        // also selects the product in the query.
        const QString produto = QString::fromLatin1(esperado).section(':', 0, 0);
        // The order already had an item of product 101, so the highest sequence number is used to
        // pick the one just typed.
        EXPECT_EQ(Valor("SELECT SEQUENCIAL_PRODUTO || ':' || TIPO_UNIDADE_MEDIDA || ':' || QUANTIDADE || ':' || VALOR_UNITARIO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = (SELECT MAX(SEQUENCIAL_ITEM_PEDIDO) "
                        "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002 AND SEQUENCIAL_PRODUTO = " + produto + ")")
                      .toString(),
                  QString::fromLatin1(esperado));
    }
}

TEST_F(DialogoItemTeclado, LeavingThePriceOfAChangedItemSavesItAndTheCommissionEditDelaysTheNextItem) {
    // A changed item: leaving its price saves it and closes the dialog.
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    NoDialogo("1002", item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // Going from the quantity to the price must not save yet; only leaving the price does.
        PedidoTeste::Digita(*p.edtQuantidade, "22", *p.DBEdit3);
        EXPECT_EQ(p.ModalResult(), ui::mrNone);
        PedidoTeste::Digita(*p.DBEdit3, "41", *p.edtQuantidade);
        EXPECT_NE(p.ModalResult(), ui::mrNone) << "saved and closed";
    });
    EXPECT_EQ(DoItem("QUANTIDADE || '/' || VALOR_UNITARIO", QString("SEQUENCIAL_ITEM_PEDIDO = %1").arg(item)).toString(), "22/41");
    // With the commission shown, the price is left for the commission, which starts the next item.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1");
    // Both the parameter and the user's settings are changed before the second dialog opens, since
    // the commission edit is needed from the start.
    Usuario("PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 2");
    const int antes = Itens(1002);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "5", *p.DBEdit3);
        ui::testing::UserFocus(*p.edtComissao);
        EXPECT_EQ(p.MainTable->State(), data::dsInsert);
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "101") << "still on the item";
        // 5 kg at the table price of 40 make 200, already computed while the item is still
        // unsaved.
        EXPECT_EQ(Numero(p, "VALOR_TOTAL"), 200);
        PedidoTeste::Digita(*p.edtComissao, "2", *p.Codigo_Produto);
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "") << "the next item";
        EXPECT_EQ(Itens(1002), antes + 1);
    });
    EXPECT_EQ(DoNovo(1002, "COMISSAO").toDouble(), 2);
}

TEST_F(DialogoItemTeclado, GravaPressedAgainAfterASaveDoesNothing) {
    const int antes = Itens(1002);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        // The quantity is left for the radio group and not for the price, because leaving the
        // price could save the item before the button is pressed.
        PedidoTeste::Digita(*p.edtQuantidade, "5", *p.rgTipoMedida);
        // Cleared before the first press, so the empty list checked below covers both presses:
        // neither may show a message.
        dialogs.ClearCalls();
        ui::testing::UserClick(*p.B_Grava);
        EXPECT_TRUE(p.Gravou);
        EXPECT_NE(p.ModalResult(), ui::mrNone);
        EXPECT_EQ(Itens(1002), antes + 1);
        // The second press arrives while the dialog still exists with its result set, and must
        // neither insert a second item nor ask anything.
        p.B_Grava->Click();
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Itens(1002), antes + 1);
    });
    EXPECT_EQ(Itens(1002), antes + 1);
}

TEST_F(DialogoItemTeclado, AnErrorOfTheSaveOnNovoReachesTheErrorDialogAndKeepsTheItem) {
    QString erro;
    // The handler belongs to the whole application and writes to a local variable, so it is taken
    // off again before the test ends. An exception of another type leaves `erro` empty, and the
    // comparison below then fails.
    ui::Application::Instance().OnException = [&](const std::exception& e) {
        if (auto* r = dynamic_cast<const rtl::Exception*>(&e)) erro = r->Message();
    };
    // Item 5103 has boxes shipped by the reader: its shipping mode may not change.
    NoDialogo("1051", 5103, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        p.MainTable->FieldByName("MODO_EMBARQUE")->SetAsString("B");
        ui::testing::UserClick(*p.B_Novo);
        EXPECT_EQ(erro, QString::fromUtf8("Existe Expedição efetuada para este item!\rFaça o estorno para poder alterar a "
                                          "\"Forma de Expedição\"!"));
        EXPECT_EQ(p.MainTable->State(), data::dsEdit) << "still on the item";
        EXPECT_FALSE(p.Gravou);
    });
    ui::Application::Instance().OnException = nullptr;
    // The "B" was set only in the dialog's dataset; the refused save leaves the stored "L"
    // untouched.
    EXPECT_EQ(DoItem("MODO_EMBARQUE", "SEQUENCIAL_ITEM_PEDIDO = 5103").toString(), "L");
}

TEST_F(DialogoItemTeclado, APriceTableAnsweringNothingPricesTheItemAtZero) {
    // The price function gives no row for ribs (103).
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find("VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO");
    // The registry is shared by the whole process. Restoring in a destructor also works when a
    // fatal assertion leaves the test early, and `original` is declared first, so it outlives the
    // reference held here.
    struct Volta {
        const hostdb::Routine& r;
        ~Volta() { hostdb::RoutineRegistry::instance().add(r); }
    } volta{original};
    hostdb::Routine vazia = original;
    vazia.body = [corpo = original.body](hostdb::Connection& c, hostdb::RoutineArgs& a) {
        // Argument 1 is the product. For 103 an empty list stands for a result without rows; every
        // other product still reaches the original body.
        return a[1].toInt() == 103 ? QVariant(QVariantList{}) : corpo(c, a);
    };
    hostdb::RoutineRegistry::instance().add(vazia);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 40);
        // Product 101 was priced at 40 just before, so the zero also shows that the earlier price
        // does not stay behind on the item.
        PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
        EXPECT_EQ(Campo(p, "VALOR_UNITARIO"), "0");
        EXPECT_EQ(p.v_preco_tabela, 0);
        EXPECT_EQ(p.lbOrigemPreco->Caption(), "");
    });
}

TEST_F(DialogoItemTeclado, AUnitItemIsPricedByItsWeightEvenWhenTheAverageShowsThousands) {
    // The weight the price function is asked for, per call.
    const hostdb::Routine original = *hostdb::RoutineRegistry::instance().find("VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO");
    struct Volta {
        const hostdb::Routine& r;
        ~Volta() { hostdb::RoutineRegistry::instance().add(r); }
    } volta{original};
    QList<double> pesos;
    hostdb::Routine espia = original;
    // The spy only notes argument 11, the weight, and passes the call on unchanged, so prices come
    // out as usual.
    espia.body = [corpo = original.body, &pesos](hostdb::Connection& c, hostdb::RoutineArgs& a) {
        pesos << a[11].toDouble();
        return corpo(c, a);
    };
    hostdb::RoutineRegistry::instance().add(espia);
    // Ribs of 1.333 kg each (a carcass), priced per item quantity.
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 1333 WHERE SEQUENCIAL_PRODUTO = 103");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // The flag sits on the order list, not on the item dialog. It is set between opening the
        // detail and opening the item, which is why the overload taking an open detail is used,
        // and it is put back afterwards.
        lista->vQtdeNegociadaPorItem = true;
        NoDialogo(d, 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
            // Entering the product may already have asked for a price; only the calls caused by
            // the quantity count.
            pesos.clear();
            PedidoTeste::Digita(*p.edtQuantidade, "2", *p.rgTipoMedida);
            // The dot groups thousands and the comma marks decimals, so 1333 reads "1.333,000".
            // Taking that dot for a decimal point would give about 1,333 per unit and 2,666 for
            // two.
            EXPECT_EQ(p.lbMedia->Caption(), "1.333,000");
            // last() must not be called on an empty list, so this check has to be fatal; it leaves
            // only the lambda, and the code after the dialog still runs.
            ASSERT_FALSE(pesos.isEmpty());
            EXPECT_EQ(pesos.last(), 2666) << "2 units of 1.333 kg";
        });
        lista->vQtdeNegociadaPorItem = false;
    });
}

}  // namespace
