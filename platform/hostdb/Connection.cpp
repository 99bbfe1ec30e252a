// The Oracle session on SQLite.
//
// Transactions: Oracle starts a transaction with the first write, so the connection runs in autocommit
// until a statement writes and then issues BEGIN; COMMIT/ROLLBACK (statements, blocks or the methods)
// end it and DDL commits before and after itself.
//
// Second sessions: SQLite has one writer, so a second session shares the first one's handle. Its writes are
// seen at once by both. When the first session has no transaction open they simply commit; when it has
// one, they run inside it and are kept in a journal: a commit of the first session commits them with its
// own work, a rollback undoes both and then replays the journal and commits it, so the second session's
// writes survive as if they had committed on their own. Sequences are never rolled back (as in Oracle):
// their high-water marks are written again after a rollback.
//
// Other processes: an installation file runs with a write-ahead log, so readers never wait for a writer.
// A write transaction asks for the file's write lock when it begins (BEGIN IMMEDIATE), never half-way,
// so two writers cannot hold each other up for good; it waits for the lock as long as the installation
// says (CORVANA_HOSTDB_LOCK_WAIT_MS, 30 s unless told) and then fails with ORA-00054 having written
// nothing. Writes to global temporary tables alone take no lock: they are the session's own rows.
//
// Calls: each statement or block the program sends is one call, undone whole when it fails (a savepoint
// set at its first write, released when it ends well), so a routine or block refused half-way leaves
// the transaction as it was before the call.

#include "platform/hostdb/Connection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/edocs/TspdComponente.h"
#include "platform/hostdb/DemoChaves.h"
#include "platform/hostdb/DemoNFe.h"
#include "platform/hostdb/Internal.h"
#include "platform/hostdb/Numbering.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/hostdb/OutsideDatabase.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/Storage.h"
#include "platform/hostdb/StorageFailures.h"
#include "platform/hostdb/Users.h"
#include "platform/hostdb/plsql/Plsql.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

#ifndef CORVANA_HOSTDB_SOURCE_DIR
#define CORVANA_HOSTDB_SOURCE_DIR ""
#endif

namespace hostdb {

// A date-time in local time costs a time-zone lookup (microseconds); lists repeat few distinct dates,
// so they are made once. The key is the stored text's digits.
QDateTime Shared::localDateTime(const char* iso) {
    qint64 key = 0;
    for (int k = 0; k < 19; ++k)
        if (iso[k] >= '0' && iso[k] <= '9') key = key * 10 + (iso[k] - '0');
    const auto it = dateCache.constFind(key);
    if (it != dateCache.constEnd()) return *it;
    QDateTime utc;
    if (!parseIsoDate(iso, 19, utc)) return QDateTime();
    if (dateCache.size() >= 8192) dateCache.clear();
    const QDateTime local(utc.date(), utc.time());
    dateCache.insert(key, local);
    return local;
}

sqlite3_stmt* Shared::takeStatement(const QString& sql) {
    const auto it = idleStatements.find(sql);
    if (it == idleStatements.end() || it->empty()) return nullptr;
    sqlite3_stmt* st = it->back();
    it->pop_back();
    --idleCount;
    return st;
}

void Shared::keepStatement(const QString& sql, sqlite3_stmt* stmt, int generation) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (generation != statementGeneration) {
        sqlite3_finalize(stmt);
        return;
    }
    auto& kept = idleStatements[sql];
    if (kept.size() >= 4 || idleCount >= 256) {
        sqlite3_finalize(stmt);
        return;
    }
    kept.push_back(stmt);
    ++idleCount;
}

void Shared::forgetStatements() {
    for (auto& kept : idleStatements)
        for (sqlite3_stmt* st : kept) sqlite3_finalize(st);
    idleStatements.clear();
    idleCount = 0;
    ++statementGeneration;
}

bool Shared::runMark(sqlite3_stmt*& mark, const char* sql) {
    if (!mark && sqlite3_prepare_v2(db, sql, -1, &mark, nullptr) != SQLITE_OK) {
        sqlite3_finalize(mark);
        mark = nullptr;
        return false;
    }
    const int rc = sqlite3_step(mark);
    sqlite3_reset(mark);
    return rc == SQLITE_DONE;
}

Shared::~Shared() {
    forgetStatements();
    sqlite3_finalize(callMark);
    sqlite3_finalize(callRelease);
    if (db) sqlite3_close_v2(db);
}

struct Connection::Session {
    QString userName = QStringLiteral("DEMO");
    int uid = 101;
    QHash<QString, QVariant> packageState;
    QString numericCharacters = QStringLiteral(",.");
    QString dateFormat = QStringLiteral("DD/MM/YYYY");
    QHash<QString, qint64> sequenceValues;
    bool loading = false;  // schema load: one transaction, no implicit commits
    QString link;          // the database link statements run at (LinkScope); empty: here
    // Queries selectValue ran, kept prepared by their text and link: the stored-routine stand-ins look
    // the same things up for every row of a list, and are neither translated nor prepared again.
    struct KeptQuery {
        std::unique_ptr<Statement> statement;
        int generation = 0;  // Shared::statementGeneration it was prepared in
        bool busy = false;   // running now (a routine called again from inside it prepares its own)
    };
    std::unordered_map<QString, KeptQuery> keptQueries;
    // Failures set by tests (failStatement, failCommit, setFileFull).
    int depth = 0;  // statements of this session running now (a block's own come from inside it)
    int statementsRun = 0;
    int commitsRun = 0;
    int failingStatement = 0;
    int failingCommit = 0;
    bool fileFull = false;
    // The call the program made to the database now (a statement or block at depth 0): it is one
    // statement to the caller, so when it fails all it wrote is undone and the transaction keeps what
    // came before it. The mark is set at its first write, so that a call that only reads costs nothing.
    bool callOpen = false;    // a call runs whose first write has not come yet
    bool callMarked = false;  // its mark is set
    bool callOpenedTransaction = false;  // its first write began the transaction
    size_t callJournal = 0;   // the journal's length at the mark
    size_t callSavepoints = 0;  // the transaction's savepoints at the mark
    int callEnds = 0;         // transactionEnds at the mark: a transaction ended since took the mark
    int transactionEnds = 0;  // transactions this session ended (committed or rolled back)
    // Commits held (CommitHold): how many holds live, whether the held point "ora_held" is set in the
    // physical transaction, whether nothing was written since the last held commit (the session is then
    // outside its transaction as the program sees it), the journal's length at that point, and whether an
    // inner hold ended without its job handed over.
    int holds = 0;
    bool holdMarked = false;
    bool holdClean = false;
    bool holdFailed = false;
    size_t holdJournal = 0;
};

namespace {

[[noreturn]] void raise(const QString& oraText) {
    int code = 0;
    if (oraText.startsWith(QLatin1String("ORA-"))) code = oraText.mid(4, 5).toInt();
    throw rtl::EDBEngineError(code, oraText);
}

// The session whose statement runs, for the SQL functions (USER, CURRVAL, stored functions).
class CurrentGuard {
  public:
    CurrentGuard(Shared& s, Connection* c) : s_(s), prev_(s.current) { s.current = c; }
    ~CurrentGuard() { s_.current = prev_; }

  private:
    Shared& s_;
    Connection* prev_;
};

QString qualifiedParts(const QString& name) {
    // "VELDA.T.COL" -> "VELDA"."T"."COL"
    QStringList parts = name.split(u'.');
    for (auto& p : parts) p = u'"' + p + u'"';
    return parts.join(u'.');
}

QString constraintName(Shared& s, const QString& tableQualified, const QStringList& cols, const char* type) {
    const QString owner = tableQualified.section(u'.', 0, 0), table = tableQualified.section(u'.', 1);
    sqlite3_stmt* q = nullptr;
    QString found;
    if (sqlite3_prepare_v2(
            s.db,
            "SELECT CONSTRAINT_NAME, COLUMNS FROM ORA_CONSTRAINTS WHERE OWNER = ?1 AND TABLE_NAME = ?2 "
            "AND instr(?3, CONSTRAINT_TYPE) > 0",
            -1, &q, nullptr) == SQLITE_OK) {
        const QByteArray o = owner.toUtf8(), t = table.toUtf8();
        sqlite3_bind_text(q, 1, o.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 2, t.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(q, 3, type, -1, SQLITE_STATIC);
        while (sqlite3_step(q) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
            const QStringList c =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))).split(u',');
            if (found.isEmpty()) found = name;
            if (cols.isEmpty() || c == cols) {
                found = name;
                break;
            }
        }
        sqlite3_finalize(q);
    }
    return owner + u'.' + (found.isEmpty() ? QStringLiteral("SYS_C00") : found);
}

// The foreign key of another table that refers to this one (the first found).
QString childConstraint(Shared& s, const QString& parentQualified) {
    sqlite3_stmt* q = nullptr;
    QString found = parentQualified.section(u'.', 0, 0) + QStringLiteral(".SYS_C00");
    if (sqlite3_prepare_v2(
            s.db,
            "SELECT OWNER, CONSTRAINT_NAME FROM ORA_CONSTRAINTS WHERE CONSTRAINT_TYPE = 'R' AND R_TABLE = ?1",
            -1, &q, nullptr) == SQLITE_OK) {
        const QByteArray p = parentQualified.toUtf8();
        sqlite3_bind_text(q, 1, p.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + u'.' +
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    }
    sqlite3_finalize(q);
    return found;
}

QString tableOfStatement(const QString& sql) {
    // The first quoted "SCHEMA.TABLE" of a translated statement: the target of INSERT/UPDATE/DELETE.
    const int a = sql.indexOf(u'"');
    if (a < 0) return QString();
    const int b = sql.indexOf(u'"', a + 1);
    return sql.mid(a + 1, b - a - 1);
}

}  // namespace

// Oracle's error for what SQLite reported.
[[noreturn]] static void raiseSqlite(Shared& s, const QString& msg, StatementKind kind, const QString& sql) {
    if (s.pendingError) {
        auto e = s.pendingError;
        s.pendingError = nullptr;
        std::rethrow_exception(e);
    }
    if (msg.startsWith(QLatin1String("ORA-"))) raise(msg);
    // The storage under the installation (a full disk, a read-only file or folder, a journal, a damaged
    // file): the clerk's words, naming the file and the cause (Storage.h).
    if (s.file) {
        const QString storage = storage::failureText(s.path, s.db, msg);
        if (!storage.isEmpty()) {
            s.storageFailure = storage;
            raise(storage);
        }
    }
    if (msg.startsWith(QLatin1String("no such table: ")) || msg.startsWith(QLatin1String("no such view: ")))
        raise(QStringLiteral("ORA-00942: table or view does not exist"));
    if (msg.startsWith(QLatin1String("no such column: ")))
        raise(QStringLiteral("ORA-00904: %1: invalid identifier").arg(qualifiedParts(msg.mid(16).toUpper())));
    if (msg.startsWith(QLatin1String("no such function: ")))
        raise(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(msg.mid(18).toUpper()));
    if (msg.startsWith(QLatin1String("wrong number of arguments to function ")))
        raise(QStringLiteral("ORA-00909: invalid number of arguments"));
    if (msg.startsWith(QLatin1String("UNIQUE constraint failed: ")) ||
        msg.startsWith(QLatin1String("PRIMARY KEY must be unique"))) {
        // An index on expressions is named by SQLite itself: "index 'OWNER.NAME'".
        if (msg.mid(26).startsWith(QLatin1String("index '")))
            raise(QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(msg.mid(33).section(u'\'', 0, 0)));
        const QStringList cols = msg.mid(26).split(QStringLiteral(", "));
        QString table;
        QStringList names;
        for (const QString& c : cols) {
            table = c.section(u'.', 0, -2);
            names << c.section(u'.', -1);
        }
        raise(QStringLiteral("ORA-00001: unique constraint (%1) violated")
                  .arg(constraintName(s, table, names, "PU")));
    }
    if (msg.startsWith(QLatin1String("NOT NULL constraint failed: "))) {
        const QString col = msg.mid(28);
        if (kind == StatementKind::Update)
            raise(QStringLiteral("ORA-01407: cannot update (%1) to NULL").arg(qualifiedParts(col)));
        raise(QStringLiteral("ORA-01400: cannot insert NULL into (%1)").arg(qualifiedParts(col)));
    }
    if (msg.startsWith(QLatin1String("FOREIGN KEY constraint failed"))) {
        const QString table = tableOfStatement(sql);
        if (kind == StatementKind::Delete)
            raise(QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found")
                      .arg(childConstraint(s, table)));
        raise(QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found")
                  .arg(constraintName(s, table, {}, "R")));
    }
    if (msg.startsWith(QLatin1String("CHECK constraint failed: ")))
        raise(QStringLiteral("ORA-02290: check constraint (%1) violated").arg(msg.mid(25)));
    if (msg.contains(QLatin1String("already exists")))
        raise(QStringLiteral("ORA-00955: name is already used by an existing object"));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("unrecognized token")) ||
        msg.startsWith(QLatin1String("unknown join type")))
        raise(QStringLiteral("ORA-00933: SQL command not properly ended"));
    if (msg.contains(QLatin1String("incomplete input")))
        raise(QStringLiteral("ORA-00921: unexpected end of SQL command"));
    if (msg.contains(QLatin1String("database is locked")) ||
        msg.contains(QLatin1String("database table is locked")))
        raise(
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    if (msg.contains(QLatin1String("database or disk is full")))
        raise(QStringLiteral("ORA-01653: unable to extend table %1 by 128 in tablespace USERS")
                  .arg(tableOfStatement(sql).isEmpty() ? QStringLiteral("SYS.SEQ$") : tableOfStatement(sql)));
    if (msg.contains(QLatin1String("datatype mismatch")))
        raise(QStringLiteral("ORA-00932: inconsistent datatypes"));
    if (msg.contains(QLatin1String("ambiguous column name")))
        raise(QStringLiteral("ORA-00918: column ambiguously defined"));
    if (msg.contains(QLatin1String("misuse of aggregate")) || msg.contains(QLatin1String("GROUP BY")))
        raise(QStringLiteral("ORA-00979: not a GROUP BY expression"));
    // INSERT's columns and values ("2 values for 3 columns").
    {
        static const QRegularExpression counts(QStringLiteral("^(\\d+) values for (\\d+) columns"));
        const auto m = counts.match(msg);
        if (m.hasMatch())
            raise(m.captured(1).toInt() < m.captured(2).toInt() ? QStringLiteral("ORA-00947: not enough values")
                                                                 : QStringLiteral("ORA-00913: too many values"));
    }
    // A subquery of more or fewer columns than its place takes ("sub-select returns 2 columns - expected 1").
    {
        static const QRegularExpression counts(QStringLiteral("^sub-select returns (\\d+) columns? - expected (\\d+)"));
        const auto m = counts.match(msg);
        if (m.hasMatch())
            raise(m.captured(1).toInt() < m.captured(2).toInt() ? QStringLiteral("ORA-00947: not enough values")
                                                                 : QStringLiteral("ORA-00913: too many values"));
    }
    {
        static const QRegularExpression column(QStringLiteral("^table \\S+ has no column named (\\S+)"));
        const auto m = column.match(msg);
        if (m.hasMatch()) raise(QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(m.captured(1).toUpper()));
    }
    if (msg.contains(QLatin1String("ORDER BY term out of range")) ||
        msg.contains(QLatin1String("ORDER BY term does not match any column")))
        raise(QStringLiteral("ORA-01785: ORDER BY item must be the number of a SELECT-list expression"));
    if (msg.startsWith(QLatin1String("no tables specified")))
        raise(QStringLiteral("ORA-00923: FROM keyword not found where expected"));
    if (msg.contains(QLatin1String("parser stack overflow")) || msg.startsWith(QLatin1String("Expression tree is too large")))
        raise(QStringLiteral("ORA-03001: unimplemented feature: expressions nested this deep"));
    // ROWNUM is numbered by a window function: anywhere but a select list or a WHERE limit it is refused.
    if (msg.startsWith(QLatin1String("misuse of window function"))) {
        if (sql.contains(QLatin1String("ROW_NUMBER() OVER ()")))
            raise(QStringLiteral("ORA-03001: unimplemented feature: ROWNUM in this place"));
        raise(QStringLiteral("ORA-30483: window functions are not allowed here"));
    }
    // A parenthesis holding a list where one value goes: "(a, b)" ends where Oracle wanted its ")".
    if (msg.contains(QLatin1String("row value misused")))
        raise(QStringLiteral("ORA-00907: missing right parenthesis"));
    if (msg.contains(QLatin1String("SELECTs to the left and right")))
        raise(QStringLiteral("ORA-01789: query block has incorrect number of result columns"));
    raise(QStringLiteral("ORA-00600: internal error code, arguments: [%1]").arg(msg));
}

