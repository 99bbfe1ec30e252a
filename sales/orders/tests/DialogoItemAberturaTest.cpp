// The item dialog's opening: its tabs, the fields locked by the order's and the item's state, the item's own
// price table, and the keys and tool bar that leave it.

#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

// Opens the item dialog on prepared data and checks what is enabled, visible and focused.
// `NoDialogo` takes an order and an item, with 0 for a new item, and runs its callback while the
// dialog is up; `NoDetalhe` stops one step earlier, at the order's detail, for tests that must act
// before the item dialog opens. Switches and rows are changed by SQL between two openings, and
// what one block of a test stores is still there for the next.
class DialogoItemAbertura : public DialogoItemTeste {};

TEST_F(DialogoItemAbertura, TheOrdersStateLocksProductQuantityAndPrice) {
    struct Caso {
        const char* nome;
        const char* preparo;
        // A new item and an existing one differ in more than the data: on the same open order the
        // product, the unit kind and the shipping mode are free only for the new one.
        int item;  // 0: a new item
        bool produto, quantidade, preco, tipo, forma;
        // Defaults to false so that the rows without a re-invoice can leave it out.
        bool refaturamento = false;  // the re-invoice panel of a weight item
    };
    // The item's number is looked up and not written down, so the test only depends on order 1002
    // having an item.
    const int item = Valor("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toInt();
    // The order of the rows matters. The row that the fifth case adds to
    // DEVOLUCAO_PEDIDO_REFATURADO is not removed again, and the sixth case relies on it: it only
    // sets the item's lock, yet still expects the re-invoice panel.
    const Caso casos[] = {
        {"new item of an open order", "", 0, true, true, true, true, true},
        {"item changed on an open order", "", item, false, true, true, false, false},
        {"closed order", "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002", item, false, false, false, false, false},
        {"order derived from another", "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 1051 WHERE SEQUENCIAL_PEDIDO = 1002", item,
         false, false, false, false, false},
        {"re-invoiced order, quantity free",
         "INSERT INTO VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (77, 1002)", item, false,
         true, true, false, false, true},
        {"re-invoiced order, quantity locked by the item",
         "UPDATE VELDA_VEN.ITEM_PEDIDO SET TRAVA_QTDE_ITEM_REFATURADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002", item, false, false, true,
         false, false, true},
    };
    // Stored before the loop so that return 77, which the fifth case refers to, exists by then. It
    // belongs to order 1051, the one order 1002 is re-invoiced from.
    Sql("INSERT INTO VELDA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (77, 1051)");
    for (const Caso& c : casos) {
        // Adds the case's name to every failure inside the loop, including those raised in the
        // callback.
        SCOPED_TRACE(c.nome);
        // The first two cases need no preparation, and an empty text is not sent to the database.
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        NoDialogo("1002", c.item, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            EXPECT_EQ(p.Caption(), "Detalhe Itens");
            EXPECT_EQ(p.Codigo_Produto->Enabled(), c.produto);
            EXPECT_EQ(p.B_Produto->Enabled(), c.produto);
            EXPECT_EQ(p.edtQuantidade->Enabled(), c.quantidade);
            EXPECT_EQ(p.DBEdit3->Enabled(), c.preco);
            EXPECT_EQ(p.rgTipoMedida->Enabled(), c.tipo);
            EXPECT_EQ(p.rgFormaExpedicao->Enabled(), c.forma);
            EXPECT_EQ(p.pnlRefaturamento->Visible(), c.refaturamento);
            if (c.refaturamento) { EXPECT_EQ(p.edtQuantidadeExpedido->Enabled(), c.quantidade) << "the unit edit follows the quantity"; }
            EXPECT_FALSE(p.edtDesconto->Visible());
            EXPECT_FALSE(p.edtComissao->Visible());
        });
        // Undoes the closing and the derivation, so that each of these locks is seen alone.
        // Without it the closed order would keep quantity and price locked in the cases that
        // follow.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_PEDIDO_ORIGEM = NULL WHERE SEQUENCIAL_PEDIDO = 1002");
    }
}

TEST_F(DialogoItemAbertura, AChangedItemKeepsWhatItsProductEntryGaveIt) {
    // Since item 5106 (campaign 1) was typed, its line and its campaign were taken from the agent.
    Sql("DELETE FROM VELDA_VEN.CAMPANHA_FIFO_REPRESENTANTE");
    // With the agent's line and campaign gone, entering the product again would no longer find
    // them. Values that are still there show that opening and leaving the fields did not fetch
    // them anew.
    Sql("DELETE FROM VELDA_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1");
    NoDialogo("1051", 5106, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // The product of a stored item is locked, so the focus starts at the quantity.
        EXPECT_TRUE(p.edtQuantidade->Focused());
        // Moving on to the memo makes the quantity edit lose the focus, so whatever it checks on
        // exit has run before the values are compared.
        ui::testing::UserFocus(*p.DBMemoObservacao);
        EXPECT_FALSE(dialogs.LastMessage()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "102");
        EXPECT_EQ(Campo(p, "ID_CAMPANHA_FIFO"), "1");
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 36.5);
        EXPECT_TRUE(p.pnlCampanha->Visible());
    });
}

