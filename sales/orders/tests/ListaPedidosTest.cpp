// The order list: the search by company, period, field and situation over the order query, its
// derived labels, the visibility of the orders per user, the grid's colours and footers, and a
// picture of the list on the demo data.

#include <QDir>

#include "platform/ui/GridCx.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Opens the order list on demo data, sets its filters as a user would, searches, and checks which
// orders come back and how the grid shows them. The server's clock, fixed by the fixture, decides
// which orders count as today's or yesterday's. A test stores its own rows and chooses the
// session's user before AbreLista, then runs Localiza and reads the result through Pedidos and
// Campo. Campo leaves the list on the order it looked up, while Pedidos returns to the row it
// started from. The tests of the second fixture also look at the drawn grid, its footers and the
// item rows.
class ListaPedidos : public PedidoTeste {};

TEST_F(ListaPedidos, TodayListsTheDemoOrdersOfTheCompanyWithTheirLabels) {
    AbreLista();
    EXPECT_EQ(lista->Caption(), "Digitação Pedido Venda");
    EXPECT_TRUE(Pedidos().isEmpty()) << "the list starts empty until the user searches";
    Localiza();
    // Newest number first. Order 1001 is absent because it is dated yesterday and the list opens
    // with today as its period.
    EXPECT_EQ(Pedidos(), (QStringList{"1008", "1007", "1006", "1005", "1004", "1003", "1002"}));
    const std::pair<const char*, const char*> rotulos[] = {
        {"1002", "Incompleto"}, {"1003", "Expedido"},  {"1004", "Em Expedição"}, {"1005", "Aprovado"},
        {"1006", "Cancelado"},  {"1007", "Faturado"},  {"1008", "Reprovado"}};
    // The labels carry accents, so they are read as UTF-8 before comparing; the order number is
    // printed to show which row failed.
    for (const auto& [pedido, rotulo] : rotulos)
        EXPECT_EQ(Campo(pedido, "SITUACAO_PED"), QString::fromUtf8(rotulo)) << pedido;
    EXPECT_EQ(Campo("1007", "CONDICAO_PEDIDO"), "FATURADO");
    EXPECT_EQ(Campo("1006", "CONDICAO_PEDIDO"), "CANCELADO");
    EXPECT_EQ(Campo("1005", "CONDICAO_PEDIDO"), "ABERTO");
    EXPECT_EQ(Campo("1006", "SITUACAO_PEDIDO"), "CA");
    EXPECT_EQ(Campo("1005", "DESCR_VALOR_MIN_PARCELA"), "Não há");
    EXPECT_EQ(Campo("1005", "NOME_CLIENTE"), "Bom Preco");
    // 20 kg x 45,90 + 4 pieces of 2,5 kg x 22,50
    EXPECT_DOUBLE_EQ(Campo("1005", "VALOR_TOTAL").toDouble(), 1143.0);
    // 20 kg plus 4 x 2,5 kg.
    EXPECT_DOUBLE_EQ(Campo("1005", "PESO").toDouble(), 30.0);
    EXPECT_EQ(Campo("1005", "TOTAL_PEDIDO").toInt(), 7);
}

TEST_F(ListaPedidos, PendingOrderOfYesterdayAndTheMinimumInstalmentText) {
    // The collection species of the order decides the minimum instalment text, so it is changed
    // before the list reads the row; order 1005 above shows the text for a species without a
    // minimum.
    Sql("UPDATE VELDA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3 WHERE SEQUENCIAL_PEDIDO = 1001");
    AbreLista();
    lista->ComboPeriodo->SetItemIndex(1);  // Ontem
    Localiza();
    // The clock stands at 2024-03-11, so yesterday is 2024-03-10 and only this order has that
    // date.
    EXPECT_EQ(Pedidos(), QStringList{"1001"});
    EXPECT_EQ(Campo("1001", "SITUACAO_PED"), "Pendente");
    EXPECT_EQ(Campo("1001", "DESCR_VALOR_MIN_PARCELA"), "1.234,50");
}

struct PeriodoCaso {
    const char* nome;
    // Date given to the server's clock before the search; the expected bounds depend on it and not
    // on the machine that runs the test.
    QDate servidor;
    // Position in ComboPeriodo, from 0 for today to 5 for last month.
    int periodo;
    // First and last day expected in the query, both included: for today they are the same date.
    QDate inicio, fim;
};

