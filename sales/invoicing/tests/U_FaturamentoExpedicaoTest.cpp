// The " Expedição " tab of a company that ships by hand: finding an order by its number and the
// refusals, keying shipped quantities and weights (each cell written at once, the item reopened),
// concluding with F5 (items and order shipped, so the order reaches the loading-list tab) and opening
// the order in the order detail.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTableView>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Testing.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"

namespace {

// Fixture for the expedition tab. A test writes its orders with PedidoExpedicao, opens the screen
// with Abre, and searches with Localiza as a user would. Results are then checked on two sides:
// the screen's queries, grid and focus, and the stored rows through NoBanco and ItemNoBanco.
// Orders go in before Localiza, and an answer to a question is set before the action that raises
// it.
class Expedicao : public FaturamentoTeste {
  protected:
    void SetUp() override {
        FaturamentoTeste::SetUp();
        // Company 2 ships by hand as well, so an order of company 2 is refused for belonging to
        // another company and not for a different setting.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EXPEDICAO_MANUAL_SIMPLIFICADA = 1, TIPO_NOME_CLIENTE = 'R' "
            "WHERE CODIGO_EMPRESA IN (1, 2)");
        // These weights drive the conversions checked later: 10 units of product 1 make 10 x 2.5 =
        // 25 kg, and 50 kg of product 2 make 50 / 5 = 10 units.
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 2.5, CODIGO_UNIDADE_PESO = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
        Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 5, CODIGO_UNIDADE_PESO = 'KG' WHERE SEQUENCIAL_PRODUTO = 2");
        Sql("INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL) VALUES (7, 'AGENTE SUL')");
        // Collects the text of exceptions that reach the application handler, so a test can expect
        // one or assert that there was none.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
    }
    void TearDown() override {
        // The handler captures this fixture while the application object outlives it, so it is
        // removed before the fixture goes away.
        ui::Application::Instance().OnException = nullptr;
        FaturamentoTeste::TearDown();
    }
    // An order of 12/02/2026 with a unit item (10 units of 2,5 kg), a weight item (50 kg of 5 kg
    // boxes) and an item shipped another way, each with the given shipped flag.
    void PedidoExpedicao(int numero, const QString& situacao, int expedido, int itensExpedidos = 0, int empresa = 1) {
        // The key and the order number both come from %1, so typing 3005 in the search finds the
        // order with key 3005.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO, EXPEDIDO, "
                           "DATA_EMISSAO) VALUES (%1, '%1', %2, 1, 1001, 7, '%3', %4, "
                           "TO_DATE('12/02/2026', 'DD/MM/YYYY'))")
                .arg(numero)
                .arg(empresa)
                .arg(situacao)
                .arg(expedido));
        // Item keys are the order number times ten plus a position: order 3005 gets 30051, 30052
        // and 30053. The tests address items by these keys.
        Item(numero * 10 + 1, numero, 1, "U", 10, "B", itensExpedidos);
        Item(numero * 10 + 2, numero, 2, "K", 50, "B", itensExpedidos);
        // Shipping mode C keeps this item out of the grid, which lists two items, yet concluding
        // the order marks it as shipped too.
        Item(numero * 10 + 3, numero, 2, "K", 30, "C", itensExpedidos);
    }
    // The shipped quantity and weight are not filled in, so they stay null until the screen writes
    // them. The test of refused values relies on that null to show that nothing was stored.
    void Item(int item, int pedido, int produto, const char* tipo, double quantidade, const char* modo, int expedido) {
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                           "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, MODO_EMBARQUE, EXPEDIDO, "
                           "VALOR_UNITARIO) VALUES (%1, %2, %3, '%4', %5, '%6', %7, 10)")
                .arg(item)
                .arg(pedido)
                .arg(produto)
                .arg(QLatin1String(tipo))
                .arg(quantidade)
                .arg(QLatin1String(modo))
                .arg(expedido));
    }
    // Replaces the text and presses Return, which starts the search. It reports nothing itself:
    // the outcome shows in the dialogs, in erros and in whether the order and item queries are
    // open.
    void Localiza(const QString& numero) {
        ui::testing::UserFocus(*tela->edtPedidoExpedicao);
        tela->edtPedidoExpedicao->SetText(numero);
        ui::testing::PressKey(*tela->edtPedidoExpedicao, Qt::Key_Return);
    }
    ui::GridTableView& Itens() { return *tela->viewPedidoExpedicao; }
    // Gives the column's index in the grid, the form in which the cell helpers and the table model
    // expect it.
    int Coluna(const char* campo) { return Itens().GetColumnByFieldName(QLatin1String(campo))->Index(); }
    // Runs a query of its own, so it sees the stored value and not an edit pending on the screen.
    // With no row it returns an invalid QVariant, which reads as null and as 0, just like a null
    // column.
    QVariant NoBanco(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    }
    QVariant ItemNoBanco(int item, const char* campo) {
        return NoBanco(QStringLiteral("SELECT %1 FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                           .arg(QLatin1String(campo))
                           .arg(item));
    }
    // Exception texts in the order they arrived, filled by the handler set in SetUp.
    QStringList erros;
};

