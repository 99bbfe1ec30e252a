// The stored routines order entry calls, as its queries call them: item values, items awaiting a price
// release, table factors, customer names, species per condition and business-day due dates.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Runs the stored routines of order entry through SQL text and compares each answer with a value
// worked out by hand. The fixture opens an in-memory connection before each test, so a test sees
// just the rows it inserts itself. Most tests follow one path: insert rows, call the routine in a
// SELECT FROM DUAL, convert the QVariant and compare. The price tests further down derive from
// this fixture and add shared rows to it, reading the lookup as a table function, one column at a
// time.
class OrderRoutines : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object and runs this before every TEST_F, so no rows carry
    // over and the tests may reuse keys such as client 12 or order 10.
    void SetUp() override { conn = Connection::openMemory(false); }
    // The argument list goes into the SQL as text, so a case can pass the literal NULL as well as
    // numbers and quoted strings. The caller must give all fourteen arguments in the routine's
    // order, as nothing here checks them.
    double valor(const QString& args) {
        return conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(" + args + ") FROM DUAL")
            .toDouble();
    }
    std::shared_ptr<Connection> conn;
};

// One call of the item value routine: the label printed on failure, the argument list as SQL text
// and the expected total.
struct ValorCaso {
    const char* nome;
    const char* args;  // shipped, unit type, P, V, X, Q, W, weight unit, unit, net weight, country, index, currency, places
    double esperado;
};

// The unit type picks the formula first, 'P' for weighed items and 'U' for items sold by unit,
// then the shipped flag and the quantities present. In the net weight case W and its unit are
// NULL, so 3 units x 1.5 x 10 gives 45. In the unweighed case the item is shipped but P is 0, so
// the value falls back to 5 x 10 = 50.
TEST_F(OrderRoutines, ItemValueFollowsUnitWeightAndShipping) {
    const ValorCaso casos[] = {
        {"weight item not shipped: Q x V", "0, 'P', 7, 10, 0, 5, 0, 'KG', 'KG', 0, 1058, 1, 2, 2", 50},
        {"weight item shipped: P x V", "1, 'P', 7, 10, 0, 5, 0, 'KG', 'KG', 0, 1058, 1, 2, 2", 70},
        {"weight item shipped unweighed: Q x V", "1, 'P', 0, 10, 0, 5, 0, 'KG', 'KG', 0, 1058, 1, 2, 2", 50},
        {"unit item of kg product: Q x W x V", "0, 'U', 0, 10, 0, 3, 2.5, 'KG', 'UN', 0, 1058, 1, 2, 2", 75},
        {"unit item of kg product, net weight", "0, 'U', 0, 10, 0, 3, NULL, NULL, 'KG', 1.5, 1058, 1, 2, 2", 45},
        {"unit item of kg product shipped: P x V", "1, 'U', 8, 10, 0, 3, 2.5, 'KG', 'UN', 0, 1058, 1, 2, 2", 80},
        {"other unit item shipped: X x V", "1, 'U', 0, 10, 2, 3, 0, 'UN', 'UN', 0, 1058, 1, 2, 2", 20},
        {"other unit item: Q x V", "0, 'U', 0, 10, 2, 3, 0, 'UN', 'UN', 0, 1058, 1, 2, 2", 30},
        {"rounded to the places asked", "0, 'P', 0, 3.333, 0, 1, 0, 'KG', 'KG', 0, 1058, 1, 2, 2", 3.33},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the label tells
    // which one failed.
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(valor(c.args), c.esperado) << c.nome;
}

// Order 10 has one item below its minimum (9 against 10) and one exactly at it (10 against 10).
// Order 11 has an item far below, which must not leak into the answer for order 10.
TEST_F(OrderRoutines, AwaitingReleaseCountsItemsBelowTheirMinimum) {
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (1, 10, 9, 10)");
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (2, 10, 10, 10)");
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (3, 11, 1, 10)");
    // The answer 1 comes from item 1 alone. Counting prices equal to the minimum would give 2, and
    // ignoring the order would add item 3.
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(10, 1, 1, 1, 1, "
                                "SYSDATE, 1, 1, 1, NULL, 0) FROM DUAL")
                  .toInt(),
              1);
    // No table or factor rows were inserted, so the third argument, 12.5, has to come back
    // unchanged.
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 1, 12.5) FROM DUAL").toDouble(),
              12.5);
}

