// What a session is left with when the host's database fails under it: a statement refused, a commit
// that never arrived, a file with no room left.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

// Puts a connection to a temporary database file through injected failures and checks what it is
// left with: a refused statement, a failed commit, a full file. The fixture seeds one committed
// order and a sequence, and its helpers replay a small save and read the order table back as one
// string, so that an outcome is compared in a single line. The failure switches are held by the
// connection itself and must be spent or turned off before a test restores the seed rows for its
// next case. The later part registers routines and a trigger that fill the disk in the middle of a
// call, then checks that the failed call is undone as a whole.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Two orders, the second one's items and a number drawn: the writes of a small save.
const char* const kSave[] = {
    "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')",
    "SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL",
    "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'dois')",
    "UPDATE VELDA_VEN.TESTE_PEDIDO SET NOME = 'dois!' WHERE ID = 2",
};

// GoogleTest builds a new fixture for each test, so tables, sequence numbers and armed failures
// never pass from one test to the next.
class FailuresHalfWay : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so no test works on a missing
    // directory.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = Connection::open(dir.filePath("installation.db"), false);
        conn->execute("CREATE TABLE VELDA_VEN.TESTE_PEDIDO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
        conn->execute("CREATE SEQUENCE VELDA_VEN.SEQ_TESTE START WITH 1");
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (9, 'antes')");
        // The row 9=antes has to be committed, as the tests roll back and fail commits and still
        // expect to find it.
        conn->commit();
    }
    // The order table as ID=NOME pairs in ID order, such as "1=um 9=antes", and an empty string
    // for no rows. It runs on the session under test, so it sees that session's uncommitted
    // writes, and it uses up a pending failStatement like any other statement.
    QString rows() {
        QStringList out;
        auto st = conn->prepare("SELECT ID, NOME FROM VELDA_VEN.TESTE_PEDIDO ORDER BY ID");
        st->execute();
        while (st->next()) out << st->value(0).toString() + u'=' + st->value(1).toString();
        return out.join(u' ');
    }
    // Runs the save's statements from the first to the one that fails (or all) and commits.
    QString runSave(int& failedAt, QString& error) {
        // Reset at each call, so 0 afterwards means the save went through. The error text is not
        // reset: it is written only on a failure and means something only when failedAt is not 0.
        failedAt = 0;
        // Number of the statement under way, counted from 1 as failStatement counts them.
        int i = 0;
        try {
            for (const char* sql : kSave) {
                ++i;
                conn->execute(QString::fromLatin1(sql));
            }
            // Back to 0 before the commit, so that the handler can tell a refused commit from a
            // refused fourth statement.
            i = 0;
            conn->commit();
        } catch (const rtl::EDBEngineError& e) {
            // A refusal of the third statement arrives with i = 3 and gives 3; one of the commit
            // arrives with i = 0 and gives -1.
            failedAt = i ? i : -1;  // -1: the commit
            error = e.Message();
        }
        // Read with no rollback first: after a refused statement the result shows what the open
        // transaction still holds.
        return rows();
    }
    // Declared before the connection and so destroyed after it: the fixture lets go of the
    // connection before the directory is removed.
    QTemporaryDir dir;
    std::shared_ptr<Connection> conn;
};