TEST_F(Expedicao, TheScreenOfACompanyThatShipsByHandOpensOnTheExpeditionTab) {
    Abre();
    EXPECT_TRUE(tela->tbsExpedicao->TabVisible());
    EXPECT_TRUE(tela->tbsRomaneio->TabVisible());
    EXPECT_EQ(tela->pgcPrincipal->ActivePage(), tela->tbsExpedicao);
}

// Every refusal empties the order and puts the focus back on the number.
TEST_F(Expedicao, AnOrderThatCannotBeShippedIsRefusedWithItsReason) {
    // Orders 3002 and 3003 differ in the shipped flag but share situation E and get the same
    // refusal, so the situation is decisive there. Order 3005 is the one that can be opened.
    PedidoExpedicao(3001, "F", 1, 1);
    PedidoExpedicao(3002, "E", 1, 1);
    PedidoExpedicao(3003, "E", 0);
    PedidoExpedicao(3004, "A", 0, 0, 2);
    PedidoExpedicao(3005, "A", 0);
    Abre();
    const struct {
        const char* numero;
        const char* mensagem;
    } casos[] = {
        {"", "Informe o número do pedido!"},
        {"999", "Pedido não encontrado!"},
        {"3001", "Pedido já faturado. Nenhuma alteração será permitida."},
        {"3002", "Pedido deve estar com situação \"Aprovado\"."},
        {"3003", "Pedido deve estar com situação \"Aprovado\"."},
        {"3004", "Pedido não encontrado!"},  // another company's order
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // Opens a good order before each refusal; otherwise the queries would be closed from the
        // start and the checks below could not show that the refusal closed them.
        Localiza("3005");
        ASSERT_TRUE(tela->Q_Pedido->Active());
        dialogs.ClearCalls();
        Localiza(QString::fromLatin1(c.numero));
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_FALSE(tela->Q_Pedido->Active());
        EXPECT_FALSE(tela->Q_Item_Pedido->Active());
        EXPECT_EQ(tela->ActiveControl(), tela->edtPedidoExpedicao);
    }
}

TEST_F(Expedicao, UnderEveryCompanyNoOrderIsFound) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    // With key 0 chosen in the company box, even approved order 3005, which the other tests open,
    // is not found.
    tela->combo_empresas->SetKeyValue(0);
    Localiza("3005");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Pedido não encontrado!"});
}

TEST_F(Expedicao, ANumberThatIsNoNumberFailsInTheConversion) {
    Abre();
    // The conversion error is raised as an exception and ends up in erros, so no message dialog is
    // recorded.
    Localiza("12A");
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("12A"));
}

