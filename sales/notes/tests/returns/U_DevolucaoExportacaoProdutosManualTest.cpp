// Manual export of shipped products: the order of selection 0 with its items, typing the shipped
// quantity and weight (the quantity to invoice follows), no new rows, the order field and its lookup.

#include <QDir>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoExportacaoProdutosManual.h"

// After the controls: the test driver's declarations name them.
#include "core/tests/SessaoTeste.h"

using namespace ui::testing;

namespace {

// A test fills selection 0 if it needs orders there, opens the screen through NaTela and acts
// inside the callback; what it reads from the screen is copied into locals and compared once the
// screen has closed. The rows inserted by SetUp are committed, so a ROLLBACK issued later by a
// test cannot remove them.
class ExportacaoManualTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        const char* linhas[] = {
            "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'VELDA ALIMENTOS')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (40, 'MERCADO BOM PRECO "
            "LTDA')",
            "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (41, 'SUPERMERCADO "
            "CENTRAL')",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (900, 9, "
            "'LINGUICA 5KG')",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (901, 3, "
            "'SALSICHA 3KG')",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (902, 15, "
            "'BACON PECA')",
            // Order 88, made for the re-invoicing, and order 89, another order of another client.
            "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "DATA_EMISSAO) VALUES (88, '88', 1, 40, DATE '2026-12-10')",
            "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "DATA_EMISSAO) VALUES (89, '89', 1, 41, DATE '2026-12-11')",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR) VALUES (1, 88, 900, 10, 1234.5, 1234.5)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE) VALUES (2, 88, 901, 20)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE) VALUES (3, 88, 902, 4)",
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_PESO) VALUES (4, 89, 902, 7, 60.25)",
            "COMMIT",
        };
        // The statements run in list order, parents before the rows that name them, with the
        // COMMIT last. Item 1 starts with a shipped quantity, items 2 and 3 with none, and item 4
        // belongs to order 89, so a write reaching beyond order 88 would show on it.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        pesquisa = std::make_unique<TF_PesquisaGlobal2>();
        // The lookup form is reached through a global pointer, so the fixture puts its own
        // instance there and remembers the previous one for TearDown.
        anterior = F_PesquisaGlobal2;
        F_PesquisaGlobal2 = pesquisa.get();
    }
    void TearDown() override {
        // The order matters: the screen goes first, then the global gets its old value back, and
        // only then is the search form freed, so the global never points to a destroyed form. The
        // base fixture is taken down last.
        tela.reset();
        F_PesquisaGlobal2 = anterior;
        pesquisa.reset();
        SessaoTeste::TearDown();
    }
    // Puts the orders into selection 0, as saving the new order's header does (and commits them with it).
    void Selecao(std::initializer_list<double> pedidos) {
        // One entry per order, all under selection 0. With an empty list nothing is inserted, but
        // the commit still runs.
        for (double p : pedidos) InsereClausulaIn(0, p);
        conexao->commit();
    }
    // Opens the screen modally, as the wizard does, runs age inside it and leaves it with "&Sair".
    void NaTela(const std::function<void()>& age) {
        // Each call builds a new screen, so the cases of a loop do not inherit edits or focus from
        // one another. The object outlives ShowModal and is freed by the next call or by TearDown.
        tela = std::make_unique<TF_DevolucaoExportacaoProdutosManual>(nullptr);
        // The handler must be registered before ShowModal, which blocks until the screen is left.
        // Capturing age by reference is enough because it is called before NaTela returns.
        dialogs.OnModal(QStringLiteral("TF_DevolucaoExportacaoProdutosManual"), [&](ui::Form&) {
            age();
            // A callback may already have closed the screen itself, as the "closing the screen"
            // case does; the exit button is then not clicked again.
            if (tela->Visible()) UserClick(*tela->B_Sair);
            return ui::mrNone;
        });
        tela->ShowModal();
    }
    // The grid's rows as its cells show them, joined by "|".
    QStringList Grade() {
        // Walks the dataset from first to last and leaves it past the end, so a test that needs
        // the current row must act before calling this. A closed query gives an empty list, the
        // same as a query without rows.
        QStringList r;
        data::Query& q = tela->Q_Item_Pedido;
        if (!q.Active()) return r;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList c;
            // The fields are named here and not taken from the grid's columns. DisplayText gives
            // the formatted value and nothing for a null, so an item without quantity and weight
            // reads "3|SALSICHA 3KG||".
            for (const char* campo :
                 {"CODIGO_PRODUTO", "DESCRICAO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
                c << q.FieldByName(QString::fromLatin1(campo))->DisplayText();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // An item's shipped quantity, weight and quantity to invoice as stored.
    QString Item(int item) {
        // Reads the table and not the screen's dataset, so it sees only what was written. Nulls
        // become '-' and the slashes are always there, as in "-/60,25/-" for item 4; the text of
        // an existing item is therefore never empty.
        return Valor(QStringLiteral(
                         "SELECT NVL(TO_CHAR(QUANTIDADE_EXPEDIDO), '-') || '/' || "
                         "NVL(TO_CHAR(QUANTIDADE_PESO), '-') || '/' || NVL(TO_CHAR(QUANTIDADE_FATURAR), "
                         "'-') FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                         .arg(item))
            .toString();
    }
    // Types over the order field and leaves it for the grid.
    void DigitaPedido(const QString& texto) {
        // The order is taken when the field loses the focus, so the text is typed first and the
        // focus then moved. SelectAll makes the typed text replace the old number: without it "89"
        // could be added to the "88" already there.
        UserFocus(*tela->EditPedido);
        tela->EditPedido->SelectAll();
        UserType(*tela->EditPedido, texto);
        UserFocus(*tela->DBGrid1);
    }

    // Null until NaTela creates it, so Grade and DigitaPedido can only be used from inside a
    // NaTela callback or after one.
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> tela;
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    // Not owned; it is only kept to be put back.
    TF_PesquisaGlobal2* anterior = nullptr;
};

}  // namespace

TEST_F(ExportacaoManualTeste, OpensOnTheOrderOfSelectionZeroWithItsItemsByProductCode) {
    Selecao({88});
    QString caption, pedido, cliente;
    QStringList grade, titulos;
    QList<bool> somenteLeitura;
    NaTela([&] {
        caption = tela->Caption();
        pedido = tela->EditPedido->Text();
        cliente = tela->lblCliente->Caption();
        // Rendered before Grade moves the dataset past its last row.
        EXPECT_TRUE(tela->RenderToPng(
            QDir(OutputDir()).filePath(QStringLiteral("TF_DevolucaoExportacaoProdutosManual.png"))));
        grade = Grade();
        for (int i = 0; i < tela->DBGrid1->Columns.Count(); ++i) {
            titulos << tela->DBGrid1->Columns[i]->Title.Caption;
            somenteLeitura << tela->DBGrid1->Columns[i]->ReadOnly;
        }
    });
    EXPECT_EQ(caption, QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    EXPECT_EQ(pedido, QStringLiteral("88"));
    EXPECT_EQ(cliente, QStringLiteral("MERCADO BOM PRECO LTDA"));
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Código"), QStringLiteral("Produto"),
                                    QStringLiteral("Quantidade"), QStringLiteral("Peso")}));
    // Only the shipped quantity and the weight can be typed over; the columns that identify the
    // product are locked.
    EXPECT_EQ(somenteLeitura, QList<bool>({true, true, false, false}));
    // The codes sort as numbers: 3, 9, 15. Sorted as text 15 would come first, and in the order of
    // insertion 9 would. The stored 1234.5 shows as 1.234,50.
    EXPECT_EQ(grade,
              QStringList({QStringLiteral("3|SALSICHA 3KG||"), QStringLiteral("9|LINGUICA 5KG|1.234,50|"),
                           QStringLiteral("15|BACON PECA||")}));
}

TEST_F(ExportacaoManualTeste, WithSelectionZeroEmptyItOpensOnOrderZeroAndAnEmptyGrid) {
    QString pedido, cliente;
    QStringList grade;
    // No call to Selecao here, so the screen finds no order to open on. Compare the "-" expected
    // for the customer with the empty caption that a typed, unknown order gives in a later test.
    NaTela([&] {
        pedido = tela->EditPedido->Text();
        cliente = tela->lblCliente->Caption();
        grade = Grade();
    });
    EXPECT_EQ(pedido, QStringLiteral("0"));
    EXPECT_EQ(cliente, QStringLiteral("-"));
    EXPECT_TRUE(grade.isEmpty());
}

TEST_F(ExportacaoManualTeste, ATypedShippedQuantityIsWrittenWithTheSameQuantityToInvoice) {
    // However the row's editing ends, the row is written at once.
    struct Caso {
        const char* nome;
        // linha is the grid row from 0, item the key of the stored row it must change. The grid is
        // sorted by product code, so the two differ: row 0 is product 3, item 2; row 1 is product
        // 9, item 1; row 2 is product 15, item 3.
        int linha, item;
        // The user action that ends the editing, run while the screen is open.
        std::function<void()> termina;
    };
    const Caso casos[] = {
        {"moving to the next row", 0, 2,
         [this] { QTest::keyClick(tela->DBGrid1->Core()->Table(), Qt::Key_Down); }},
        // The order check posts the row before anything else.
        {"passing through the order field", 1, 1,
         [this] {
             UserFocus(*tela->EditPedido);
             UserFocus(*tela->DBGrid1);
         }},
        {"closing the screen", 2, 3, [this] { UserClick(*tela->B_Sair); }},
    };
    Selecao({88});
    // The cases share one database and one selection; they do not disturb each other because each
    // edits a different item.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts as true so that the test fails if the callback stops before reading the real
        // state: a failed ASSERT_TRUE in the lambda leaves only the lambda, and NaTela then closes
        // the screen as usual.
        bool pendente = true;
        QString gravado;
        NaTela([&] {
            // Columns 2 and 3 are the quantity and the weight. The quantity to invoice is not
            // typed anywhere.
            ASSERT_TRUE(UserTypeInCell(*tela->DBGrid1->Core(), c.linha, 2, QStringLiteral("12")));
            ASSERT_TRUE(UserTypeInCell(*tela->DBGrid1->Core(), c.linha, 3, QStringLiteral("30,5")));
            c.termina();
            pendente = tela->Q_Item_Pedido.UpdatesPending();
            // Closing writes once the screen is gone.
            if (tela->ModalResult() == ui::mrNone) gravado = Item(c.item);
        });
        // Empty means the item was not read inside the callback, which is the closing case; by now
        // ShowModal has returned and the write is done.
        if (gravado.isEmpty()) gravado = Item(c.item);
        // The last 12 is the quantity to invoice following the shipped one. For item 1 it also
        // replaces the 1234.5 stored by SetUp.
        EXPECT_EQ(gravado, QStringLiteral("12/30,5/12"));
        EXPECT_FALSE(pendente);
    }
    // The other order's item is untouched.
    EXPECT_EQ(Item(4), QStringLiteral("-/60,25/-"));
}

