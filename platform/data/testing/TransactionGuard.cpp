#include "platform/data/testing/TransactionGuard.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/data/SessionRelease.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/OpenTransactions.h"

namespace data::testing {

namespace {

QStringList& released() {
    static QStringList lines;
    return lines;
}

class TransactionCheck : public ::testing::EmptyTestEventListener {
    // Listeners hear of a test's end before the result printer (in reverse order), so the failure counts
    // for the test that just ran, after its fixture was torn down.
    void OnTestEnd(const ::testing::TestInfo& test) override {
        const QStringList open = TransactionsLeftOpen();
        if (open.isEmpty()) return;
        ADD_FAILURE() << "Test " << test.test_suite_name() << "." << test.name()
                      << " left a transaction open: " << open.join(QStringLiteral("; ")).toStdString();
    }
    // Components kept in globals go after the program: nothing is left to fail then.
    void OnTestProgramEnd(const ::testing::UnitTest&) override { SetReleasedInTransactionHook({}); }
};

[[maybe_unused]] const bool installed = [] {
    SetReleasedInTransactionHook([](const QString& database, const QString& path, const QString& startedBy) {
        released() << QStringLiteral("%1 let go of its session on %2 inside a transaction, begun by: %3")
                          .arg(database, path, startedBy);
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new TransactionCheck);
    return true;
}();

}  // namespace

QStringList TransactionsLeftOpen() {
    QStringList lines;
    for (const auto& c : hostdb::openTransactions()) {
        lines << QStringLiteral("the session on %1 holds an uncommitted transaction, begun by: %2")
                     .arg(c->path(), hostdb::transactionStartedBy(*c));
        try {
            c->rollback();
        } catch (...) {
        }
    }
    lines << released();
    released().clear();
    return lines;
}

}  // namespace data::testing