// Only the items shipped here are listed; the shipped values start from the sold ones.
TEST_F(Expedicao, AnApprovedOrderOpensWithItsItemsAndTheFocusOnTheShippedQuantity) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    Localiza("3005");
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_TRUE(tela->Q_Item_Pedido->Active());
    // Two of the three items written: the one with shipping mode C is left out.
    EXPECT_EQ(tela->Q_Item_Pedido->RecordCount(), 2);
    EXPECT_EQ(tela->lblClientePedido->Caption(), "MERCADO BOM");
    EXPECT_EQ(tela->lblRepresentantePedido->Caption(), "AGENTE SUL");
    EXPECT_EQ(tela->lblCategoriaPedido->Caption(), "VENDA");
    // Item 30051 is sold by unit, so its weight is derived: 10 x 2.5 = 25. Item 30052 is sold by
    // weight, so its units are derived: 50 / 5 = 10. The shipped fields must start with the same
    // pairs.
    const struct {
        int item;
        double und, peso;
    } esperado[] = {{30051, 10, 25}, {30052, 10, 50}};
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.item);
        ASSERT_TRUE(tela->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", e.item));
        EXPECT_DOUBLE_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_UND_PEDIDO")->AsFloat(), e.und);
        EXPECT_DOUBLE_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO_PEDIDO")->AsFloat(), e.peso);
        EXPECT_DOUBLE_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat(), e.und);
        EXPECT_DOUBLE_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->AsFloat(), e.peso);
    }
    // The query still stands on item 30052, the last one located in the loop. Weights show three
    // decimals and quantities two, with a decimal comma.
    EXPECT_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->DisplayText(), "50,000");
    EXPECT_EQ(tela->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->DisplayText(), "10,00");
    EXPECT_EQ(tela->ActiveControl(), tela->grdPedidoExpedicao);
    EXPECT_EQ(Itens().Controller.FocusedColumn(), Itens().GetColumnByFieldName("QUANTIDADE_EXPEDIDO"));
    // The footers add up the listed items only: 25 + 50 = 75 kg and 10 + 10 = 20 units. Item
    // 30053, with its 30 kg, does not count.
    EXPECT_EQ(Itens().FooterText(Itens().GetColumnByFieldName("QUANTIDADE_PESO")), "75,000");
    EXPECT_EQ(Itens().FooterText(Itens().GetColumnByFieldName("QUANTIDADE_EXPEDIDO")), "20");
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Expedicao.png")));
}

TEST_F(Expedicao, AnOrderAlreadyShippedIsReopenedOnlyWhenTheUserSaysSo) {
    PedidoExpedicao(3006, "A", 1, 1);
    Abre();
    // Answering no leaves the order closed, as a refusal does; the same search answered with yes
    // opens its items.
    dialogs.Answer(ui::mrNo);
    Localiza("3006");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Pedido já foi expedido. Deseja alterar os dados de expedição?"});
    EXPECT_FALSE(tela->Q_Pedido->Active());
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    Localiza("3006");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Pedido já foi expedido. Deseja alterar os dados de expedição?"});
    ASSERT_TRUE(tela->Q_Item_Pedido->Active());
    EXPECT_EQ(tela->Q_Item_Pedido->RecordCount(), 2);
}

// A keyed cell is written the moment it is posted: the quantity to invoice follows the shipped
// quantity and the item's expedition is open again.
TEST_F(Expedicao, AShippedValueKeyedIsWrittenAtOnceAndReopensTheItem) {
    PedidoExpedicao(3006, "A", 1, 1);
    Abre();
    dialogs.Answer(ui::mrYes);
    Localiza("3006");
    // Row 0 is item 30061. Leaving 8 in the cell posts the row, and the stored values are checked
    // without any further save.
    ASSERT_TRUE(ui::testing::UserTypeInCell(*Itens().Core(), 0, Coluna("QUANTIDADE_EXPEDIDO"), "8"));
    EXPECT_DOUBLE_EQ(ItemNoBanco(30061, "QUANTIDADE_EXPEDIDO").toDouble(), 8);
    EXPECT_DOUBLE_EQ(ItemNoBanco(30061, "QUANTIDADE_FATURAR").toDouble(), 8);
    // The weight keeps the proposed 25 and is not recalculated to 8 x 2.5 = 20; quantity and
    // weight are keyed independently.
    EXPECT_DOUBLE_EQ(ItemNoBanco(30061, "QUANTIDADE_PESO").toDouble(), 25);
    EXPECT_EQ(ItemNoBanco(30061, "EXPEDIDO").toInt(), 0);
    // The other item stays shipped until one of its own cells is keyed, since reopening works item
    // by item.
    EXPECT_EQ(ItemNoBanco(30062, "EXPEDIDO").toInt(), 1);
    ASSERT_TRUE(ui::testing::UserTypeInCell(*Itens().Core(), 1, Coluna("QUANTIDADE_PESO"), "48,5"));
    EXPECT_DOUBLE_EQ(ItemNoBanco(30062, "QUANTIDADE_PESO").toDouble(), 48.5);
    EXPECT_EQ(ItemNoBanco(30062, "EXPEDIDO").toInt(), 0);
    // Written for good, not only in this session's transaction.
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_FALSE(conexao->inTransaction());
    // A rollback would bring back the old weight if the write were still pending, so 48.5 must
    // survive it.
    conexao->rollback();
    EXPECT_DOUBLE_EQ(ItemNoBanco(30062, "QUANTIDADE_PESO").toDouble(), 48.5);
}

