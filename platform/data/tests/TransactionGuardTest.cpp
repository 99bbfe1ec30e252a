// The transaction guard every test executable carries: what it finds when a test ends.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/data/Database.h"
#include "platform/data/testing/TransactionGuard.h"
#include "platform/hostdb/Connection.h"

namespace {

using data::testing::TransactionsLeftOpen;

// Left uncommitted, this insert keeps its session inside a transaction. Its text is repeated in
// the messages expected below, so a change here must be made there too.
const char* const kEscreve = "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)";

TEST(TransactionGuard, FindsASessionInsideATransactionUntilItsWorkIsCommittedOrRolledBack) {
    struct Caso {
        const char* fim;
        std::function<void(data::Database&)> termina;
    };
    // The last case ends the transaction with a COMMIT inside a block sent straight to the
    // connection, past the component's own methods.
    const Caso casos[] = {
        {"Commit", [](data::Database& db) { db.Commit(); }},
        {"Rollback", [](data::Database& db) { db.Rollback(); }},
        {"CommitAtOnce", [](data::Database& db) { db.CommitAtOnce(); }},
        {"COMMIT in a block", [](data::Database& db) { db.Connection().execute(QStringLiteral("BEGIN COMMIT; END;")); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.fim);
        // Each case opens its own in-memory connection and starts with no transaction, which the
        // first check confirms.
        auto c = hostdb::Connection::openMemory();
        data::Database db(QStringLiteral("Database1"));
        db.SetDatabaseName(QStringLiteral("Data_Base"));
        db.SetHandle(c);
        EXPECT_TRUE(TransactionsLeftOpen().isEmpty());
        c->execute(QString::fromLatin1(kEscreve));
        caso.termina(db);
        EXPECT_TRUE(TransactionsLeftOpen().isEmpty());
    }
}

TEST(TransactionGuard, ASessionStillInsideATransactionIsNamedAndRolledBack) {
    auto c = hostdb::Connection::openMemory();
    c->execute(QString::fromLatin1(kEscreve));
    EXPECT_EQ(TransactionsLeftOpen(),
              QStringList{QStringLiteral("the session on :memory: holds an uncommitted transaction, begun by: "
                                             "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)")});
    // The call above did more than report: it rolled the work back, so the table is empty again
    // and a second call finds nothing.
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(c->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN")).toInt(), 0);
    EXPECT_TRUE(TransactionsLeftOpen().isEmpty());
}

TEST(TransactionGuard, ASessionComponentLettingGoOfAConnectionInsideATransactionIsNamed) {
    struct Caso {
        const char* como;
        // Takes the owning pointer by reference, since the first case destroys the component
        // itself.
        std::function<void(std::unique_ptr<data::Database>&)> solta;
    };
    const Caso casos[] = {
        {"its end", [](std::unique_ptr<data::Database>& db) { db.reset(); }},
        {"another handle", [](std::unique_ptr<data::Database>& db) { db->SetHandle(hostdb::Connection::openMemory()); }},
        {"no handle", [](std::unique_ptr<data::Database>& db) { db->SetHandle(nullptr); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        {
            auto db = std::make_unique<data::Database>(QStringLiteral("Database1"));
            db->SetDatabaseName(QStringLiteral("Data_Base"));
            auto c = hostdb::Connection::openMemory();
            db->SetHandle(c);
            c->execute(QString::fromLatin1(kEscreve));
            // The test still holds its own reference in c, so the connection is open, with the
            // insert pending, when the component lets go of it.
            caso.solta(db);
        }  // the connection goes as well: its work is rolled back
        // The connection is already gone here, so the message comes from what was noted when the
        // component let go. Expecting exactly one message in each round also shows that reading
        // the list empties it.
        EXPECT_EQ(TransactionsLeftOpen(),
                  QStringList{QStringLiteral("Data_Base let go of its session on :memory: inside a transaction, begun by: "
                                              "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)")});
    }
}

TEST(TransactionGuard, ASecondSessionsWritesLeaveNothingOpen) {
    auto c = hostdb::Connection::openMemory();
    auto second = c->openSecond();
    second->execute(QString::fromLatin1(kEscreve));
    // The second session is still open here and the test has not committed its insert, yet nothing
    // is reported.
    EXPECT_TRUE(TransactionsLeftOpen().isEmpty());
}

}  // namespace
