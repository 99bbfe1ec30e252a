#pragma once
// Registry of the stored routines (packages, procedures and functions of the Oracle schemas) that the
// system calls. Each one is a C++ stand-in doing what the calling screens rely on. Routines are keyed
// by their dotted name, case-insensitive ("VELDA.PKG_VELDA.GET_EMPRESA").

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace hostdb {

class Connection;

enum class ParamMode { In, Out, InOut };

struct RoutineParam {
    QString name;                  // upper case, as named arguments (=>) use it
    ParamMode mode = ParamMode::In;
    bool hasDefault = false;       // may be left out by the caller
    QVariant defaultValue;
};

// Arguments in declared order; OUT and IN OUT values are written back by the body.
using RoutineArgs = std::vector<QVariant>;

struct Routine {
    QString name;                  // dotted name, upper case
    bool isFunction = false;       // functions return a value and can be called from SQL
    std::vector<RoutineParam> params;
    // Runs in the calling session; a refusal throws rtl::EDBEngineError (see RaiseApplicationError).
    std::function<QVariant(Connection&, RoutineArgs&)> body;
    // Hands out a number from a counter (Numbering.h): a statement calling it takes the installation's
    // write lock before it reads, outside a transaction.
    bool drawsNumber = false;
};

class RoutineRegistry {
public:
    static RoutineRegistry& instance();
    void add(Routine routine);
    // nullptr when no routine has that name.
    const Routine* find(const QString& dottedName) const;
    std::vector<QString> names() const;
};

// Triggers of the host's tables, as C++ stand-ins: each runs in the writing session after every INSERT,
// UPDATE or DELETE statement on its table (statement level: it brings the rows it keeps up to date
// itself). Keyed by the table's qualified name, upper case ("VELDA_FIN.ITEM_CONVERSAO_RECEBER").
using TableTrigger = std::function<void(Connection&)>;
class TriggerRegistry {
public:
    static TriggerRegistry& instance();
    void add(const QString& table, TableTrigger trigger);
    // The triggers of a table (a copy: a trigger may write other tables).
    std::vector<TableTrigger> find(const QString& table) const;
    bool empty() const;
};

// Row triggers: after every row an INSERT or UPDATE writes into the table (and, for a hook registered
// with onDelete, after every row a DELETE takes out of it, with the deleted row's value), the named
// function of the RoutineRegistry is called with the row's key column, inside the writing statement (an
// SQLite trigger calling ORA_CALL): what it writes is part of that statement, and its error fails the
// statement. A hook takes effect on tables created after it is registered (the stand-ins register theirs
// when the library loads, before any installation is built).
struct RowHook {
    QString table;      // qualified name, upper case ("VELDA_MAT.ITEM_ENTRADA")
    QString keyColumn;  // the column handed to the routine
    QString routine;    // dotted name of a function
    bool onDelete = false;  // also after each deleted row
};
class RowHookRegistry {
public:
    static RowHookRegistry& instance();
    void add(const QString& table, const QString& keyColumn, const QString& routine, bool onDelete = false);
    std::vector<RowHook> find(const QString& table) const;
};

// Throws the error RAISE_APPLICATION_ERROR(code, text) raises in Oracle: code -20001 gives
// "ORA-20001: text" with ErrorCode() 20001.
[[noreturn]] void RaiseApplicationError(int code, const QString& text);

}  // namespace hostdb