TEST_F(Expedicao, ANegativeQuantityOrWeightIsRefusedAndNothingIsWritten) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    Localiza("3005");
    const struct {
        const char* campo;
        const char* mensagem;
    } casos[] = {{"QUANTIDADE_EXPEDIDO", "A \"quantidade\" não pode ser menor que zero!"},
                 {"QUANTIDADE_PESO", "O \"peso\" não pode ser menor zero!"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        dialogs.ClearCalls();
        // The value as the cell's editor hands it over.
        QAbstractItemModel* m = Itens().Core()->Table()->model();
        ui::testing::UserClickCell(*Itens().Core(), 0, Coluna(c.campo));
        // Hands -3 straight to the model after the click has focused the cell, so the check made
        // on posting is what refuses it.
        m->setData(m->index(0, Coluna(c.campo)), -3.0);
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // Null is the value the item was inserted with, so neither the refused number nor the
        // proposed one has been stored.
        EXPECT_TRUE(ItemNoBanco(30051, c.campo).isNull());
        EXPECT_EQ(Itens().Controller.FocusedColumn(), Itens().GetColumnByFieldName(QLatin1String(c.campo)));
        // Drops the refused edit. Left in place, the quantity of -3 would be refused again in the
        // second case, before its weight is looked at.
        tela->Q_Item_Pedido->Cancel();
    }
}

// The quantity is looked at before the weight.
TEST_F(Expedicao, AnEmptyQuantityIsRefusedBeforeTheWeightIsLookedAt) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    Localiza("3005");
    // Both values are wrong here, an empty quantity and a weight of -1, so the single message
    // shows which check runs first. An empty quantity gets the same message as a negative one.
    tela->Q_Item_Pedido->Edit();
    tela->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO")->Clear();
    tela->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO")->SetAsFloat(-1);
    // Post is called directly, so the abort that stops the write reaches the test instead of the
    // application handler.
    EXPECT_THROW(tela->Q_Item_Pedido->Post(), rtl::EAbort);
    EXPECT_EQ(dialogs.Texts(), QStringList{"A \"quantidade\" não pode ser menor que zero!"});
}

// F5 concludes: every item and (so that the loading-list tab lists it) the order are shipped.
TEST_F(Expedicao, F5ConcludesTheExpeditionOfItemsAndOrder) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    Localiza("3005");
    // Answering no must write nothing and leave the order open, so that F5 can be pressed again on
    // the same order.
    dialogs.Answer(ui::mrNo);
    ui::testing::PressKey(*tela->grdPedidoExpedicao, Qt::Key_F5);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja concluir a expedição do pedido?"});
    EXPECT_EQ(NoBanco("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3005 AND EXPEDIDO = 1").toInt(), 0);
    EXPECT_TRUE(tela->Q_Pedido->Active());

    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ui::testing::PressKey(*tela->grdPedidoExpedicao, Qt::Key_F5);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja concluir a expedição do pedido?"});
    // Three, although the grid shows two: the item with shipping mode C is concluded along with
    // the others.
    EXPECT_EQ(NoBanco("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3005 AND EXPEDIDO = 1").toInt(), 3);
    EXPECT_EQ(NoBanco("SELECT EXPEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3005").toInt(), 1);
    EXPECT_FALSE(Data_Base().InTransaction());
    EXPECT_FALSE(conexao->inTransaction());
    // Concluding closes the order, empties the number and returns the focus to it, ready for the
    // next search.
    EXPECT_FALSE(tela->Q_Pedido->Active());
    EXPECT_EQ(tela->edtPedidoExpedicao->Text(), QString());
    EXPECT_EQ(tela->ActiveControl(), tela->edtPedidoExpedicao);

    // Opened again, the concluded order asks before its shipped values can change.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    Localiza("3005");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Pedido já foi expedido. Deseja alterar os dados de expedição?"});
}

