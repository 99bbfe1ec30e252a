#pragma once
// One Oracle session of the host's database, standing in on one SQLite database file.
//
// Statements are written in Oracle SQL and translated (see Translator.h); anonymous blocks go to the
// PL/SQL interpreter (plsql::runBlock). Every failure throws rtl::EDBEngineError with Oracle's code and
// "ORA-nnnnn: text".
//
// Where the schema and demo scripts are found: the directory given by the environment variable
// CORVANA_HOSTDB_DIR, else the source directory compiled in (platform/hostdb). It holds schema/*.sql
// (loaded in the order of schema/ORDER, then any file not listed, by name) and demo/*.sql (by name).
//
// Table functions: TABLE(pkg.fn(...)) in FROM reads the rows a registered function returns as a
// QVariantList (one QVariantMap of column -> value per row, or plain values read as COLUMN_VALUE).
//
// Sessions: the host's own session (open) is user DEMO (uid 101) until the host says otherwise (setUserName,
// setUid); a session opened by logon is its database user's.
// Dates are stored as "YYYY-MM-DD HH:MM:SS" texts; NLS: decimal ",", group "." (NLS_NUMERIC_CHARACTERS
// ",." as the system sets them), NLS_DATE_FORMAT "DD/MM/YYYY", Brazilian Portuguese month and day names.
// ROWNUM limits apply after ORDER BY (any n rows are a valid Oracle answer; the first ones in order are
// given) and before GROUP BY and DISTINCT, as in Oracle.
// Not thread-safe: one session is used by one thread, as the host's user-interface thread does.
//
// Database links: "table@NAME" reads the database the installation names for NAME. The file is taken
// from the environment variable CORVANA_DBLINK_<NAME> (e.g. CORVANA_DBLINK_MASTER=/data/master.db) or
// from setDatabaseLink(); without either, the link points at this same database.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/hostdb/Binds.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

class Connection;
struct Shared;
struct Translation;
struct ReplayFailure;
struct StatementImpl;

enum class ColumnKind { Unknown, Number, Text, Date, Clob, Blob };

struct ColumnInfo {
    QString name;  // as Oracle reports it: upper case unless the alias was quoted
    ColumnKind kind = ColumnKind::Unknown;
    int size = 0;       // declared length of texts (VARCHAR2(n))
    int precision = 0;  // NUMBER(p,s)
    int scale = 0;
    // An expression of no declared kind: kind is what its first value showed (Unknown while only
    // Nulls were read); its readers may judge it by all its values.
    bool byValue = false;
};

// A prepared statement: a query, DML, DDL or an anonymous block. It must not outlive its connection.
class Statement {
  public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The ":name" placeholders, upper case, in order of first appearance.
    const QStringList& paramNames() const;
    void bind(const QString& name, const QVariant& value, BindType type = BindType::Unknown);
    // The statement's binds; blocks write OUT values back here.
    Binds& binds();

    // Runs the statement. A query is positioned before its first row (call next()). Sent by the
    // program (not from inside a block or routine), it is one call: failing, it leaves nothing of it.
    void execute();
    // Moves to the next row; false at the end.
    bool next();
    bool isQuery() const;
    bool isBlock() const;
    int columnCount() const;
    const ColumnInfo& column(int i) const;
    // The current row's value: NUMBER -> double or qlonglong, texts -> QString, DATE -> QDateTime,
    // BLOB -> QByteArray, Null -> invalid QVariant.
    QVariant value(int i) const;
    // Rows written by the last DML (SQL%ROWCOUNT of a block).
    int rowsAffected() const;
    // The Oracle text and the SQLite text it runs as.
    const QString& sql() const;
    QString translatedSql() const;
    // The SQLite statement on the current row (null without one), for readers that keep many rows and
    // convert their values later, as value() would (the datasets).
    sqlite3_stmt* sqliteStatement() const;

  private:
    friend class Connection;
    explicit Statement(std::unique_ptr<StatementImpl> impl);
    void run();
    std::unique_ptr<StatementImpl> d;
};