// Client 12's open orders are valued item by item as the order's total is: a unit item of a kilogram
// product by its net weight, a shipped weighed item by its weight.
TEST_F(OrderRoutines, PendingOrdersAreTheClientsOpenUninvoicedOrdersValuedAsTheirTotals) {
    // Product 1 is sold by unit but weighed in KG at 2.5 net, which makes its items worth quantity
    // x net weight x price. Product 2 has KG as its own unit and serves the weighed item.
    conn->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, "
                  "PESO_LIQUIDO) VALUES (1, 'UN', 'KG', 2.5)");
    conn->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA) VALUES (2, 'KG')");
    // An order of the scenario. The flag faturado decides whether an outgoing note is inserted for
    // it, which takes it out of the pending sum whatever its situation.
    struct Pedido {
        int chave, empresa, cliente;
        const char* situacao;
        bool faturado;
    };
    // Just orders 10 (E) and 11 (A) should count for client 12. Orders 12 (C) and 13 (F) drop out
    // by situation, 14 because it has a note, and 15 because it belongs to client 99. Each carries
    // the same 100.00 item, so one wrongly included order shows up as an extra 100.
    for (const Pedido& p : {Pedido{10, 1, 12, "E", false}, Pedido{11, 2, 12, "A", false}, Pedido{12, 1, 12, "C", false},
                            Pedido{13, 1, 12, "F", false}, Pedido{14, 1, 12, "A", true}, Pedido{15, 1, 99, "A", false}}) {
        conn->execute(QString("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) "
                              "VALUES (%1, %2, %3, '%4')")
                          .arg(p.chave)
                          .arg(p.empresa)
                          .arg(p.cliente)
                          .arg(QLatin1String(p.situacao)));
        // QString::arg replaces every occurrence of the same marker, so the note takes the order's
        // key both as its own key and as its link to the order.
        if (p.faturado)
            conn->execute(QString("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) "
                                  "VALUES (%1, %1)").arg(p.chave));
        // 10 units of 2.5 kg at 4.00: 100.00, not 40.00.
        conn->execute(QString("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                              "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, EXPEDIDO, VALOR_UNITARIO) "
                              "VALUES (%1, %1, 1, 'U', 10, 0, 4)").arg(p.chave));
    }
    // A shipped weighed item of order 10: 7 kg went out of 5 ordered, at 10.00.
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                  "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO, EXPEDIDO, VALOR_UNITARIO) "
                  "VALUES (20, 10, 2, 'P', 5, 7, 1, 10)");
    // The arguments are client, company and an order to leave out. Zero in the second means all
    // companies, and zero in the third leaves nothing out.
    auto pendentes = [&](const char* args) {
        return conn->selectValue(QString("SELECT VELDA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(%1) FROM DUAL").arg(args)).toDouble();
    };
    // Order 10 is 10 x 2.5 x 4 = 100 plus the shipped 7 x 10 = 70, and order 11 adds 100. Valuing
    // the weighed item by its ordered 5 would give 250 instead.
    EXPECT_DOUBLE_EQ(pendentes("12, 0, 0"), 270) << "orders 10 (100 + 70) and 11 (100) of both companies";
    EXPECT_DOUBLE_EQ(pendentes("12, 2, 0"), 100) << "company 2 only";
    // Leaving out order 10 removes both of its items, 170 in all, and only order 11 remains.
    EXPECT_DOUBLE_EQ(pendentes("12, 0, 10"), 100) << "without the given order";
    EXPECT_DOUBLE_EQ(pendentes("77, 0, 0"), 0) << "a client without orders";
}

// The second argument is the delivery place. Zero asks for the client's own address, while an
// unknown place gives NULL and does not fall back to that address.
TEST_F(OrderRoutines, DeliveryPlaceIsThePlacesAddressOrTheClientsMainOne) {
    conn->execute("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF) "
                  "VALUES (12, 'Cliente X', 'Rua A', '10', 'Centro', 'Dourados', 'MS')");
    conn->execute("INSERT INTO VELDA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, "
                  "CIDADE, UF) VALUES (5, 12, 'Rodovia MS 156', 'KM 8', 'Zona Rural', 'Itapora', 'MS')");
    auto local = [&](const char* args) {
        return conn->selectValue(QString("SELECT VELDA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(%1) FROM DUAL").arg(args));
    };
    // The text is built as street, number - district - city/state. The number is text, so 'KM 8'
    // passes through as it is.
    EXPECT_EQ(local("12, 5").toString(), "Rodovia MS 156, KM 8 - Zona Rural - Itapora/MS");
    EXPECT_EQ(local("12, 0").toString(), "Rua A, 10 - Centro - Dourados/MS");
    EXPECT_TRUE(local("12, 6").isNull()) << "a place of no one";
}

