// Items of the return order: the returned goods added (boxes for unit items, no price without a billing
// unit, the table price of a re-invoicing, products already there skipped, one link to the return), an
// item replaced by its components, the unit keys, the deletion, and the checks and price-table rules
// before an item is posted, in their order.

#include <QDir>
#include <QTableView>
#include <QtTest/QTest>
#include <functional>

#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/GridCore.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/notes/tests/returns/DevolucaoTeste.h"

using namespace ui::testing;

namespace {

// The returned goods wait in the in-memory Q_WorkItemPedido of the context. ComItens opens a new
// order, lets the add button turn them into stored items and then runs the test's own steps. Itens
// and Vinculos read the database, while Linha, Coluna and Preco work on the grid, so a test can
// compare what is shown with what is stored.
class ItensDevolucaoTeste : public DevolucaoTeste {
  protected:
    void SetUp() override {
        DevolucaoTeste::SetUp();
        const char* linhas[] = {
            // The returned order's item keeps clear of the keys the sequence gives new items.
            "UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_ITEM_PEDIDO = 100001 WHERE SEQUENCIAL_ITEM_PEDIDO = 1",
            "UPDATE VELDA_VEN.PRODUTO SET PESO_BRUTO = 5.2, PERMITE_CARREGAR_PRODUCAO_DIA = 1 WHERE SEQUENCIAL_PRODUTO = 900",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO) VALUES "
            "(901, 3, 'SALSICHA GRANEL', 1, 1)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (950, 50, "
            "'KIT CHURRASCO', 10)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
            "PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (951, 51, 'PICANHA', 1, 1)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (952, 52, "
            "'LINGUICA TOSCANA', 1)",
            "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) VALUES (953, 53, "
            "'CARVAO', 1)",
            "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (950, 951, 2)",
            "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (950, 952, 1)",
            "INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (950, 953, 3)",
            "INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES "
            "(11, 900, 13, 12.5)",
            "INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) VALUES "
            "(11, 901, 9, 8)",
            "COMMIT",
        };
        // Besides the two returned products this creates kit 950 with components 951, 952 and 953,
        // and puts 900 and 901 into price table 11 at 13 and 9, with minimums 12.5 and 8. Only
        // products 900 and 951 get PERMITE_CARREGAR_PRODUCAO_DIA = 1, which the expected item
        // texts show as their last part.
        for (const char* l : linhas) Sql(QString::fromUtf8(l));
        // Returned: 4 boxes (20 kg) of a unit product with its billing unit, 12.5 kg of a weight product
        // without one.
        Devolvido(900, "U", 20, 4, 3.5, "CX", 3.2);
        // Product 901 comes with a price of 8, yet its item is expected at price 0, because the
        // billing unit is empty.
        Devolvido(901, "P", 12.5, 0, 8, "", 7.9);
    }
    void Devolvido(double produto, const char* tipo, double quantidade, double caixas, double valor, const char* unidade,
                   double tabela) {
        // Writes only to the memory dataset. A test that wants another returned product must call
        // this before ComItens, which adds whatever rows are there when it clicks the button.
        data::MemoryDataset& i = contexto->Q_WorkItemPedido;
        i.Append();
        i.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsFloat(produto);
        i.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QLatin1String(tipo));
        i.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
        i.FieldByName(QStringLiteral("QUANTIDADE_CAIXAS"))->SetAsFloat(caixas);
        i.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(valor);
        // With an empty text the field is not assigned at all, which is how a product without a
        // billing unit is represented.
        if (*unidade) i.FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"))->SetAsString(QLatin1String(unidade));
        i.FieldByName(QStringLiteral("VALOR_UNITARIO_TABELA"))->SetAsFloat(tabela);
        i.Post();
    }
    // A new order of the return with its header filled and the returned items added; age acts inside.
    void ComItens(const std::function<void()>& age) {
        CriaTela();
        dialogs.OnModal(QStringLiteral("TF_DevolucaoDigitacaoPedido"), [&](ui::Form&) {
            PreencheCabecalho();
            // This click adds the returned goods and stores the header with them, so the order's
            // key can be read right after it.
            UserClick(*tela->b_adiciona);
            // Written with no decimals and no exponent, because the text is pasted into SQL as the
            // key.
            chave = QString::number(Campo("SEQUENCIAL_PEDIDO")->AsFloat(), 'f', 0);
            if (age) age();
            // Skipped when the test has already closed the screen or given it a result.
            if (tela->Visible() && tela->ModalResult() == ui::mrNone) {
                // A row refused by a check stays in edit. It is dropped here, since leaving with
                // it open would send it through the same checks again.
                if (tela->Q_Item_Pedido.State() != data::dsBrowse) tela->Q_Item_Pedido.Cancel();
                // The header was stored when the items were added.
                if (Pedido().State() != data::dsBrowse) Pedido().Cancel();
                // Leaving with an item priced at zero or null asks for confirmation. That is the
                // usual case here, as product 901 is added at 0. The answer is queued only when
                // such an item exists, so that no unused answer is left for a later dialog.
                if (Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND "
                                            "NVL(VALOR_UNITARIO, 0) <= 0")
                                 .arg(chave)) > 0)
                    dialogs.Answer(ui::mrYes);
                UserClick(*tela->B_Sair);
            }
            return ui::mrNone;
        });
        tela->NovoRegistro(&Pedido());
    }
    // The order's stored items, by product.
    QString Itens() {
        // A query of its own, so an edit still open in the grid does not appear. The parts follow
        // the SELECT, '-' standing for null: "900:4:3,5:U:3,2:B:1:CX:1" is product 900, quantity
        // 4, price 3,5, unit U, table price 3,2, then MODO_EMBARQUE B, EXPEDIDO 1, billing unit CX
        // and the production flag 1.
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO || ':' || NVL(TIPO_UNIDADE_MEDIDA, '-') || ':' "
            "|| NVL(TO_CHAR(VALOR_UNITARIO_TABELA), '-') || ':' || NVL(MODO_EMBARQUE, '-') || ':' || NVL(TO_CHAR(EXPEDIDO), '-') "
            "|| ':' || NVL(UNIDADE_MEDIDA_FATURAMENTO, '-') || ':' || NVL(TO_CHAR(PERMITE_CARREGAR_PRODUCAO_DIA), '-') L "
            "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_PRODUTO"));
        q.ParamByName(QStringLiteral("P"))->SetAsFloat(chave.toDouble());
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("L"))->AsString();
        return r.join(QLatin1Char(' '));
    }
    // Counts the links between this order and return 77. Like Itens, it needs the key that
    // ComItens sets.
    int Vinculos() {
        return Contagem(QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = %1 "
                                       "AND ID_DEVOLUCAO_PEDIDO = 77")
                            .arg(chave));
    }
    // The grid row of a product.
    int Linha(double produto) {
        // Counts rows from 0 and leaves the dataset on the row it finds, so the call moves the
        // current record. A product that is not in the order gives -1.
        data::Query& q = tela->Q_Item_Pedido;
        int linha = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha)
            if (q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat() == produto) return linha;
        return -1;
    }
    // The cell helpers take the position among the visible columns, so hidden ones are passed over
    // without being counted: with a hidden column between two visible ones, the second visible one
    // is 1 and not 2. An unknown or hidden field gives -1.
    int Coluna(const char* campo) {
        int visivel = 0;
        for (int i = 0; i < tela->DBGrid1->Columns.Count(); ++i) {
            ui::DBGridColumn* c = tela->DBGrid1->Columns.Items(i);
            if (!c->Visible) continue;
            if (c->FieldName == QLatin1String(campo)) return visivel;
            ++visivel;
        }
        return -1;
    }
    // Types a unit price on a product's row and moves to the other row, which posts it.
    void Preco(double produto, const QString& texto) {
        // The row is looked up before typing because Linha moves the dataset, which must not
        // happen with an edit open.
        const int linha = Linha(produto);
        // A failure here leaves only Preco; the caller goes on and fails on its own expectations.
        ASSERT_TRUE(UserTypeInCell(*tela->DBGrid1->Core(), linha, Coluna("VALOR_UNITARIO"), texto));
        // Row 0 goes to row 1 and any other row goes to row 0, so the order needs at least two
        // items. The checks made before posting run during this click, and a refusal appears as
        // the last dialog message.
        UserClickCell(*tela->DBGrid1->Core(), linha == 0 ? 1 : 0, Coluna("QUANTIDADE"));
    }
    // Key of the order made by the latest ComItens call, as text.
    QString chave;
};

}  // namespace

