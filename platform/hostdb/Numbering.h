#pragma once
// Numbers the stored routines hand out (note, CT-e and manifest numbers, our-numbers, the next key of a
// table): each is read and advanced under the installation's write lock, taken before the first read,
// so that no other session or process reads the same counter meanwhile. A read made before the lock
// (and the write after it, in another transaction) is how two clerks were once given one number.

#include <QString>
#include <QVariant>
#include <functional>

namespace hostdb {

class Connection;

// Runs `draw`, which reads and advances a counter row (UPDATE ... + 1, then reading it), with the write
// lock held. Inside a transaction the draw belongs to it (a transaction that has written only temporary
// tables takes the lock first). Outside one it is a step of its own: it waits for the lock as any write
// does (CORVANA_HOSTDB_LOCK_WAIT_MS, then ORA-00054 with nothing drawn) and is committed at once, the
// session staying outside any transaction; what its caller writes afterwards is a transaction of its own.
QVariant drawNumber(Connection& c, const std::function<QVariant()>& draw);

// The session's transaction begins now, with the write lock (waited for as any write), if it holds none:
// for a number read from the rows themselves (the highest so far + 1) and written later in the same
// transaction with the row it numbers. The caller's commit or rollback ends it. A second session, whose
// statements commit one by one, takes the lock only while the first session's transaction holds it.
void takeWriteLock(Connection& c);

// Whether a translated statement calls a routine that draws a number (Routine::drawsNumber).
bool callsNumberingRoutine(const QString& sqliteSql);

}  // namespace hostdb