TEST_F(ListaPedidos, PeriodsFollowTheServersDateWithWeeksFromMonday) {
    // The Sunday case separates the two ways of counting weeks: 2024-03-17 still belongs to the
    // week begun on Monday the 11th, so last week is the 4th to the 10th. With weeks from Sunday
    // it would be the 10th to the 16th. This month ends on the server's date, not on the month's
    // last day, and February 2024 has 29 days.
    const PeriodoCaso casos[] = {
        {"Hoje", QDate(2024, 3, 11), 0, QDate(2024, 3, 11), QDate(2024, 3, 11)},
        {"Ontem", QDate(2024, 3, 11), 1, QDate(2024, 3, 10), QDate(2024, 3, 10)},
        {"Esta Semana on a Monday", QDate(2024, 3, 11), 2, QDate(2024, 3, 11), QDate(2024, 3, 11)},
        {"Semana Passada on a Monday", QDate(2024, 3, 11), 3, QDate(2024, 3, 4), QDate(2024, 3, 10)},
        {"Semana Passada on a Sunday", QDate(2024, 3, 17), 3, QDate(2024, 3, 4), QDate(2024, 3, 10)},
        {"Este Mês", QDate(2024, 3, 11), 4, QDate(2024, 3, 1), QDate(2024, 3, 11)},
        {"Mês Passado on the first", QDate(2024, 3, 1), 5, QDate(2024, 2, 1), QDate(2024, 2, 29)},
    };
    AbreLista();
    for (const auto& c : casos) {
        // The clock moves while the list stays open, so the search has to work from the current
        // server date and not from one kept since the form was created.
        Relogio(c.servidor);
        lista->ComboPeriodo->SetItemIndex(c.periodo);
        Localiza();
        // The bounds are read from the query's parameters, so a period needs no demo order inside
        // it to be checked.
        EXPECT_EQ(lista->MainTable->ParamByName("DATA")->Value().toDate(), c.inicio) << c.nome;
        EXPECT_EQ(lista->MainTable->ParamByName("DATA_FINAL")->Value().toDate(), c.fim) << c.nome;
    }
}

TEST_F(ListaPedidos, OrderNumberFindsTheOrderWhateverThePeriodAndSituationsSay) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET DATA_EMISSAO = TO_DATE('01/01/2023', 'DD/MM/YYYY') WHERE SEQUENCIAL_PEDIDO = 1005");
    AbreLista();
    // Order 1005 is approved and now dated 2023, so neither the period nor a filter on cancelled
    // orders alone would find it.
    lista->cbSituacoes->SetChecked(false);
    lista->cbCancelados->SetChecked(true);
    // Position 0 is the order number, the one field tested here that overrides the other filters.
    ui::testing::UserSelectItem(*lista->ComboCampo, 0);
    ui::testing::UserType(*lista->Word_Search, "1005");
    // The controls that no longer count are disabled as soon as a number is typed, before any
    // search.
    EXPECT_FALSE(lista->ComboPeriodo->Enabled());
    EXPECT_FALSE(lista->gbSituacoes->Enabled());
    Localiza();
    EXPECT_EQ(Pedidos(), QStringList{"1005"});
    // Without a value the period and the situations count again.
    lista->Word_Search->SetText(QString());
    EXPECT_TRUE(lista->ComboPeriodo->Enabled());
    Localiza();
    // Of today's orders only 1006 is cancelled; 1005 drops out again on both filters.
    EXPECT_EQ(Pedidos(), QStringList{"1006"});
}