[[noreturn]] static void raiseDb(Shared& s, StatementKind kind, const QString& sql) {
    raiseSqlite(s, QString::fromUtf8(sqlite3_errmsg(s.db)), kind, sql);
}

static void execRaw(Shared& s, const QString& sql) {
    char* err = nullptr;
    const QByteArray u = sql.toUtf8();
    if (sqlite3_exec(s.db, u.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString m = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        raiseSqlite(s, m, StatementKind::Ddl, sql);
    }
}

// ---------- binding and reading values ----------

static void bindValue(sqlite3_stmt* st, int idx, const QVariant& v, BindType type, QChar decimal,
                      const QString& dateFormat) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, idx);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::Bool:
            sqlite3_bind_int(st, idx, v.toBool() ? 1 : 0);
            return;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
            sqlite3_bind_int64(st, idx, v.toLongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (type == BindType::Integer)
                sqlite3_bind_int64(st, idx, qint64(std::llround(d)));
            else
                sqlite3_bind_double(st, idx, d);
            return;
        }
        case QMetaType::QDateTime: {
            const QByteArray u = isoUtf8(v.toDateTime());
            sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QDate: {
            const QByteArray u = isoUtf8(QDateTime(v.toDate(), QTime(0, 0)));
            sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            if (type == BindType::Blob || type == BindType::Unknown) {
                if (b.isEmpty())
                    sqlite3_bind_null(st, idx);
                else
                    sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else {
                if (b.isEmpty())
                    sqlite3_bind_null(st, idx);
                else
                    sqlite3_bind_text(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            return;
        }
        default:
            break;
    }
    QString s = v.toString();
    if (s.isEmpty()) {  // '' is Null
        sqlite3_bind_null(st, idx);
        return;
    }
    if (type == BindType::Float || type == BindType::Integer) {
        // A number typed as text converts under the session's decimal character, as Oracle does.
        QString t = s.trimmed();
        if (decimal != u'.' && t.contains(decimal) && !t.contains(u'.')) t.replace(decimal, u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok) {
            if (type == BindType::Integer || d == std::trunc(d))
                sqlite3_bind_int64(st, idx, qint64(std::llround(d)));
            else
                sqlite3_bind_double(st, idx, d);
            return;
        }
    }
    if ((type == BindType::Date || type == BindType::DateTime)) {
        QDateTime dt;
        QString err;
        if (parseDate(s.trimmed(), dateFormat, dt, err) ||
            parseDate(s.trimmed(), QStringLiteral("DD/MM/YYYY HH24:MI:SS"), dt, err) ||
            parseDate(s.trimmed(), QStringLiteral("YYYY-MM-DD HH24:MI:SS"), dt, err)) {
            const QByteArray u = isoUtf8(dt);
            sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

static QChar decimalOf(const Connection& conn) {
    const QString nc = conn.numericCharacters();
    return nc.isEmpty() ? QChar(u',') : nc[0];
}

static void bindValue(sqlite3_stmt* st, int idx, const QVariant& v, BindType type, Connection& conn) {
    bindValue(st, idx, v, type, decimalOf(conn), conn.dateFormat());
}

static void parseDecl(const char* decl, ColumnInfo& c) {
    if (!decl) return;
    QString d = QString::fromLatin1(decl).toUpper();
    QString base = d.section(u'(', 0, 0).trimmed();
    QStringList args = d.contains(u'(') ? d.section(u'(', 1).section(u')', 0, 0).split(u',') : QStringList();
    if (base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP")) {
        c.kind = ColumnKind::Date;
    } else if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("TEXT") ||
               base == QLatin1String("LONG")) {
        c.kind = ColumnKind::Text;
        if (!args.isEmpty()) c.size = args[0].trimmed().toInt();
    } else if (base == QLatin1String("CLOB") || base == QLatin1String("NCLOB")) {
        c.kind = ColumnKind::Clob;
    } else if (base == QLatin1String("BLOB") || base == QLatin1String("RAW")) {
        c.kind = ColumnKind::Blob;
    } else if (base == QLatin1String("NUMBER") || base == QLatin1String("INTEGER") ||
               base == QLatin1String("INT") || base == QLatin1String("FLOAT") ||
               base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL") ||
               base == QLatin1String("REAL") || base == QLatin1String("SMALLINT")) {
        c.kind = ColumnKind::Number;
        if (!args.isEmpty()) c.precision = args[0].trimmed().toInt();
        if (args.size() > 1) c.scale = args[1].trimmed().toInt();
        if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") ||
            base == QLatin1String("SMALLINT"))
            c.precision = 38;
    }
}

static char kindLetter(ColumnKind k) {
    switch (k) {
        case ColumnKind::Number:
            return 'N';
        case ColumnKind::Text:
        case ColumnKind::Clob:
            return 'T';
        case ColumnKind::Date:
            return 'D';
        default:
            return 0;
    }
}

// The ":name" placeholders of a block (strings, comments and ":=" skipped).
static QStringList blockParams(const QString& s) {
    QStringList out;
    const int n = s.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (c == u'\'') {
            ++i;
            while (i < n && s[i] != u'\'') ++i;
        } else if (c == u'"') {
            ++i;
            while (i < n && s[i] != u'"') ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 1;
        } else if (c == u':' && i + 1 < n && (s[i + 1].isLetterOrNumber() || s[i + 1] == u'_')) {
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$' || s[j] == u'#')) ++j;
            const QString name = s.mid(i + 1, j - i - 1).toUpper();
            if (!out.contains(name)) out << name;
            i = j - 1;
        }
    }
    return out;
}

void afterDdl(Connection& c, const Translation& tr, bool known);

// ---------- Statement ----------

struct StatementImpl {
    Connection* conn = nullptr;
    std::shared_ptr<Shared> shared;
    std::shared_ptr<const Translation> tr;
    QString oracle;
    bool block = false;
    QStringList blockParamNames;
    sqlite3_stmt* stmt = nullptr;
    Binds binds;
    std::vector<ColumnInfo> cols;
    std::vector<unsigned char> undeclared;  // kind taken from the values
    bool kindsResolved = true;
    bool hasRow = false;
    bool pendingFirst = false;
    int rows = 0;

    QStringList tempTables;  // rows of TABLE(...) calls
    QString keptAs;          // the SQLite text stmt is kept under for reuse; empty: not kept
    int generation = 0;      // the kept statements' generation it was prepared in
    // A statement drawing numbers outside any transaction reads all its rows in the one step that holds
    // the lock; they are kept here and handed out one by one through `served` (binds alone, reading
    // nothing of the installation).
    std::vector<std::vector<sqlite3_value*>> drawnRows;
    size_t drawnNext = 0;
    sqlite3_stmt* served = nullptr;

    // The SQLite statement whose row the reader sees.
    sqlite3_stmt* current() const { return served ? served : stmt; }

    // The next kept row, on `served`; false past the last.
    bool serveDrawnRow() {
        if (drawnNext >= drawnRows.size()) {
            if (served) sqlite3_reset(served);
            return false;
        }
        const std::vector<sqlite3_value*>& row = drawnRows[drawnNext++];
        if (!served) {
            QString sql = QStringLiteral("SELECT ");
            for (size_t i = 0; i < row.size(); ++i) sql += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
            const QByteArray u = sql.toUtf8();
            if (sqlite3_prepare_v2(shared->db, u.constData(), int(u.size()), &served, nullptr) != SQLITE_OK) {
                const QString message = QString::fromUtf8(sqlite3_errmsg(shared->db));
                sqlite3_finalize(served);
                served = nullptr;
                raiseSqlite(*shared, message, StatementKind::Query, sql);
            }
        }
        sqlite3_reset(served);
        for (size_t i = 0; i < row.size(); ++i) {
            if (row[i])
                sqlite3_bind_value(served, int(i) + 1, row[i]);
            else
                sqlite3_bind_null(served, int(i) + 1);
        }
        return sqlite3_step(served) == SQLITE_ROW;
    }

    void forgetDrawnRows() {
        for (auto& row : drawnRows)
            for (sqlite3_value* v : row) sqlite3_value_free(v);
        drawnRows.clear();
        drawnNext = 0;
        sqlite3_finalize(served);
        served = nullptr;
    }

    ~StatementImpl() {
        forgetDrawnRows();
        if (stmt && !keptAs.isEmpty())
            shared->keepStatement(keptAs, stmt, generation);
        else if (stmt)
            sqlite3_finalize(stmt);
        for (const QString& t : tempTables) {
            const QByteArray u = QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(t).toUtf8();
            sqlite3_exec(shared->db, u.constData(), nullptr, nullptr, nullptr);
        }
    }

    // reusable: a statement of the translation's own text, which a later statement may take again.
    void prepareMain(const QString& sql, bool reusable = false);
    void fillTableCalls();

    StatementKind kind() const { return tr ? tr->kind : StatementKind::Block; }

    void bindAll() { bindTo(stmt); }
    void bindTo(sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        const QStringList& params = tr->params;
        const int count = sqlite3_bind_parameter_count(st);
        for (int i = 0; i < params.size() && i < count; ++i) {
            // The names are upper case on both sides: found without making a key (statements run for
            // every row of a list bind again and again).
            const Bind* b = nullptr;
            for (const Bind& x : binds.all())
                if (x.name == params[i]) {
                    b = &x;
                    break;
                }
            if (!b) b = binds.find(params[i]);
            if (!b) raise(QStringLiteral("ORA-01008: not all variables bound"));
            bindValue(st, i + 1, b->value, b->type, *conn);
        }
    }

    void resolveKinds() {
        kindsResolved = true;
        if (!hasRow) return;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!undeclared[i]) continue;
            sqlite3_stmt* row = current();
            switch (sqlite3_column_type(row, int(i))) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT:
                    cols[i].kind = ColumnKind::Number;
                    break;
                case SQLITE_BLOB:
                    cols[i].kind = ColumnKind::Blob;
                    break;
                case SQLITE_TEXT: {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(row, int(i)));
                    cols[i].kind = isIsoDateText(t, sqlite3_column_bytes(row, int(i))) ? ColumnKind::Date
                                                                                        : ColumnKind::Text;
                    break;
                }
                default:
                    kindsResolved = false;
                    break;  // Null: decided by a later row
            }
        }
    }
};

