#pragma once
// What the connection, its statements and the SQL functions share. Not for callers outside hostdb.

#include <sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <chrono>
#include <exception>
#include <vector>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Translator.h"

namespace hostdb {

class Connection;

// A write of a second session made inside the first session's transaction: replayed after a rollback.
struct JournalEntry {
    QString sql;
    QString oracleSql;             // as the session wrote it, for the report of a write that is lost
    StatementKind kind = StatementKind::Insert;
    std::vector<QVariant> values;  // bound in order ?1, ?2 ...
    std::vector<BindType> types;   // as they were bound the first time
    QChar decimal = u',';          // the writing session's numeric and date settings, for those binds
    QString dateFormat;
    // What NEXTVAL, CURRVAL, SYSDATE, USER and UID gave the write, in the order it asked: the write is
    // done again with them, not with new ones.
    std::vector<QVariant> generated;
};

// A journaled write that could not be done again: Oracle's code and text, and the statement.
struct ReplayFailure {
    int code = 0;
    QString message;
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
    // "SCHEMA.NAME" -> its columns' keys in catalog.columnIsDate and catalog.columnKind, so that a DDL
    // forgets one object's columns without going through every column of the installation.
    QHash<QString, QSet<QString>> columnsOfObject;
    Translator translator{&catalog};
    Connection* primary = nullptr;  // the first session; owns the transaction
    Connection* current = nullptr;  // session whose statement runs now (read by the SQL functions)
    bool physicalTx = false;        // BEGIN issued and not yet ended
    // An installation file (not a memory database): other processes may share it, so a write
    // transaction takes the file's write lock when it begins and an undo keeps that lock while it
    // writes again what must outlive it.
    bool file = false;
    // Global temporary tables made on this handle ("SCHEMA.NAME"): writing only them takes no lock
    // on the installation.
    QSet<QString> temporaryTables;
    // While a temporary table is made again on a new handle whose dictionary already describes it:
    // the dictionary rows are left as they are (opening a session writes nothing).
    bool keepDictionary = false;
    // Sequences that gave a number inside the open transaction: their high-water marks are written
    // again after an undo.
    QSet<QString> drawnInTransaction;
    // A number drawn outside any transaction holds the write lock for its own step (BEGIN IMMEDIATE ...
    // COMMIT, Numbering.h): the writes it makes meanwhile begin no transaction of the session.
    bool ownStep = false;
    std::chrono::steady_clock::time_point lockWaitSince;  // when the wait for the write lock began
    // The outermost statement or block running now, and the one whose write began the transaction (the
    // tests' check names it).
    const QString* executing = nullptr;
    QString startedBy;
    std::vector<JournalEntry> journal;
    // The transaction's savepoints in the order they were set, each with the journal's length then.
    std::vector<std::pair<QString, size_t>> savepoints;
    QHash<QString, SequenceState> sequences;  // loaded on first use
    QHash<QString, QString> linkPaths;
    // An exception thrown by a stored routine or function while SQLite ran a statement: rethrown as is.
    std::exception_ptr pendingError;
    int openSessions = 0;
    // The storage failure that ended the transaction under the session (SQLite undoes a transaction
    // whole on some full-disk and I/O errors): told again by the commit that finds it gone.
    QString storageFailure;
    // The tests' full disk (StorageFailures.h): the writes of this installation's sessions counted since
    // it was set, and the one that meets the full disk (0: none).
    int writesSeen = 0;
    int diskFullAt = 0;
    // While a journaled write runs, the values its session functions give are kept here; while it is
    // written again, they are given back from here.
    std::vector<QVariant>* recording = nullptr;
    const std::vector<QVariant>* replaying = nullptr;
    size_t replayPosition = 0;
    // Rows a table function handed back through ORA_CALL, taken by the statement that asked for them.
    QVariantList tableResult;
    bool tableResultSet = false;
    int tableSerial = 0;
    // Local date-times of stored texts already read (see localDateTime).
    QHash<qint64, QDateTime> dateCache;
    // What SYSDATE answers when fixed (tests); invalid: the machine's clock.
    QDateTime fixedClock;
    // What SESSIONTIMEZONE answers when fixed (tests); empty: the machine's offset.
    QString fixedTimeZone;
    QDateTime localDateTime(const char* iso);  // iso: a valid 19-character stored date
    // Prepared statements of finished Statements, by their SQLite text, taken again by the next
    // statement of the same text: routines called for every row run the same look-ups over and over.
    QHash<QString, std::vector<sqlite3_stmt*>> idleStatements;
    int idleCount = 0;
    int statementGeneration = 0;  // raised by forgetStatements: older statements are not kept
    sqlite3_stmt* takeStatement(const QString& sql);
    // Keeps a finished statement of this generation for reuse (reset, bindings cleared), else finalizes it.
    void keepStatement(const QString& sql, sqlite3_stmt* stmt, int generation);
    // Finalizes the kept statements: the schema or the translation changed.
    void forgetStatements();
    // The mark set before a call's first write and released after it, prepared once: a list that
    // writes its selection row by row would otherwise parse the two for every row.
    sqlite3_stmt* callMark = nullptr;
    sqlite3_stmt* callRelease = nullptr;
    // Runs one of the marks above (preparing it on first use); false: SQLite refused it.
    bool runMark(sqlite3_stmt*& mark, const char* sql);

    ~Shared();
};

// Writes again, inside the transaction open on the handle, what must outlive an undo of the first
// session's work: the journal's entries from `from` on and the numbers the sequences have given. A write
// that fails now (it relied on the undone work) is left out and returned, to be reported.
std::vector<ReplayFailure> rewriteAfterUndo(Connection& conn, const std::vector<JournalEntry>& journal,
                                            size_t from);
// The error that reports lost writes: the first one's code and every one's text.
// With `before` (another error's text, code `code`) that error comes first.
[[noreturn]] void raiseReplayFailures(const std::vector<ReplayFailure>& failures, int code = 0,
                                      const QString& before = QString());

// A session function's value for a journaled write: given back while the write is done again, kept
// while it is first done.
inline bool replayedValue(Shared& s, QVariant& out) {
    if (!s.replaying || s.replayPosition >= s.replaying->size()) return false;
    out = (*s.replaying)[s.replayPosition++];
    return true;
}
inline void recordValue(Shared& s, const QVariant& v) {
    if (s.recording) s.recording->push_back(v);
}

// Dates travel through SQLite as "YYYY-MM-DD HH:MM:SS".
bool isIsoDateText(const char* s, int len);
bool parseIsoDate(const char* s, int len, QDateTime& out);
QString isoText(const QDateTime& dt);
QByteArray isoUtf8(const QDateTime& dt);

// The table of sequences holding a sequence: "SEQ@LINK" is the link's sequence SEQ (name loses its
// "@LINK"); a link the installation does not name is this database.
QString sequenceTable(const Shared& s, QString& name);

// Registers the Oracle functions and the translator's helpers on a handle.
void registerFunctions(sqlite3* db, Shared* shared);
void registerXmlFunctions(sqlite3* db);

// Oracle's texts of numbers and dates under the session's settings (used by TO_CHAR and the tool).
QString oracleNumberText(double v, QChar decimal);
QString formatNumber(double v, const QString& mask, QChar decimal, QChar group, bool* ok);
QString formatDate(const QDateTime& dt, const QString& format);
bool parseDate(const QString& text, const QString& format, QDateTime& out, QString& error);

}  // namespace hostdb
