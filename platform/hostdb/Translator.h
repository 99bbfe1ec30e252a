#pragma once
// Oracle SQL text -> SQLite SQL text.
//
// Works on tokens (string literals, quoted identifiers and comments are never rewritten): schema-qualified
// names become the quoted table names the SQLite database holds ("VELDA_VEN.PEDIDO"), unqualified names
// are resolved through the schemas when unique (as Oracle's synonyms do), Oracle's pseudo-columns, `(+)`
// joins, ROWNUM limits, MINUS, `DELETE table`, FOR UPDATE, sequences, stored-function calls, date
// arithmetic and `||` become what SQLite runs with the functions of OraFunctions. DDL in Oracle syntax is
// turned into the SQLite statements that create the object and record it in the dictionary tables.
// Translations are cached by text.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

namespace hostdb {

// User: CREATE USER / ALTER USER ... IDENTIFIED BY.
enum class StatementKind {
    Query,
    Insert,
    Update,
    Delete,
    Ddl,
    Block,
    Commit,
    Rollback,
    Savepoint,   // SAVEPOINT name (sessionName holds the name)
    RollbackTo,  // ROLLBACK [WORK] TO [SAVEPOINT] name
    Lock,
    Session,
    NoOp,
    User
};

struct Translation {
    StatementKind kind = StatementKind::NoOp;
    QString sql;         // the SQLite text (queries, DML, LOCK's check)
    QStringList params;  // ":name" placeholders, upper case, order of first appearance; ?N is params[N-1]
    QSet<QString> quotedNames;  // quoted identifiers written in the text (aliases Oracle reports as written)
    bool forUpdate = false;     // SELECT ... FOR UPDATE: starts the transaction as Oracle does
    bool drawsSequence = false; // a NEXTVAL: a query outside a transaction takes the write lock for it
    bool ddlCreatesObject = false;
    QString ddlObject;         // qualified name of the object a DDL statement creates, alters or drops
    std::vector<QString> ddl;  // DDL: SQLite statements, run in order
    // Session statements (ALTER SESSION SET name = value).
    QString sessionName, sessionValue;
    // CREATE USER / ALTER USER name IDENTIFIED BY password. A text that names a password is never cached.
    QString userName, userPassword;
    bool userCreate = false;
    bool holdsPassword = false;
    // TABLE(pkg.fn(...)) in FROM: the call of each (an ORA_CALL expression over the statement's binds);
    // the SQL names its rows "ORA_TABLE_<n>", a temporary table the connection fills before running it.
    QStringList tableCalls;
    // For each select-list item (empty when the list has a *): the kind its expression gives, 'N' number,
    // 'T' text, 'D' date, 0 when only the values tell; and the length of texts of a known length.
    std::vector<std::pair<char, int>> itemKinds;
    // A translation that fails keeps its error, raised each time the text is prepared.
    int errorCode = 0;
    QString errorText;
};

// What the translator needs to know of the database: the schemas and their objects.
struct Catalog {
    QSet<QString> schemas;                        // upper case
    QSet<QString> objects;                        // "SCHEMA.NAME" of tables and views
    QHash<QString, QStringList> objectsByName;    // "NAME" -> qualified names holding it
    QHash<QString, QStringList> sequencesByName;  // "SQ_X" -> qualified sequence names
    QHash<QString, QString> links;                // database link name -> attached database alias
    // "COLUMN" -> qualified table or view holding it -> whether it is declared DATE: a text compared with
    // a DATE column converts under the session's date format, as Oracle's implicit TO_DATE does.
    QHash<QString, QHash<QString, bool>> columnIsDate;
    // "COLUMN" -> qualified table or view -> 'N' number, 'T' text, 'D' date, 0 other: a text compared
    // with a number converts to a number, as Oracle's implicit TO_NUMBER does.
    QHash<QString, QHash<QString, char>> columnKind;
};

class Translator {
  public:
    // The catalog is read on each translation that is not cached; call invalidate() when it changes.
    explicit Translator(const Catalog* catalog) : catalog_(catalog) {}
    // With a link (a database link's name), the statement runs at that database: its tables and sequences
    // are the link's, as a stored routine called "name@LINK" sees them.
    std::shared_ptr<const Translation> translate(const QString& oracleSql, const QString& link = QString());
    void invalidate();

    // Splits a script into statements: ";" at line end ends a statement, a line holding "/" ends a block
    // (BEGIN/DECLARE/CREATE OR REPLACE ...). Quotes and comments are respected.
    static QStringList splitScript(const QString& text);

  private:
    std::shared_ptr<const Translation> build(const QString& oracleSql, const QString& link) const;
    const Catalog* catalog_;
    mutable std::mutex mutex_;
    QHash<QString, std::shared_ptr<const Translation>> cache_;
};

}  // namespace hostdb