TEST_F(FailuresHalfWay, TheNthStatementFailsBeforeItRunsAndTheTransactionKeepsWhatCameBefore) {
    struct Case {
        int n;
        const char* rowsAfterFailure;  // the transaction still open: what came before the failing statement
    };
    // Cases 2 and 3 expect the same rows because the second statement only draws a number. With n
    // = 4 the update is the one refused, so the name stays 'dois' without its exclamation mark.
    const Case cases[] = {
        {1, "9=antes"},
        {2, "1=um 9=antes"},
        {3, "1=um 9=antes"},
        {4, "1=um 2=dois 9=antes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        conn->failStatement(c.n);
        int failedAt = 0;
        QString error;
        EXPECT_EQ(runSave(failedAt, error), QString::fromLatin1(c.rowsAfterFailure));
        EXPECT_EQ(failedAt, c.n);
        EXPECT_EQ(error, "ORA-00604: error occurred at recursive SQL level 1");
        // With n = 1 nothing was written before the refusal, so no transaction is open; from n = 2
        // on, the insert of order 1 has opened one.
        EXPECT_EQ(conn->inTransaction(), c.n > 1);
        conn->rollback();
        EXPECT_EQ(rows(), "9=antes");
        // Once only: the same save goes through afterwards.
        EXPECT_EQ(runSave(failedAt, error), "1=um 2=dois! 9=antes");
        EXPECT_EQ(failedAt, 0);
        conn->failStatement(0);
        // Back to the single seed row, or the next case's insert of ID 1 would meet the primary
        // key.
        conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID < 9");
        conn->commit();
    }
}

TEST_F(FailuresHalfWay, StatementsAndCommitsAreCountedAsTheProgramIssuesThem) {
    // Leaves the statements and the commit of SetUp out of the totals below.
    conn->resetCounts();
    // Two inserts sent in one block count as one statement.
    conn->execute("BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'a'); "
                  "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'b'); END;");
    conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.TESTE_PEDIDO");
    conn->execute("COMMIT");
    conn->commit();  // nothing to commit: not counted
    // Gives the last commit something to commit, so that it is counted, unlike the one just
    // before.
    conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID < 9");
    conn->commit();
    // The block, the count, the delete; the COMMIT statement and the last commit.
    EXPECT_EQ(conn->statementsRun(), 3);
    EXPECT_EQ(conn->commitsRun(), 2);
}

// The same failure is met by three ways of committing, and each must drop the row, close the
// transaction and leave the session able to commit again.
TEST_F(FailuresHalfWay, AFailedCommitLeavesNothingOfTheTransactionAndTheNextOneCommits) {
    struct Case {
        const char* how;
        std::function<void(Connection&)> commit;
    };
    const Case cases[] = {
        {"commit()", [](Connection& c) { c.commit(); }},
        {"COMMIT statement", [](Connection& c) { c.execute("COMMIT"); }},
        {"COMMIT in a block", [](Connection& c) { c.execute("BEGIN COMMIT; END;"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Armed ahead of the writes: the statements in between do not use it up, only the next
        // commit does.
        conn->failCommit(1);
        // In the first case the new sequence gives 1 here and 2 after the insert; the failed
        // commit does not take them back, so the next draw gives 3.
        const qint64 before = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong();
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
        const qint64 drawn = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong();
        try {
            c.commit(*conn);
            // Without this line a commit that throws nothing would skip the checks in the handler
            // and go unnoticed.
            ADD_FAILURE() << "the commit went through";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 2091);
            EXPECT_EQ(e.Message(), "ORA-02091: transaction rolled back");
        }
        // The failed commit has ended the transaction by itself; no rollback is called here.
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), "9=antes");
        // A number drawn is never handed out again, as a sequence is never rolled back.
        EXPECT_EQ(drawn, before + 1);
        EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong(), before + 2);
        // The same ID is accepted again only because the failed commit really removed the first
        // row.
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
        c.commit(*conn);
        EXPECT_EQ(rows(), "1=um 9=antes");
        // A second session on the same file sees it committed.
        auto other = Connection::open(dir.filePath("installation.db"), false);
        // Asked of another connection, since this one would see its own row even if it were
        // uncommitted.
        EXPECT_EQ(other->selectValue("SELECT NOME FROM VELDA_VEN.TESTE_PEDIDO WHERE ID = 1").toString(), "um");
        other.reset();
        conn->failCommit(0);
        conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID = 1");
        conn->commit();
    }
}

