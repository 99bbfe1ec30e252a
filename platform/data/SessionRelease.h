#pragma once
// What a session component does with a connection it lets go of inside a transaction, for the tests'
// check: the screens work through `Data_Base`, and a test whose screen left the session's transaction
// open ends by releasing it (the fixture's data module goes, or the next test's handle replaces it).

#include <QString>
#include <functional>

namespace data {

// Called when a session component lets go of its connection (another handle, Close, its own end) while
// that connection holds a transaction, with the component's alias, the installation's path and the
// statement whose write began the transaction; an empty function stops it.
void SetReleasedInTransactionHook(
    std::function<void(const QString& database, const QString& path, const QString& startedBy)> hook);

}  // namespace data