TEST_F(ItensDevolucaoTeste, TheReturnedGoodsBecomeShippedItemsOfTheOrderWithOneLinkToTheReturn) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* itens;
    };
    const Caso casos[] = {
        // Unit items take the boxes; an item without a billing unit has no price; a re-invoicing keeps the
        // returned sale's table price.
        {"re-invoicing", TF_DevolucaoMercadoria::Refaturamento, "900:4:3,5:U:3,2:B:1:CX:1 901:12,5:0:P:7,9:B:1:-:-"},
        {"plain return", TF_DevolucaoMercadoria::Devolucao, "900:4:3,5:U:-:B:1:CX:1 901:12,5:0:P:-:B:1:-:-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before ComItens, so the screen is created for the right kind of return.
        contexto->tipo_devolucao = c.tipo;
        QString itens, unidades;
        // The starting values are the opposite of what is expected, or impossible, so a callback
        // that never ran could not pass.
        bool adiciona = true, composicao = false;
        int vinculos = -1;
        ComItens([&] {
            itens = Itens();
            vinculos = Vinculos();
            adiciona = tela->b_adiciona->Enabled();
            composicao = tela->b_Composicao->Enabled();
            data::Query& q = tela->Q_Item_Pedido;
            // The grid shows UN and KG where the table holds U and P. Each unit is followed by a
            // space, hence the one at the end of the expected text.
            for (q.First(); !q.Eof(); q.Next()) unidades += q.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->DisplayText() + " ";
            EXPECT_TRUE(tela->RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_DevolucaoDigitacaoPedido_Itens.png"))));
        });
        EXPECT_EQ(itens, QLatin1String(c.itens));
        EXPECT_EQ(vinculos, 1);
        // With both returned products in the order there is nothing left to add, so the button is
        // off.
        EXPECT_FALSE(adiciona);
        EXPECT_TRUE(composicao);
        EXPECT_EQ(unidades, QStringLiteral("UN KG "));
    }
}

// The kind of return is left as the base fixture sets it; the table prices 3,2 and 7,9 in the
// results are those of a re-invoicing.
TEST_F(ItensDevolucaoTeste, AddingAgainAfterADeletionAddsOnlyTheMissingProductAndNoSecondLink) {
    QString depoisExclusao, depoisReadicao;
    bool adicionaAposExclusao = false;
    int vinculos = -1;
    ComItens([&] {
        // The delete button works on the current record, so the dataset is first placed on product
        // 901.
        tela->Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), QVariant(901));
        UserClick(*tela->SpeedButton4);
        depoisExclusao = Itens();
        // A returned product is missing from the order again, which turns the add button back on.
        adicionaAposExclusao = tela->b_adiciona->Enabled();
        // The second pass meets product 900 already there and must neither double it nor change
        // it, and the link made by the first pass must be reused.
        UserClick(*tela->b_adiciona);
        depoisReadicao = Itens();
        vinculos = Vinculos();
    });
    EXPECT_EQ(depoisExclusao, QStringLiteral("900:4:3,5:U:3,2:B:1:CX:1"));
    EXPECT_TRUE(adicionaAposExclusao);
    EXPECT_EQ(depoisReadicao, QStringLiteral("900:4:3,5:U:3,2:B:1:CX:1 901:12,5:0:P:7,9:B:1:-:-"));
    EXPECT_EQ(vinculos, 1);
}

