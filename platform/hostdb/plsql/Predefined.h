#pragma once
// Oracle's predefined exceptions: the names handlers and RAISE use, their codes and texts.

#include <QString>

namespace hostdb::plsql {

struct PredefinedException {
    const char* name;
    int code;
    const char* text;
};

inline constexpr PredefinedException kPredefinedExceptions[] = {
    {"NO_DATA_FOUND", 1403, "no data found"},
    {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
    {"DUP_VAL_ON_INDEX", 1, "unique constraint violated"},
    {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
    {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
    {"INVALID_NUMBER", 1722, "invalid number"},
    {"TIMEOUT_ON_RESOURCE", 51, "timeout occurred while waiting for a resource"},
    {"PROGRAM_ERROR", 6501, "PL/SQL: program error"},
};

// 0 when the name is not a predefined exception.
inline int predefinedExceptionCode(const QString& name) {
    for (const auto& e : kPredefinedExceptions)
        if (name == QLatin1String(e.name)) return e.code;
    return 0;
}

inline QString predefinedExceptionText(int code) {
    for (const auto& e : kPredefinedExceptions)
        if (e.code == code) return QString::fromLatin1(e.text);
    return {};
}

}  // namespace hostdb::plsql
