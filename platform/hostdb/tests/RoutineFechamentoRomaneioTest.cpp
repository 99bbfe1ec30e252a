// Stand-ins of the routines the loading-list detail screen calls: a product's gross weight and an
// item's figures from its boxes.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Checks two weight calculations against small hand-made rows in an in-memory database. SetUp
// stores one product with packaging of 0.2 and one without, and the gross-weight test asks for
// both. The other test stores an order item with two boxes, runs the block that sums them and
// reads the item row back.
class RotinasFechamentoRomaneio : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 30, 0)));
        c->execute("INSERT INTO VELDA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.2)");
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_EMBALAGEM) "
                   "VALUES (1, 123, 'COXA', 1)");
        // ID_EMBALAGEM stays null here, which is the case where no packaging weight can be found.
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 124, 'SOLTO')");
    }
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasFechamentoRomaneio, GrossWeightAddsTheBoxesPackaging) {
    // The packaging weight is taken ten times, by the last argument: 50 + 10 × 0.2 = 52.
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_VEN.PESO_BRUTO_PRODUTO(1, 50, 0, 10) FROM DUAL").toDouble(), 52);
    // Without packaging the weight stands.
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_VEN.PESO_BRUTO_PRODUTO(2, 50, 0, 10) FROM DUAL").toDouble(), 50);
}

TEST_F(RotinasFechamentoRomaneio, AnItemTakesItsShippedFiguresFromItsBoxes) {
    // Only the ordered quantity, 10, is given; the three figures read at the end are left for the
    // routine to fill.
    c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
               "QUANTIDADE) VALUES (1, 1, 1, 10)");
    c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, PESO_EMBALAGEM, QUANTIDADE) "
               "VALUES (1, 'A', 12.5, 0.5, 2)");
    c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, PESO_EMBALAGEM, QUANTIDADE) "
               "VALUES (1, 'B', 10, 0.5, 3)");
    c->execute("BEGIN VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(1); END;");
    // Quantities add up to 2 + 3 = 5, and the weight is net of packaging: (12.5 - 0.5) + (10 -
    // 0.5) = 21.5. The quantity to invoice follows the boxes, 5, and not the 10 ordered. Numbers
    // turned into text here use a decimal comma.
    EXPECT_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO || ' ' || QUANTIDADE_PESO || ' ' || QUANTIDADE_FATURAR "
                    "FROM VELDA_VEN.ITEM_PEDIDO").toString(),
              "5 21,5 5");
}

}  // namespace