TEST_F(ItensDevolucaoTeste, AnItemIsReplacedByItsComponentsWithQuantityAndPriceZero) {
    // The kit is returned like any other product. It has a billing unit, so it comes in with its
    // price of 40 and the zero price of the components cannot come from it.
    Devolvido(950, "U", 6, 2, 40, "UN", 0);
    QString semComposicao, itens;
    ComItens([&] {
        tela->Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), QVariant(900));
        // First a product without components: it must only give the message and stay in the order,
        // as the final list confirms.
        UserClick(*tela->b_Composicao);
        semComposicao = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
        tela->Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), QVariant(950));
        // Product 950 disappears and its three components take its place. The quantities 2, 1 and
        // 3 of the composition are not carried over: each component starts at 0, to be typed by
        // the user.
        UserClick(*tela->b_Composicao);
        itens = Itens();
    });
    EXPECT_EQ(semComposicao, QStringLiteral("Este produto não possui composição!"));
    // The components take the unit of the item they replace.
    EXPECT_EQ(itens, QStringLiteral("900:4:3,5:U:3,2:B:1:CX:1 901:12,5:0:P:7,9:B:1:-:- 951:0:0:U:-:B:0:-:1 "
                                    "952:0:0:U:-:B:0:-:- 953:0:0:U:-:B:0:-:-"));
}

