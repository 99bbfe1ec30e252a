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

// True while the session holds a write transaction on the installation: a first session's transaction
// that wrote (or, on a file, began to write) the installation's tables, and so holds the write lock every
// other session's save waits for; also while a commit hold keeps its commits. Writes to global temporary
// tables alone hold nothing. For the tests' check that no dialog waits for the clerk meanwhile.
bool holdsWriteTransaction(const Connection& c);
// The first sessions alive now that hold one.
std::vector<std::shared_ptr<Connection>> writeTransactions();

}  // namespace hostdb
