// Stand-ins the incoming item screen calls: the lot proposal of an item without lots and the conversion of a
// product quantity into its material's stock units.

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

class RotinasLoteValidade : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, FATOR_CONVERSAO) VALUES (7, 70, 12)");
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, FATOR_CONVERSAO) VALUES (5, 70, NULL)");
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL) VALUES (9, 90)");
    }
    void Gera(int item, int material) {
        Binds b{{QStringLiteral("ITEM"), item}, {QStringLiteral("MAT"), material}};
        c->execute(QStringLiteral("BEGIN VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(:ITEM, :MAT); END;"), b);
    }
    QString Lotes(int item) {
        // Count, product and quantity of the item's lots.
        Binds b{{QStringLiteral("ITEM"), item}};
        return c->selectValue(QStringLiteral("SELECT COUNT(*) || ' ' || MIN(SEQUENCIAL_PRODUTO) || ':' || MIN(QUANTIDADE)\n"
                                             "  FROM VELDA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                              b)
            .toString();
    }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasLoteValidade, OneEmptyLotOfTheFirstProductOnlyForAnItemWithoutLots) {
    Gera(100, 70);
    EXPECT_EQ(Lotes(100), QStringLiteral("1 5:0"));
    // Already with lots: nothing more.
    Gera(100, 70);
    EXPECT_EQ(Lotes(100), QStringLiteral("1 5:0"));
    // A material without products: none.
    Gera(101, 80);
    EXPECT_EQ(Lotes(101), QStringLiteral("0 :"));
}

TEST_F(RotinasLoteValidade, ProductQuantityInStockUnits) {
    const struct {
        int produto;
        double quantidade, esperado;
    } casos[] = {{7, 2.5, 30}, {5, 4, 4}, {9, 3, 3}, {404, 6, 6}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.produto);
        Binds b{{QStringLiteral("P"), caso.produto}, {QStringLiteral("Q"), caso.quantidade}};
        EXPECT_DOUBLE_EQ(
            c->selectValue(QStringLiteral("SELECT VELDA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(:P, :Q) FROM DUAL"), b)
                .toDouble(),
            caso.esperado);
    }
}

}  // namespace