TEST_F(ItensDevolucaoTeste, TheUnitKeysSetKgOrUnAndAreStoredAsPOrU) {
    struct Caso {
        Qt::Key tecla;
        const char* mostrado;
        const char* gravado;
    };
    // G, K and P give kilograms, N and U units. The row starts as U, so the X case shows that
    // another letter leaves the unit as it was.
    const Caso casos[] = {{Qt::Key_G, "KG", "P"}, {Qt::Key_K, "KG", "P"}, {Qt::Key_P, "KG", "P"},
                          {Qt::Key_N, "UN", "U"}, {Qt::Key_U, "UN", "U"}, {Qt::Key_X, "UN", "U"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrado);
        QString mostrado, gravado;
        ComItens([&] {
            Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 13 WHERE SEQUENCIAL_PRODUTO = 900"));
            ASSERT_TRUE(UserClickCell(*tela->DBGrid1->Core(), Linha(900), Coluna("TIPO_UNIDADE_MEDIDA")));
            QTest::keyClick(tela->DBGrid1->Core()->Table(), c.tecla);
            // Read before leaving the row: at this point the field holds the text shown, KG or UN.
            // The one-letter code is only found in the table after the post.
            mostrado = tela->Q_Item_Pedido.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->AsString();
            // Moving to the other product's row posts the one just changed, so the stored unit can
            // be read next.
            UserClickCell(*tela->DBGrid1->Core(), Linha(901), Coluna("QUANTIDADE"));
            gravado = Valor(QStringLiteral("SELECT TIPO_UNIDADE_MEDIDA FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND "
                                           "SEQUENCIAL_PRODUTO = 900")
                                .arg(chave))
                          .toString();
        });
        EXPECT_EQ(mostrado, QLatin1String(c.mostrado));
        EXPECT_EQ(gravado, QLatin1String(c.gravado));
    }
}

TEST_F(ItensDevolucaoTeste, TheLineTotalShownWhileTypingUsesTheNetWeightOfUnitItems) {
    QString total;
    ComItens([&] {
        ASSERT_TRUE(UserTypeInCell(*tela->DBGrid1->Core(), Linha(900), Coluna("QUANTIDADE"), QStringLiteral("3")));
        // Another cell of the same row: the typed quantity enters the record but the row is not
        // posted, so the total read below is the one shown during editing.
        UserClickCell(*tela->DBGrid1->Core(), Linha(900), Coluna("VALOR_UNITARIO"));
        total = tela->Q_Item_Pedido.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText();
    });
    // 3 boxes x 5 kg net x 3,50.
    EXPECT_EQ(total, QStringLiteral("52,50"));
}