TEST_F(ExportacaoManualTeste, RowsCannotBeAddedToTheOrder) {
    Selecao({88});
    QStringList grade;
    QList<int> estados;
    NaTela([&] {
        ui::GridCore& g = *tela->DBGrid1->Core();
        // The last of the three rows, because moving down from there is what would append a row in
        // an editable grid; Insert is the other way in.
        UserClickCell(g, 2, 2);
        QTest::keyClick(g.Table(), Qt::Key_Down);
        // Taken after each key, so a failure tells which of the two opened a new row.
        estados << int(tela->Q_Item_Pedido.State());
        QTest::keyClick(g.Table(), Qt::Key_Insert);
        estados << int(tela->Q_Item_Pedido.State());
        grade = Grade();
    });
    EXPECT_EQ(estados, QList<int>({int(data::dsBrowse), int(data::dsBrowse)}));
    EXPECT_EQ(grade.size(), 3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 88"))
                  .toInt(),
              3);
}

// Order 89 is not in selection 0 and still loads: typing is not limited to the selected orders.
TEST_F(ExportacaoManualTeste, TypingAnOrderShowsItsCustomerAndItems) {
    struct Caso {
        const char* pedido;
        QString cliente;
        QStringList grade;
    };
    const QStringList itens88 = {QStringLiteral("3|SALSICHA 3KG||"),
                                 QStringLiteral("9|LINGUICA 5KG|1.234,50|"),
                                 QStringLiteral("15|BACON PECA||")};
    const Caso casos[] = {
        {"89", QStringLiteral("SUPERMERCADO CENTRAL"), {QStringLiteral("15|BACON PECA||60,25")}},
        // An order that does not exist shows nothing rather than the previous order's items.
        {"12345", QString(), {}},
        // Zero is no order: the screen stays on the order it shows.
        {"0", QStringLiteral("MERCADO BOM PRECO LTDA"), itens88},
    };
    Selecao({88});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        QString cliente;
        QStringList grade;
        // A new screen for each case, which opens on order 88 again; that is the "previous order"
        // the unknown number must clear and zero must keep.
        NaTela([&] {
            DigitaPedido(QString::fromLatin1(c.pedido));
            cliente = tela->lblCliente->Caption();
            grade = Grade();
        });
        EXPECT_EQ(cliente, c.cliente);
        EXPECT_EQ(grade, c.grade);
    }
}

