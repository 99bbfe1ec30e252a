#pragma once
// Anonymous PL/SQL blocks ("BEGIN ... END;", "DECLARE ... BEGIN ... END;") run by a small interpreter
// on top of the session's SQL: embedded statements go through Connection::prepare, expressions are
// evaluated as SQL expressions with the block's variables bound.

#include <QString>

#include "platform/hostdb/Binds.h"

namespace hostdb {
class Connection;
}

namespace hostdb::plsql {

// True when the text is an anonymous block: its first word, after blanks and comments, is BEGIN or DECLARE.
bool isBlock(const QString& text);

// Runs the block in the session. Binds are read by name; OUT and IN OUT binds (assignment targets,
// OUT arguments) are written back into them. Returns SQL%ROWCOUNT of the last DML the block ran.
// Errors raise rtl::EDBEngineError with Oracle's code and "ORA-nnnnn: text".
int runBlock(Connection& connection, const QString& text, Binds& binds);

}  // namespace hostdb::plsql
