// hostdb-sql: runs Oracle statements and blocks against a database file of the stand-in.
//
//   hostdb-sql --db PATH [--bind name=value ...] [FILE]
//
// A missing database file is created with the schema and the demo data. Statements end with ";" (several
// may share a line); blocks (BEGIN ... END;) end with a line holding only "/". Input is FILE or standard
// input. Query rows are printed tab-separated under a header line; the binds a block assigns are
// printed the same way. The first error is printed as its ORA text on standard error, the session's
// uncommitted work is rolled back and the exit status is 1; otherwise the work is committed.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/plsql/ScriptRunner.h"
#include "platform/rtl/Exceptions.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    const QString usage = QStringLiteral("usage: hostdb-sql --db PATH [--bind name=value ...] [FILE]");
    const QString help = usage + QStringLiteral(
        "\n\n"
        "Runs Oracle statements and PL/SQL blocks against an installation file of the database stand-in.\n"
        "\n"
        "Options:\n"
        "  --db PATH          the installation file; a missing one is created with the schema and the\n"
        "                     demo data\n"
        "  --bind NAME=VALUE  a bind variable (:NAME) the statements and blocks read, and may repeat: a\n"
        "                     number when VALUE reads as one, text otherwise ('007' in quotes stays text)\n"
        "  -h, --help         prints this help\n"
        "  FILE               the script to run; without it, standard input\n"
        "\n"
        "Statements end with \";\" (several may share a line); blocks (BEGIN or DECLARE ... END;) end with\n"
        "a line holding only \"/\"; lines starting with \"--\" are comments. A query prints its rows\n"
        "tab-separated under a line of its column names; a block prints the binds it assigns the same way.\n"
        "The first error prints its ORA text on standard error, undoes the run's work and ends with exit\n"
        "status 1; a run without errors is committed (status 0). Wrong arguments or an unreadable script:\n"
        "status 2.\n");

    QString dbPath, file;
    hostdb::Binds binds;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--db") && i + 1 < args.size()) {
            dbPath = args[++i];
        } else if (a == QLatin1String("--bind") && i + 1 < args.size()) {
            const QString bindText = args[++i];
            const int eq = bindText.indexOf(u'=');
            if (eq <= 0) {
                err << "hostdb-sql: --bind expects name=value, got \"" << bindText << "\"\n" << usage << '\n';
                return 2;
            }
            QString name = bindText.left(eq).trimmed();
            if (name.startsWith(u':')) name.remove(0, 1);
            binds.set(name, hostdb::plsql::bindValueFromText(bindText.mid(eq + 1)));
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            out << help;
            return 0;
        } else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) {
            file = a;
        } else {
            err << "hostdb-sql: unknown argument \"" << a << "\"\n" << usage << '\n';
            return 2;
        }
    }
    if (dbPath.isEmpty()) {
        err << usage << '\n';
        return 2;
    }

    QString script;
    if (file.isEmpty()) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            err << "hostdb-sql: cannot read standard input\n";
            return 2;
        }
        script = QString::fromUtf8(in.readAll());
    } else {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            err << "hostdb-sql: cannot read " << file << ": " << in.errorString() << '\n';
            return 2;
        }
        script = QString::fromUtf8(in.readAll());
    }

    try {
        auto connection = hostdb::Connection::open(dbPath, true);
        return hostdb::plsql::runScript(*connection, script, binds, out, err);
    } catch (const rtl::Exception& e) {
        err << e.Message() << '\n';
        return 1;
    }
}
