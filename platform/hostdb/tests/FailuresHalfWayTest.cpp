// What a session is left with when the host's database fails under it: a statement refused, a commit
// that never arrived, a file with no room left.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Two orders, the second one's items and a number drawn: the writes of a small save.
const char* const kSave[] = {
    "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')",
    "SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL",
    "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'dois')",
    "UPDATE VELDA_VEN.TESTE_PEDIDO SET NOME = 'dois!' WHERE ID = 2",
};

class FailuresHalfWay : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        conn = Connection::open(dir.filePath("installation.db"), false);
        conn->execute("CREATE TABLE VELDA_VEN.TESTE_PEDIDO (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
        conn->execute("CREATE SEQUENCE VELDA_VEN.SEQ_TESTE START WITH 1");
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (9, 'antes')");
        conn->commit();
    }
    QString rows() {
        QStringList out;
        auto st = conn->prepare("SELECT ID, NOME FROM VELDA_VEN.TESTE_PEDIDO ORDER BY ID");
        st->execute();
        while (st->next()) out << st->value(0).toString() + u'=' + st->value(1).toString();
        return out.join(u' ');
    }
    // Runs the save's statements from the first to the one that fails (or all) and commits.
    QString runSave(int& failedAt, QString& error) {
        failedAt = 0;
        int i = 0;
        try {
            for (const char* sql : kSave) {
                ++i;
                conn->execute(QString::fromLatin1(sql));
            }
            i = 0;
            conn->commit();
        } catch (const rtl::EDBEngineError& e) {
            failedAt = i ? i : -1;  // -1: the commit
            error = e.Message();
        }
        return rows();
    }
    QTemporaryDir dir;
    std::shared_ptr<Connection> conn;
};

TEST_F(FailuresHalfWay, TheNthStatementFailsBeforeItRunsAndTheTransactionKeepsWhatCameBefore) {
    struct Case {
        int n;
        const char* rowsAfterFailure;  // the transaction still open: what came before the failing statement
    };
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
        EXPECT_EQ(conn->inTransaction(), c.n > 1);
        conn->rollback();
        EXPECT_EQ(rows(), "9=antes");
        // Once only: the same save goes through afterwards.
        EXPECT_EQ(runSave(failedAt, error), "1=um 2=dois! 9=antes");
        EXPECT_EQ(failedAt, 0);
        conn->failStatement(0);
        conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID < 9");
        conn->commit();
    }
}

TEST_F(FailuresHalfWay, StatementsAndCommitsAreCountedAsTheProgramIssuesThem) {
    conn->resetCounts();
    conn->execute("BEGIN INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'a'); "
                  "INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (2, 'b'); END;");
    conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.TESTE_PEDIDO");
    conn->execute("COMMIT");
    conn->commit();  // nothing to commit: not counted
    conn->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID < 9");
    conn->commit();
    // The block, the count, the delete; the COMMIT statement and the last commit.
    EXPECT_EQ(conn->statementsRun(), 3);
    EXPECT_EQ(conn->commitsRun(), 2);
}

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
        conn->failCommit(1);
        const qint64 before = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong();
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
        const qint64 drawn = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong();
        try {
            c.commit(*conn);
            ADD_FAILURE() << "the commit went through";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 2091);
            EXPECT_EQ(e.Message(), "ORA-02091: transaction rolled back");
        }
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), "9=antes");
        // A number drawn is never handed out again, as a sequence is never rolled back.
        EXPECT_EQ(drawn, before + 1);
        EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong(), before + 2);
        conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
        c.commit(*conn);
        EXPECT_EQ(rows(), "1=um 9=antes");
        // A second session on the same file sees it committed.
        auto other = Connection::open(dir.filePath("installation.db"), false);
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
    const qint64 next = conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong() + 1;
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
        EXPECT_FALSE(conn->inTransaction());
        EXPECT_EQ(rows(), "9=antes");
    }
    conn->setFileFull(false);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SEQ_TESTE.NEXTVAL FROM DUAL").toLongLong(), next);
    conn->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (1, 'um')");
    conn->commit();
    EXPECT_EQ(rows(), "1=um 9=antes");
}

TEST_F(FailuresHalfWay, TheFailuresAreThisSessionsAlone) {
    // Another session of this program on the same installation writes through a full file of this one.
    auto other = Connection::open(dir.filePath("installation.db"), false);
    conn->setFileFull(true);
    conn->failStatement(1);
    other->execute("INSERT INTO VELDA_VEN.TESTE_PEDIDO (ID, NOME) VALUES (3, 'tres')");
    EXPECT_EQ(other->statementsRun(), 1);
    EXPECT_THROW(rows(), rtl::EDBEngineError);
    EXPECT_EQ(rows(), "3=tres 9=antes");
    conn->setFileFull(false);
    other->execute("DELETE FROM VELDA_VEN.TESTE_PEDIDO WHERE ID = 3");
}

}  // namespace