void StatementImpl::prepareMain(const QString& sql, bool reusable) {
    if (stmt) {
        if (!keptAs.isEmpty())
            shared->keepStatement(keptAs, stmt, generation);
        else
            sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    keptAs.clear();
    generation = shared->statementGeneration;
    if (reusable) stmt = shared->takeStatement(sql);
    if (!stmt) {
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v3(shared->db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK)
            raiseDb(*shared, tr->kind, sql);
    }
    if (reusable) keptAs = sql;
    const int n = sqlite3_column_count(stmt);
    cols.assign(size_t(n), ColumnInfo());
    undeclared.assign(size_t(n), 0);
    kindsResolved = true;
    for (int i = 0; i < n; ++i) {
        ColumnInfo& ci = cols[size_t(i)];
        const QString name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        ci.name = tr->quotedNames.contains(name) ? name : name.toUpper();
        const char* decl = sqlite3_column_decltype(stmt, i);
        parseDecl(decl, ci);
        if (!decl || ci.kind == ColumnKind::Unknown) {
            // An expression: its form may tell the kind; otherwise the first value does.
            const auto kind =
                size_t(n) == tr->itemKinds.size() ? tr->itemKinds[size_t(i)] : std::pair<char, int>{0, 0};
            if (kind.first) {
                ci.kind = kind.first == 'N'   ? ColumnKind::Number
                          : kind.first == 'D' ? ColumnKind::Date
                                              : ColumnKind::Text;
                ci.size = kind.second;
            } else {
                undeclared[size_t(i)] = 1;
                ci.byValue = true;
                kindsResolved = false;
            }
        }
    }
}

// TABLE(pkg.fn(...)): each call runs with the statement's binds and its rows fill a temporary table
// that the statement then reads.
void StatementImpl::fillTableCalls() {
    Shared& s = *shared;
    QString sql = tr->sql;
    QStringList emptyTables;
    for (int k = 0; k < tr->tableCalls.size(); ++k) {
        sqlite3_stmt* call = nullptr;
        const QByteArray u = (QStringLiteral("SELECT ") + tr->tableCalls[k]).toUtf8();
        if (sqlite3_prepare_v2(s.db, u.constData(), int(u.size()), &call, nullptr) != SQLITE_OK)
            raiseDb(s, tr->kind, sql);
        s.tableResult.clear();
        s.tableResultSet = false;
        try {
            bindTo(call);
        } catch (...) {
            sqlite3_finalize(call);
            throw;
        }
        const int rc = sqlite3_step(call);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            const QString m = QString::fromUtf8(sqlite3_errmsg(s.db));
            sqlite3_finalize(call);
            raiseSqlite(s, m, tr->kind, sql);
        }
        sqlite3_finalize(call);
        if (!s.tableResultSet)
            raise(QStringLiteral("ORA-22905: cannot access rows from a non-nested table item"));
        const QVariantList rows = s.tableResult;
        s.tableResult.clear();
        s.tableResultSet = false;
        // Columns: the keys of the first row (a map per row), or COLUMN_VALUE for plain values.
        QStringList columns;
        if (!rows.isEmpty() && rows.first().typeId() == QMetaType::QVariantMap)
            for (const QString& key : rows.first().toMap().keys()) columns << key.toUpper();
        if (columns.isEmpty()) columns << QStringLiteral("COLUMN_VALUE");
        const QString name = QStringLiteral("ORA_TABLE_%1_%2").arg(++s.tableSerial).arg(k);
        QStringList quoted, marks;
        for (const QString& c : columns) {
            quoted << u'"' + c + u'"';
            marks << QStringLiteral("?");
        }
        execRaw(s, QStringLiteral("CREATE TEMP TABLE \"%1\" (%2)").arg(name, quoted.join(u',')));
        tempTables << name;
        sqlite3_stmt* ins = nullptr;
        const QByteArray iu =
            QStringLiteral("INSERT INTO temp.\"%1\" VALUES (%2)").arg(name, marks.join(u',')).toUtf8();
        sqlite3_prepare_v2(s.db, iu.constData(), -1, &ins, nullptr);
        for (const QVariant& row : rows) {
            sqlite3_reset(ins);
            if (row.typeId() == QMetaType::QVariantMap) {
                const QVariantMap m = row.toMap();
                for (int c = 0; c < columns.size(); ++c) {
                    QVariant v;
                    for (auto it = m.cbegin(); it != m.cend(); ++it)
                        if (it.key().compare(columns[c], Qt::CaseInsensitive) == 0) v = it.value();
                    bindValue(ins, c + 1, v, BindType::Unknown, *conn);
                }
            } else {
                bindValue(ins, 1, row, BindType::Unknown, *conn);
            }
            sqlite3_step(ins);
        }
        sqlite3_finalize(ins);
        sql.replace(QStringLiteral("temp.\"ORA_TABLE_%1\"").arg(k), QStringLiteral("temp.\"%1\"").arg(name));
        if (rows.isEmpty()) emptyTables << name;
    }
    // A function that answered no rows told nothing of its columns: those the statement names are added
    // (all Null, there being no row).
    QStringList added;
    for (int attempt = 0; attempt < 100 && !emptyTables.isEmpty(); ++attempt) {
        sqlite3_stmt* probe = nullptr;
        const QByteArray u = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(s.db, u.constData(), int(u.size()), &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc == SQLITE_OK) break;
        const QString m = QString::fromUtf8(sqlite3_errmsg(s.db));
        if (!m.startsWith(QLatin1String("no such column: "))) break;
        const QString column = m.mid(16).section(u'.', -1).toUpper();
        if (added.contains(column)) break;  // not ours: the statement's own error is raised below
        added << column;
        for (const QString& t : emptyTables)
            execRaw(s, QStringLiteral("ALTER TABLE temp.\"%1\" ADD COLUMN \"%2\"").arg(t, column));
    }
    prepareMain(sql);
}

Statement::Statement(std::unique_ptr<StatementImpl> impl) : d(std::move(impl)) {}
Statement::~Statement() = default;

const QStringList& Statement::paramNames() const {
    static const QStringList none;
    if (d->block) return d->blockParamNames;
    return d->tr ? d->tr->params : none;
}

void Statement::bind(const QString& name, const QVariant& value, BindType type) {
    d->binds.set(name.startsWith(u':') ? name.mid(1) : name, value, type);
}
Binds& Statement::binds() {
    return d->binds;
}
bool Statement::isQuery() const {
    return !d->block && d->tr->kind == StatementKind::Query;
}
bool Statement::isBlock() const {
    return d->block;
}
int Statement::columnCount() const {
    return int(d->cols.size());
}
int Statement::rowsAffected() const {
    return d->rows;
}
const QString& Statement::sql() const {
    return d->oracle;
}
QString Statement::translatedSql() const {
    return d->tr ? d->tr->sql : d->oracle;
}

sqlite3_stmt* Statement::sqliteStatement() const {
    return d->hasRow ? d->current() : nullptr;
}

const ColumnInfo& Statement::column(int i) const {
    if (!d->kindsResolved) d->resolveKinds();
    return d->cols.at(size_t(i));
}

// After an INSERT, UPDATE or DELETE: the stand-in triggers of the table written.
void runTableTriggers(Connection& c, const QString& sql);

void Statement::execute() {
    Connection& c = *d->conn;
    // What the program sends is one call; what runs inside it (a routine's own statements) is not.
    if (c.s_->depth == 0 && !c.s_->callOpen && !c.s_->callMarked) {
        const StatementKind kind = d->block ? StatementKind::Block : d->tr->kind;
        if (kind == StatementKind::Block || kind == StatementKind::Query || kind == StatementKind::Insert ||
            kind == StatementKind::Update || kind == StatementKind::Delete || kind == StatementKind::Lock) {
            c.runCall([this] {
                run();
                return 0;
            });
            return;
        }
    }
    run();
}

void Statement::run() {
    Shared& s = *d->shared;
    Connection& c = *d->conn;
    CurrentGuard guard(s, &c);
    const bool outermost = !s.executing;
    if (outermost) s.executing = &d->oracle;
    const auto executed = qScopeGuard([&s, outermost] {
        if (outermost) s.executing = nullptr;
    });
    s.pendingError = nullptr;  // an error of an earlier statement that SQLite did not report
    c.failBefore(d->block ? nullptr : &*d->tr, c.s_->depth == 0);
    ++c.s_->depth;
    const auto left = qScopeGuard([&c] { --c.s_->depth; });
    d->rows = 0;
    d->hasRow = false;
    d->pendingFirst = false;
    if (d->block) {
        d->rows = plsql::runBlock(c, d->oracle, d->binds);
        return;
    }
    const Translation& tr = *d->tr;
    switch (tr.kind) {
        case StatementKind::Commit:
            c.commit();
            return;
        case StatementKind::Rollback:
            c.rollback();
            return;
        case StatementKind::Savepoint:
            c.savepoint(tr.sessionName);
            return;
        case StatementKind::RollbackTo:
            c.rollbackToSavepoint(tr.sessionName);
            return;
        case StatementKind::NoOp:
            return;
        case StatementKind::User:
            if (tr.userCreate) {
                // The next free user id, as Oracle numbers new users.
                takeWriteLock(c);  // the id read and the user written under the one lock
                const QVariant last =
                    c.selectValue(QStringLiteral("SELECT MAX(USER_ID) FROM SYS.USUARIO_BANCO"));
                createUser(c, tr.userName, tr.userPassword, last.isValid() ? last.toInt() + 1 : 101);
            } else {
                setUserPassword(c, tr.userName, tr.userPassword);
            }
            return;
        case StatementKind::Session:
            if (tr.sessionName == QLatin1String("NLS_NUMERIC_CHARACTERS"))
                c.setNumericCharacters(tr.sessionValue);
            else if (tr.sessionName == QLatin1String("NLS_DATE_FORMAT"))
                c.setDateFormat(tr.sessionValue);
            return;
        case StatementKind::Ddl: {
            c.commit();
            // Outside any transaction the DDL gets a savepoint of its own, so a failing part undoes it all.
            const bool own = sqlite3_get_autocommit(s.db) != 0;
            const bool known = s.catalog.objects.contains(tr.ddlObject);
            const bool temporary = !tr.ddl.empty() && tr.ddl.front().startsWith(QLatin1String("CREATE TEMP TABLE "));
            // On a file the DDL's writes to the schema and dictionary wait for the write lock first
            // (a temporary table made again on opening writes neither).
            const bool locked = own && s.file && !s.keepDictionary;
            if (locked) execRaw(s, QStringLiteral("BEGIN IMMEDIATE"));
            if (own) execRaw(s, QStringLiteral("SAVEPOINT ora_ddl"));
            try {
                for (const QString& stmt : tr.ddl) {
                    // The dictionary already holds the temporary table's rows.
                    if (s.keepDictionary && !stmt.startsWith(QLatin1String("CREATE"))) continue;
                    execRaw(s, stmt);
                }
                if (tr.ddlCreatesObject) c.shared().catalog.objects.insert(tr.ddlObject);
            } catch (...) {
                if (own) {
                    sqlite3_exec(s.db, "ROLLBACK TO ora_ddl", nullptr, nullptr, nullptr);
                    sqlite3_exec(s.db, "RELEASE ora_ddl", nullptr, nullptr, nullptr);
                }
                if (locked) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
            if (own) execRaw(s, QStringLiteral("RELEASE ora_ddl"));
            if (temporary) s.temporaryTables.insert(tr.ddlObject);
            if (!tr.ddlCreatesObject && !tr.ddl.empty() && tr.ddl.front().startsWith(QLatin1String("DROP ")))
                s.temporaryTables.remove(tr.ddlObject);
            try {
                afterDdl(c, tr, known);
            } catch (...) {
                // The DDL itself stays done, as it did before the dictionary was written.
                if (locked) sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
                throw;
            }
            if (locked) execRaw(s, QStringLiteral("COMMIT"));
            return;
        }
        case StatementKind::Lock:
            c.beginWrite();
            d->bindAll();
            if (sqlite3_step(d->stmt) == SQLITE_ERROR) raiseDb(s, tr.kind, tr.sql);
            sqlite3_reset(d->stmt);
            return;
        case StatementKind::Query: {
            d->forgetDrawnRows();
            if (tr.forUpdate) c.beginWrite();
            // A number drawn (NEXTVAL, a routine that hands out numbers): the write lock is taken before
            // the statement reads anything, as SQLite cannot wait for it once the statement is reading.
            // Outside a transaction the draw is a step of its own, committed at once (Numbering.h).
            const bool draws = s.file && !s.ownStep &&
                               (tr.drawsSequence || (tr.sql.contains(QLatin1String("ORA_CALL('")) &&
                                                     callsNumberingRoutine(tr.sql)));
            const bool ownDraw = draws && !s.physicalTx && sqlite3_get_autocommit(s.db);
            if (draws && !ownDraw) takeWriteLock(c);
            if (!tr.tableCalls.isEmpty()) {
                if (d->stmt) {
                    sqlite3_finalize(d->stmt);
                    d->stmt = nullptr;
                }
                for (const QString& t : d->tempTables)
                    execRaw(s, QStringLiteral("DROP TABLE IF EXISTS temp.\"%1\"").arg(t));
                d->tempTables.clear();
                d->fillTableCalls();
            }
            d->bindAll();
            if (ownDraw) {
                // Every row's number is drawn in the one step, under its lock: a row read after the step
                // would draw from a read that SQLite cannot turn into a write without failing at once.
                // The rows are then handed out from what was read.
                execRaw(s, QStringLiteral("BEGIN IMMEDIATE"));
                s.ownStep = true;
                const int n = sqlite3_column_count(d->stmt);
                int rc;
                while ((rc = sqlite3_step(d->stmt)) == SQLITE_ROW) {
                    std::vector<sqlite3_value*> row(size_t(n), nullptr);
                    for (int i = 0; i < n; ++i) row[size_t(i)] = sqlite3_value_dup(sqlite3_column_value(d->stmt, i));
                    d->drawnRows.push_back(std::move(row));
                }
                s.ownStep = false;
                const QString message = QString::fromUtf8(sqlite3_errmsg(s.db));
                sqlite3_reset(d->stmt);
                if (rc == SQLITE_DONE) {
                    try {
                        execRaw(s, QStringLiteral("COMMIT"));
                    } catch (...) {
                        d->forgetDrawnRows();
                        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
                        throw;
                    }
                } else {
                    d->forgetDrawnRows();
                    sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
                    raiseSqlite(s, message, tr.kind, tr.sql);
                }
                if (d->serveDrawnRow()) {
                    d->hasRow = true;
                    d->pendingFirst = true;
                    if (!d->kindsResolved ||
                        std::find(d->undeclared.begin(), d->undeclared.end(), 1) != d->undeclared.end())
                        d->resolveKinds();
                }
                return;
            }
            const int rc = sqlite3_step(d->stmt);
            if (rc == SQLITE_ROW) {
                d->hasRow = true;
                d->pendingFirst = true;
                if (!d->kindsResolved ||
                    std::find(d->undeclared.begin(), d->undeclared.end(), 1) != d->undeclared.end())
                    d->resolveKinds();
            } else if (rc != SQLITE_DONE) {
                raiseDb(s, tr.kind, tr.sql);
            }
            return;
        }
        default: {
            c.beginWrite(!s.file || s.temporaryTables.isEmpty() || !s.temporaryTables.contains(tableOfStatement(tr.sql)));
            d->bindAll();
            const bool journaled = c.isSecond() && s.physicalTx;
            std::vector<QVariant> generated;
            struct Recording {
                Shared& s;
                ~Recording() { s.recording = nullptr; }
            } recording{s};
            if (journaled) s.recording = &generated;
            int rc;
            while ((rc = sqlite3_step(d->stmt)) == SQLITE_ROW) {
            }
            s.recording = nullptr;
            if (rc != SQLITE_DONE) {
                sqlite3_reset(d->stmt);
                raiseDb(s, tr.kind, tr.sql);
            }
            d->rows = sqlite3_changes(s.db);
            sqlite3_reset(d->stmt);
            if (journaled) {
                JournalEntry e;
                e.sql = tr.sql;
                e.oracleSql = d->oracle;
                e.kind = tr.kind;
                e.decimal = decimalOf(c);
                e.dateFormat = c.dateFormat();
                e.generated = std::move(generated);
                for (const QString& p : tr.params) {
                    const Bind* b = d->binds.find(p);
                    e.values.push_back(b ? b->value : QVariant());
                    e.types.push_back(b ? b->type : BindType::Unknown);
                }
                s.journal.push_back(std::move(e));
            }
            runTableTriggers(c, tr.sql);
            return;
        }
    }
}

namespace {
// The table an INSERT, UPDATE or DELETE writes, as the translated text names it ("SCHEMA.NAME" quoted).
QString dmlTable(const QString& sql) {
    const bool dml = sql.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) ||
                     sql.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) ||
                     sql.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
    if (!dml) return {};
    const qsizetype a = sql.indexOf(u'"');
    const qsizetype b = a < 0 ? -1 : sql.indexOf(u'"', a + 1);
    return b < 0 ? QString() : sql.mid(a + 1, b - a - 1);
}
}  // namespace