TEST_F(ListaPedidos, NoSituationBoxAndAllEightBothAddNoCondition) {
    AbreLista();
    Localiza();
    // Result with the boxes as the list opens, kept to compare with the search that has no box
    // ticked.
    const QStringList todos = Pedidos();
    lista->cbSituacoes->SetChecked(false);
    // Unticking the general box clears the single ones too, which lets a test start from none and
    // tick just those it needs.
    EXPECT_FALSE(lista->cbPendentes->Checked());
    Localiza();
    EXPECT_EQ(Pedidos(), todos);
    lista->cbPendentes->SetChecked(true);
    lista->ComboPeriodo->SetItemIndex(4);  // Este Mês: the pending order is of yesterday
    Localiza();
    // This month runs from the 1st to the 11th of March and so takes in the 10th; with today as
    // the period the list would be empty.
    EXPECT_EQ(Pedidos(), QStringList{"1001"});
    EXPECT_FALSE(lista->cbSituacoes->Checked());
    // These seven and the pending box ticked above make the eight.
    for (ui::CheckBox* c : {lista->cbIncompletos, lista->cbExpedidos, lista->cbEmExpedicao, lista->cbAprovados,
                            lista->cbCancelados, lista->cbFaturados, lista->cbReprovados})
        c->SetChecked(true);
    EXPECT_TRUE(lista->cbSituacoes->Checked()) << "all eight ticked tick the general box";
}

TEST_F(ListaPedidos, SearchFieldsBindWhatTheUserTyped) {
    AbreLista();
    ui::testing::UserSelectItem(*lista->ComboCampo, 3);  // Cliente
    EXPECT_TRUE(lista->pnPesqCliente->Visible());
    // A customer's code here, not an order number: the order found has the same number as its
    // customer's code.
    ui::testing::UserType(*lista->Word_Search, "1004");
    Localiza();
    EXPECT_EQ(Pedidos(), QStringList{"1004"});
    // A typed quote is a value, never SQL.
    ui::testing::UserSelectItem(*lista->ComboCampo, 4);  // CNPJ/CPF Cliente
    lista->ComboOperador->SetItemIndex(0);                 // Contendo
    ui::testing::UserType(*lista->Word_Search, "' OR 1=1 --");
    Localiza();
    // Spliced into the statement, the text would close the literal and make the condition true for
    // all rows; bound as a parameter it is compared as plain text and matches nothing.
    EXPECT_TRUE(Pedidos().isEmpty());
    // Part of the document number is enough, since the operator chosen above is "contains".
    lista->Word_Search->SetText("77888000");
    Localiza();
    EXPECT_EQ(Pedidos(), QStringList{"1004"});
}

TEST_F(ListaPedidos, AUserWithoutAnEmployeeRowSeesNoOrder) {
    // The user is given company 1, so the empty list comes from the missing employee row and not
    // from a missing right to the company.
    Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OUTRO', 1)");
    conexao->setUserName("OUTRO");
    AbreLista();
    Localiza();
    EXPECT_TRUE(Pedidos().isEmpty());
}

TEST_F(ListaPedidos, RegionsAndOwnOrdersLimitWhatAUserSees) {
    // VENDAS1 sees only region 1 and, by VISUALIZA_PEDIDOS_USUARIO, only the orders typed by it.
    Sql("UPDATE VELDA_VEN.PEDIDO SET USUARIO_DIGITACAO = 'VENDAS1' WHERE SEQUENCIAL_PEDIDO IN (1002, 1003)");
    // Both rules must hold together: 1002 is the user's own but in another region, 1003 passes
    // both, and the remaining orders were typed by others.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE SEQUENCIAL_PEDIDO = 1002");
    conexao->setUserName("VENDAS1");
    AbreLista();
    Localiza();
    EXPECT_EQ(Pedidos(), QStringList{"1003"}) << "1002 is of region 2";
}

TEST_F(ListaPedidos, TeamOrdersOfTheSecondCompany) {
    AbreLista();
    ui::testing::UserSelectItem(*lista->ComboEmpresa, 1);
    EXPECT_EQ(lista->EmpresaSelecionada(), 2);
    EXPECT_EQ(lista->vFiltro_digitacao_pedido, "E");
    // No Localiza before this: choosing another company fills the list by itself.
    EXPECT_EQ(Pedidos(), (QStringList{"2002", "2001"}));
    EXPECT_EQ(Campo("2001", "CODIGO_EQUIPE_VENDA"), "20");
    EXPECT_EQ(Campo("2001", "DESCRICAO_EQUIPE_VENDA"), "EQUIPE INTERIOR");
    EXPECT_EQ(Campo("2001", "NOME_CLIENTE"), "Rede Boi Gordo Supermercados S/A") << "company 2 names by corporate name";
    EXPECT_TRUE(lista->gbProducaoEncomenda->Visible());
    ui::testing::UserSelectItem(*lista->ComboCampo, 5);  // Equipe de Venda
    ui::testing::UserType(*lista->Word_Search, "10");
    Localiza();
    // Order 2001 belongs to team 20, as checked above, so team 10 leaves only 2002.
    EXPECT_EQ(Pedidos(), QStringList{"2002"});
    lista->ckbProducaoSobEncomendaPlanejamento->SetChecked(false);
    // The team must be cleared before searching again; with 10 still typed, 2001 could not appear
    // and the effect of the box would not be seen.
    lista->Word_Search->SetText(QString());
    Localiza();
    EXPECT_EQ(Pedidos(), QStringList{"2001"});
}

}  // namespace