TEST_F(FailuresHalfWay, AFullFileRefusesEveryWriteAndStillReads) {
    struct Case {
        const char* sql;
        const char* error;
    };
    // Drawing a sequence number and creating a table count as writes too. The message names the
    // table that could not grow, which for a sequence is SYS.SEQ$.
    const Case cases[] = {
        {"INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')",
         "ORA-01653: unable to extend table VELDA_VEN.TESTE_PEDIDO by 128 in tablespace USERS"},
        {"UPDATE VELDA_VEN.TESTE_PEDIDO SET NOME = 'x'",
         "ORA-01653: unable to extend table VELDA_VEN.TESTE_PEDIDO by 128 in tablespace USERS"},
        {"DELETE FROM VELDA_VEN.TESTE_PEDIDO",
         "ORA-01653: unable to extend table VELDA_VEN.TESTE_PEDIDO by 128 in tablespace USERS"},
        {"SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL",
         "ORA-01653: unable to extend table SYS.SEQ$ by 128 in tablespace USERS"},
        {"BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um'); END;",
         "ORA-01653: unable to extend table VELDA_VEN.TESTE_PEDIDO by 128 in tablespace USERS"},
        {"CREATE TABLE VELDA_VEN.TESTE_OUTRA (ID NUMBER(10))",
         "ORA-01653: unable to extend table VELDA_VEN.TESTE_OUTRA by 128 in tablespace USERS"},
    };
    // The number due after the refusals: the new sequence gives 1 here, so 2 is expected at the
    // end. A draw refused by the full file uses up no number.
    const qint64 next = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong() + 1;
    // Holds until it is turned off, unlike failStatement, which refuses one statement: every case
    // below runs into it.
    conn->setFileFull(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            conn->execute(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "the write went through";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 1653);
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
        }
        // A refused first write opens no transaction, and the rows can still be read while the
        // file is full.
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), "9=antes");
    }
    conn->setFileFull(false);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong(), next);
    // ID 1 is free, as neither the refused insert nor the refused block left its row behind.
    conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
    conn->commit();
    EXPECT_EQ(rows(), "1=um 9=antes");
}

// Both switches are set on one connection while a second one, open on the same file, writes and
// keeps its own statement count.
TEST_F(FailuresHalfWay, TheFailuresAreThisSessionsAlone) {
    // Another session of this program on the same installation writes through a full file of this one.
    auto other = Connection::open(dir.filePath("installation.db"), false);
    conn->setFileFull(true);
    conn->failStatement(1);
    other->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (3, 'tres')");
    EXPECT_EQ(other->statementsRun(), 1);
    // This read is the one statement refused by failStatement(1). The next read goes through
    // although the file is still full, and it shows the other session's row.
    EXPECT_THROW(rows(), rtl::EDBEngineError);
    EXPECT_EQ(rows(), "3=tres 9=antes");
    conn->setFileFull(false);
    other->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID = 3");
}

}  // namespace