// The same client is asked for under two companies whose parameter differs: 'R' gives RAZAO_SOCIAL
// and 'F' gives NOME_FANTAZIA. The second argument of the routine is the company, so both rows
// must exist together to show that the right one is read.
TEST_F(OrderRoutines, CustomerNameFollowsTheCompanysChoice) {
    conn->execute("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (1, 'R')");
    conn->execute("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE) VALUES (2, 'F')");
    conn->execute("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA) "
                  "VALUES (12, 'Cliente X Ltda', 'CLIENTE X')");
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(12, 1) FROM DUAL").toString(),
              "Cliente X Ltda");
    EXPECT_EQ(conn->selectValue("SELECT VELDA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(12, 2) FROM DUAL").toString(),
              "CLIENTE X");
}

TEST_F(OrderRoutines, SpeciesAllowedOnlyForListedConditions) {
    // The INSERT names no columns, so the values follow the table's column order. Changing that
    // order would change what the pair 3, 7 means.
    conn->execute("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CONDICAO VALUES (3, 7)");
    auto permitida = [&](const char* args) {
        return conn
            ->selectValue(QString("SELECT VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(%1) FROM DUAL")
                              .arg(args))
            .toInt();
    };
    EXPECT_EQ(permitida("3, 7"), 1);
    // Species 3 does have a row, but for condition 7. The pair must match, not just the species.
    EXPECT_EQ(permitida("3, 8"), 0);
}

TEST_F(OrderRoutines, DueDateMovesPastTheWeekend) {
    // Both conversions name their mask, so input and output do not depend on the session's date
    // format, and the dates can be compared as text.
    auto prorrogado = [&](const char* data) {
        return conn
            ->selectValue(QString("SELECT TO_CHAR(VELDA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(1, "
                                  "TO_DATE('%1', 'DD/MM/YYYY')), 'DD/MM/YYYY') FROM DUAL")
                              .arg(data))
            .toString();
    };
    EXPECT_EQ(prorrogado("08/03/2024"), "08/03/2024");  // Friday
    // Saturday moves two days and Sunday one, both to Monday the 11th, while a Friday stays where
    // it is.
    EXPECT_EQ(prorrogado("09/03/2024"), "11/03/2024");  // Saturday
    EXPECT_EQ(prorrogado("10/03/2024"), "11/03/2024");  // Sunday
}

}  // namespace

namespace {

// The price lookup of table 1 (standard) and 2 (derived from 3), product 7, client 20, representative 30.
class PriceLookup : public OrderRoutines {
  protected:
    // The base SetUp must run first because it opens the connection the inserts use.
    void SetUp() override {
        OrderRoutines::SetUp();
        // Each list entry is one statement, its adjacent literals joined by the compiler, so the
        // commas between entries matter. Table 2 gets no item price of its own: whatever it
        // answers about prices must come from its base, table 3, where product 7 costs 11. Release
        // 3 sets VENDA_LIBERADA for product 8, which has no price in any table.
        for (const char* sql : {
                 "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO) VALUES (1, 100, 'UN')",
                 "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO, "
                 "SEQUENCIAL_TABELA_PRECO_BASE) VALUES (2, 200, 'UN', 3)",
                 "INSERT INTO VELDA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, TIPO_PRECO) VALUES (3, 300, 'UN')",
                 "INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO, "
                 "PRECO_MINIMO_TABELA, PRECO_MAXIMO, PRECO_PROMOCAO, PRECO_ACORDO, PESO_MINIMO_NEGOCIADO) "
                 "VALUES (1, 7, 10, 9, 9.5, 12, 8.5, 8.8, 40)",
                 "INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 7, 11)",
                 "INSERT INTO VELDA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (5, 7, 7.25)",
                 // An older release and the newest, valid for a week; one of another client.
                 "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                 "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL) "
                 "VALUES (1, 1, 20, 30, 1, 7, 9.1, DATE '2024-03-01', DATE '2024-03-31')",
                 "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                 "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, DATA_VENCIMENTO_FINAL) "
                 "VALUES (2, 1, 20, 30, 1, 7, 9.2, DATE '2024-03-10', DATE '2024-03-16')",
                 "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                 "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, VENDA_LIBERADA) "
                 "VALUES (3, 1, 21, 30, 2, 8, 5, DATE '2024-03-11', 1)",
             })
            conn->execute(QString::fromLatin1(sql));
    }
    // One column of the lookup's row for table, product, client, date and campaign.
    QVariant preco(const char* coluna, int tabela, int produto, int cliente, const char* data, int campanha = 0) {
        // A column name cannot be a bind value, so it is put into the text along with the
        // arguments. QString::arg fills the lowest marker left, so the calls must stay in the
        // order column, table, product, client, date, campaign.
        return conn->selectValue(QString("SELECT %1 FROM TABLE(VELDA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(%2, %3, 1, %4, 1, "
                                         "DATE '%5', 0, 0, 30, 0, 0, 0, 0, 0, %6))")
                                     .arg(QLatin1String(coluna))
                                     .arg(tabela)
                                     .arg(produto)
                                     .arg(cliente)
                                     .arg(QLatin1String(data))
                                     .arg(campanha));
    }
};

}  // namespace