TEST_F(ItensDevolucaoTeste, ThePriceTableRulesRunInOrderBeforeAnItemIsPosted) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1"));
    // Table 12 is created without any products. It has no effect until a case makes it the base of
    // table 11, and then product 900 is missing from it.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) "
                       "VALUES (12, 7, 1, 'TABELA BASE')"));
    Sql(QStringLiteral("COMMIT"));
    contexto->tipo_devolucao = TF_DevolucaoMercadoria::Devolucao;
    struct Caso {
        const char* nome;
        // Changes the price data before the order is opened; null when the case needs no change.
        // It receives the test because a lambda without captures has no other way to its helpers.
        std::function<void(ItensDevolucaoTeste&)> prepara;
        const char* preco;
        const char* mensagem;  // empty: posted
        ui::TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"product outside the table",
         [](ItensDevolucaoTeste& t) { t.Executa("DELETE FROM VELDA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 900"); }, "13",
         "Este produto não pertence à esta tabela! ", ui::mtError},
        {"product missing from the base table",
         [](ItensDevolucaoTeste& t) {
             // The message names the product by its code, 9, and the base table by its number, 7,
             // not by the keys 900 and 12 used in the data. The product is still in table 11, so
             // the first rule passes and the second one speaks.
             t.Executa("UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 12 WHERE SEQUENCIAL_TABELA_PRECO = 11");
         },
         "13", "O Produto 9 não está informado na Tabela Base 7 .Verifique!", ui::mtWarning},
        {"below the minimum", nullptr, "12,4", "Valor unitário não pode ser menor que 12,50 !", ui::mtWarning},
        {"at the minimum in cents", nullptr, "12,499", "", ui::mtCustom},
        {"below the base price with a released price", nullptr, "", "", ui::mtCustom},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.prepara) c.prepara(*this);
        Sql(QStringLiteral("COMMIT"));
        if (!*c.preco) continue;
        QString mensagem;
        ui::TMsgDlgType tipo = ui::mtCustom;
        QString gravado;
        ComItens([&] {
            // Drops the messages recorded while the order was being opened, so that LastMessage is
            // null unless posting the typed price shows one.
            dialogs.ClearCalls();
            Preco(900, QString::fromUtf8(c.preco));
            if (dialogs.LastMessage()) {
                mensagem = dialogs.LastMessage()->text;
                tipo = dialogs.LastMessage()->type;
            }
            gravado = Valor(QStringLiteral("SELECT TO_CHAR(VALOR_UNITARIO) FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 AND "
                                           "SEQUENCIAL_PRODUTO = 900")
                                .arg(chave))
                          .toString();
        });
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // A refused row leaves the stored price as it was, the 3,5 of the returned goods. That
        // price is itself under the minimum: adding the goods is not held to it, only the posting
        // of a typed row is.
        if (*c.mensagem) {
            EXPECT_EQ(tipo, c.tipo);
            EXPECT_EQ(gravado, QStringLiteral("3,5"));
        } else {
            // The comparison is made in cents, where 12,499 counts as 12,50, but the price is
            // stored as typed and not rounded.
            EXPECT_EQ(gravado, QStringLiteral("12,499"));
        }
        // Puts back what a case removed, and only if it is gone, so the next case starts from the
        // same price of 13 and minimum of 12.5. The base table is unlinked below for the same
        // reason.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO) "
                           "SELECT 11, 900, 13, 12.5 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PRECO WHERE "
                           "SEQUENCIAL_TABELA_PRECO = 11 AND SEQUENCIAL_PRODUTO = 900)"));
        Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = NULL WHERE SEQUENCIAL_TABELA_PRECO = 11"));
        Sql(QStringLiteral("COMMIT"));
    }
}

TEST_F(ItensDevolucaoTeste, BelowTheBasePriceAReleasedPriceDecides) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) "
                       "VALUES (12, 7, 1, 'TABELA BASE')"));
    Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 12 WHERE SEQUENCIAL_TABELA_PRECO = 11"));
    // The floors are set apart so that the one applied can be recognised: base price 14,
    // promotional price 13.5, released price 12.5.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (12, 900, 14)"));
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 13.5 WHERE SEQUENCIAL_TABELA_PRECO = 11"));
    // The release names the order's company, customer and agent, together with table and product.
    // Its validity from 2000 to 2099 keeps the test independent of the day it runs.
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                       "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, "
                       "DATA_VENCIMENTO_FINAL) VALUES (1, 1, 40, 30, 11, 900, 12.5, DATE '2000-01-01', DATE '2099-12-31')"));
    Sql(QStringLiteral("COMMIT"));
    contexto->tipo_devolucao = TF_DevolucaoMercadoria::Devolucao;
    struct Caso {
        const char* preco;
        const char* mensagem;
    };
    // The released 12,50 decides even with a higher promotional price.
    const Caso casos[] = {{"12,49", "Valor unitário não pode ser menor que 12,50 !"}, {"12,5", ""}};
    // 12,49 is one cent short and refused, while 12,5 passes although it lies below both the
    // promotional and the base price.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        QString mensagem;
        ComItens([&] {
            dialogs.ClearCalls();
            Preco(900, QLatin1String(c.preco));
            if (dialogs.LastMessage()) mensagem = dialogs.LastMessage()->text;
        });
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    }
    // Without a released price nor a promotional one, the base price is the floor.
    Sql(QStringLiteral("DELETE FROM VELDA_VEN.LIBERACAO_PRECO"));
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = NULL"));
    Sql(QStringLiteral("COMMIT"));
    QString mensagem;
    ComItens([&] {
        dialogs.ClearCalls();
        Preco(900, QStringLiteral("13,99"));
        if (dialogs.LastMessage()) mensagem = dialogs.LastMessage()->text;
    });
    EXPECT_EQ(mensagem, QStringLiteral("Valor unitário não pode ser menor que 14,00 !"));
}