namespace {

class GradePedidos : public PedidoTeste {
  protected:
    // Gives the position of an order among the grid's rows, or -1 when it is not listed. Each row
    // is translated to its record index before the number is read, because values are stored by
    // record while focus and drawing go by row.
    int Linha(const QString& pedido) {
        for (int i = 0; i < lista->view_Pedido->ViewData.RecordCount(); ++i) {
            const int r = lista->view_Pedido->ViewData.Records(i).RecordIndex();
            if (lista->view_Pedido->Core()->Rows()->Value(r, "NUMERO_PEDIDO").toString() == pedido) return i;
        }
        return -1;
    }
    // Gives the position among the visible columns, which is what CellCanvas takes; a hidden or
    // unknown field gives -1.
    int ColunaVisivel(const QString& campo) {
        for (int i = 0; i < lista->view_Pedido->VisibleColumnCount(); ++i)
            if (QString(lista->view_Pedido->VisibleColumns(i)->FieldName) == campo) return i;
        return -1;
    }
};

TEST_F(GradePedidos, TextTakesTheColourOfTheSituationOddRowsAreGreySelectedRowsWhiteOnBlue) {
    AbreLista();
    lista->ComboPeriodo->SetItemIndex(4);  // Este Mês: 1008 down to 1001
    Localiza();
    const int situacao = ColunaVisivel("SITUACAO_PED");
    const int cliente = ColunaVisivel("NOME_CLIENTE");
    ASSERT_GE(situacao, 0);
    const int pendente = Linha("1001"), cancelado = Linha("1006");
    // With 1008 at row 0, order 1006 is at row 2 and 1001 at row 7. The parity is asserted first
    // because the background colours expected below depend on it.
    ASSERT_EQ(pendente % 2, 1);
    ASSERT_EQ(cancelado % 2, 0);
    // Focus is parked on an order whose colours are not checked, so that the selection colours do
    // not cover those of the other rows.
    lista->view_Pedido->Controller.SetFocusedRowIndex(Linha("1005"));
    auto p = lista->view_Pedido->CellCanvas(pendente, situacao);
    EXPECT_EQ(p.Font.Color, ui::RGB(0x1E, 0x90, 0xFF));
    EXPECT_EQ(p.Brush.Color, ui::RGB(0xF4, 0xF4, 0xF4));
    // Read in the customer column on purpose: the situation colours the text of the whole row, not
    // just its own cell.
    auto c = lista->view_Pedido->CellCanvas(cancelado, cliente);
    EXPECT_EQ(c.Font.Color, ui::RGB(0x8C, 0x00, 0x8C));
    EXPECT_EQ(c.Brush.Color, ui::clWhite);
    EXPECT_EQ(lista->view_Pedido->CellCanvas(Linha("1002"), situacao).Font.Color, ui::clRed);
    EXPECT_EQ(lista->view_Pedido->CellCanvas(Linha("1007"), situacao).Font.Color, ui::clGray);
    EXPECT_EQ(lista->view_Pedido->CellCanvas(Linha("1008"), cliente).Font.Color, ui::RGB(0xFF, 0x6F, 0x28));
    // The focused order's focused cell.
    lista->view_Pedido->Controller.SetFocusedRowIndex(cancelado);
    // A negative focused column means none is focused yet; the first one is then used.
    auto s = lista->view_Pedido->CellCanvas(cancelado, lista->view_Pedido->Core()->FocusedColumn() < 0
                                                           ? 0
                                                           : lista->view_Pedido->Core()->FocusedColumn());
    EXPECT_EQ(s.Font.Color, ui::clWhite);
    EXPECT_EQ(s.Brush.Color, ui::RGB(0x0A, 0x24, 0x6A));
}

TEST_F(GradePedidos, FooterCountsTheOrdersAndSumsWeightAndValue) {
    AbreLista();
    lista->cbSituacoes->SetChecked(false);
    for (ui::CheckBox* cb : {lista->cbAprovados, lista->cbExpedidos, lista->cbEmExpedicao}) cb->SetChecked(true);
    Localiza();
    ASSERT_EQ(Pedidos(), (QStringList{"1005", "1004", "1003"}));
    auto* v = lista->view_Pedido;
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("CODIGO_EMPRESA")), "Quantidade->");
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("NUMERO_PEDIDO")), "3 Pedidos");
    // 1003 ships 20,4 kg + 10,2 kg weighed; 1004 ships 20,4 kg and holds 4 x 2,5 kg; 1005 20 kg + 4 x 2,5 kg.
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("PESO")), "91,000");
    // 20,4 x 45,90 + 10,2 x 22,50; 20,4 x 45,90 + 4 x 2,5 x 22,50; 20 x 45,90 + 4 x 2,5 x 22,50
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("VALOR_TOTAL_GRID")), "3.470,22");
    lista->cbSituacoes->SetChecked(false);
    lista->cbReprovados->SetChecked(true);
    // The only rejected order is today's, so asking for yesterday's finds nothing.
    lista->ComboPeriodo->SetItemIndex(1);
    Localiza();
    EXPECT_TRUE(Pedidos().isEmpty());
    // An empty list shows a blank footer, not "0 Pedidos".
    EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("NUMERO_PEDIDO")), "");
}

