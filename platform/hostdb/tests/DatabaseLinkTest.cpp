// A database link (table@MASTER) as the transfer of shipped boxes uses it: the link's own sequences,
// writes at the link inside the session's one transaction, and stored routines called at the link, which
// then read and write the link's tables.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"

using namespace hostdb;

namespace {

// Test routines: one writes a label-control row (key from its sequence), one counts those rows.
const bool rotinas = [] {
    // Registered during static initialisation, so both routines exist before the tests run. Their
    // SQL names no link: the side they work on follows from how they are called, with @MASTER or
    // without.
    RoutineRegistry::instance().add(Routine{
        "VELDA.PKG_TESTE_LINK.GRAVA",
        false,
        {RoutineParam{"P_CAIXA", ParamMode::In, false, {}}},
        [](Connection& c, RoutineArgs& a) -> QVariant {
            Binds b{{"CAIXA", a[0]}};
            // The key comes from the sequence of the side the routine runs at, so the first row
            // written at a fresh link gets 1 whatever the local sequence has given.
            c.execute("INSERT INTO VELDA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) "
                      "VALUES (VELDA_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL, :CAIXA)",
                      b);
            return {};
        }});
    RoutineRegistry::instance().add(Routine{"VELDA.PKG_TESTE_LINK.CONTA", true, {}, [](Connection& c, RoutineArgs&) {
                                                return c.selectValue("SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_ETIQUETA");
                                            }});
    return true;
}();

class LinkMaster : public ::testing::Test {
  protected:
    // A second in-memory database stands behind MASTER, so each test starts with fresh sequences
    // on both sides and no rows from the test before.
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->setDatabaseLink("MASTER", ":memory:");
    }
    QString valor(const QString& sql) { return conn->selectValue(sql).toString(); }
    // Joins the first two columns of each row with a bar, so the query must select at least two.
    QStringList linhas(const QString& sql) {
        auto st = conn->prepare(sql);
        st->execute();
        QStringList r;
        while (st->next()) r << st->value(0).toString() + '|' + st->value(1).toString();
        return r;
    }
    std::shared_ptr<Connection> conn;
};

}  // namespace

TEST_F(LinkMaster, TheLinkHasItsOwnSequencesAndTheirNumbersOutliveARollback) {
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL"), "1");
    // Also 1, although the local sequence has just given 1: the two counters are separate.
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL"), "1");
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL"), "2");
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.CURRVAL@MASTER FROM DUAL"), "2");
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL"), "2");
    // As on Oracle, a number drawn inside a transaction that is rolled back stays drawn.
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) "
                  "SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER, 9, 'CX1' FROM DUAL");
    conn->rollback();
    // The link gave 1 and 2 above and 3 to the insert just undone, so 4 comes next. Locally 1 and
    // 2 were drawn and the insert took nothing there, hence 3.
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER FROM DUAL"), "4");
    EXPECT_EQ(valor("SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL"), "3");
}

TEST_F(LinkMaster, WritesAtTheLinkAreUndoneAndKeptWithTheSessionsTransaction) {
    conn->execute("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, PESO) "
                  "VALUES (1, 5, 'LOCAL', 1)");
    // Committed on its own so that the rollback further down returns to a state where the local
    // box exists.
    conn->commit();
    // Reads the box here and writes it at the link, with a key from the link's sequence and item 9
    // in place of 5.
    const QString box = "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, PESO, "
                        "SEQUENCIAL_ITEM_PEDIDO) SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL@MASTER, NUMERO_CAIXA, PESO, 9 "
                        "FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 1";
    // A box copied to the link and deleted here, in one transaction: a rollback undoes both sides.
    conn->execute(box);
    conn->execute("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 1");
    EXPECT_TRUE(conn->inTransaction());
    conn->rollback();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE"), "1");

    // The undone copy used up key 1, so this one gets 2; weight 1 plus the update's 1 gives 2, and
    // with item 9 that makes the 2/2/9 read below.
    conn->execute(box);
    conn->execute("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 1");
    conn->execute("UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER L SET L.PESO = L.PESO + 1 WHERE L.NUMERO_CAIXA = 'LOCAL'");
    conn->commit();
    EXPECT_EQ(valor("SELECT ID_ITEM_PEDIDO_LOTE || '/' || PESO || '/' || SEQUENCIAL_ITEM_PEDIDO "
                    "FROM VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER"),
              "2/2/9");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE"), "0");
    conn->execute("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER WHERE NUMERO_CAIXA = 'LOCAL'");
    conn->commit();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER"), "0");
}