TEST_F(ItensDevolucaoTeste, TheStoredTablePriceFollowsTheKindOfReturnAndTheAgentsCommission) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'SOBRE TABELA', 'O')"));
    Sql(QStringLiteral("COMMIT"));
    struct Caso {
        const char* nome;
        int tipo;
        // composicao goes to the agent's commission type and valorTabela to the configuration. The
        // last case shows that T has effect only together with composition O: with R the minimum
        // of 12,5 is stored even so.
        const char* composicao;
        const char* valorTabela;
        const char* esperado;
    };
    const Caso casos[] = {
        {"re-invoicing keeps the returned sale's price", TF_DevolucaoMercadoria::Refaturamento, "O", "T", "3,2"},
        {"composition O with the table's price", TF_DevolucaoMercadoria::Devolucao, "O", "T", "13"},
        {"composition O with the minimum", TF_DevolucaoMercadoria::Devolucao, "O", "M", "12,5"},
        {"another commission type", TF_DevolucaoMercadoria::Devolucao, "R", "T", "12,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        contexto->tipo_devolucao = c.tipo;
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET VALOR_UNITARIO_TABELA_PRECO = '%1'").arg(QLatin1String(c.valorTabela)));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TIPO_COMISSAO SET COMPOSICAO = '%1'").arg(QLatin1String(c.composicao)));
        // Ties agent 30 to the commission type changed just above, so that its composition counts
        // for the order.
        Sql(QStringLiteral("UPDATE VELDA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 30"));
        Sql(QStringLiteral("COMMIT"));
        QString tabela;
        ComItens([&] {
            // An item of a plain return has no table price when it is added; posting the row fills
            // it in. 13 is high enough to pass the minimum, so the post goes through.
            Preco(900, QStringLiteral("13"));
            tabela = Valor(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_UNITARIO_TABELA), '-') FROM VELDA_VEN.ITEM_PEDIDO WHERE "
                                          "SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_PRODUTO = 900")
                               .arg(chave))
                         .toString();
        });
        EXPECT_EQ(tabela, QLatin1String(c.esperado));
    }
}

TEST_F(ItensDevolucaoTeste, TheItemCountCheckFiresAboveTheLimitAndZeroMeansNone) {
    struct Caso {
        const char* limite;
        bool recusa;
    };
    // The order has two items, so a limit of 1 is exceeded and a limit of 2 is just met. The text
    // goes unquoted into the UPDATE, which makes "NULL" a real null.
    const Caso casos[] = {{"1", true}, {"2", false}, {"0", false}, {"NULL", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.limite);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET LIMITE_ITENS_PEDIDO = %1").arg(QLatin1String(c.limite)));
        Sql(QStringLiteral("COMMIT"));
        QString mensagem;
        ComItens([&] {
            // Both items are already in the order here, even with a limit of 1; what is tested is
            // the check made when a row is posted.
            dialogs.ClearCalls();
            Preco(900, QStringLiteral("13"));
            if (dialogs.LastMessage()) mensagem = dialogs.LastMessage()->text;
        });
        EXPECT_EQ(mensagem, c.recusa ? QStringLiteral("Quantidade de itens maior que a quantidade permitida.") : QString());
    }
}

TEST_F(ItensDevolucaoTeste, BelowTheBasePriceWithoutAReleaseThePromotionalPriceDecides) {
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET UTILIZA_TABELA_PRECO = 1"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, CODIGO_EMPRESA, DESCRICAO) "
                       "VALUES (12, 7, 1, 'TABELA BASE')"));
    Sql(QStringLiteral("UPDATE VELDA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_PRECO_BASE = 12 WHERE SEQUENCIAL_TABELA_PRECO = 11"));
    Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (12, 900, 14)"));
    // A promotional price of 13,495 shows rounded to cents.
    Sql(QStringLiteral("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 13.495 WHERE SEQUENCIAL_TABELA_PRECO = 11"));
    Sql(QStringLiteral("COMMIT"));
    contexto->tipo_devolucao = TF_DevolucaoMercadoria::Devolucao;
    struct Caso {
        const char* preco;
        const char* mensagem;
        const char* tabela;  // the stored table price: the minimum
    };
    // 13,4 is under the promotional price and refused; 13,5 is under the base price of 14 but
    // meets the promotional one; 14 meets the base price itself. The table price is filled in only
    // by a successful post, hence "-" for the refused row.
    const Caso casos[] = {{"13,4", "Valor unitário não pode ser menor que 13,50 !", "-"},
                          {"13,5", "", "12,5"},
                          {"14", "", "12,5"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.preco);
        QString mensagem, tabela;
        ComItens([&] {
            dialogs.ClearCalls();
            Preco(900, QLatin1String(c.preco));
            if (dialogs.LastMessage()) mensagem = dialogs.LastMessage()->text;
            tabela = Valor(QStringLiteral("SELECT NVL(TO_CHAR(VALOR_UNITARIO_TABELA), '-') || '/' || "
                                          "NVL(TO_CHAR(VALOR_UNITARIO_MINIMO), '-') FROM VELDA_VEN.ITEM_PEDIDO WHERE "
                                          "SEQUENCIAL_PEDIDO = %1 AND SEQUENCIAL_PRODUTO = 900")
                               .arg(chave))
                         .toString();
        });
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
        // The table price and the minimum must be equal, so one value fills both places: "12,5"
        // gives "12,5/12,5".
        EXPECT_EQ(tabela, QStringLiteral("%1/%1").arg(QLatin1String(c.tabela)));
    }
}

