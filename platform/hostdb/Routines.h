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
};

class RoutineRegistry {
public:
    static RoutineRegistry& instance();
    void add(Routine routine);
    // nullptr when no routine has that name.
    const Routine* find(const QString& dottedName) const;
    std::vector<QString> names() const;
};

// Throws the error RAISE_APPLICATION_ERROR(code, text) raises in Oracle: code -20001 gives
// "ORA-20001: text" with ErrorCode() 20001.
[[noreturn]] void RaiseApplicationError(int code, const QString& text);

}  // namespace hostdb
