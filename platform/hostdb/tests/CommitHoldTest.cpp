// Commits held for a print: the session's COMMITs (statements, blocks, commit()) stay in one transaction
// until the hold is resolved; its commit keeps all of them, its rollback (or its end unresolved) none.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Runs each test body on an in-memory session and on one backed by a file in a temporary
// directory. Members are destroyed in reverse order, so this reference to the connection is
// released before dir deletes the folder; keep conn declared after dir.
class CommitHold : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        conn = GetParam() ? Connection::open(dir.filePath(QStringLiteral("hold.db")), false)
                          : Connection::openMemory(false);
        conn->execute("CREATE TABLE VELDA_VEN.MARCA (ID NUMBER(10) PRIMARY KEY)");
        // Committed before the listener is added, so the table outlives a hold's rollback and ends
        // starts empty for the test.
        conn->commit();
        listener = conn->addTransactionListener([this](bool committed) { ends += committed ? "C" : "R"; });
    }
    void TearDown() override {
        // The holds are locals of the test bodies and are already destroyed here, so an open
        // transaction would be work left behind by the test.
        EXPECT_FALSE(conn->inTransaction());
        conn->removeTransactionListener(listener);
    }
    void marca(int id) { conn->execute(QStringLiteral("INSERT INTO VELDA_VEN.MARCA VALUES (%1)").arg(id)); }
    // Reads through the writing session, so rows not yet committed would show too; the tests with
    // a hold therefore call it after the hold has ended. An empty table gives an empty string.
    QString marcas() {
        auto st = conn->prepare("SELECT ID FROM VELDA_VEN.MARCA ORDER BY ID");
        st->execute();
        QStringList ids;
        while (st->next()) ids << st->value(0).toString();
        return ids.join(u',');
    }
    QTemporaryDir dir;
    std::shared_ptr<Connection> conn;
    int listener = 0;
    QString ends;
};

TEST_P(CommitHold, HeldCommitsThenRollbackLeaveNothing) {
    {
        Connection::CommitHold hold(*conn);
        marca(1);
        conn->commit();
        // To callers a held commit looks finished: no transaction is reported, although row 1 can
        // still be undone.
        EXPECT_FALSE(conn->inTransaction());
        marca(2);
        EXPECT_TRUE(conn->inTransaction());
        conn->execute("COMMIT");
        hold.Rollback();
    }
    EXPECT_EQ(marcas(), QString());
    // Each held commit was told as one (the datasets settle), and the hold's end as the undo it is.
    EXPECT_EQ(ends, QStringLiteral("CCR"));
}

TEST_P(CommitHold, HeldCommitsThenCommitKeepAll) {
    Connection::CommitHold hold(*conn);
    marca(1);
    conn->commit();
    marca(2);
    conn->commit();
    marca(3);  // written after the last commit, yet part of the run the job closed
    hold.Commit();
    EXPECT_EQ(marcas(), QStringLiteral("1,2,3"));
}

TEST_P(CommitHold, APlsqlCommitIsHeld) {
    for (const bool entregue : {false, true}) {
        SCOPED_TRACE(entregue);
        conn->execute("DELETE FROM VELDA_VEN.MARCA");
        // Cleared and committed before the hold begins, so the clearing is not part of what the
        // hold may undo.
        conn->commit();
        Connection::CommitHold hold(*conn);
        conn->execute("BEGIN INSERT INTO VELDA_VEN.MARCA VALUES (7); COMMIT; INSERT INTO VELDA_VEN.MARCA VALUES (8); "
                      "COMMIT; END;");
        EXPECT_FALSE(conn->inTransaction());
        if (entregue)
            hold.Commit();
        else
            hold.Rollback();
        EXPECT_EQ(marcas(), entregue ? QStringLiteral("7,8") : QString());
    }
}

TEST_P(CommitHold, ARollbackWhileHeldGoesBackToTheLastCommit) {
    Connection::CommitHold hold(*conn);
    marca(1);
    conn->commit();
    marca(2);
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    marca(3);
    // The block's ROLLBACK reaches back past its own BEGIN to the last held commit, so 3, written
    // before the block, goes along with 4.
    conn->execute("BEGIN INSERT INTO VELDA_VEN.MARCA VALUES (4); ROLLBACK; END;");
    // A block that fails after a held commit undoes only itself.
    EXPECT_THROW(conn->execute("BEGIN INSERT INTO VELDA_VEN.MARCA VALUES (5); "
                               "RAISE_APPLICATION_ERROR(-20001, 'recusada'); END;"),
                 rtl::EDBEngineError);
    marca(6);
    hold.Commit();
    EXPECT_EQ(marcas(), QStringLiteral("1,6"));
}

TEST_P(CommitHold, NestedHoldsResolveAtTheOutermost) {
    struct Caso {
        bool interna, externa;
        const char* marcas;
    };
    // Both levels must commit for the rows to stay: an inner rollback also takes row 1, written
    // under the outer hold, even when the outer one then commits.
    for (const Caso c : {Caso{true, true, "1,2"}, Caso{false, true, ""}, Caso{true, false, ""}}) {
        SCOPED_TRACE(c.marcas);
        conn->execute("DELETE FROM VELDA_VEN.MARCA");
        conn->commit();
        Connection::CommitHold externa(*conn);
        marca(1);
        conn->commit();
        {
            Connection::CommitHold interna(*conn);
            marca(2);
            conn->commit();
            if (c.interna)
                interna.Commit();
            else
                interna.Rollback();
        }
        if (c.externa)
            externa.Commit();
        else
            externa.Rollback();
        EXPECT_EQ(marcas(), QString::fromLatin1(c.marcas));
    }
}

TEST_P(CommitHold, AnExceptionInsideTheRunUndoesIt) {
    try {
        // Unwinding destroys the hold before the handler is entered, and ending without Commit or
        // Rollback undoes row 1 as well, despite its commit.
        Connection::CommitHold hold(*conn);
        marca(1);
        conn->commit();
        marca(2);
        throw std::runtime_error("layout");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(marcas(), QString());
}

TEST_P(CommitHold, AFailingHeldCommitUndoesItsOwnPart) {
    Connection::CommitHold hold(*conn);
    marca(1);
    conn->commit();
    marca(2);
    conn->failCommit(1);
    EXPECT_THROW(conn->commit(), rtl::EDBEngineError);
    // Switched off before the hold resolves, so that the hold's own commit goes through; row 2
    // went with the failed commit and row 1 stays.
    conn->failCommit(0);
    hold.Commit();
    EXPECT_EQ(marcas(), QStringLiteral("1"));
}

TEST_P(CommitHold, WithoutAHoldCommitsAreTheirOwn) {
    marca(1);
    conn->commit();
    marca(2);
    conn->rollback();
    EXPECT_EQ(marcas(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Sessions, CommitHold, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "file" : "memory"; });

}  // namespace