namespace {

// Stand-ins of a package the next test calls, writing as stored routines do; some fill the disk
// half-way (setFileFull), as a host's tablespace fills up under a save.
void registerWritingRoutines() {
    // The static's initialiser runs once per process, so calling this again adds nothing twice to
    // the shared registries.
    static const bool done = [] {
        // Writes an order, then its item, filling the disk in between when cheio is 1. With (4, 1)
        // order 4 is written and item 4 refused, which leaves a half-done call to be undone.
        const auto grava = [](Connection& c, const QVariant& id, const QVariant& cheio) {
            c.execute(QStringLiteral("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (%1, 'rotina')")
                          .arg(id.toInt()));
            if (cheio.toInt() == 1) c.setFileFull(true);
            c.execute(QStringLiteral("INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (%1, %1)").arg(id.toInt()));
        };
        RoutineRegistry::instance().add(Routine{"VELDA_VEN.PKG_TESTE_FALHA.DISCO_CHEIO", false, {},
                                                [](Connection& c, RoutineArgs&) {
                                                    // Set on the connection that made the call, so the
                                                    // statements after it in the same block are the ones
                                                    // refused.
                                                    c.setFileFull(true);
                                                    return QVariant();
                                                }});
        RoutineRegistry::instance().add(Routine{"VELDA_VEN.PKG_TESTE_FALHA.GRAVA_PEDIDO_E_ITEM",
                                                false,
                                                {{"P_ID", ParamMode::In, false, {}}, {"P_CHEIO", ParamMode::In, true, 0}},
                                                [grava](Connection& c, RoutineArgs& a) {
                                                    // The helper is captured by copy because the
                                                    // registry keeps this lambda after the function that
                                                    // defines it has returned.
                                                    grava(c, a[0], a[1]);
                                                    return QVariant();
                                                }});
        RoutineRegistry::instance().add(Routine{"VELDA_VEN.PKG_TESTE_FALHA.NOVO_PEDIDO",
                                                true,
                                                {{"P_ID", ParamMode::In, false, {}}, {"P_CHEIO", ParamMode::In, true, 0}},
                                                [grava](Connection& c, RoutineArgs& a) {
                                                    grava(c, a[0], a[1]);
                                                    // Gives the ID back as the function's value, so that
                                                    // the call can stand in a SELECT.
                                                    return a[0];
                                                }});
        // A routine whose body is itself a block of two writes.
        RoutineRegistry::instance().add(Routine{
            "VELDA_VEN.PKG_TESTE_FALHA.GRAVA_EM_BLOCO", false, {{"P_ID", ParamMode::In, false, {}}},
            [](Connection& c, RoutineArgs& a) {
                // The single arg() fills every %1: an ID of 6 writes order 6 and item 6 pointing
                // to order 6.
                c.execute(QStringLiteral("BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (%1, 'bloco'); "
                                         "INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (%1, %1); END;")
                              .arg(a[0].toInt()));
                return QVariant();
            }});
        // A table whose trigger writes another one, the disk filling up before it does.
        TriggerRegistry::instance().add("VELDA_VEN.TESTE_GATILHO", [](Connection& c) {
            // For a new row 3 the insert below would store item 30 of order 3, but the disk is
            // full by then. The error therefore names TESTE_ITEM, not the table the program wrote
            // to.
            c.setFileFull(true);
            c.execute("INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) SELECT ID * 10, ID FROM VELDA_VEN.TESTE_GATILHO");
        });
        return true;
    }();
    (void)done;
}

}  // namespace