// The item query reads the items of the order row the clerk is on, among the listed orders; moving to
// another order reads that one's.
TEST_F(GradePedidos, ItemsOfTheOrderRowShowUnderItAndFollowTheClerk) {
    AbreLista();
    Localiza();
    ASSERT_EQ(Pedidos(), (QStringList{"1008", "1007", "1006", "1005", "1004", "1003", "1002"}));
    // The numbers of the listed orders are held as rows of this table, one for each of the seven,
    // and limit what the item query may read.
    EXPECT_EQ(Conta("VELDA.CLAUSULA_IN WHERE CHAVE = 2"), 7);
    auto* itens = lista->Q_ItemPedido;
    // Walks the item query itself and puts it back on its first row, so it can be called again
    // after each move of the order list.
    auto pedidosDosItens = [itens] {
        QStringList out;
        for (itens->First(); !itens->Eof(); itens->Next())
            out << itens->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        itens->First();
        return out;
    };
    ASSERT_TRUE(itens->Active());
    EXPECT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), "1008");
    EXPECT_EQ(itens->RecordCount(), Conta("VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1008"));
    for (const QString& p : pedidosDosItens()) EXPECT_EQ(p, "1008");

    // Row 3 counted from 0: 1008, 1007, 1006, 1005. Moving the focus also moves MainTable, and the
    // items follow it.
    lista->view_Pedido->Controller.SetFocusedRowIndex(3);  // the clerk clicks order 1005
    ASSERT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), "1005");
    EXPECT_EQ(pedidosDosItens(), (QStringList{"1005", "1005"}));
    ui::testing::UserClick(*lista->btnExpandir);
    EXPECT_TRUE(lista->view_Pedido->MasterExpanded(lista->view_Pedido->DataController.FocusedRecordIndex()));
    // RecNo counts from 1 and the grid's master records from 0: order 1005 is record 4, so 3 is
    // passed.
    auto detalhe = lista->grd_Pedido->DetailRecords(lista->view_ItemPedido, lista->MainTable->RecNo() - 1);
    ASSERT_EQ(detalhe.size(), 2u);
    // 1005: 20 kg at 45,90 and 4 pieces of 2,5 kg at 22,50
    EXPECT_EQ(lista->view_ItemPedido->Core()->Rows()->Value(detalhe[1], "UNIDADE").toString(), "Und");
    EXPECT_DOUBLE_EQ(lista->view_ItemPedido->Core()->Rows()->Value(detalhe[1], "PESO_LIQUIDO").toDouble(), 10.0);
    // 10 kg at 22,50.
    EXPECT_DOUBLE_EQ(lista->view_ItemPedido->Core()->Rows()->Value(detalhe[1], "VALOR_TOTAL").toDouble(), 225.0);

    lista->view_Pedido->Controller.SetFocusedRowIndex(5);  // then order 1003: 20,4 kg and 10,2 kg weighed
    ASSERT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), "1003");
    EXPECT_EQ(pedidosDosItens(), (QStringList{"1003", "1003"}));
    // Asked for again, since the earlier indexes belong to the items of order 1005.
    detalhe = lista->grd_Pedido->DetailRecords(lista->view_ItemPedido, lista->MainTable->RecNo() - 1);
    ASSERT_EQ(detalhe.size(), 2u);
    // The two weights are added so that the check does not depend on the order of the items.
    EXPECT_DOUBLE_EQ(lista->view_ItemPedido->Core()->Rows()->Value(detalhe[0], "PESO_LIQUIDO").toDouble() +
                         lista->view_ItemPedido->Core()->Rows()->Value(detalhe[1], "PESO_LIQUIDO").toDouble(),
                     30.6);
    ui::testing::UserClick(*lista->btnRetrair);
    EXPECT_FALSE(lista->view_Pedido->MasterExpanded(lista->view_Pedido->DataController.FocusedRecordIndex()));

    // A search that finds nothing leaves no items.
    lista->cbSituacoes->SetChecked(false);
    lista->cbReprovados->SetChecked(true);
    lista->ComboPeriodo->SetItemIndex(1);
    Localiza();
    EXPECT_TRUE(Pedidos().isEmpty());
    // The item query is closed, not merely empty, so its rows must not be read after such a
    // search.
    EXPECT_FALSE(itens->Active());
}