void runTableTriggers(Connection& c, const QString& sql) {
    const TriggerRegistry& registro = TriggerRegistry::instance();
    if (registro.empty()) return;
    const QString tabela = dmlTable(sql);
    if (tabela.isEmpty()) return;
    // A trigger's own writes fire no trigger (none of the stand-ins needs a cascade).
    static thread_local bool disparando = false;
    if (disparando) return;
    const std::vector<TableTrigger> triggers = registro.find(tabela);
    if (triggers.empty()) return;
    disparando = true;
    struct Fim {
        ~Fim() { disparando = false; }
    } fim;
    for (const TableTrigger& t : triggers) t(c);
}

bool Statement::next() {
    if (d->pendingFirst) {
        d->pendingFirst = false;
        return true;
    }
    if (!d->hasRow || !d->stmt) return false;
    if (d->served) {
        if (d->serveDrawnRow()) {
            if (!d->kindsResolved) d->resolveKinds();
            return true;
        }
        d->hasRow = false;
        return false;
    }
    Shared& s = *d->shared;
    CurrentGuard guard(s, d->conn);
    const int rc = sqlite3_step(d->stmt);
    if (rc == SQLITE_ROW) {
        if (!d->kindsResolved) d->resolveKinds();
        return true;
    }
    d->hasRow = false;
    if (rc != SQLITE_DONE) {
        sqlite3_reset(d->stmt);
        raiseDb(s, d->tr->kind, d->tr->sql);
    }
    sqlite3_reset(d->stmt);  // ends the read so that COMMIT/ROLLBACK are not held up
    return false;
}

QVariant Statement::value(int i) const {
    sqlite3_stmt* st = d->current();
    if (!d->hasRow || !st) return QVariant();
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int n = sqlite3_column_bytes(st, i);
            const ColumnKind k = d->cols[size_t(i)].kind;
            if ((k == ColumnKind::Date || (d->undeclared[size_t(i)] && k != ColumnKind::Text)) &&
                isIsoDateText(t, n))
                return QVariant(d->shared->localDateTime(t));
            return QVariant(QString::fromUtf8(t, n));
        }
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                       sqlite3_column_bytes(st, i)));
        default:
            return QVariant();
    }
}

// ---------- Connection ----------

// The first sessions alive in this process (they own the transactions), for the tests' check.
static std::mutex firstSessionsMutex;
static std::vector<Connection*> firstSessions;

QString transactionStartedBy(const Connection& c) {
    return c.inTransaction() ? c.shared().startedBy : QString();
}

std::vector<std::shared_ptr<Connection>> openTransactions() {
    std::lock_guard<std::mutex> lock(firstSessionsMutex);
    std::vector<std::shared_ptr<Connection>> open;
    for (Connection* c : firstSessions)
        if (c->inTransaction())
            if (auto held = c->weak_from_this().lock()) open.push_back(std::move(held));
    return open;
}

bool holdsWriteTransaction(const Connection& c) {
    const Shared& s = c.shared();
    if (c.isSecond() || !s.physicalTx || !s.db) return false;
    // The installation and its links; "temp" holds the session's own rows.
    for (int i = 0; const char* schema = sqlite3_db_name(s.db, i); ++i)
        if (std::strcmp(schema, "temp") != 0 && sqlite3_txn_state(s.db, schema) == SQLITE_TXN_WRITE) return true;
    return false;
}

std::vector<std::shared_ptr<Connection>> writeTransactions() {
    std::lock_guard<std::mutex> lock(firstSessionsMutex);
    std::vector<std::shared_ptr<Connection>> held;
    for (Connection* c : firstSessions)
        if (holdsWriteTransaction(*c))
            if (auto alive = c->weak_from_this().lock()) held.push_back(std::move(alive));
    return held;
}

Connection::Connection(std::shared_ptr<Shared> shared, bool second)
    : shared_(std::move(shared)), second_(second), s_(std::make_unique<Session>()) {
    ++shared_->openSessions;
    if (!second_) {
        std::lock_guard<std::mutex> lock(firstSessionsMutex);
        firstSessions.push_back(this);
    }
}

Connection::~Connection() {
    if (!second_) {
        {
            std::lock_guard<std::mutex> lock(firstSessionsMutex);
            std::erase(firstSessions, this);
        }
        // A session that ends without COMMIT loses its work, as an Oracle session that is killed does.
        try {
            if (shared_->physicalTx) rollback();
        } catch (...) {
        }
        if (shared_->primary == this) shared_->primary = nullptr;
    }
    if (shared_->current == this) shared_->current = nullptr;
    --shared_->openSessions;
}

QString Connection::dataDirectory() {
    const QString env = qEnvironmentVariable("CORVANA_HOSTDB_DIR");
    if (!env.isEmpty()) return env;
    return QStringLiteral(CORVANA_HOSTDB_SOURCE_DIR);
}

static void loadCatalog(Shared& s) {
    Catalog& c = s.catalog;
    c.schemas.clear();
    c.objects.clear();
    c.objectsByName.clear();
    c.sequencesByName.clear();
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(
        s.db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND instr(name, '.') > 0 "
        "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table' AND instr(name, '.') > 0", -1,
        &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        c.objects.insert(name);
        c.schemas.insert(name.section(u'.', 0, 0));
        c.objectsByName[name.section(u'.', 1)] << name;
    }
    sqlite3_finalize(q);
    sqlite3_prepare_v2(s.db, "SELECT NAME FROM ORA_SEQUENCES", -1, &q, nullptr);
    while (q && sqlite3_step(q) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        c.sequencesByName[name.section(u'.', -1)] << name;
        if (name.contains(u'.')) c.schemas.insert(name.section(u'.', 0, 0));
    }
    sqlite3_finalize(q);
    s.forgetStatements();
    s.translator.invalidate();
}

static void noteColumn(Shared& s, const QString& column, const QString& object, bool isDate, char kind) {
    s.catalog.columnIsDate[column].insert(object, isDate);
    s.catalog.columnKind[column].insert(object, kind);
    s.columnsOfObject[object].insert(column);
}

// Which columns are DATE, read once on opening; DDL keeps it up to date (afterDdl).
static void loadDateColumns(Shared& s) {
    Catalog& c = s.catalog;
    c.columnIsDate.clear();
    c.columnKind.clear();
    s.columnsOfObject.clear();
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(s.db, "SELECT OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM ALL_TAB_COLUMNS", -1, &q,
                       nullptr);
    auto text = [&q](int i) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
        return QString::fromUtf8(t ? t : "");
    };
    while (q && sqlite3_step(q) == SQLITE_ROW)
    {
        ColumnInfo ci;
        const QByteArray type = text(3).toLatin1();
        parseDecl(type.constData(), ci);
        noteColumn(s, text(2).toUpper(), text(0) + u'.' + text(1), text(3) == QLatin1String("DATE"),
                   kindLetter(ci.kind));
    }
    sqlite3_finalize(q);
    s.forgetStatements();
    s.translator.invalidate();
}

static void forgetDateColumns(Shared& s, const QString& object) {
    Catalog& c = s.catalog;
    for (const QString& column : s.columnsOfObject.take(object)) {
        const auto date = c.columnIsDate.find(column);
        if (date != c.columnIsDate.end() && date->remove(object) && date->isEmpty()) c.columnIsDate.erase(date);
        const auto kind = c.columnKind.find(column);
        if (kind != c.columnKind.end() && kind->remove(object) && kind->isEmpty()) c.columnKind.erase(kind);
    }
}

// The catalog after a DDL statement on `name`, as loadCatalog would read it, without reading every object
// again: an installation's scripts are hundreds of DDL statements, and a whole reading after each made
// building one quadratic. A dropped table, view or sequence reads the catalog whole.
static void refreshCatalog(Connection& conn, const Translation& tr, bool known) {
    Shared& s = conn.shared();
    Catalog& c = s.catalog;
    const QString& name = tr.ddlObject;
    bool sequenceAdded = false;
    for (const QString& stmt : tr.ddl) {
        if (stmt.startsWith(QLatin1String("DELETE FROM ORA_SEQUENCES"))) return loadCatalog(s);
        if (stmt.startsWith(QLatin1String("INSERT INTO ORA_SEQUENCES"))) sequenceAdded = true;
    }
    s.forgetStatements();
    s.translator.invalidate();
    if (sequenceAdded) {
        c.sequencesByName.clear();
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(s.db, "SELECT NAME FROM ORA_SEQUENCES", -1, &q, nullptr);
        while (q && sqlite3_step(q) == SQLITE_ROW) {
            const QString n = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
            c.sequencesByName[n.section(u'.', -1)] << n;
            if (n.contains(u'.')) c.schemas.insert(n.section(u'.', 0, 0));
        }
        sqlite3_finalize(q);
        if (tr.ddl.size() == 1) return;  // CREATE SEQUENCE only adds the sequence's row
    }
    if (name.isEmpty()) return;  // an index: no table, view or sequence changed
    if (tr.ddlCreatesObject && !known && name.contains(u'.') && conn.currentLink().isEmpty()) {
        // A new table or view is the schema's last row: loadCatalog lists it after the others.
        c.objects.insert(name);
        c.schemas.insert(name.section(u'.', 0, 0));
        c.objectsByName[name.section(u'.', 1)] << name;
        return;
    }
    // The tables and views holding the name's last part, in loadCatalog's order.
    const QByteArray last = name.section(u'.', 1).toUtf8();
    QStringList holding;
    bool exists = false;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(
        s.db, "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND instr(name, '.') > 0 "
        "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table' AND instr(name, '.') > 0", -1,
        &q, nullptr);
    while (q && sqlite3_step(q) == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        const char* dot = std::strchr(t, '.');
        if (!dot || std::strcmp(dot + 1, last.constData()) != 0) continue;
        holding << QString::fromUtf8(t);
        if (holding.back() == name) exists = true;
    }
    sqlite3_finalize(q);
    if (!exists && c.objects.contains(name)) return loadCatalog(s);
    if (exists) {
        c.objects.insert(name);
        c.schemas.insert(name.section(u'.', 0, 0));
        c.objectsByName[name.section(u'.', 1)] = holding;
    }
}