// A call to the database is one statement to the program: a plain statement, a block or a stored
// routine that fails half-way (here the disk fills up under it) leaves nothing of what it wrote, while
// the transaction keeps what came before the call and commits it; a number drawn in the failed call
// stays drawn.
TEST_F(FailuresHalfWay, ACallThatFailsHalfWayLeavesNothingOfItAndTheTransactionKeepsWhatCameBefore) {
    registerWritingRoutines();
    conn->execute("CREATE TABLE VELDA_VEN.TESTE_ITEM (ID NUMBER(10) PRIMARY KEY, PEDIDO NUMBER(10))");
    conn->execute("INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (90, 9)");
    conn->execute("CREATE TABLE VELDA_VEN.TESTE_GATILHO (ID NUMBER(10) PRIMARY KEY)");
    // Ends the set-up's transaction, so that inTransaction() later tells only of what the round
    // itself wrote.
    conn->commit();
    const QString cheioPedido = "ORA-01653: unable to extend table VELDA_VEN.TESTE_PEDIDO by 128 in tablespace USERS";
    const QString cheioItem = "ORA-01653: unable to extend table VELDA_VEN.TESTE_ITEM by 128 in tablespace USERS";
    struct Case {
        const char* name;
        bool fullBefore;  // the disk is full before the call (else the call fills it)
        const char* call;
        QString error;
    };
    // All but the plain statement get their order writes through and are refused at TESTE_ITEM. In
    // the nested call orders 5, 6 and 7 and items 6 and 7 are written, the second routine taking
    // its default P_CHEIO of 0, before the last update fails; the inner calls had finished, yet
    // their rows must go as well.
    const Case cases[] = {
        {"plain statement", true, "UPDATE VELDA_VEN.TESTE_PEDIDO SET NOME = 'mudado'", cheioPedido},
        {"block failing at its second write", false,
         "BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'dois'); VELDA_VEN.PKG_TESTE_FALHA.DISCO_CHEIO; "
         "INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (20, 2); END;",
         cheioItem},
        {"block failing at its last write", false,
         "DECLARE N NUMBER; BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'dois'); "
         "UPDATE VELDA_VEN.TESTE_PEDIDO SET NOME = 'mudado'; SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL INTO N FROM DUAL; "
         "INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (20, 2); VELDA_VEN.PKG_TESTE_FALHA.DISCO_CHEIO; "
         "DELETE FROM VELDA_VEN.TESTE_ITEM WHERE ID = 90; END;",
         cheioItem},
        {"stored routine writing two tables", false, "BEGIN VELDA_VEN.PKG_TESTE_FALHA.GRAVA_PEDIDO_E_ITEM(4, 1); END;",
         cheioItem},
        {"stored function writing two tables in a query", false,
         "SELECT VELDA_VEN.PKG_TESTE_FALHA.NOVO_PEDIDO(4, 1) FROM DUAL", cheioItem},
        {"statement whose table's trigger writes another table", false,
         "INSERT INTO VELDA_VEN.TESTE_GATILHO (ID) VALUES (3)", cheioItem},
        {"nested call", false,
         "BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (5, 'cinco'); "
         "VELDA_VEN.PKG_TESTE_FALHA.GRAVA_EM_BLOCO(6); VELDA_VEN.PKG_TESTE_FALHA.GRAVA_PEDIDO_E_ITEM(7); "
         "VELDA_VEN.PKG_TESTE_FALHA.DISCO_CHEIO; UPDATE VELDA_VEN.TESTE_ITEM SET PEDIDO = 5 WHERE ID = 7; END;",
         cheioItem},
    };
    // Items as ID>PEDIDO pairs, so "10>1 90>9" is item 10 of order 1 and item 90 of order 9.
    const auto items = [this] {
        QStringList out;
        auto st = conn->prepare("SELECT ID, PEDIDO FROM VELDA_VEN.TESTE_ITEM ORDER BY ID");
        st->execute();
        while (st->next()) out << st->value(0).toString() + u'>' + st->value(1).toString();
        return out.join(u' ');
    };
    for (const Case& k : cases) {
        // Undoing the call must neither take the transaction's earlier writes with it nor leave a
        // transaction open when there were none.
        for (const bool earlier : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (earlier ? ", after the transaction's own writes" : ", first write"));
            // What the transaction holds before the call.
            if (earlier) {
                conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
                conn->execute("INSERT INTO VELDA_VEN.TESTE_ITEM (ID, PEDIDO) VALUES (10, 1)");
            }
            const QString pedidos = earlier ? "1=um 9=antes" : "9=antes";
            const QString itens = earlier ? "10>1 90>9" : "90>9";
            // Drawn before the disk fills, since a full file refuses NEXTVAL; the draw alone opens
            // no transaction.
            const qint64 drawn = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong();
            const bool numberInCall = QString::fromLatin1(k.call).contains("NEXTVAL");
            if (k.fullBefore) conn->setFileFull(true);
            // Stays empty if the call goes through, and the comparison below then fails.
            QString error;
            try {
                auto st = conn->prepare(QString::fromLatin1(k.call));
                st->execute();
                // Fetches to the end, so that a function failing inside a query is caught whether
                // its error comes at execute or at next.
                while (st->next()) {
                }
            } catch (const rtl::EDBEngineError& e) {
                error = e.Message();
            }
            // The routines leave the switch on, and the draw and deletes below would be refused
            // with it.
            conn->setFileFull(false);
            EXPECT_EQ(error, k.error);
            EXPECT_EQ(rows(), pedidos);
            EXPECT_EQ(items(), itens);
            // The row whose trigger failed is gone along with the trigger's own writes.
            EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.TESTE_GATILHO").toInt(), 0);
            EXPECT_EQ(conn->inTransaction(), earlier);
            // The transaction goes on from where it was before the call and commits that.
            conn->commit();
            EXPECT_EQ(rows(), pedidos);
            EXPECT_EQ(items(), itens);
            // If 5 was drawn before the call, a block that drew 6 and failed leaves 7 as the next
            // number; a call without a draw leaves 6.
            EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong(),
                      drawn + (numberInCall ? 2 : 1));
            // Both limits spare the seed rows, order 9 and item 90, which the next round expects
            // to find.
            conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID < 9");
            conn->execute("DELETE FROM VELDA_VEN.TESTE_ITEM WHERE ID < 90");
            conn->commit();
        }
    }
}
