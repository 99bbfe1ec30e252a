#pragma once
// Which sessions of this process hold a transaction now, for the tests' check when each test ends: no
// screen may leave its session's transaction (and on a file the installation's write lock) open.

#include <QString>
#include <memory>
#include <vector>

namespace hostdb {

class Connection;

// The first sessions alive now that hold a transaction. A second session never holds one (its writes
// commit on their own).
std::vector<std::shared_ptr<Connection>> openTransactions();
// The statement or block whose write began the session's open transaction (empty without one).
QString transactionStartedBy(const Connection& c);

}  // namespace hostdb
