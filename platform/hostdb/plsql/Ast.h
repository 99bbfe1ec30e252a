#pragma once
// The parsed form of an anonymous block. Names are resolved while parsing: every local variable has a
// slot, and SQL texts carry placeholders (":V__n") for the block's names, so running a block only binds.

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace hostdb::plsql {

// A block name used inside an expression or SQL text.
struct Ref {
    enum Kind { Var, Field, SqlRowCount, SqlFound, SqlNotFound, SqlIsOpen, SqlErrm, SqlCode };
    Kind kind = Var;
    int slot = -1;
    QString field;  // record field, upper case
    QString name;   // a local written bare in SQL: its name (SQL reads it as a column when it is one)
};

// SQL text with the block's names replaced by :V__0, :V__1 ...; refs[n] says what :V__n stands for.
struct SqlText {
    QString text;
    std::vector<Ref> refs;
};

// Where a value can be written: a bind, a local or a field of a local record.
struct Target {
    enum Kind { Bind, Var, Field };
    Kind kind = Var;
    QString bind;
    int slot = -1;
    QString field;
};

struct Call;

struct Expr {
    enum Kind { Literal, BindRef, Name, RoutineCall, Sql };
    Kind kind = Literal;
    QVariant literal;
    QString bind;                  // BindRef
    Ref ref;                       // Name
    std::shared_ptr<Call> call;    // RoutineCall
    SqlText sql;                   // Sql: the whole "SELECT ... FROM DUAL"
    std::optional<Target> target;  // set when the expression is a bare assignable name
    QString source;                // the expression as written, for messages
    int line = 1;
    int col = 1;
};
using ExprP = std::shared_ptr<Expr>;

struct Arg {
    QString name;  // named notation (=>), upper case; empty when positional
    ExprP value;
};

struct Call {
    QString name;  // dotted, upper case
    QString link;  // name@LINK: the routine runs at that database link
    std::vector<Arg> args;
    int line = 1;
    int col = 1;
};

enum class VarKind { Any, Text, Number, Integer, Date, Boolean, Record };

struct VarInfo {
    QString name;
    VarKind kind = VarKind::Any;
    int maxLength = 0;  // VARCHAR2(n)
    bool constant = false;
};

struct Stmt;
using StmtP = std::shared_ptr<Stmt>;
using StmtList = std::vector<StmtP>;

struct Decl {
    int slot = -1;
    ExprP init;  // may be null
};

struct Handler {
    bool others = false;
    std::vector<int> codes;  // Oracle codes of the named exceptions
    StmtList body;
};

struct Block {
    std::vector<Decl> decls;
    StmtList body;
    std::vector<Handler> handlers;
};

struct Stmt {
    enum Kind {
        Null,
        Assign,
        CallProc,
        Sql,
        SelectInto,
        Commit,
        Rollback,
        If,
        ForRange,
        ForQuery,
        Loop,
        While,
        Exit,
        Nested,
        Raise,
        RaiseNamed,
        Return
    };
    Kind kind = Null;
    int line = 1;
    int col = 1;

    Target target;                                     // Assign
    ExprP expr;                                        // Assign value; Exit WHEN condition; While condition
    std::shared_ptr<Call> call;                        // CallProc
    SqlText sql;                                       // Sql, SelectInto, ForQuery
    bool isDml = false;                                // Sql: counts for SQL%ROWCOUNT
    std::vector<Target> into;                          // SelectInto
    std::vector<std::pair<ExprP, StmtList>> branches;  // If: condition and statements
    StmtList elseBody;                                 // If
    int loopSlot = -1;                                 // ForRange / ForQuery
    bool reverse = false;                              // ForRange
    ExprP low, high;                                   // ForRange
    StmtList body;                                     // loops
    std::shared_ptr<Block> block;                      // Nested
    int raiseCode = 0;                                 // RaiseNamed
};

struct Program {
    std::shared_ptr<Block> root;
    std::vector<VarInfo> vars;  // by slot
};

// Parses an anonymous block; syntax errors raise ORA-06550 with the PLS text.
std::shared_ptr<const Program> parse(const QString& text);

}  // namespace hostdb::plsql
