// The stored routines the loading-list screens call: moving an order one loading position earlier or
// later within its list, and an order's items' weight in kilograms.

#include <gtest/gtest.h>

#include <QString>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

class LoadingOrderRoutines : public ::testing::Test {
  protected:
    void SetUp() override { conn = Connection::openMemory(false); }
    void Pedido(int pedido, int romaneio, int ordem) {
        conn->execute(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
                                     "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (%1, 1, %2, %3)")
                          .arg(pedido)
                          .arg(romaneio)
                          .arg(ordem));
    }
    void Move(const char* rotina, int pedido, int romaneio = 10) {
        conn->execute(QStringLiteral("BEGIN\n  VELDA_VEN.PKG_PEDIDO.%1(%2, %3);\n  COMMIT;\nEND;")
                          .arg(QLatin1String(rotina))
                          .arg(romaneio)
                          .arg(pedido));
    }
    QList<int> Ordens(std::initializer_list<int> pedidos) {
        QList<int> r;
        for (int p : pedidos)
            r << conn->selectValue(
                         QStringLiteral("SELECT ORDEM_CARREGAMENTO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                             .arg(p))
                     .toInt();
        return r;
    }
    std::shared_ptr<Connection> conn;
};

TEST_F(LoadingOrderRoutines, AnOrderChangesPlaceWithItsNeighbourInItsList) {
    Pedido(1, 10, 1);
    Pedido(2, 10, 2);
    Pedido(3, 10, 3);
    Pedido(4, 11, 2);  // another list
    Move("ADIANTA_ORDEM_CARREGAMENTO", 3);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{1, 3, 2, 2}));
    Move("RETARDA_ORDEM_CARREGAMENTO", 1);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{2, 3, 1, 2}));
    // The first cannot go earlier, the last cannot go later.
    Move("ADIANTA_ORDEM_CARREGAMENTO", 3);
    Move("RETARDA_ORDEM_CARREGAMENTO", 2);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{2, 3, 1, 2}));
    EXPECT_FALSE(conn->inTransaction());
}

// Orders sharing a position are told apart by their key: the one moved takes one step from it.
TEST_F(LoadingOrderRoutines, EqualPositionsAreToldApartByTheOrdersKey) {
    Pedido(1, 10, 1);
    Pedido(2, 10, 4);
    Pedido(3, 10, 4);
    Pedido(4, 10, 4);
    Move("RETARDA_ORDEM_CARREGAMENTO", 2);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{1, 5, 4, 4}));
    Move("ADIANTA_ORDEM_CARREGAMENTO", 4);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{1, 5, 4, 3}));
    // The lowest key of a shared first position is the first: it does not go earlier.
    Move("ADIANTA_ORDEM_CARREGAMENTO", 1);
    EXPECT_EQ(Ordens({1, 2, 3, 4}), (QList<int>{1, 5, 4, 3}));
}

// The items' shipped weight, else the weight sold: a unit item by its product's net weight.
TEST_F(LoadingOrderRoutines, TheOrdersWeightIsItsItemsShippedOrSoldWeight) {
    conn->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (1, 2.5)");
    conn->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, PESO_LIQUIDO) VALUES (2, 5)");
    Pedido(1, 10, 1);
    for (const char* item : {"1, 1, 1, 'U', 10, NULL",    // 10 pieces of 2,5 kg: 25
                             "2, 1, 2, 'K', 50, 48.5",    // weighed: 48,5
                             "3, 1, 2, 'K', 30, 0"})      // weight sold: 30
        conn->execute(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                     "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_PESO) "
                                     "VALUES (%1)")
                          .arg(QLatin1String(item)));
    EXPECT_DOUBLE_EQ(conn->selectValue("SELECT VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO(1) FROM DUAL").toDouble(), 103.5);
    EXPECT_DOUBLE_EQ(conn->selectValue("SELECT VELDA_VEN.CALCULA_PESO_ITENS_PEDIDO(2) FROM DUAL").toDouble(), 0);
}

}  // namespace
