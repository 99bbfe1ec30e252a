// Stand-ins of the loading-list package for the warehouse's return file: the line and total checks, the
// application of the staged lines to the items, and the undo.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Exercises the checking, import and undo of a warehouse return file against one small loading
// list. The fixture seeds list 10 with order 70, whose single item is product 123 with 2 boxes and
// weight 20 shipped. Tests call the package in PL/SQL blocks and then read the tables it wrote,
// since the blocks return nothing. Product 124 exists but is not on the order, which the line
// check relies on.
class RotinasRemessaArmazem : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->execute("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (10, 1)");
        c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) VALUES (70, 1, 10)");
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 123, 'COXA')");
        c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 124, 'ASA')");
        c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                   "QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO) VALUES (1, 70, 1, 2, 20)");
    }
    // VALIDA_ARQUIVO_REMESSA with its fourteen parameters in order.
    void Valida(int pedido, const char* produto, int linha, double expedido, double peso, int totais) {
        c->execute(QStringLiteral("BEGIN VELDA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA(10, %1, 40, '%2', 1, 10, '789', "
                                  "'%3', %4, %5, 0, 0, %6, 0); END;")
                       .arg(pedido)
                       .arg(QLatin1String(produto))
                       .arg(linha)
                       .arg(expedido)
                       .arg(peso)
                       .arg(totais));
    }
    // Joins the mandatory (O) and informative (I) counts into one text, so a single comparison
    // also catches a divergence filed under the wrong type.
    QString Tipos() {
        return c->selectValue("SELECT 'O=' || SUM(DECODE(TIPO, 'O', 1, 0)) || ' I=' || SUM(DECODE(TIPO, 'I', 1, 0)) "
                              "FROM VELDA_VEN.ROMANEIO_DIVERGENCIA")
            .toString();
    }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasRemessaArmazem, ALineOfAnotherOrderOrProductIsMandatoryAndDifferentTotalsInformative) {
    Valida(70, "123", 1, 0, 0, 0);  // fine
    Valida(71, "123", 2, 0, 0, 0);  // order not on the list
    Valida(70, "124", 3, 0, 0, 0);  // product not on the order
    Valida(70, "123", 0, 2, 20, 1);  // totals as shipped
    Valida(70, "123", 0, 3, 20, 1);  // one box more
    EXPECT_EQ(Tipos(), "O=2 I=1");
}

TEST_F(RotinasRemessaArmazem, TheImportWritesTheStagedSumsAndTheUndoClearsFileAndDivergences) {
    c->execute("INSERT INTO VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, PESO, SEQUENCIAL_PEDIDO) "
               "VALUES ('123', 1, 10.25, 70)");
    c->execute("INSERT INTO VELDA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, PESO, SEQUENCIAL_PEDIDO) "
               "VALUES ('123', 2, 11.5, 70)");
    c->execute("BEGIN VELDA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(10); END;");
    // The staged lines add up to 1 + 2 = 3 boxes and 10.25 + 11.5 = 21.75. They replace the seeded
    // 2 and 20; adding to them would give 5 and 41.75. The session writes the decimal comma.
    EXPECT_EQ(c->selectValue("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO FROM VELDA_VEN.ITEM_PEDIDO").toString(),
              "3/21,75");
    Binds arquivo;
    arquivo.set("ARQUIVO", QByteArray("007000000123"), BindType::Blob);
    c->execute("UPDATE VELDA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = :ARQUIVO", arquivo);
    // Leaves a divergence behind, so that together with the stored file the undo has both things
    // to clear. Without this the zero count below would prove nothing.
    Valida(71, "123", 1, 0, 0, 0);
    c->execute("BEGIN VELDA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(10); END;");
    EXPECT_TRUE(c->selectValue("SELECT ARQUIVO_IMPORTADO FROM VELDA_VEN.ROMANEIO").isNull());
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO_DIVERGENCIA").toInt(), 0);
}

}  // namespace