TEST_F(GradePedidos, TickingForPrintingSkipsTheHeaderChecksAndKeepsThePlace) {
    AbreLista();
    Localiza();
    // Starts away from the first row, so that losing the place while all rows are ticked would
    // show.
    ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", "1004"));
    ui::testing::UserClick(*lista->btnSelecionarTodos);
    EXPECT_EQ(lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString(), "1004");
    // The flag that marks a post as a mere tick must be down again, or a later real change would
    // be posted as one.
    EXPECT_FALSE(lista->vSelecao);
    // SELECIONA is 0 or 1, so its sum is the number of ticked orders.
    int marcados = 0;
    for (lista->MainTable->First(); !lista->MainTable->Eof(); lista->MainTable->Next())
        marcados += lista->MainTable->FieldByName("SELECIONA")->AsInteger();
    EXPECT_EQ(marcados, 7);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << "no header check ran";
    lista->MainTable->Locate("NUMERO_PEDIDO", "1003");
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("SELECIONA")->SetAsInteger(0);
    // Raised by hand because this row is posted without the buttons; the post then counts as a
    // tick and skips the header checks.
    lista->vSelecao = true;
    lista->MainTable->Post();
    ui::testing::UserClick(*lista->btnInverterSelecao);
    QStringList marcadosAgora;
    for (lista->MainTable->First(); !lista->MainTable->Eof(); lista->MainTable->Next())
        if (lista->MainTable->FieldByName("SELECIONA")->AsInteger() == 1)
            marcadosAgora << lista->MainTable->FieldByName("NUMERO_PEDIDO")->AsString();
    // Before the inversion six orders were ticked and 1003 was not, so afterwards it is the only
    // one.
    EXPECT_EQ(marcadosAgora, QStringList{"1003"});
    // Ticks stay in the list: no stored order got a change date from these posts.
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE DATA_ALTERACAO IS NOT NULL"), 0);
}

TEST_F(GradePedidos, PictureOfTheListOnTheDemoData) {
    AbreLista();
    lista->ComboPeriodo->SetItemIndex(4);
    Localiza();
    lista->MainTable->Locate("NUMERO_PEDIDO", "1004");
    // The order is expanded so that the picture also shows item rows.
    lista->view_Pedido->SetMasterExpanded(lista->view_Pedido->DataController.FocusedRecordIndex(), true);
    // Only the success of the rendering is checked; the picture is not compared with another.
    EXPECT_TRUE(lista->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedido.png")));
}

}  // namespace