TEST_F(ExportacaoManualTeste, TheLookupOffersTheOrdersOfSelectionZeroAndLoadsTheChosenOne) {
    Selecao({88, 89});
    struct Caso {
        const char* nome;
        // Row of the lookup's result, counted from 0.
        int escolha;  // -1 cancels
        QString pedido, cliente;
    };
    const Caso casos[] = {
        {"choosing the second order", 1, QStringLiteral("89"), QStringLiteral("SUPERMERCADO CENTRAL")},
        {"cancelling", -1, QStringLiteral("88"), QStringLiteral("MERCADO BOM PRECO LTDA")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList colunas, pedidos;
        QString coluna, operador, pedido, cliente;
        NaTela([&] {
            // Registered from inside the outer modal, before the click that opens the lookup,
            // since that click does not return until the lookup closes.
            dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
                data::Query& q = *pesquisa->Query;
                colunas = q.GetFieldNames();
                // This walk ends past the last row, hence the First before MoveBy below: a choice
                // of 1 then lands on the second row, order 89.
                for (q.First(); !q.Eof(); q.Next())
                    pedidos << q.Fields(0)->AsString() + "|" + q.Fields(2)->AsString();
                coluna = pesquisa->ComboBox1->Text();
                operador = pesquisa->ComboBox2->Text();
                if (c.escolha < 0) return int(ui::mrCancel);
                q.First();
                q.MoveBy(c.escolha);
                return int(ui::mrOk);
            });
            UserClick(*tela->b_pedido);
            pedido = tela->EditPedido->Text();
            cliente = tela->lblCliente->Caption();
        });
        EXPECT_EQ(colunas, QStringList({QStringLiteral("Pedido"), QStringLiteral("Data Emissão"),
                                        QStringLiteral("Cliente")}));
        EXPECT_EQ(pedidos, QStringList({QStringLiteral("88|MERCADO BOM PRECO LTDA"),
                                        QStringLiteral("89|SUPERMERCADO CENTRAL")}));
        EXPECT_EQ(coluna, QStringLiteral("Pedido"));
        EXPECT_EQ(operador, QStringLiteral("="));
        EXPECT_EQ(pedido, c.pedido);
        // After cancelling, the screen still shows order 88, the one it had opened on, with its
        // customer.
        EXPECT_EQ(cliente, c.cliente);
    }
}

TEST_F(ExportacaoManualTeste, ATypedRowIsStoredAtOnceNotLeftPendingInTheSession) {
    Selecao({88});
    // Leaves nothing of the preparation open, so the ROLLBACK below can only undo what the screen
    // wrote.
    Sql(QStringLiteral("COMMIT"));
    QString gravado;
    NaTela([&] {
        ASSERT_TRUE(UserTypeInCell(*tela->DBGrid1->Core(), 0, 2, QStringLiteral("12")));
        // Leaving the row posts it. Were the post not committed, the ROLLBACK would bring item 2
        // back to "-/-/-".
        QTest::keyClick(tela->DBGrid1->Core()->Table(), Qt::Key_Down);
        // Whatever the session undoes afterwards, the row typed stays.
        Sql(QStringLiteral("ROLLBACK"));
        gravado = Item(2);
    });
    // The weight was not typed and stays null; the quantity to invoice follows even so.
    EXPECT_EQ(gravado, QStringLiteral("12/-/12"));
}