class Connection : public std::enable_shared_from_this<Connection> {
  public:
    // Opens a database file; a missing file (or ":memory:") is created from the schema files and, when
    // asked, filled with the demo data. A file this process already has open gives a second session on it
    // (see openSecond): that is how a connection made from the session's SERVER NAME reaches the same
    // installation.
    static std::shared_ptr<Connection> open(const QString& path, bool createWithDemo = true);
    // A session of a database user on an existing installation (a file: in memory there is none to
    // reach), as a program that is not the host connects: only when the user exists, its password
    // matches and its account is open (see Users.h). USER and UID are the user's. Unknown user or wrong
    // password: ORA-01017; locked: ORA-28000; no such installation: ORA-12154. A file this process has
    // open gives a second session on it, as open() does.
    static std::shared_ptr<Connection> logon(const QString& path, const QString& user,
                                             const QString& password);
    // A fresh in-memory database with the schema (and the demo data when asked). For tests.
    static std::shared_ptr<Connection> openMemory(bool withDemo = false);
    // A second session on the same installation. Its writes commit on their own: they are visible at once
    // and survive a rollback of this session (see Connection.cpp for how, SQLite having one writer).
    // Unlike Oracle, each of its statements commits by itself (its commit() and rollback() have nothing
    // to do) and it sees the first session's uncommitted work, the handle being one.
    std::shared_ptr<Connection> openSecond(const QString& userName = QString());

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::unique_ptr<Statement> prepare(const QString& oracleSql);
    // True when the text is one statement that only reads: a SELECT (or WITH) query, no block, no
    // DML or DDL, nothing after it. Texts users keep in the database are checked with it before they run.
    bool isReadOnlyQuery(const QString& oracleSql);
    // Runs a statement or block; returns the rows written. Like Statement::execute, one call: when it
    // fails (a write refused half-way, a routine's error), what it wrote is undone and the transaction
    // keeps what came before it, as Oracle undoes a failed statement.
    int execute(const QString& sql, Binds& binds);
    int execute(const QString& sql);
    // First column of the first row; Null when there is no row.
    QVariant selectValue(const QString& sql, Binds& binds);
    QVariant selectValue(const QString& sql);

    // Oracle's transaction: begins with the first write, ends with commit/rollback (or DDL).
    void commit();
    void rollback();
    bool inTransaction() const;
    // SAVEPOINT and ROLLBACK TO SAVEPOINT: a named mark inside the transaction (which it starts), and
    // the undo of this session's writes after it, the transaction and the marks before it staying. An
    // unknown mark fails with ORA-01086. The datasets are not told: the caller deals with its own.
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    // Told when this session's transaction ends, whoever ends it (the session component, a COMMIT or
    // ROLLBACK statement or block, DDL): true for a commit, false for a rollback. The datasets settle
    // or take back their applied cached changes by it. A listener must not throw.
    int addTransactionListener(std::function<void(bool committed)> listener);
    void removeTransactionListener(int handle);
    // Called with the text of every statement or block prepared on this connection (tests read the
    // statements a routine ran, tag comments included); returns a handle for removal.
    int addStatementListener(std::function<void(const QString& oracleSql)> listener);
    void removeStatementListener(int handle);
    // Called before a statement writes; starts the transaction. Blocks call it for their DML.
    // installation: the write may reach the installation's tables (false: global temporary tables
    // alone), so the transaction takes the installation file's write lock when it starts.
    void beginWrite(bool installation = true);

    // Failures a host's database gives under a save, for tests, on this session alone. Counting starts
    // when one is set: the n-th statement or block this session runs from then (1 = the next; what the
    // program issues, not what a block runs inside itself) fails before it runs with ORA-00604, the
    // transaction staying as it was; the n-th commit fails with ORA-02091, the transaction rolled back;
    // a full file fails every write (DML, DDL, LOCK, FOR UPDATE, NEXTVAL) with ORA-01653, nothing of it
    // written. 0 (or false) takes the failure away.
    void failStatement(int n);
    void failCommit(int n);
    void setFileFull(bool full);
    // Statements and commits this session ran since the last failStatement/failCommit/resetCounts.
    int statementsRun() const;
    int commitsRun() const;
    void resetCounts();

    // What USER and UID return.
    QString userName() const;
    void setUserName(const QString& name);
    int uid() const;
    void setUid(int uid);
    // The database server's clock (SYSDATE, SYSTIMESTAMP, CURRENT_DATE) for every session of this
    // installation: fixed to a moment, or the machine's clock again with an invalid one. For tests.
    void setServerClock(const QDateTime& fixed);
    QDateTime serverClock() const;
    // What SESSIONTIMEZONE answers ("-03:00"): fixed for every session of this installation, or the
    // machine's offset again with an empty text. For tests.
    void setServerTimeZone(const QString& fixed);
    QString serverTimeZone() const;
    // Session state of the stored-routine stand-ins (package variables): current company and the like.
    QVariant& packageState(const QString& key);

