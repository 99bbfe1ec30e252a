#pragma once
// The installation's file on its disk: what a failure of the storage under it means to the clerk, the
// check that a file is an installation before anything writes to it, and the making of a new one beside
// its place. Internal to platform/hostdb.
//
// Messages are in the clerk's language, each naming the file and the cause, with the host database's
// code for the case:
//   ORA-01114  the disk is full (nothing of the write was kept)
//   ORA-00372  the file, its folder, its file system or a journal beside it is read-only
//   ORA-00313  a journal beside the file (-wal, -shm) is lost, damaged or cannot be opened
//   ORA-01115  any other input/output error of the file
//   ORA-01578  the file is damaged
//   ORA-01122  the file is not an installation of this system (empty, a folder, another program's
//              database, unknown contents)
//   ORA-01157  the file cannot be opened, or a new one made (its folder is not there)
//   (ORA-00372 also: a new installation's folder, or its file system, takes no new file)

#include <QByteArray>
#include <QString>

struct sqlite3;

namespace hostdb::storage {

// Oracle's text for a failure of the storage that SQLite reported on `db` (its message `sqliteMessage`,
// its error codes and the system's errno), looking at the file at `path` and what lies beside it to
// name the cause; a null QString when the failure is not one of the storage.
QString failureText(const QString& path, sqlite3* db, const QString& sqliteMessage);

// The disk-full text for the file (the tests' full disk, and the real one).
QString diskFullText(const QString& path);

// Refuses (ORA-01122, ORA-01578, ORA-01157) a file that is not an installation of this system, reading
// it only: a folder, an empty file, random bytes, another program's SQLite database. The file is left
// byte for byte as it was, and nothing is made beside it.
void checkInstallation(const QString& path);

// True when sessions can write the installation at `path`: the file, its folder (for the journals
// SQLite makes beside it) and its file system take writes. A read-only installation is opened for
// reading: what only reads goes on, every write is refused with ORA-00372.
bool writable(const QString& path);

// The URI a read-only session opens the installation by (SQLITE_OPEN_URI): read as it lies where no
// session can write it (a read-only folder without a log beside the file), else read-only.
QByteArray readingUri(const QString& path);

// Journals beside a writable file (-wal, -shm) left read-only by a session of the time the file was
// read-only are given the file's own permissions, so the file made writable again takes writes.
void mendLeftovers(const QString& path);

// A new installation is built in a file of its own beside `path` (hidden, named after it and this
// process) and put in place whole when done, so that a crash half-way leaves nothing a later session
// takes for an installation. Leftovers of creations whose process is gone are removed first.
QString creationFile(const QString& path);
// Removes the files of creations of `path` whose process is gone: one killed after its installation was
// linked in place, before it unlinked its own name, leaves it beside the whole installation.
void clearDeadCreations(const QString& path);
// Puts the finished file in place: on disk first, then linked under its name only if no file has that
// name (another process may have made the installation meanwhile: its file stays, ours goes). False
// when another's was there first. Failing otherwise, throws the storage's message.
bool putInPlace(const QString& built, const QString& path);

}  // namespace hostdb::storage
