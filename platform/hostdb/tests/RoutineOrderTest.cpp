// The stored routines order entry calls, as its queries call them: item values, items awaiting a price
// release, table factors, customer names, species per condition and business-day due dates.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

class OrderRoutines : public ::testing::Test {
  protected:
    void SetUp() override { conn = Connection::openMemory(false); }
    double valor(const QString& args) {
        return conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(" + args + ") FROM DUAL")
            .toDouble();
    }
    std::shared_ptr<Connection> conn;
};

struct ValorCaso {
    const char* nome;
    const char* args;  // shipped, unit type, P, V, X, Q, W, weight unit, unit, net weight, country, index, currency, places
    double esperado;
};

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
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(valor(c.args), c.esperado) << c.nome;
}

TEST_F(OrderRoutines, AwaitingReleaseCountsItemsBelowTheirMinimum) {
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (1, 10, 9, 10)");
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (2, 10, 10, 10)");
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, VALOR_UNITARIO, "
                  "VALOR_UNITARIO_MINIMO) VALUES (3, 11, 1, 10)");
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(10, 1, 1, 1, 1, "
                                "SYSDATE, 1, 1, 1, NULL, 0) FROM DUAL")
                  .toInt(),
              1);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(1, 1, 12.5) FROM DUAL").toDouble(),
              12.5);
}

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
    conn->execute("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CONDICAO VALUES (3, 7)");
    auto permitida = [&](const char* args) {
        return conn
            ->selectValue(QString("SELECT VELDA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(%1) FROM DUAL")
                              .arg(args))
            .toInt();
    };
    EXPECT_EQ(permitida("3, 7"), 1);
    EXPECT_EQ(permitida("3, 8"), 0);
}

TEST_F(OrderRoutines, DueDateMovesPastTheWeekend) {
    auto prorrogado = [&](const char* data) {
        return conn
            ->selectValue(QString("SELECT TO_CHAR(VELDA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(1, "
                                  "TO_DATE('%1', 'DD/MM/YYYY')), 'DD/MM/YYYY') FROM DUAL")
                              .arg(data))
            .toString();
    };
    EXPECT_EQ(prorrogado("08/03/2024"), "08/03/2024");  // Friday
    EXPECT_EQ(prorrogado("09/03/2024"), "11/03/2024");  // Saturday
    EXPECT_EQ(prorrogado("10/03/2024"), "11/03/2024");  // Sunday
}

}  // namespace