    // Numeric characters of the session (NLS_NUMERIC_CHARACTERS): decimal then group. The system sets
    // ",." at start-up; a new session has ",." too.
    QString numericCharacters() const;
    void setNumericCharacters(const QString& decimalAndGroup);

    // NLS_DATE_FORMAT of the session (TO_CHAR/TO_DATE without a format, dates joined to texts):
    // "DD/MM/YYYY" unless set (ALTER SESSION SET NLS_DATE_FORMAT = '...').
    QString dateFormat() const;
    void setDateFormat(const QString& format);
    // CURRVAL of the sequences this session has drawn from.
    QHash<QString, qint64>& sequenceValues();

    // Points a database link (table@NAME) at a database file; ":memory:" attaches a database of its own
    // in memory, made with the installation's schema (tests fill it through the link).
    void setDatabaseLink(const QString& name, const QString& path);
    // While one lives, what this session prepares runs at a database link, as a stored routine called
    // "name@LINK" does: the schema's tables and sequences are the link's. A link the installation does not
    // name is this database (as table@NAME is). Both databases take part in the session's one transaction.
    class LinkScope {
      public:
        LinkScope(Connection& c, const QString& link);
        ~LinkScope();
        LinkScope(const LinkScope&) = delete;
        LinkScope& operator=(const LinkScope&) = delete;

      private:
        Connection& c_;
        QString previous_;
    };
    // While one lives, this session's commits are held (a COMMIT statement, a block's, commit(), the
    // session component's): each ends the transaction as the program sees it (the datasets are told,
    // inTransaction is false, a later ROLLBACK goes back to it), but what it committed stays in one
    // transaction, under the installation's write lock, taken when the hold starts. Commit() commits it
    // all; Rollback(), or the hold's end unresolved (an exception), undoes it all. Holds nest: the
    // outermost resolves, and an inner one that rolled back makes it roll back. The session is outside
    // any transaction afterwards. A print holds its run's commits until its job is handed over.
    class CommitHold {
      public:
        explicit CommitHold(Connection& c);
        ~CommitHold();
        CommitHold(const CommitHold&) = delete;
        CommitHold& operator=(const CommitHold&) = delete;
        void Commit();
        void Rollback();

      private:
        void end(bool handedOver);
        Connection* c_;
        bool resolved_ = false;
    };
    // The link the session's statements run at now; empty: here.
    QString currentLink() const;

    bool isSecond() const;
    QString path() const;
    sqlite3* handle() const;
    // The directory with schema/ and demo/.
    static QString dataDirectory();
    // Runs a script of ";"-separated statements (blocks ended by a "/" line), as the schema files are.
    void runScript(const QString& text);

    // Internal: shared state of the sessions of one database.
    Shared& shared() const { return *shared_; }

  private:
    friend class Statement;
    Connection(std::shared_ptr<Shared> shared, bool second);
    // The failures set by tests, before a statement runs (tr: null for a block).
    void failBefore(const Translation* tr, bool outermost);
    // One call of the program: when it fails, what it wrote is undone (the transaction and what came
    // before it staying), and what must outlive an undo written again (see rollback).
    int runCall(const std::function<int()>& body);
    std::vector<ReplayFailure> undoCall();
    // The undo of the whole transaction (rollback without telling the listeners): what could not be
    // written again after it.
    std::vector<ReplayFailure> undoTransaction();
    void transactionEnded(bool committed);
    // The commit itself, held or not.
    void commitNow();
    // Commits are held now, at the held point of the open transaction.
    bool holding() const;
    // Sets the held point where the transaction stands.
    void markHold();
    std::shared_ptr<Shared> shared_;
    bool second_ = false;
    std::vector<std::pair<int, std::function<void(bool)>>> transactionListeners_;
    int nextTransactionListener_ = 0;
    std::vector<std::pair<int, std::function<void(const QString&)>>> statementListeners_;
    int nextStatementListener_ = 0;
    struct Session;
    std::unique_ptr<Session> s_;
};

}  // namespace hostdb