// The concluded order is listed among the shipped orders of " Romaneio "; a shipped value keyed later
// opens its item again, and the order leaves that list until it is concluded again.
TEST_F(Expedicao, AConcludedOrderIsGatheredUntilAnItemIsKeyedAgain) {
    PedidoExpedicao(3005, "A", 0);
    Abre();
    // Reads the keys of the orders waiting on the loading-list tab. It visits that tab as a user
    // would before reading its query, then returns to the expedition tab, where the next search or
    // keyed cell takes place.
    auto expedidos = [this] {
        tela->pgcPrincipal->UserSelectTab(tela->tbsRomaneio);
        QList<int> r;
        data::Query& q = *tela->Q_PedidosExpedidos;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        tela->pgcPrincipal->UserSelectTab(tela->tbsExpedicao);
        return r;
    };
    EXPECT_EQ(expedidos(), QList<int>{});
    Localiza("3005");
    dialogs.Answer(ui::mrYes);
    ui::testing::PressKey(*tela->grdPedidoExpedicao, Qt::Key_F5);
    EXPECT_EQ(expedidos(), QList<int>{3005});

    dialogs.Answer(ui::mrYes);  // "Pedido já foi expedido. Deseja alterar os dados de expedição?"
    Localiza("3005");
    // Changing 10 to 9 reopens item 30051 alone, and one open item is enough for the order to drop
    // out of the list.
    ASSERT_TRUE(ui::testing::UserTypeInCell(*Itens().Core(), 0, Coluna("QUANTIDADE_EXPEDIDO"), "9"));
    EXPECT_EQ(ItemNoBanco(30051, "EXPEDIDO").toInt(), 0);
    EXPECT_EQ(expedidos(), QList<int>{});
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// "&Editar Pedido" opens the order detail in edit, from the loading-list side, on the one order; the
// order is searched again afterwards.
TEST_F(Expedicao, EditingTheOrderOpensTheOrderDetailOnThatOrder) {
    PedidoExpedicao(3005, "A", 0);
    // What the order list joins an order with, and the clerk allowed to see the orders.
    Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS) "
        "VALUES (12, 'FATURISTA', 'FATURISTA', 1, 1)");
    Sql("UPDATE VELDA_FIN.REPRESENTANTE SET ID_ENTIDADE = 1 WHERE CODIGO_REPRESENTANTE = 7");
    Sql("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO) VALUES (1, 'TABELA')");
    Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, 'A VISTA')");
    Sql("INSERT INTO VELDA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'NORMAL')");
    Sql("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE CODIGO_CLIENTE = 1001");
    Sql("INSERT INTO VELDA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'CENTRO')");
    // Points the order at the rows just added, so that the order list's joins can find it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1, SEQUENCIAL_CONDICAO_PAGAMENTO = 1, "
        "ID_ESPECIE_COBRANCA = 1, SEQUENCIAL_REGIAO_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 3005");
    Abre();
    Localiza("3005");
    // Set inside the modal handler, whose checks would otherwise be skipped unnoticed if the
    // detail form never opened.
    bool aberto = false;
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& detalhe = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        aberto = true;
        EXPECT_TRUE(detalhe.FEdicaoDoRomaneio);
        EXPECT_EQ(detalhe.MainTable->State(), data::dsEdit);
        EXPECT_EQ(detalhe.MainTable->RecordCount(), 1);
        EXPECT_EQ(detalhe.MainTable->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger(), 3005);
        // The hidden order list narrowed to the order's day and number.
        const QString sql = detalhe.MainTable->SQL().Text();
        EXPECT_TRUE(sql.contains(" AND PEDIDO.DATA_EMISSAO = :DATA ")) << sql.toStdString();
        EXPECT_TRUE(sql.contains(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ")) << sql.toStdString();
        EXPECT_NE(F_DigitacaoPedido, nullptr);
        // The detail edits through the order list's own query, which is why the hidden list has to
        // exist while the detail is open.
        EXPECT_EQ(detalhe.MainTable, F_DigitacaoPedido->MainTable);
        // Leaves the edit state before the form closes, so no change to the order is pending.
        detalhe.MainTable->Cancel();
        return ui::mrCancel;
    });
    ui::testing::UserClick(*tela->btnEditarPedido);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Both forms must be gone afterwards: their global pointers are null and the screen keeps no
    // order list among its children.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_TRUE(tela->findChildren<TF_DigitacaoPedido*>().isEmpty());
    // The search made after the detail closes reopens the items and puts the focus on the shipped
    // quantity, as a search by number does.
    ASSERT_TRUE(tela->Q_Item_Pedido->Active());
    EXPECT_EQ(Itens().Controller.FocusedColumn(), Itens().GetColumnByFieldName("QUANTIDADE_EXPEDIDO"));
}

}  // namespace