// Each case reads one column of the lookup, so one set of rows covers prices, releases, sale
// permission, campaign and base table.
TEST_F(PriceLookup, AnswersTheTablesPricesTheValidReleaseTheCampaignAndTheBaseTable) {
    struct Caso {
        const char* nome;
        const char* coluna;
        int tabela, produto, cliente;
        const char* data;
        int campanha;
        // An invalid QVariant stands for an expected NULL, while 0.0 means the lookup must answer
        // a real zero or something that converts to it.
        QVariant esperado;
    };
    // On 11 March releases 1 (1 to 31 March, 9.1) and 2 (10 to 16 March, 9.2) both apply, and the
    // newer wins. On 20 March release 2 has ended and 9.1 returns. On 20 February neither has
    // begun and the price is 0. Product 8 is not sold to client 20 from table 1, but release 3
    // opens its sale to client 21 on table 2.
    const Caso casos[] = {
        {"table price", "PRECO_TABELA", 1, 7, 20, "2024-03-11", 0, 10.0},
        {"floor", "PRECO_MINIMO", 1, 7, 20, "2024-03-11", 0, 9.0},
        {"table floor", "PRECO_MINIMO_TABELA", 1, 7, 20, "2024-03-11", 0, 9.5},
        {"ceiling", "PRECO_MAXIMO", 1, 7, 20, "2024-03-11", 0, 12.0},
        {"promotion", "PRECO_PROMOCAO", 1, 7, 20, "2024-03-11", 0, 8.5},
        {"agreement", "PRECO_ACORDO", 1, 7, 20, "2024-03-11", 0, 8.8},
        {"negotiated weight", "PESO_MINIMO_NEGOCIADO", 1, 7, 20, "2024-03-11", 0, 40.0},
        {"the newest valid release", "PRECO_LIBERADO", 1, 7, 20, "2024-03-11", 0, 9.2},
        {"an older release once the newest expired", "PRECO_LIBERADO", 1, 7, 20, "2024-03-20", 0, 9.1},
        {"no release before its validity", "PRECO_LIBERADO", 1, 7, 20, "2024-02-20", 0, 0.0},
        {"sold: the table has the product", "VENDA_LIBERADA", 1, 7, 20, "2024-03-11", 0, 1},
        {"not sold: neither table nor release", "VENDA_LIBERADA", 1, 8, 20, "2024-03-11", 0, 0},
        {"sold: a release forces the sale", "VENDA_LIBERADA", 2, 8, 21, "2024-03-11", 0, 1},
        {"campaign price", "PRECO_FIFO", 1, 7, 20, "2024-03-11", 5, 7.25},
        {"no campaign", "PRECO_FIFO", 1, 7, 20, "2024-03-11", 0, 0.0},
        {"base table", "TABELA_PRECO_BASE", 2, 7, 20, "2024-03-11", 0, 3.0},
        {"base table number", "NUMERO_TABELA_BASE", 2, 7, 20, "2024-03-11", 0, 300},
        {"base price", "PRECO_BASE", 2, 7, 20, "2024-03-11", 0, 11.0},
        {"the product in the base table", "SEQUENCIAL_PRODUTO_BASE", 2, 7, 20, "2024-03-11", 0, 7},
        {"the product not in the base table", "SEQUENCIAL_PRODUTO_BASE", 2, 8, 20, "2024-03-11", 0, QVariant()},
    };
    for (const Caso& c : casos) {
        // The trace adds the case name to any failure inside this pass of the loop and is dropped
        // when the pass ends.
        SCOPED_TRACE(c.nome);
        const QVariant v = preco(c.coluna, c.tabela, c.produto, c.cliente, c.data, c.campanha);
        if (!c.esperado.isValid())
            EXPECT_TRUE(!v.isValid() || v.isNull());
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
    }
    // The single-value function has to agree with the lookup's PRECO_TABELA for the same table 1
    // and product 7.
    EXPECT_DOUBLE_EQ(conn->selectValue("SELECT VELDA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(1, 7, 0, 1, 20, 0) FROM DUAL")
                         .toDouble(),
                     10.0);
}