TEST_F(DialogoItemAbertura, TabsPriceTableShippingModeAndTheKeysThatLeave) {
    // Tabs by the user's and the company's switches; the screen of each kept as a picture.
    Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 1, PERMITE_DESATIVAR_VALIDACAO = 1");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 1");
    // UTILIZA_EXPORTACAO works the other way round from its name: with 0 the export tab appears,
    // with 1 it is hidden.
    Sql("UPDATE VELDA.CONFIG_VELDA SET MULTI_TABELA_APP_PEDIDO = 1, UTILIZA_EXPORTACAO = 0");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    // Item 5101 (10 units of 2,5 kg) fully exported from the demo note, so that it may be left.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 9701, 9103, 5101, 25, 'RE-2024-001')");
    // The exported 25 kg inserted above equal the item's 10 x 2.5 kg, so the export check has
    // nothing to hold the dialog back for.
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        for (ui::TabSheet* t : {p.TabGeral, p.TabCriterioExpedicao, p.TabCriterioFaturamento, p.TabObservacao, p.TabExportacao})
            EXPECT_TRUE(t->TabVisible()) << t->Caption().toStdString();
        EXPECT_TRUE(p.pnlTabelaPreco->Visible());
        EXPECT_FALSE(p.cbTabelaPreco->Enabled()) << "a changed item keeps its table";
        EXPECT_TRUE(p.pnlDesativarValidacao->Visible());
        EXPECT_TRUE(p.gbExportacaoIndireta->Visible());
        EXPECT_EQ(Campo(p, "MODO_EMBARQUE"), "B") << "indirect exports ship by hand";
        const char* nomes[] = {"Geral", "CriterioExpedicao", "CriterioFaturamento", "Observacao", "Exportacao"};
        int i = 0;
        // Runs through the tabs in the same order as `nomes`, since `i` picks the file name by
        // position. A tab added to one list has to be added to the other at the same place.
        for (ui::TabSheet* t : {p.TabGeral, p.TabCriterioExpedicao, p.TabCriterioFaturamento, p.TabObservacao, p.TabExportacao}) {
            ui::testing::UserSelectTab(*p.PageControl1, *t);
            EXPECT_TRUE(p.RenderToPng(Png(QStringLiteral("TF_DigitacaoPedidoDetalheProduto_") + QLatin1String(nomes[i++]))));
        }
    });
    Usuario("VISUALIZA_CRITERIO_EXPEDICAO = 0, PERMITE_DESATIVAR_VALIDACAO = 0");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET HABILITA_CRITERIO_FATURAMENTO = 0");
    // The category is still an export one from the first half, so the export tab now disappears
    // through this switch alone.
    Sql("UPDATE VELDA.CONFIG_VELDA SET MULTI_TABELA_APP_PEDIDO = 0, UTILIZA_EXPORTACAO = 1");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_FALSE(p.TabCriterioExpedicao->TabVisible());
        EXPECT_FALSE(p.TabCriterioFaturamento->TabVisible());
        EXPECT_FALSE(p.TabExportacao->TabVisible());
        EXPECT_FALSE(p.pnlTabelaPreco->Visible());
        // With the price-table panel hidden the dialog still needs a table and takes it from the
        // order.
        EXPECT_EQ(p.vSequencialTabelaPreco, 1) << "the order's table";
        EXPECT_FALSE(p.pnlDesativarValidacao->Visible());
        // A new item starts at its product, unlike a stored one, which starts at the quantity.
        EXPECT_TRUE(p.Codigo_Produto->Focused());
    });

    // The shipping-mode right: locked by the company, open to the users listed; simplified manual shipping
    // keeps it locked.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1");
    // The company lock is on and no user has been listed yet, so even a new item, which otherwise
    // has the shipping mode free, finds it locked.
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_FALSE(p.rgFormaExpedicao->Enabled());
    });
    Sql("INSERT INTO VELDA_VEN.USUARIO_FORMA_EXPEDICAO (USUARIO, CODIGO_EMPRESA) VALUES ('demo', 1)");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.rgFormaExpedicao->Enabled());
    });
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Set while the detail is open and before the item dialog is made. The user's right
        // granted above is still in force, so the lock seen here comes from this flag.
        lista->ProcessoSimplificadoExpedicaoManual = true;
        NoDialogo(d, 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            EXPECT_FALSE(p.rgFormaExpedicao->Enabled());
            // Typing a product fills in the shipping mode. The group is checked again afterwards
            // because that step must not unlock it.
            PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
            EXPECT_EQ(Campo(p, "MODO_EMBARQUE"), "B");
            EXPECT_FALSE(p.rgFormaExpedicao->Enabled());
        });
        // The list outlives the dialogs, so the flag would otherwise stay on for the rest of the
        // test.
        lista->ProcessoSimplificadoExpedicaoManual = false;
    });

    // Enter in the empty product edit leaves the dialog; "&Grava" without a product refuses and writes nothing.
    const int antes = Itens(1002);
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        bool saiu = false;
        // Registered by hand because the test needs the dialog's own result: it has to tell
        // whether Enter closed it or the callback did.
        dialogs.OnModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            dialogs.ClearCalls();
            ui::testing::UserClick(*p.B_Grava);
            // The callback returns an int, so ASSERT cannot be used. The failure is recorded and
            // the dialog left before the null message would be read.
            if (!dialogs.LastMessage()) {
                ADD_FAILURE() << "no message";
                return int(ui::mrCancel);
            }
            EXPECT_EQ(dialogs.LastMessage()->text, "Informe os dados antes de gravar !");
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            EXPECT_TRUE(p.Codigo_Produto->Focused());
            // The refused save has put the focus back on the empty product, which is where Enter
            // has to be pressed.
            ui::testing::PressKey(*p.Codigo_Produto, Qt::Key_Return);
            saiu = p.ModalResult() != ui::mrNone;
            // `mrNone` leaves the result that the dialog has already set. If Enter did not close
            // it, `mrCancel` ends it anyway and the check of `saiu` after the click reports the
            // failure.
            return saiu ? int(ui::mrNone) : int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        EXPECT_TRUE(saiu);
    });
    // Neither the refused save nor leaving with Enter may have stored an item.
    EXPECT_EQ(Itens(1002), antes);
}

}  // namespace