// Dictionary rows and the implicit-conversion triggers of a table or view just created or altered. `known`:
// the object was in the catalog before the statement (a new one has no dictionary rows nor triggers yet).
void afterDdl(Connection& c, const Translation& tr, bool known) {
    Shared& s = c.shared();
    s.forgetStatements();
    s.sequences.clear();
    auto q = [](const QString& v) { return u'\'' + QString(v).replace(u'\'', QLatin1String("''")) + u'\''; };
    if (tr.ddlCreatesObject && !tr.ddlObject.isEmpty()) {
        const QString name = tr.ddlObject;
        const QString owner = name.section(u'.', 0, 0), table = name.section(u'.', 1);
        // Only an object known before has rows to replace (a name without a schema is never in the catalog).
        const bool replaces = known || !name.contains(u'.');
        if (replaces && !s.keepDictionary)
            execRaw(s, QStringLiteral("DELETE FROM ALL_TAB_COLUMNS WHERE OWNER = %1 AND TABLE_NAME = %2")
                           .arg(q(owner), q(table)));
        forgetDateColumns(s, name);
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma = QStringLiteral("PRAGMA table_info(\"%1\")").arg(name).toUtf8();
        sqlite3_prepare_v2(s.db, pragma.constData(), -1, &info, nullptr);
        QStringList when, set, inserts;
        // Told by the statement, not looked up: the schema table has no index on names.
        const bool isView = std::any_of(tr.ddl.begin(), tr.ddl.end(), [](const QString& stmt) {
            return stmt.startsWith(QLatin1String("CREATE VIEW "));
        });
        int id = 0;
        while (info && sqlite3_step(info) == SQLITE_ROW) {
            const QString col =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
            const char* declRaw = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
            const QString decl = QString::fromUtf8(declRaw ? declRaw : "").toUpper();
            const bool notNull = sqlite3_column_int(info, 3) != 0;
            const char* dfl = reinterpret_cast<const char*>(sqlite3_column_text(info, 4));
            ColumnInfo ci;
            parseDecl(declRaw, ci);
            noteColumn(s, col.toUpper(), name, ci.kind == ColumnKind::Date, kindLetter(ci.kind));
            QString dataType = decl.section(u'(', 0, 0).trimmed();
            int length = ci.size;
            if (ci.kind == ColumnKind::Number) length = 22;
            if (ci.kind == ColumnKind::Date) length = 7;
            if (ci.kind == ColumnKind::Clob || ci.kind == ColumnKind::Blob) length = 4000;
            inserts << QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
                           .arg(q(owner), q(table), q(col),
                                dataType.isEmpty() ? QStringLiteral("NULL") : q(dataType))
                           .arg(length)
                           .arg(ci.kind == ColumnKind::Number && ci.precision ? QString::number(ci.precision)
                                                                              : QStringLiteral("NULL"))
                           .arg(ci.kind == ColumnKind::Number && (ci.precision || ci.scale)
                                    ? QString::number(ci.scale)
                                    : QStringLiteral("NULL"))
                           .arg(notNull ? QStringLiteral("'N'") : QStringLiteral("'Y'"))
                           .arg(++id)
                           .arg(dfl ? q(QString::fromUtf8(dfl)) : QStringLiteral("NULL"));
            // Oracle converts texts written into DATE and NUMBER columns under the session's settings,
            // and stores '' as Null.
            if (ci.kind == ColumnKind::Date) {
                when << QStringLiteral("(NEW.\"%1\" IS NOT NULL AND NOT ora_isdate(NEW.\"%1\"))").arg(col);
                set << QStringLiteral("\"%1\" = ora_implicit_date(\"%1\")").arg(col);
            } else if (ci.kind == ColumnKind::Number && (ci.precision > 0 || ci.scale != 0) &&
                       dataType != QLatin1String("FLOAT") && dataType != QLatin1String("REAL")) {
                // NUMBER(p,s) keeps s decimals, rounded half away from zero, as Oracle stores it.
                when << QStringLiteral(
                            "typeof(NEW.\"%1\") = 'text' OR (typeof(NEW.\"%1\") = 'real' AND NEW.\"%1\" <> "
                            "ora_number_scale(NEW.\"%1\", %2))")
                            .arg(col)
                            .arg(ci.scale);
                set << QStringLiteral("\"%1\" = ora_number_scale(\"%1\", %2)").arg(col).arg(ci.scale);
            } else if (ci.kind == ColumnKind::Number) {
                when << QStringLiteral("typeof(NEW.\"%1\") = 'text'").arg(col);
                set << QStringLiteral("\"%1\" = ora_implicit_number(\"%1\")").arg(col);
            } else if (ci.kind == ColumnKind::Text || ci.kind == ColumnKind::Clob) {
                when << QStringLiteral("NEW.\"%1\" = ''").arg(col);
                set << QStringLiteral("\"%1\" = NULLIF(\"%1\", '')").arg(col);
            }
        }
        sqlite3_finalize(info);
        if (!inserts.isEmpty() && !s.keepDictionary)
            execRaw(
                s, QStringLiteral(
                       "INSERT INTO ALL_TAB_COLUMNS (OWNER, TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH, "
                       "DATA_PRECISION, DATA_SCALE, NULLABLE, COLUMN_ID, DATA_DEFAULT) VALUES ") +
                       inserts.join(QStringLiteral(", ")));
        if (!isView) {
            for (const char* ev : {"INSERT", "UPDATE"}) {
                const QString trig = QStringLiteral("\"%1.ORA_%2\"").arg(name, QString::fromLatin1(ev));
                if (replaces) execRaw(s, QStringLiteral("DROP TRIGGER IF EXISTS ") + trig);
                if (!when.isEmpty())
                    execRaw(s, QStringLiteral(
                                   "CREATE TRIGGER %1 AFTER %2 ON \"%3\" WHEN %4 BEGIN UPDATE \"%3\" SET %5 "
                                   "WHERE rowid = NEW.rowid; END")
                                   .arg(trig, QString::fromLatin1(ev), name,
                                        when.join(QStringLiteral(" OR ")), set.join(QStringLiteral(", "))));
            }
            // The row hooks registered for the table, after each written row.
            const std::vector<RowHook> hooks = RowHookRegistry::instance().find(name);
            for (size_t h = 0; h < hooks.size(); ++h)
                for (const char* ev : {"INSERT", "UPDATE", "DELETE"}) {
                    const bool apaga = qstrcmp(ev, "DELETE") == 0;
                    if (apaga && !hooks[h].onDelete) continue;
                    const QString trig =
                        QStringLiteral("\"%1.ORA_HOOK_%2_%3\"").arg(name, QString::fromLatin1(ev)).arg(h + 1);
                    if (replaces) execRaw(s, QStringLiteral("DROP TRIGGER IF EXISTS ") + trig);
                    execRaw(s, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON \"%3\" BEGIN SELECT ORA_CALL(%4, "
                                              "%6.\"%5\"); END")
                                   .arg(trig, QString::fromLatin1(ev), name, q(hooks[h].routine), hooks[h].keyColumn,
                                        apaga ? QStringLiteral("OLD") : QStringLiteral("NEW")));
                }
        }
    } else if (!tr.ddlObject.isEmpty() && tr.ddl.size() &&
               tr.ddl.front().startsWith(QLatin1String("DROP "))) {
        const QString owner = tr.ddlObject.section(u'.', 0, 0), table = tr.ddlObject.section(u'.', 1);
        forgetDateColumns(s, tr.ddlObject);
        execRaw(s, QStringLiteral("DELETE FROM ALL_TAB_COLUMNS WHERE OWNER = %1 AND TABLE_NAME = %2")
                       .arg(q(owner), q(table)));
        sqlite3_exec(s.db, QStringLiteral("DELETE FROM ORA_TEMPORARY_TABLES WHERE NAME = %1").arg(q(tr.ddlObject)).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
    }
    refreshCatalog(c, tr, known);
}

static const char* const kDictionary =
    "CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1));"
    "INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL);"
    "CREATE TABLE IF NOT EXISTS ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_NUMBER INTEGER, INCREMENT_BY "
    "INTEGER, "
    "MIN_VALUE INTEGER, MAX_VALUE REAL, CYCLE_FLAG INTEGER, STARTED INTEGER);"
    "CREATE TABLE IF NOT EXISTS ORA_TEMPORARY_TABLES (NAME TEXT PRIMARY KEY, DDL TEXT);"
    "CREATE TABLE IF NOT EXISTS ORA_CONSTRAINTS (OWNER TEXT, CONSTRAINT_NAME TEXT, CONSTRAINT_TYPE TEXT, "
    "TABLE_NAME TEXT, "
    "COLUMNS TEXT, R_TABLE TEXT);"
    "CREATE TABLE IF NOT EXISTS ALL_TAB_COLUMNS (OWNER VARCHAR2(30), TABLE_NAME VARCHAR2(30), COLUMN_NAME "
    "VARCHAR2(30), "
    "DATA_TYPE VARCHAR2(30), DATA_LENGTH NUMBER, DATA_PRECISION NUMBER, DATA_SCALE NUMBER, NULLABLE "
    "VARCHAR2(1), "
    "COLUMN_ID NUMBER, DATA_DEFAULT VARCHAR2(4000));"
    "CREATE VIEW IF NOT EXISTS ALL_TABLES AS SELECT DISTINCT OWNER, TABLE_NAME FROM ALL_TAB_COLUMNS;"
    "CREATE VIEW IF NOT EXISTS ALL_SEQUENCES AS SELECT substr(NAME, 1, instr(NAME, '.') - 1) AS "
    "SEQUENCE_OWNER, "
    "substr(NAME, instr(NAME, '.') + 1) AS SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY, LAST_NUMBER "
    "FROM "
    "ORA_SEQUENCES;"
    // The installation's database users are the employees that have one.
    "CREATE VIEW IF NOT EXISTS ALL_USERS AS SELECT USERNAME, CODIGO_FUNCIONARIO AS USER_ID, NULL AS CREATED "
    "FROM \"VELDA_RH.FUNCIONARIO\" WHERE USERNAME IS NOT NULL;";

// The scripts an empty installation is made of, in load order (paths relative to dataDirectory()).
static QStringList scriptFiles(bool withDemo) {
    const QDir dir(Connection::dataDirectory());
    QStringList files;
    QFile order(dir.filePath(QStringLiteral("schema/ORDER")));
    if (order.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(order.readAll()).split(u'\n')) {
            const QString f = line.trimmed();
            if (!f.isEmpty() && !f.startsWith(u'#')) files << QStringLiteral("schema/") + f;
        }
    }
    for (const QString& f : QDir(dir.filePath(QStringLiteral("schema")))
                                .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (!files.contains(QStringLiteral("schema/") + f)) files << QStringLiteral("schema/") + f;
    if (files.isEmpty())
        throw rtl::EDBEngineError(
            0,
            QStringLiteral("Arquivos do esquema não encontrados em %1/schema (defina CORVANA_HOSTDB_DIR)").arg(dir.path()));
    if (withDemo)
        for (const QString& f : QDir(dir.filePath(QStringLiteral("demo")))
                                    .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            files << QStringLiteral("demo/") + f;
    return files;
}

static void loadScripts(Connection& c, const QStringList& files) {
    const QDir dir(Connection::dataDirectory());
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        if (!file.open(QIODevice::ReadOnly))
            throw rtl::EDBEngineError(0, QStringLiteral("Não foi possível ler %1").arg(file.fileName()));
        try {
            c.runScript(QString::fromUtf8(file.readAll()));
        } catch (const rtl::EDBEngineError& e) {
            throw rtl::EDBEngineError(e.ErrorCode(), e.Message() + QStringLiteral(" [") + f + u']');
        }
    }
}

// Builds an empty installation: the dictionary, then the scripts, in one transaction.
static void buildInstallation(Connection& c, Shared& shared, const QStringList& files, bool& loading) {
    execRaw(shared, QStringLiteral("BEGIN"));
    try {
        execRaw(shared, QString::fromLatin1(kDictionary));
        loadCatalog(shared);
        loading = true;
        loadScripts(c, files);
        // The demo's documents take the keys of their day; its authorised notes become the signed files the
        // authority returned.
        if (std::any_of(files.begin(), files.end(), [](const QString& f) { return f.startsWith(QLatin1String("demo/")); })) {
            DataChavesDemo(c);
            AutorizaNotasDemo(c);
        }
        loading = false;
        execRaw(shared, QStringLiteral("COMMIT"));
    } catch (...) {
        loading = false;
        sqlite3_exec(shared.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    shared.physicalTx = false;
}

// Copies one whole database over another (SQLite's online backup).
static bool copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return false;
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    return rc == SQLITE_DONE;
}

// Installations made from the same scripts by the same engine are the same database. With
// CORVANA_HOSTDB_CACHE naming a folder (the tests do), the first one built is kept there and the next
// ones are copied from it instead of running the scripts again for every test. The key covers the
// scripts' names and texts, the dictionary and this engine's own library file, so a changed script or
// engine builds anew; and the day, since the demo scripts date their rows from SYSDATE: a copy kept from
// yesterday would show today's lists empty.
static QString cacheKey(const QStringList& files) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(rtl::HojeNaMaquina().toString(Qt::ISODate).toUtf8());
    const QDir dir(Connection::dataDirectory());
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        h.addData(f.toUtf8());
        h.addData(QByteArrayView("\0", 1));
        if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
        h.addData(QByteArrayView("\0", 1));
    }
    h.addData(QByteArray(kDictionary));
    // This engine and the NF-e component that signs the demo's notes.
    for (const void* simbolo : {reinterpret_cast<const void*>(&copyDatabase),
                                reinterpret_cast<const void*>(&edocs::GeraCertificadoPkcs12)}) {
        Dl_info info{};
        if (dladdr(simbolo, &info) && info.dli_fname) {
            const QFileInfo lib(QString::fromLocal8Bit(info.dli_fname));
            h.addData(lib.absoluteFilePath().toUtf8());
            h.addData(QByteArray::number(lib.size()));
            h.addData(QByteArray::number(lib.lastModified().toMSecsSinceEpoch()));
        }
    }
    return QString::fromLatin1(h.result().toHex());
}

