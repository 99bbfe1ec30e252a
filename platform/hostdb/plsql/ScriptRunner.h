#pragma once
// Runs a script of statements and blocks against a session, as the hostdb-sql tool does: statements
// end with ";" outside quotes and comments (several may share a line), blocks (BEGIN/DECLARE) end with a
// line holding only "/".

#include <QString>
#include <QTextStream>
#include <vector>

#include "platform/hostdb/Binds.h"

namespace hostdb {
class Connection;
}

namespace hostdb::plsql {

struct ScriptUnit {
    QString text;  // without the closing ";" or "/"
    int line = 1;  // where it starts in the script
};

std::vector<ScriptUnit> splitScript(const QString& script);

// Runs every unit in order. Query rows go to `out`, tab-separated under a header line of the column
// names; a block that assigns binds prints them the same way. Binds carry from one unit to the next.
// The first failure prints its ORA text to `err`, rolls the session's uncommitted work back and
// returns 1; a run without failures commits and returns 0.
int runScript(Connection& connection, const QString& script, Binds& binds, QTextStream& out,
              QTextStream& err);

// A --bind value as given on the command line: a number when it reads as one, text otherwise; quotes
// ('007') keep it text.
QVariant bindValueFromText(const QString& text);

}  // namespace hostdb::plsql
