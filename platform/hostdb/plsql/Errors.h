#pragma once
// The errors a block raises, in Oracle's words.

#include <QString>

#include "platform/rtl/Exceptions.h"

namespace hostdb::plsql {

// "ORA-nnnnn: text" with the code.
inline rtl::EDBEngineError oraError(int code, const QString& text) {
    return rtl::EDBEngineError(code,
                               QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text));
}

// A compile error of the block: "ORA-06550: line L, column C:" followed by the PLS text.
inline rtl::EDBEngineError compileError(int line, int col, const QString& plsText) {
    return rtl::EDBEngineError(
        6550, QStringLiteral("ORA-06550: line %1, column %2:\n%3").arg(line).arg(col).arg(plsText));
}

inline rtl::EDBEngineError syntaxError(int line, int col, const QString& symbol) {
    return compileError(line, col, QStringLiteral("PLS-00103: Encountered the symbol \"%1\"").arg(symbol));
}

// A construct this database does not run: named, never skipped.
inline rtl::EDBEngineError unsupported(int line, int col, const QString& construct) {
    return compileError(
        line, col,
        QStringLiteral("PLS-00999: implementation restriction (may be temporary) %1 is not supported")
            .arg(construct));
}

}  // namespace hostdb::plsql