TEST_F(ItensDevolucaoTeste, DeletingThroughTheGridAsksAndIsStoredAtOnce) {
    struct Caso {
        int resposta;
        const char* itens;
        bool adiciona;
    };
    const Caso casos[] = {{ui::mrCancel, "900 901", false}, {ui::mrOk, "900", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta == ui::mrOk ? "confirmed" : "cancelled");
        QString pergunta, itens;
        // Starts as the opposite of the expected value, so it must really be read from the button.
        bool adiciona = !c.adiciona;
        ComItens([&] {
            ASSERT_TRUE(UserClickCell(*tela->DBGrid1->Core(), Linha(901), Coluna("QUANTIDADE")));
            // The click selects the row but may leave it in edit; cancelling makes the keys below
            // act on the record and not on an open edit.
            tela->Q_Item_Pedido.Cancel();
            dialogs.ClearCalls();
            // Queued before the key is pressed, because the question is asked and answered within
            // the key's handling.
            dialogs.Answer(c.resposta);
            QTest::keyClick(tela->DBGrid1->Core()->Table(), Qt::Key_Delete, Qt::ControlModifier);
            pergunta = dialogs.LastMessage() ? dialogs.LastMessage()->text : QString();
            adiciona = tela->b_adiciona->Enabled();
            // Stored, not only pending in the session.
            Sql(QStringLiteral("ROLLBACK"));
            // Asks the database directly. After a confirmed deletion product 901 must still be
            // missing in spite of the rollback; after a cancelled one both products must be there.
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                           "ORDER BY SEQUENCIAL_PRODUTO"));
            q.ParamByName(QStringLiteral("P"))->SetAsFloat(chave.toDouble());
            q.Open();
            QStringList r;
            for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0)->AsString();
            itens = r.join(QLatin1Char(' '));
        });
        EXPECT_EQ(pergunta, QStringLiteral("Excluir registro?"));
        EXPECT_EQ(itens, QLatin1String(c.itens));
        // The add button follows the order's content: on once a returned product is gone, still
        // off when the deletion was cancelled.
        EXPECT_EQ(adiciona, c.adiciona);
    }
}

TEST_F(ItensDevolucaoTeste, TheOrderTotalIsTheSameOnEveryRowOfUnitAndWeightItems) {
    QStringList totais, linhas;
    ComItens([&] {
        Preco(901, QStringLiteral("2,333"));
        data::Query& q = tela->Q_Item_Pedido;
        // Preco ends with a click in the other row, which may leave that row in edit; it is
        // dropped before the walk so that the totals come from posted rows.
        q.Cancel();
        for (q.First(); !q.Eof(); q.Next()) {
            // The order's total is a field of each row, so both rows must show the whole sum and
            // not a sum running up to that row.
            totais << q.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->DisplayText();
            linhas << q.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText();
        }
    });
    // 4 boxes x 5 kg net x 3,50 = 70,00; 12,5 kg x 2,333 = 29,1625: the order 99,1625, to cents.
    EXPECT_EQ(linhas, QStringList({QStringLiteral("70,00"), QStringLiteral("29,16")}));
    EXPECT_EQ(totais, QStringList({QStringLiteral("99,16"), QStringLiteral("99,16")}));
}