static void createInstallation(Connection& c, Shared& shared, bool withDemo, bool& loading) {
    const QStringList files = scriptFiles(withDemo);
    const QString cacheDir = qEnvironmentVariable("CORVANA_HOSTDB_CACHE");
    if (cacheDir.isEmpty() || !QDir().mkpath(cacheDir)) {
        buildInstallation(c, shared, files, loading);
        return;
    }
    const QString base = QDir(cacheDir).filePath(cacheKey(files));
    // One process builds while the others started with it wait for its copy.
    const int lock = ::open(QFile::encodeName(base + QStringLiteral(".lock")).constData(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    auto unlock = qScopeGuard([lock] {
        if (lock >= 0) ::close(lock);  // closing releases the lock
    });
    const QString kept = base + QStringLiteral(".db");
    sqlite3* from = nullptr;
    if (QFileInfo::exists(kept) &&
        sqlite3_open_v2(QFile::encodeName(kept).constData(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        copyDatabase(from, shared.db)) {
        sqlite3_close(from);
        return;
    }
    sqlite3_close(from);
    buildInstallation(c, shared, files, loading);
    const QString temp = base + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    sqlite3* to = nullptr;
    const bool written = sqlite3_open_v2(QFile::encodeName(temp).constData(), &to,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                         copyDatabase(shared.db, to);
    sqlite3_close(to);
    // Renamed whole or not at all: a reader never sees half a copy.
    if (!written || ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(kept).constData()) != 0)
        QFile::remove(temp);
}

// How long a write transaction waits for another process's to end: the installation's setting, in
// milliseconds (the tests lower it); 30 s unless told.
static int lockWaitMs() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("CORVANA_HOSTDB_LOCK_WAIT_MS", &ok);
    return ok && ms >= 0 ? ms : 30000;
}

// Waiting for the write lock: short naps, so that of many clerks waiting the next one goes on soon
// after a commit (SQLite's own handler naps up to 100 ms), until the installation's wait has passed.
static int waitForLock(void* data, int attempt) {
    auto* since = static_cast<std::chrono::steady_clock::time_point*>(data);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) {
        *since = now;
        // Who waits for whom, when the installation asks to be told (CORVANA_HOSTDB_LOCK_WAIT_NOTICE=1):
        // one line on standard error as the wait begins.
        static const bool notice = qEnvironmentVariableIntValue("CORVANA_HOSTDB_LOCK_WAIT_NOTICE") == 1;
        if (notice) {
            std::fprintf(stderr, "hostdb: waiting for another session's write lock (process %d)\n", int(::getpid()));
            std::fflush(stderr);
        }
    }
    if (now - *since >= std::chrono::milliseconds(lockWaitMs())) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(attempt < 10 ? 200 : 1000));
    return 1;
}

// Installations open in this process, by file: a second open() of the same file is a second session on
// the same handle (SQLite has one writer per file), as the integration screens' own connections are.
static std::mutex openFilesMutex;
static QHash<QString, std::weak_ptr<Shared>> openFiles;

// Global temporary tables are SQLite temporary tables of the handle: every session (process) has its own
// rows. Their Oracle DDL is kept in ORA_TEMPORARY_TABLES and run again on each new handle (an
// installation made elsewhere, or copied from the cache, has the dictionary rows but not the tables).
// Dictionary rows already there are kept: opening a session writes nothing to the installation, so it
// opens while another process holds a write transaction. Only a table missing its rows writes them.
static void restoreTemporaryTables(Connection& c) {
    Shared& s = c.shared();
    std::vector<std::pair<QString, QString>> tables;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(s.db,
                           "SELECT NAME, DDL FROM ORA_TEMPORARY_TABLES T WHERE NOT EXISTS (SELECT 1 FROM "
                           "sqlite_temp_master M WHERE M.type = 'table' AND M.name = T.NAME) ORDER BY NAME",
                           -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW)
            tables.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))),
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))));
    }
    sqlite3_finalize(q);
    for (const auto& [name, ddl] : tables) {
        const QString owner = name.section(u'.', 0, 0), table = name.section(u'.', 1);
        const QString filtro = QStringLiteral(" WHERE OWNER = '%1' AND TABLE_NAME = '%2'").arg(owner, table);
        bool described = false;
        const QByteArray count = (QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS") + filtro).toUtf8();
        if (sqlite3_prepare_v2(s.db, count.constData(), -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            described = sqlite3_column_int(q, 0) > 0;
        sqlite3_finalize(q);
        q = nullptr;
        if (!described) {
            execRaw(s, QStringLiteral("DELETE FROM ALL_TAB_COLUMNS") + filtro);
            execRaw(s, QStringLiteral("DELETE FROM ORA_CONSTRAINTS") + filtro);
        }
        forgetDateColumns(s, name);
        s.catalog.objects.remove(name);
        s.keepDictionary = described;
        const auto kept = qScopeGuard([&s] { s.keepDictionary = false; });
        c.execute(ddl);
    }
}

// A handle on the database of `shared` as every session of this engine has it.
static void openHandle(Shared& shared, const QString& file, int flags, const QString& named) {
    const QByteArray p = file.toUtf8();
    if (sqlite3_open_v2(p.constData(), &shared.db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString m = QString::fromUtf8(sqlite3_errmsg(shared.db));
        const QString storage = file == QLatin1String(":memory:") ? QString() : storage::failureText(named, shared.db, m);
        if (!storage.isEmpty()) throw rtl::EDBEngineError(storage.mid(4, 5).toInt(), storage);
        throw rtl::EDBEngineError(
            12154,
            QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1: %2)")
                .arg(named, m));
    }
    sqlite3_extended_result_codes(shared.db, 0);
    sqlite3_db_config(shared.db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 1200, 2000);
    // As in Oracle, double quotes name an identifier, never a text: an unknown quoted name is an error,
    // not a constant that silently orders or compares nothing.
    sqlite3_db_config(shared.db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(shared.db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_handler(shared.db, waitForLock, &shared.lockWaitSince);
    registerFunctions(shared.db, &shared);
    registerXmlFunctions(shared.db);
    execRaw(shared, QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;"));
    // Lists of a year's rows sort and window wide result rows: kept in memory, with a page cache large
    // enough, they do not spill to temporary files (tenfold slower past a few thousand rows).
    execRaw(shared, QStringLiteral("PRAGMA temp_store = MEMORY; PRAGMA cache_size = -131072;"));
}

// Set by openOutsideDatabase for the open() it makes.
static thread_local bool openingOutside = false;

std::shared_ptr<Connection> openOutsideDatabase(const QString& path) {
    openingOutside = true;
    const auto reset = qScopeGuard([] { openingOutside = false; });
    return Connection::open(path, false);
}

std::shared_ptr<Connection> Connection::open(const QString& path, bool createWithDemo) {
    const bool memory = path == QLatin1String(":memory:") || path.isEmpty();
    const QString key = memory ? QString() : QFileInfo(path).absoluteFilePath();
    if (!memory) {
        std::lock_guard<std::mutex> lock(openFilesMutex);
        if (std::shared_ptr<Shared> open = openFiles.value(key).lock()) {
            if (open->primary) {
                std::shared_ptr<Connection> c(new Connection(open, true));
                c->s_->userName = open->primary->userName();
                c->s_->uid = open->primary->uid();
                return c;
            }
            std::shared_ptr<Connection> c(new Connection(open, false));
            open->primary = c.get();
            return c;
        }
    }
    // SQLite's parser and code generator allocate many small blocks for each statement (an installation's
    // scripts are thousands, and the conversion triggers of a wide table make each INSERT a large
    // program): no memory statistics, taken under a global mutex, and a larger lookaside per handle.
    // Set before the first handle; a process that started SQLite earlier keeps its settings.
    static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    Q_UNUSED(configured);
    // A new installation file: built whole in a file of its own beside its place and put there when done
    // (Storage.h), already in write-ahead-log mode. A crash half-way leaves only the hidden file, which no
    // session opens; another process that made the installation meanwhile keeps its own.
    const auto makeInstallation = [](const QString& path, bool withDemo) {
        const QString built = storage::creationFile(path);
        const auto clear = [&built] {
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(built + QLatin1String(suffix));
        };
        try {
            auto shared = std::make_shared<Shared>();
            shared->path = built;
            shared->file = true;
            openHandle(*shared, built, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
            std::shared_ptr<Connection> c(new Connection(shared, false));
            shared->primary = c.get();
            createInstallation(*c, *shared, withDemo, c->s_->loading);
            execRaw(*shared, QStringLiteral("PRAGMA journal_mode = WAL"));
        } catch (const rtl::EDBEngineError& e) {
            clear();
            QString text = e.Message();
            text.replace(built, path);
            throw rtl::EDBEngineError(e.ErrorCode(), text + QStringLiteral(" A instalação não foi criada."));
        } catch (...) {
            clear();
            throw;
        }
        // The handle is closed: the log is in the file, which goes to its place whole.
        storage::putInPlace(built, path);
    };
    // A file is an installation of this system, or absent and made one, before anything writes to it
    // (another program's database opened as such excepted: openOutsideDatabase).
    bool readOnly = false;
    const bool outside = openingOutside;
    openingOutside = false;
    if (outside) {
        if (memory || !QFileInfo(path).isFile())
            throw rtl::EDBEngineError(
                12154, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)").arg(path));
        readOnly = !storage::writable(path);
    } else if (!memory) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
            makeInstallation(path, createWithDemo);
        storage::checkInstallation(path);
        storage::mendLeftovers(path);
        readOnly = !storage::writable(path);
        if (!readOnly) storage::clearDeadCreations(path);
    }
    auto shared = std::make_shared<Shared>();
    shared->path = memory ? QStringLiteral(":memory:") : path;
    shared->file = !memory;
    openHandle(*shared, readOnly ? QString::fromUtf8(storage::readingUri(path)) : shared->path,
               memory ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE),
               path);
    std::shared_ptr<Connection> c(new Connection(shared, false));
    shared->primary = c.get();
    if (memory) createInstallation(*c, *shared, createWithDemo, c->s_->loading);
    // The write-ahead log: readers never wait for a writer. Kept by the file (an installation is made
    // with it; one made before is changed once, which needs the file to itself; failing, it stays as
    // it was). The log is checkpointed back into the file by SQLite as commits fill it (every 1000
    // pages) and cut back to a bounded size after each checkpoint; the last session to close empties it.
    if (!memory && !readOnly && !outside) {
        sqlite3_exec(shared->db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(shared->db, "PRAGMA journal_size_limit = 67108864", nullptr, nullptr, nullptr);
    }
    loadCatalog(*shared);
    loadDateColumns(*shared);
    restoreTemporaryTables(*c);
    if (!memory) {
        std::lock_guard<std::mutex> lock(openFilesMutex);
        openFiles.insert(key, shared);
    }
    // Database links named by the installation's environment: CORVANA_DBLINK_<NAME>=<file>.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& k : env.keys())
        if (k.startsWith(QLatin1String("CORVANA_DBLINK_"))) c->setDatabaseLink(k.mid(15), env.value(k));
    return c;
}

std::shared_ptr<Connection> Connection::logon(const QString& path, const QString& user,
                                              const QString& password) {
    // Only an installation that exists: a mistyped name must fail, as Oracle does, not start an empty one.
    if (path.isEmpty() || path == QLatin1String(":memory:") || !QFileInfo(path).isFile())
        throw rtl::EDBEngineError(
            12154, QStringLiteral("ORA-12154: TNS:could not resolve the connect identifier specified (%1)")
                       .arg(path));
    std::shared_ptr<Connection> c = open(path, false);
    const int uid = verifyLogon(*c, user, password);
    c->s_->userName = user.trimmed().toUpper();
    c->s_->uid = uid;
    return c;
}

std::shared_ptr<Connection> Connection::openMemory(bool withDemo) {
    return open(QStringLiteral(":memory:"), withDemo);
}

std::shared_ptr<Connection> Connection::openSecond(const QString& userName) {
    std::shared_ptr<Connection> c(new Connection(shared_, true));
    c->s_->userName = userName.isEmpty() ? s_->userName : userName.toUpper();
    c->s_->uid = s_->uid;
    return c;
}

int Connection::addStatementListener(std::function<void(const QString& oracleSql)> listener) {
    statementListeners_.emplace_back(++nextStatementListener_, std::move(listener));
    return nextStatementListener_;
}

void Connection::removeStatementListener(int handle) {
    std::erase_if(statementListeners_, [handle](const auto& l) { return l.first == handle; });
}

std::unique_ptr<Statement> Connection::prepare(const QString& oracleSql) {
    if (!statementListeners_.empty()) {
        const auto listeners = statementListeners_;
        for (const auto& l : listeners) l.second(oracleSql);
    }
    auto impl = std::make_unique<StatementImpl>();
    impl->conn = this;
    impl->shared = shared_;
    impl->oracle = oracleSql;
    if (plsql::isBlock(oracleSql)) {
        impl->block = true;
        impl->blockParamNames = blockParams(oracleSql);
        return std::unique_ptr<Statement>(new Statement(std::move(impl)));
    }
    impl->tr = shared_->translator.translate(oracleSql, s_->link);
    const Translation& tr = *impl->tr;
    if (tr.errorCode || !tr.errorText.isEmpty()) throw rtl::EDBEngineError(tr.errorCode, tr.errorText);
    if (!tr.sql.isEmpty() && tr.tableCalls.isEmpty() &&
        (tr.kind == StatementKind::Query || tr.kind == StatementKind::Insert ||
         tr.kind == StatementKind::Update || tr.kind == StatementKind::Delete ||
         tr.kind == StatementKind::Lock)) {
        CurrentGuard guard(*shared_, this);
        impl->prepareMain(tr.sql, true);
    }
    return std::unique_ptr<Statement>(new Statement(std::move(impl)));
}

bool Connection::isReadOnlyQuery(const QString& oracleSql) {
    if (oracleSql.trimmed().isEmpty() || plsql::isBlock(oracleSql)) return false;
    if (Translator::splitScript(oracleSql).size() != 1) return false;
    std::shared_ptr<const Translation> tr;
    try {
        tr = shared_->translator.translate(oracleSql, s_->link);
    } catch (const std::exception&) {
        return false;
    }
    if (tr->errorCode || !tr->errorText.isEmpty() || tr->kind != StatementKind::Query || tr->forUpdate) return false;
    if (!tr->tableCalls.isEmpty()) return true;
    // SQLite compiles the first statement only: whatever follows it must be blank.
    const QByteArray u = tr->sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(shared_->db, u.constData(), int(u.size()), &stmt, &tail) != SQLITE_OK) {
        if (stmt) sqlite3_finalize(stmt);
        return false;
    }
    const bool somenteLeitura = stmt && sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    if (!somenteLeitura) return false;
    for (; tail && *tail; ++tail)
        if (*tail != ' ' && *tail != '\n' && *tail != '\r' && *tail != '\t' && *tail != ';') return false;
    return true;
}

int Connection::execute(const QString& sql, Binds& binds) {
    if (plsql::isBlock(sql)) {
        const auto block = [&] {
            CurrentGuard guard(*shared_, this);
            failBefore(nullptr, s_->depth == 0);
            ++s_->depth;
            const auto left = qScopeGuard([this] { --s_->depth; });
            return plsql::runBlock(*this, sql, binds);
        };
        if (s_->depth == 0 && !s_->callOpen && !s_->callMarked) return runCall(block);
        return block();
    }
    auto st = prepare(sql);
    st->binds() = binds;
    st->execute();
    return st->rowsAffected();
}

int Connection::execute(const QString& sql) {
    Binds none;
    return execute(sql, none);
}

QVariant Connection::selectValue(const QString& sql, Binds& binds) {
    const auto firstValue = [&binds](Statement& st) {
        st.binds() = binds;
        st.execute();
        if (!st.next() || st.columnCount() == 0) return QVariant();
        return st.value(0);
    };
    auto& kept = s_->keptQueries;
    const QString key = s_->link.isEmpty() ? sql : s_->link + QChar(0x1f) + sql;
    auto it = kept.find(key);
    if (it != kept.end() && !it->second.busy && it->second.generation != shared_->statementGeneration) {
        kept.erase(it);  // prepared before a schema change
        it = kept.end();
    }
    // The same look-up from inside itself runs a statement of its own.
    if (it != kept.end() && it->second.busy) return firstValue(*prepare(sql));
    if (it == kept.end()) {
        auto st = prepare(sql);
        const bool keep = st->isQuery() && st->d->tr->tableCalls.isEmpty() && !st->d->tr->forUpdate &&
                          st->d->stmt && kept.size() < 512;
        if (!keep) return firstValue(*st);
        it = kept.emplace(key, Session::KeptQuery{std::move(st), shared_->statementGeneration, false}).first;
    }
    // The entry stays where it is while the look-up runs routines that keep queries of their own.
    Session::KeptQuery& q = it->second;
    q.busy = true;
    const auto done = qScopeGuard([&q] {
        q.busy = false;
        // Ends the read, so that COMMIT and ROLLBACK are not held up by it.
        StatementImpl& d = *q.statement->d;
        if (d.stmt) sqlite3_reset(d.stmt);
        if (d.served) sqlite3_reset(d.served);
        d.hasRow = false;
        d.pendingFirst = false;
    });
    return firstValue(*q.statement);
}

QVariant Connection::selectValue(const QString& sql) {
    Binds none;
    return selectValue(sql, none);
}

void Connection::failStatement(int n) {
    s_->failingStatement = n;
    resetCounts();
}

void Connection::failCommit(int n) {
    s_->failingCommit = n;
    resetCounts();
}

void Connection::setFileFull(bool full) {
    s_->fileFull = full;
}

int Connection::statementsRun() const {
    return s_->statementsRun;
}

int Connection::commitsRun() const {
    return s_->commitsRun;
}

void Connection::resetCounts() {
    s_->statementsRun = 0;
    s_->commitsRun = 0;
}

// SQLite ended the transaction itself under a failure of the storage (it undoes a transaction whole
// on some full-disk and I/O errors): the session hears of it as of a rollback (the datasets are told,
// what must outlive an undo is written again as far as the storage lets it) and is outside any
// transaction. False when the transaction is still there (or none was open).
static bool transactionLost(Connection& c) {
    Shared& s = c.shared();
    if (!s.physicalTx || !sqlite3_get_autocommit(s.db)) return false;
    try {
        (s.primary ? *s.primary : c).rollback();
    } catch (...) {
    }
    s.physicalTx = false;
    s.journal.clear();
    s.savepoints.clear();
    s.drawnInTransaction.clear();
    return true;
}

// One write of the installation's sessions (a statement that writes, a number drawn, a commit), for
// the tests' full disk: the write that meets it fails as SQLite fails on a full disk. A statement's
// failure takes the whole transaction with it (SQLite may undo it whole); a commit's leaves it to the
// commit's own handling.
static void diskFullWrite(Shared& s, bool statement) {
    ++s.writesSeen;
    if (s.diskFullAt <= 0 || s.writesSeen < s.diskFullAt) return;
    if (statement && !sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.storageFailure = storage::diskFullText(s.path);
    raise(s.storageFailure);
}

void setDiskFullAt(Connection& c, int n) {
    c.shared().diskFullAt = n;
    c.shared().writesSeen = 0;
}

int writesSince(Connection& c) {
    return c.shared().writesSeen;
}

void Connection::failBefore(const Translation* tr, bool outermost) {
    Session& f = *s_;
    const StatementKind kind = tr ? tr->kind : StatementKind::Block;
    const bool ending = kind == StatementKind::Commit || kind == StatementKind::Rollback;
    // COMMIT and ROLLBACK are counted as what they end (commit()); the rest is counted as the program issues it.
    if (outermost && !ending && kind != StatementKind::NoOp && ++f.statementsRun == f.failingStatement && f.failingStatement > 0)
        raise(QStringLiteral("ORA-00604: error occurred at recursive SQL level 1"));
    if (!tr) return;
    const bool writes = kind == StatementKind::Insert || kind == StatementKind::Update ||
                        kind == StatementKind::Delete || kind == StatementKind::Ddl ||
                        kind == StatementKind::Lock || kind == StatementKind::Savepoint ||
                        (kind == StatementKind::Query && (tr->forUpdate || tr->drawsSequence));
    if (!writes) return;
    diskFullWrite(*shared_, true);
    if (!f.fileFull) return;
    QString table = kind == StatementKind::Ddl ? tr->ddlObject : tableOfStatement(tr->sql);
    if (kind == StatementKind::Query && tr->drawsSequence && !tr->forUpdate) table = QStringLiteral("SYS.SEQ$");
    if (table.isEmpty()) table = QStringLiteral("SYS.SEQ$");
    raise(QStringLiteral("ORA-01653: unable to extend table %1 by 128 in tablespace USERS").arg(table));
}

int Connection::runCall(const std::function<int()>& body) {
    Session& f = *s_;
    f.callOpen = true;
    f.callMarked = false;
    const auto closed = qScopeGuard([&f] {
        f.callOpen = false;
        f.callMarked = false;
    });
    int rows = 0;
    try {
        rows = body();
    } catch (...) {
        // SQLite undid the whole transaction under the failure (a full disk, an I/O error): the session
        // hears of it as of an undo, and is outside any transaction.
        if (transactionLost(*this)) throw;
        const std::vector<ReplayFailure> lost = undoCall();
        if (lost.empty()) throw;
        // The call's error first, then the writes of other sessions its undo could not keep.
        try {
            throw;
        } catch (const rtl::EDBEngineError& e) {
            raiseReplayFailures(lost, e.ErrorCode(), e.Message());
        } catch (const rtl::Exception& e) {
            raiseReplayFailures(lost, 0, e.Message());
        } catch (...) {
        }
        raiseReplayFailures(lost);
    }
    // The mark goes; a transaction the call ended took it already.
    if (f.callMarked && f.transactionEnds == f.callEnds && shared_->physicalTx)
        shared_->runMark(shared_->callRelease, "RELEASE ora_call");
    return rows;
}

std::vector<ReplayFailure> Connection::undoCall() {
    Session& f = *s_;
    // Nothing written, or the call ended the transaction itself on the way (a COMMIT or ROLLBACK of its
    // own, or a block's undo of a transaction that was all its own): nothing to take back here.
    if (!f.callMarked || f.transactionEnds != f.callEnds || !shared_->physicalTx) return {};
    Shared& s = *shared_;
    // The transaction was the call's alone: it goes whole, and with it the installation's write lock
    // (the program's own transaction, as the session component knows it, goes on with nothing in it).
    if (f.callOpenedTransaction) return undoTransaction();
    // The mark is gone when the call went back to a savepoint set before it.
    if (sqlite3_exec(s.db, "ROLLBACK TO ora_call", nullptr, nullptr, nullptr) != SQLITE_OK) return {};
    s.runMark(s.callRelease, "RELEASE ora_call");
    if (s.savepoints.size() > f.callSavepoints) s.savepoints.resize(f.callSavepoints);
    // What another session wrote meanwhile is written again, and the numbers drawn stay drawn.
    return rewriteAfterUndo(*this, s.journal, std::min(f.callJournal, s.journal.size()));
}

void Connection::beginWrite(bool installation) {
    // A draw's own step holds the lock and commits itself (drawNumber).
    if (s_->loading || shared_->ownStep) return;
    // A transaction open without the installation's lock (it wrote only temporary tables) takes it before
    // this write reads anything. Nothing of the installation read yet, SQLite waits for it as for any
    // write. Once a read fixed a snapshot SQLite refuses at once (another process holds the lock, or
    // committed after the read and the snapshot can no longer write): the transaction, holding nothing
    // but the session's own rows, is committed as it stands, rows kept, and begun again with the lock,
    // waited for as the installation says; its marks are set again where it now begins.
    const auto lockOpenTransaction = [this] {
        Shared& s = *shared_;
        if (!s.file) return;
        const int state = sqlite3_txn_state(s.db, "main");
        if (state == SQLITE_TXN_WRITE) return;
        static const QString take = QStringLiteral("UPDATE ORA_SEQUENCES SET NAME = NAME WHERE 0");
        if (state == SQLITE_TXN_NONE) {
            execRaw(s, take);
            return;
        }
        if (sqlite3_exec(s.db, "UPDATE ORA_SEQUENCES SET NAME = NAME WHERE 0", nullptr, nullptr, nullptr) == SQLITE_OK)
            return;
        if (sqlite3_errcode(s.db) != SQLITE_BUSY) raiseDb(s, StatementKind::Update, take);
        // A read still running keeps its snapshot past a commit, and a set savepoint would be lost with
        // it: the lock cannot be waited for.
        bool reading = false;
        for (sqlite3_stmt* st = sqlite3_next_stmt(s.db, nullptr); st; st = sqlite3_next_stmt(s.db, st))
            reading = reading || sqlite3_stmt_busy(st);
        if (reading || !s.savepoints.empty()) raiseSqlite(s, QStringLiteral("database is locked"), StatementKind::Update, take);
        Session& f = second_ && s.primary ? *s.primary->s_ : *s_;
        const auto mark = [&s, &f] {
            if (f.holds > 0 && f.holdMarked) {
                sqlite3_exec(s.db, "SAVEPOINT ora_held", nullptr, nullptr, nullptr);
                f.holdJournal = 0;
            }
            if (f.callMarked && f.callEnds == f.transactionEnds) {
                s.runMark(s.callMark, "SAVEPOINT ora_call");
                f.callJournal = 0;
            }
        };
        execRaw(s, QStringLiteral("COMMIT"));
        // What other sessions wrote in it is committed with it: nothing left to write again after an undo.
        s.journal.clear();
        try {
            execRaw(s, QStringLiteral("BEGIN IMMEDIATE"));
            execRaw(s, QStringLiteral("SAVEPOINT ora_tx"));
        } catch (...) {
            // The wait ran out: the transaction goes on as it was, without the lock.
            if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr);
            mark();
            throw;
        }
        mark();
    };
    if (second_) {
        // Inside the first session's transaction the lock is that transaction's.
        if (installation && shared_->physicalTx) lockOpenTransaction();
        return;
    }
    const bool opened = !shared_->physicalTx;
    if (shared_->physicalTx && installation) lockOpenTransaction();
    if (!shared_->physicalTx) {
        Shared& s = *shared_;
        if (s.file && installation) {
            // The lock is asked for now and waited for; the mark lets an undo keep it (see rollback).
            execRaw(s, QStringLiteral("BEGIN IMMEDIATE"));
            try {
                execRaw(s, QStringLiteral("SAVEPOINT ora_tx"));
            } catch (...) {
                sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } else {
            execRaw(s, QStringLiteral("BEGIN"));
        }
        s.drawnInTransaction.clear();
        shared_->physicalTx = true;
        shared_->startedBy = shared_->executing ? shared_->executing->simplified() : QString();
        s_->holdMarked = false;
        if (s_->holds > 0) markHold();
    }
    s_->holdClean = false;
    // The call's first write: its mark is set before it (after the transaction's own).
    Session& f = *s_;
    if (f.callOpen && !f.callMarked) {
        f.callOpenedTransaction = opened;
        if (!shared_->runMark(shared_->callMark, "SAVEPOINT ora_call"))
            raiseSqlite(*shared_, QString::fromUtf8(sqlite3_errmsg(shared_->db)), StatementKind::Ddl,
                        QStringLiteral("SAVEPOINT ora_call"));
        f.callMarked = true;
        f.callEnds = f.transactionEnds;
        f.callJournal = shared_->journal.size();
        f.callSavepoints = shared_->savepoints.size();
    }
}

// Numbers (Numbering.h). The session's transaction takes the installation's lock through beginWrite; a
// transaction SQLite holds open on its own (a DDL's step) takes it with a write that changes nothing,
// never handing out a number read from a stale snapshot (SQLite refuses at once, ORA-00054).
static void lockInTransaction(Shared& s) {
    if (sqlite3_txn_state(s.db, "main") != SQLITE_TXN_WRITE)
        execRaw(s, QStringLiteral("UPDATE ORA_SEQUENCES SET NAME = NAME WHERE 0"));
}

void takeWriteLock(Connection& c) {
    Shared& s = c.shared();
    if (!s.file || s.ownStep) return;
    if (c.isSecond() && !s.physicalTx) return;
    c.beginWrite();
    lockInTransaction(s);
}

QVariant drawNumber(Connection& c, const std::function<QVariant()>& draw) {
    Shared& s = c.shared();
    // The installation being built, a draw's own step, or the lock held already.
    if (s.ownStep || sqlite3_txn_state(s.db, "main") == SQLITE_TXN_WRITE) return draw();
    if (s.physicalTx || !sqlite3_get_autocommit(s.db)) {
        if (s.file && s.physicalTx) c.beginWrite();
        if (s.file) lockInTransaction(s);
        return draw();
    }
    // Outside a transaction: a step of its own, waiting for the lock as any write does.
    execRaw(s, QStringLiteral("BEGIN IMMEDIATE"));
    s.ownStep = true;
    QVariant number;
    try {
        number = draw();
        s.ownStep = false;
        execRaw(s, QStringLiteral("COMMIT"));
    } catch (...) {
        s.ownStep = false;
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return number;
}

void Connection::commit() {
    if (second_ || s_->loading) return;  // a second session's writes are already committed (see above)
    if (!inTransaction()) return;
    if (++s_->commitsRun == s_->failingCommit && s_->failingCommit > 0) {
        // The commit did not reach the host: its transaction is gone, as the host's own undo leaves it.
        rollback();
        raise(QStringLiteral("ORA-02091: transaction rolled back"));
    }
    if (holding()) {
        // Held: what was committed stays in the one transaction, marked, until the hold is resolved.
        Shared& s = *shared_;
        execRaw(s, QStringLiteral("RELEASE ora_held"));
        markHold();
        s.savepoints.clear();
        transactionEnded(true);
        return;
    }
    commitNow();
}

void Connection::commitNow() {
    if (!shared_->physicalTx) return;
    // A transaction SQLite undid under a failure of the storage cannot be committed: the failure is told.
    if (transactionLost(*this)) {
        const QString cause = shared_->storageFailure;
        raise(cause.isEmpty() ? QStringLiteral("ORA-02091: a transação foi desfeita pelo banco de dados; nada dela foi gravado.")
                              : cause);
    }
    try {
        diskFullWrite(*shared_, false);
        execRaw(*shared_, QStringLiteral("COMMIT"));
    } catch (const rtl::EDBEngineError&) {
        // A commit the storage refused (a full disk, a read-only file, an I/O error) leaves nothing of the
        // transaction, and the session outside any, ready for the clerk's next try.
        if (!transactionLost(*this)) {
            try {
                undoTransaction();
            } catch (...) {
            }
            sqlite3_exec(shared_->db, "ROLLBACK", nullptr, nullptr, nullptr);
            shared_->physicalTx = false;
            transactionEnded(false);
        }
        throw;
    }
    shared_->physicalTx = false;
    shared_->drawnInTransaction.clear();
    shared_->journal.clear();
    shared_->savepoints.clear();
    transactionEnded(true);
}

void Connection::rollback() {
    if (second_ || s_->loading) return;
    if (!inTransaction()) return;
    const auto ended = qScopeGuard([this] { transactionEnded(false); });
    if (holding()) {
        // Held: back to the last held commit; what it committed stays held, and the lock with it.
        Shared& s = *shared_;
        execRaw(s, QStringLiteral("ROLLBACK TO ora_held"));
        s.savepoints.clear();
        s_->holdClean = true;
        const std::vector<ReplayFailure> failures =
            rewriteAfterUndo(*this, s.journal, std::min(s_->holdJournal, s.journal.size()));
        if (!failures.empty()) raiseReplayFailures(failures);
        return;
    }
    // The undo is done; what another session had committed meanwhile and cannot be written again is told.
    const std::vector<ReplayFailure> failures = undoTransaction();
    if (!failures.empty()) raiseReplayFailures(failures);
}

std::vector<ReplayFailure> Connection::undoTransaction() {
    Shared& s = *shared_;
    std::vector<JournalEntry> journal;
    journal.swap(s.journal);
    const bool any = !journal.empty() || !s.drawnInTransaction.isEmpty();
    // On a file the undo keeps the write lock while it writes again what must outlive it (the
    // transaction's mark, when it holds the lock): another process drawing meanwhile would be handed
    // the numbers just undone.
    const bool keepLock = any && s.file && sqlite3_txn_state(s.db, "main") == SQLITE_TXN_WRITE;
    if (sqlite3_get_autocommit(s.db)) {
        // SQLite undid it already (a failure of the storage): nothing to roll back.
        s.physicalTx = false;
    } else if (keepLock) {
        const bool marked = sqlite3_exec(s.db, "ROLLBACK TO ora_tx", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!marked) execRaw(s, QStringLiteral("ROLLBACK"));
        s.physicalTx = marked;
    } else {
        execRaw(s, QStringLiteral("ROLLBACK"));
        s.physicalTx = false;
    }
    s.savepoints.clear();
    if (!any) return {};
    std::vector<ReplayFailure> failures;
    try {
        if (!s.physicalTx) execRaw(s, QStringLiteral("BEGIN"));
        s.physicalTx = false;
        failures = rewriteAfterUndo(*this, journal, 0);
        s.drawnInTransaction.clear();
        execRaw(s, QStringLiteral("COMMIT"));
    } catch (...) {
        s.physicalTx = false;
        s.drawnInTransaction.clear();
        sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return failures;
}

namespace {
// Savepoint names are identifiers of the statement (or of the program); anything else is refused
// before it reaches SQLite's text.
QString savepointName(const QString& name) {
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    if (!valid.match(name).hasMatch())
        throw rtl::EDBEngineError(1086, QStringLiteral("ORA-01086: savepoint '%1' never established in this "
                                                       "session or is invalid").arg(name));
    return QStringLiteral("\"ora_sp_%1\"").arg(name.toUpper());
}
}  // namespace

void Connection::savepoint(const QString& name) {
    const QString sp = savepointName(name);
    if (second_ || s_->loading) return;  // a second session's writes commit at once (see above)
    beginWrite();
    Shared& s = *shared_;
    // Oracle moves a name given again to the new place.
    std::erase_if(s.savepoints, [&](const auto& m) { return m.first == name.toUpper(); });
    execRaw(s, QStringLiteral("SAVEPOINT ") + sp);
    s.savepoints.emplace_back(name.toUpper(), s.journal.size());
}

void Connection::rollbackToSavepoint(const QString& name) {
    const QString sp = savepointName(name);
    if (second_ || s_->loading) return;
    Shared& s = *shared_;
    const auto it = std::find_if(s.savepoints.begin(), s.savepoints.end(),
                                 [&](const auto& m) { return m.first == name.toUpper(); });
    if (!s.physicalTx || it == s.savepoints.end())
        throw rtl::EDBEngineError(1086, QStringLiteral("ORA-01086: savepoint '%1' never established in this "
                                                       "session or is invalid").arg(name.toUpper()));
    const size_t from = it->second;
    s.savepoints.erase(it + 1, s.savepoints.end());  // the marks set after it go with the undo
    execRaw(s, QStringLiteral("ROLLBACK TO ") + sp);
    // What another session wrote after the mark is written again (it had committed for that session),
    // and the sequences keep the numbers they gave. The transaction stays open.
    const std::vector<ReplayFailure> failures = rewriteAfterUndo(*this, s.journal, from);
    if (!failures.empty()) raiseReplayFailures(failures);
}

int Connection::addTransactionListener(std::function<void(bool committed)> listener) {
    transactionListeners_.emplace_back(++nextTransactionListener_, std::move(listener));
    return nextTransactionListener_;
}

void Connection::removeTransactionListener(int handle) {
    std::erase_if(transactionListeners_, [handle](const auto& l) { return l.first == handle; });
}

void Connection::transactionEnded(bool committed) {
    ++s_->transactionEnds;
    // A copy: a listener may remove itself.
    const auto listeners = transactionListeners_;
    for (const auto& l : listeners) {
        try {
            l.second(committed);
        } catch (...) {
        }
    }
}

void raiseReplayFailures(const std::vector<ReplayFailure>& failures, int code, const QString& before) {
    QStringList lines;
    if (!before.isEmpty()) lines << before;
    for (const ReplayFailure& f : failures) lines << f.message;
    throw rtl::EDBEngineError(before.isEmpty() ? failures.front().code : code, lines.join(u'\n'));
}

std::vector<ReplayFailure> rewriteAfterUndo(Connection& conn, const std::vector<JournalEntry>& journal,
                                            size_t from) {
    Shared& s = conn.shared();
    std::vector<ReplayFailure> failures;
    for (size_t j = from; j < journal.size(); ++j) {
        const JournalEntry& e = journal[j];
        // Each write on its own: one that fails now leaves nothing half done.
        sqlite3_exec(s.db, "SAVEPOINT ora_replay", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        const QByteArray u = e.sql.toUtf8();
        int rc = sqlite3_prepare_v2(s.db, u.constData(), int(u.size()), &st, nullptr);
        if (rc == SQLITE_OK) {
            for (size_t i = 0; i < e.values.size(); ++i)
                bindValue(st, int(i + 1), e.values[i], i < e.types.size() ? e.types[i] : BindType::Unknown,
                          e.decimal, e.dateFormat);
            s.replaying = &e.generated;
            s.replayPosition = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            s.replaying = nullptr;
        }
        if (rc == SQLITE_OK || rc == SQLITE_DONE) {
            sqlite3_finalize(st);
            sqlite3_exec(s.db, "RELEASE ora_replay", nullptr, nullptr, nullptr);
            continue;
        }
        // The write relied on the undone work (as on Oracle, where it could not have been made).
        const QString message = QString::fromUtf8(sqlite3_errmsg(s.db));
        sqlite3_finalize(st);
        ReplayFailure failure;
        try {
            raiseSqlite(s, message, e.kind, e.sql);
        } catch (const rtl::EDBEngineError& error) {
            failure.code = error.ErrorCode();
            failure.message = error.Message();
        } catch (const rtl::Exception& error) {
            failure.message = error.Message();
        } catch (const std::exception& error) {
            failure.message = QString::fromUtf8(error.what());
        }
        failure.message += QStringLiteral(" - a write another session made during the undone transaction "
                                          "could not be made again: ") +
                           e.oracleSql.simplified();
        failures.push_back(failure);
        sqlite3_exec(s.db, "ROLLBACK TO ora_replay", nullptr, nullptr, nullptr);
        sqlite3_exec(s.db, "RELEASE ora_replay", nullptr, nullptr, nullptr);
    }
    // The numbers drawn in the transaction stay drawn, here and at the links.
    for (const QString& drawn : s.drawnInTransaction) {
        const auto it = s.sequences.constFind(drawn);
        if (it == s.sequences.cend() || !it->started) continue;
        QString name = drawn;
        const QString table = sequenceTable(s, name);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QStringLiteral("UPDATE %1 SET LAST_NUMBER = ?1, STARTED = 1 WHERE NAME = ?2 AND "
                                              "(STARTED = 0 OR LAST_NUMBER <> ?1)")
                                   .arg(table)
                                   .toUtf8();
        if (sqlite3_prepare_v2(s.db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        const QByteArray n = name.toUtf8();
        sqlite3_bind_int64(st, 1, it->last);
        sqlite3_bind_text(st, 2, n.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    return failures;
}

bool Connection::inTransaction() const {
    return !second_ && shared_->physicalTx && !(s_->holds > 0 && s_->holdMarked && s_->holdClean);
}

bool Connection::holding() const {
    return s_->holds > 0 && s_->holdMarked && shared_->physicalTx && !sqlite3_get_autocommit(shared_->db);
}

void Connection::markHold() {
    Shared& s = *shared_;
    execRaw(s, QStringLiteral("SAVEPOINT ora_held"));
    s_->holdMarked = true;
    s_->holdClean = true;
    s_->holdJournal = s.journal.size();
}

Connection::CommitHold::CommitHold(Connection& c) : c_(c.second_ || c.s_->loading ? nullptr : &c) {
    if (!c_) return;
    Session& f = *c_->s_;
    if (f.holds++ > 0) return;
    f.holdFailed = false;
    // The transaction and the installation's lock are taken now: a number drawn during the run is drawn
    // in it, not in a step of its own that nothing could take back.
    try {
        if (!c_->shared_->physicalTx) {
            c_->beginWrite();  // marks the held point as it opens
        } else {
            const bool clean = !c_->inTransaction();
            c_->markHold();
            f.holdClean = clean;
        }
    } catch (...) {
        --f.holds;
        throw;
    }
}

Connection::CommitHold::~CommitHold() {
    if (!c_ || resolved_) return;
    try {
        end(false);
    } catch (...) {
        // The undo's own failure cannot be told from here; the session is outside its transaction.
    }
}

void Connection::CommitHold::Commit() {
    if (!c_ || resolved_) return;
    end(true);
}

void Connection::CommitHold::Rollback() {
    if (!c_ || resolved_) return;
    end(false);
}

void Connection::CommitHold::end(bool handedOver) {
    resolved_ = true;
    Session& f = *c_->s_;
    if (!handedOver) f.holdFailed = true;
    if (--f.holds > 0) return;
    const bool commit = !f.holdFailed;
    f.holdFailed = false;
    f.holdMarked = false;
    f.holdClean = false;
    if (!c_->shared_->physicalTx) return;
    if (commit)
        c_->commitNow();
    else
        c_->rollback();
}

void Connection::setServerClock(const QDateTime& fixed) {
    shared_->fixedClock = fixed.isValid() ? QDateTime(fixed.date(), fixed.time(), Qt::UTC) : QDateTime();
}
QDateTime Connection::serverClock() const {
    if (shared_->fixedClock.isValid()) return shared_->fixedClock;
    const QDateTime now = rtl::AgoraLocal();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
}
void Connection::setServerTimeZone(const QString& fixed) {
    shared_->fixedTimeZone = fixed;
}
QString Connection::serverTimeZone() const {
    if (!shared_->fixedTimeZone.isEmpty()) return shared_->fixedTimeZone;
    const int segundos = rtl::AgoraLocal().offsetFromUtc();
    const int minutos = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}
QString Connection::userName() const {
    return s_->userName;
}
void Connection::setUserName(const QString& name) {
    s_->userName = name.toUpper();
}
int Connection::uid() const {
    return s_->uid;
}
void Connection::setUid(int uid) {
    s_->uid = uid;
}
QVariant& Connection::packageState(const QString& key) {
    return s_->packageState[key.toUpper()];
}
QString Connection::numericCharacters() const {
    return s_->numericCharacters;
}
void Connection::setNumericCharacters(const QString& decimalAndGroup) {
    if (decimalAndGroup.size() != 2 || decimalAndGroup[0] == decimalAndGroup[1])
        raise(QStringLiteral("ORA-12705: Cannot access NLS data files or invalid environment specified"));
    s_->numericCharacters = decimalAndGroup;
}
QString Connection::dateFormat() const {
    return s_->dateFormat;
}
void Connection::setDateFormat(const QString& format) {
    s_->dateFormat = format;
}
QHash<QString, qint64>& Connection::sequenceValues() {
    return s_->sequenceValues;
}
bool Connection::isSecond() const {
    return second_;
}
QString Connection::path() const {
    return shared_->path;
}
sqlite3* Connection::handle() const {
    return shared_->db;
}

void Connection::setDatabaseLink(const QString& name, const QString& path) {
    const QString link = name.toUpper();
    const QString alias = QStringLiteral("link_") + link.toLower();
    Shared& s = *shared_;
    if (s.catalog.links.contains(link)) {
        if (s.linkPaths.value(link) == path) return;
        execRaw(s, QStringLiteral("DETACH DATABASE ") + alias);
    }
    if (s.physicalTx) raise(QStringLiteral("ORA-02080: database link is in use"));
    QString p = path;
    p.replace(u'\'', QLatin1String("''"));
    const bool memory = path.isEmpty() || path == QLatin1String(":memory:");
    execRaw(s, QStringLiteral("ATTACH DATABASE '%1' AS %2").arg(memory ? QStringLiteral(":memory:") : p, alias));
    if (memory) {
        // The installation's schema, sequences and dictionary, without rows.
        const std::shared_ptr<Connection> fresh = openMemory(false);
        const QByteArray a = alias.toUtf8();
        sqlite3_backup* b = sqlite3_backup_init(s.db, a.constData(), fresh->handle(), "main");
        const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        if (b) sqlite3_backup_finish(b);
        if (rc != SQLITE_DONE) raise(QStringLiteral("ORA-02019: connection description for remote database not found"));
    }
    s.catalog.links.insert(link, alias);
    s.linkPaths.insert(link, path);
    s.forgetStatements();
    s.translator.invalidate();
}

Connection::LinkScope::LinkScope(Connection& c, const QString& link) : c_(c), previous_(c.s_->link) {
    const QString name = link.toUpper();
    // A link the installation does not name is this database: nothing changes.
    if (c.shared_->catalog.links.contains(name)) c.s_->link = name;
}

Connection::LinkScope::~LinkScope() {
    c_.s_->link = previous_;
}

QString Connection::currentLink() const {
    return s_->link;
}

void Connection::runScript(const QString& text) {
    for (const QString& stmt : Translator::splitScript(text)) execute(stmt);
}

}  // namespace hostdb
