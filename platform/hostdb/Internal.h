#pragma once
// What the connection, its statements and the SQL functions share. Not for callers outside hostdb.

#include <sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <exception>
#include <vector>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Translator.h"

namespace hostdb {

class Connection;

// A write of a second session made inside the first session's transaction: replayed after a rollback.
struct JournalEntry {
    QString sql;
    std::vector<QVariant> values;  // bound in order ?1, ?2 ...
    std::vector<BindType> types;   // as they were bound the first time
};

struct SequenceState {
    qint64 last = 0;
    qint64 increment = 1;
    qint64 minValue = 1;
    double maxValue = 1e28;
    bool cycle = false;
    bool started = false;
};

struct Shared {
    sqlite3* db = nullptr;
    QString path;
    Catalog catalog;
    Translator translator{&catalog};
    Connection* primary = nullptr;  // the first session; owns the transaction
    Connection* current = nullptr;  // session whose statement runs now (read by the SQL functions)
    bool physicalTx = false;        // BEGIN issued and not yet ended
    std::vector<JournalEntry> journal;
    QHash<QString, SequenceState> sequences;  // loaded on first use
    QHash<QString, QString> linkPaths;
    // An exception thrown by a stored routine or function while SQLite ran a statement: rethrown as is.
    std::exception_ptr pendingError;
    int openSessions = 0;
    // Rows a table function handed back through ORA_CALL, taken by the statement that asked for them.
    QVariantList tableResult;
    bool tableResultSet = false;
    int tableSerial = 0;
    // Local date-times of stored texts already read (see localDateTime).
    QHash<qint64, QDateTime> dateCache;
    // What SYSDATE answers when fixed (tests); invalid: the machine's clock.
    QDateTime fixedClock;
    QDateTime localDateTime(const char* iso);  // iso: a valid 19-character stored date

    ~Shared();
};

// Writes again, inside the transaction open on the handle, what must outlive an undo of the first
// session's work: the journal's entries from `from` on and the numbers the sequences have given.
void rewriteAfterUndo(Connection& conn, const std::vector<JournalEntry>& journal, size_t from);

// Dates travel through SQLite as "YYYY-MM-DD HH:MM:SS".
bool isIsoDateText(const char* s, int len);
bool parseIsoDate(const char* s, int len, QDateTime& out);
QString isoText(const QDateTime& dt);
QByteArray isoUtf8(const QDateTime& dt);

// Registers the Oracle functions and the translator's helpers on a handle.
void registerFunctions(sqlite3* db, Shared* shared);

// Oracle's texts of numbers and dates under the session's settings (used by TO_CHAR and the tool).
QString oracleNumberText(double v, QChar decimal);
QString formatNumber(double v, const QString& mask, QChar decimal, QChar group, bool* ok);
QString formatDate(const QDateTime& dt, const QString& format);
bool parseDate(const QString& text, const QString& format, QDateTime& out, QString& error);

}  // namespace hostdb
