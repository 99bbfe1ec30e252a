#pragma once
// Linked into every test executable configured after platform/data (corvana_add_tests): a test that
// ends with a session's transaction open fails, naming the test. A screen that leaves its session inside
// a transaction keeps the installation's write lock and loses that work when the host closes.

#include <QStringList>

namespace data::testing {

// What was left open since the last call: one line per first session that holds a transaction now
// (rolled back here, so the next test starts clean) and per session component that let go of its
// connection inside a transaction. Empty when nothing was. The guard calls it when each test ends; a test
// of the guard calls it to take what it left itself.
QStringList TransactionsLeftOpen();

}  // namespace data::testing