TEST_F(LinkMaster, ARoutineCalledAtTheLinkReadsAndWritesTheLinksTables) {
    // One row here against two at the link, so a count taken on the wrong side shows up.
    conn->execute("INSERT INTO VELDA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA) VALUES (50, 'AQUI')");
    Binds b{{"N", QVariant()}, {"M", QVariant()}};
    conn->execute("BEGIN\n"
                  "  VELDA.PKG_TESTE_LINK.GRAVA@MASTER('CX7');\n"
                  "  VELDA.PKG_TESTE_LINK.GRAVA@MASTER(P_CAIXA => 'CX8');\n"
                  "  :N := VELDA.PKG_TESTE_LINK.CONTA@MASTER;\n"
                  "  :M := VELDA.PKG_TESTE_LINK.CONTA;\n"
                  "END;",
                  b);
    EXPECT_EQ(b.value("N").toString(), "2");
    EXPECT_EQ(b.value("M").toString(), "1");
    // Keys from the link's sequence; nothing written here by the routine.
    EXPECT_EQ(linhas("SELECT ID_CONTROLE_ETIQUETA, NUMERO_CAIXA FROM VELDA_VEN.CONTROLE_ETIQUETA@MASTER ORDER BY 1"),
              QStringList({"1|CX7", "2|CX8"}));
    // Called from a query, the link's routine still sees its two uncommitted rows, since the link
    // takes part in this session's transaction.
    EXPECT_EQ(valor("SELECT VELDA.PKG_TESTE_LINK.CONTA@MASTER() || '/' || VELDA.PKG_TESTE_LINK.CONTA() FROM DUAL"), "2/1");
    conn->rollback();
    EXPECT_EQ(valor("SELECT VELDA.PKG_TESTE_LINK.CONTA@MASTER FROM DUAL"), "0");
}

// Takes no fixture, so setDatabaseLink is not called and @MASTER resolves to the session's own
// tables and sequences. GRAVA draws key 1 there, which is why the next number asked for at MASTER
// is 2.
TEST(LinkSemNome, ALinkTheInstallationDoesNotNameIsThisDatabase) {
    auto conn = Connection::openMemory(false);
    conn->execute("BEGIN VELDA.PKG_TESTE_LINK.GRAVA@MASTER('CX1'); END;");
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_ETIQUETA").toInt(), 1);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SQ_CONTROLE_ETIQUETA.NEXTVAL@MASTER FROM DUAL").toInt(), 2);
    EXPECT_EQ(conn->selectValue("SELECT VELDA.PKG_TESTE_LINK.CONTA@MASTER FROM DUAL").toInt(), 1);
}

TEST_F(LinkMaster, TheReplicationBracketAndTheConsistencyRowsWorkOnEachSide) {
    // A box with its reception-consistency row at the link, moved there to another item.
    for (const char* s : {"INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                          "NUMERO_CAIXA) VALUES (5, 70, 'CX5')",
                          "INSERT INTO VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO@MASTER (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                          "NUMERO_CAIXA, SEQUENCIAL_PEDIDO, ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 'CX5', 7, 5, 70)",
                          "INSERT INTO VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, "
                          "NUMERO_CAIXA, SEQUENCIAL_PEDIDO, ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 'CX5', 7, 5, 70)"})
        conn->execute(QString::fromLatin1(s));
    // Replication mode goes on at both sides but off at the link alone, so the two can be told
    // apart afterwards. The consistency routine takes the box's key, 5, and must follow the
    // update: it carries the box's item, by then 80, into the link's consistency row.
    conn->execute("BEGIN\n"
                  "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                  "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n"
                  "  UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = 80 WHERE ID_ITEM_PEDIDO_LOTE = 5;\n"
                  "  VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(5);\n"
                  "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
                  "END;");
    EXPECT_EQ(conn->packageState("VELDA.PKG_RPL.CALLS").toStringList(),
              QStringList({"ENABLE", "ENABLE@MASTER", "DISABLE@MASTER"}));
    // Still 1: the DISABLE was called at the link and leaves this side's mode on.
    EXPECT_EQ(conn->packageState("VELDA.PKG_RPL.REPLICATION_MODE").toInt(), 1);
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO@MASTER"), "80");
    // The local row has the same keys as the link's, so an unchanged 70 shows that the routine
    // wrote at the link alone.
    EXPECT_EQ(valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), "70");
}
