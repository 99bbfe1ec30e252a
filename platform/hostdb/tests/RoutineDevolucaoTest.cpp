// Stand-ins of the goods-return routines: recording a return (its id, the refusal of an order without
// notes), what was returned of one product, an instruction linked to the return, and the order's notes.

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Returns are recorded, applied to an order and listed through the PL/SQL routines, and the rows
// or texts they leave are compared with literal values. SetUp gives the tests order 500 with two
// outgoing notes and two products, and order 501 with neither, which serves the refusal and the
// empty list. Inclui runs the recording block and hands back the id it produced; Texto fetches a
// single value as text, so several columns can be joined in SQL and checked at once.
class RotinasDevolucao : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        // Set before a return is recorded, because the routine writes the session's user into the
        // row's USUARIO.
        c->setUserName(QStringLiteral("VENDAS1"));
        c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (500, 1)");
        c->execute("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (501, 1)");
        // The higher note number goes in first, so a list sorted by number can be told from one in
        // order of insertion.
        c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (71, 15320, 500)");
        c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (72, 9012, 500)");
        c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                   "VALUES (1, 500, 900, 10)");
        c->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE) "
                   "VALUES (2, 500, 901, 4)");
    }
    // ID goes in empty and is an out parameter: execute writes the new id back into b, so it can
    // be read only afterwards. Note 71, reason 3 and type 'R' are fixed; order and rebate order
    // vary.
    QVariant Inclui(const QVariant& pedido, const QVariant& abatimento) {
        Binds b{{QStringLiteral("PEDIDO"), pedido},
                {QStringLiteral("ABATIMENTO"), abatimento},
                {QStringLiteral("ID"), QVariant()}};
        c->execute(QStringLiteral("BEGIN VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(P_SEQUENCIAL_PEDIDO => :PEDIDO, "
                                  "P_SEQUENCIAL_NOTA_SAIDA => 71, P_CODIGO_MOTIVO_DEVOLUCAO => 3, "
                                  "P_SEQUENCIAL_PEDIDO_ABATIMENTO => :ABATIMENTO, P_TIPO_DEVOLUCAO => 'R', "
                                  "P_ID_DEVOLUCAO_PEDIDO => :ID); END;"),
                   b);
        return b.value(QStringLiteral("ID"));
    }
    // fromLatin1 limits the SQL to plain ASCII, as UTF-8 accents would be garbled. NULL comes back
    // as an empty text, so the tests that expect NULL call selectValue themselves.
    QString Texto(const char* sql) { return c->selectValue(QString::fromLatin1(sql)).toString(); }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasDevolucao, RecordingAReturnGivesANewIdAndWritesItsRow) {
    const QVariant primeiro = Inclui(500, QVariant());
    const QVariant segundo = Inclui(500, 88);
    EXPECT_EQ(primeiro.toInt(), 1);
    EXPECT_EQ(segundo.toInt(), 2);
    // NVL puts '-' in place of the missing rebate order, which makes the NULL visible within the
    // joined text.
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO || '/' || SEQUENCIAL_NOTA_SAIDA || '/' || CODIGO_MOTIVO_DEVOLUCAO || '/' || "
                    "NVL(TO_CHAR(SEQUENCIAL_PEDIDO_ABATIMENTO), '-') || '/' || TIPO_DEVOLUCAO || '/' || USUARIO "
                    "FROM VELDA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = 1"),
              QStringLiteral("500/71/3/-/R/VENDAS1"));
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM VELDA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = 2"),
              QStringLiteral("88"));
}

TEST_F(RotinasDevolucao, AnOrderWithoutNotesIsRefusedAndNothingIsWritten) {
    try {
        Inclui(501, QVariant());
        FAIL() << "no refusal";
    } catch (const rtl::Exception& e) {
        // Only the prefix is checked: it marks a refusal raised by the routine, and the wording
        // stays free to change.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ORA-20001: "))) << e.Message().toStdString();
    }
    // The refusal must leave no half-recorded return behind.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_VEN.DEVOLUCAO_PEDIDO"), QStringLiteral("0"));
}

TEST_F(RotinasDevolucao, UpdatingTheOrderTouchesOnlyTheReturnedProduct) {
    // The arguments go by position, so their order counts: after order 500 come reason 3, product
    // 900, type 'D', discount 12.5 and quantity 4.
    c->execute("BEGIN velda_ven.pkg_devolucao_pedido.atualiza_pedido(1, 500, 3, 900, 'D', 12.5, 4, NULL); END;");
    // The discount passed as 12.5 reads "12,5", since turning a number into text uses the
    // session's decimal comma.
    EXPECT_EQ(Texto("SELECT QUANTIDADE_DEVOLVIDA || '/' || DESCONTO || '/' || CODIGO_MOTIVO_DEVOLUCAO || '/' || TIPO_DEVOLUCAO "
                    "FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 1"),
              QStringLiteral("4/12,5/3/D"));
    // The other product of the same order keeps both columns NULL, one dash for each.
    EXPECT_EQ(Texto("SELECT NVL(TO_CHAR(QUANTIDADE_DEVOLVIDA), '-') || NVL(TIPO_DEVOLUCAO, '-') FROM VELDA_VEN.ITEM_PEDIDO "
                    "WHERE SEQUENCIAL_ITEM_PEDIDO = 2"),
              QStringLiteral("--"));
}

TEST_F(RotinasDevolucao, AnInstructionIsLinkedToTheReturn) {
    // Neither return 7 nor instruction 31 is inserted beforehand: the link is written with the ids
    // as given.
    c->execute("BEGIN VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(7, 31); END;");
    EXPECT_EQ(Texto("SELECT ID_DEVOLUCAO_PEDIDO || '/' || SEQUENCIAL_INSTRUCAO_RECEBER FROM VELDA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"),
              QStringLiteral("7/31"));
}

TEST_F(RotinasDevolucao, TheOrdersNotesAreListedByNumber) {
    // Sorted as numbers, 9012 comes before 15320; sorted as text it would be the other way round.
    // An order without notes gives NULL.
    EXPECT_EQ(Texto("SELECT VELDA_VEN.NOTAS_PEDIDO(500) FROM DUAL"), QStringLiteral("9012, 15320"));
    EXPECT_TRUE(c->selectValue(QStringLiteral("SELECT VELDA_VEN.NOTAS_PEDIDO(501) FROM DUAL")).isNull());
}

TEST_F(RotinasDevolucao, TheLotsOfAReturnedItemAreJoined) {
    c->execute("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
               "ID_DEVOLUCAO_CLIENTE_ITEM, CODIGO_LOTE, SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 40, 'L-0925', 81)");
    c->execute("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
               "ID_DEVOLUCAO_CLIENTE_ITEM, CODIGO_LOTE, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 40, 'L-0817', 80)");
    c->execute("INSERT INTO VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM_LOTE, "
               "ID_DEVOLUCAO_CLIENTE_ITEM, CODIGO_LOTE, SEQUENCIAL_CONTA_CORRENTE) VALUES (3, 41, 'X-1', 82)");
    // The lots were inserted in the opposite order and come back with L-0817 first. X-1 belongs to
    // item 41 and stays out, and item 42, which has no lots, gives NULL.
    EXPECT_EQ(Texto("SELECT VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(40) FROM DUAL"),
              QStringLiteral("L-0817, L-0925"));
    EXPECT_TRUE(c->selectValue(QStringLiteral("SELECT VELDA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE(42) FROM DUAL"))
                    .isNull());
}

}  // namespace
