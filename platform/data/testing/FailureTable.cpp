/*
 * Runs a save once without failures to count its statements, commits and disk writes, then repeats
 * it with a failure at chosen points among them and once with the file full. Each case starts from
 * the same rows, kept in temporary tables, and compares the tables as sorted text. A failed run
 * has to leave the rows of the start, of a commit of the clean run or of an end the caller allows,
 * and the save must then work when tried again. Faults found are reported as gtest failures, and
 * the run goes on.
 */
#include "platform/data/testing/FailureTable.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/StorageFailures.h"

namespace data::testing {

namespace {

QString cell(sqlite3_stmt* st, int i) {
    // Keeps a NULL apart from an empty text in the comparisons.
    if (sqlite3_column_type(st, i) == SQLITE_NULL) return QStringLiteral("<null>");
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
}

// With this setting every possible failure point is run instead of a sample.
bool full() {
    return QProcessEnvironment::systemEnvironment().value(QStringLiteral("CORVANA_FAILURE_TABLE")) ==
           QLatin1String("full");
}

bool showsOra(const QStringList& texts, const QString& code) {
    return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(code); });
}

// A statement that fails is recorded as a test failure and the caller goes on. SQLite allocates
// the message, so sqlite3_free has to release it.
void raw(hostdb::Connection& c, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(c.handle(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << (err ? err : "");
        sqlite3_free(err);
    }
}

// The tables' rows kept aside, and put back before every run.
struct Kept {
    hostdb::Connection& c;
    QStringList tables;
    // The copies are numbered by the table's position in the list; putBack and the destructor find
    // them by the same number, so the list must not change in between.
    Kept(hostdb::Connection& conn, const QStringList& t) : c(conn), tables(t) {
        for (int i = 0; i < tables.size(); ++i)
            raw(c, QStringLiteral("CREATE TEMP TABLE failure_table_kept_%1 AS SELECT * FROM main.\"%2\"").arg(i).arg(tables[i]));
    }
    // The rows go back as they were kept: the installation's triggers (a row hook, a conversion) do not
    // run on them, as they did not when the kept state was written.
    void putBack() {
        int ligados = 1;  // as they are now (-1 changes nothing and tells)
        sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &ligados);
        sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        for (int i = 0; i < tables.size(); ++i) {
            raw(c, QStringLiteral("DELETE FROM main.\"%1\"").arg(tables[i]));
            raw(c, QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM temp.failure_table_kept_%2").arg(tables[i]).arg(i));
        }
        // Triggers go back to the setting read above, so a connection that had them off keeps them
        // off.
        sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_ENABLE_TRIGGER, ligados, nullptr);
    }
    // Only the copies are dropped. The tables themselves stay as the last run left them.
    ~Kept() {
        for (int i = 0; i < tables.size(); ++i) raw(c, QStringLiteral("DROP TABLE temp.failure_table_kept_%1").arg(i));
    }
};

// The rows one state has and the other has not; a row changed shows its first column and the columns
// that differ.
std::string differ(const QStringList& got, const QStringList& want) {
    // The first column stands for the row's identity: "T: ID=5; NAME=a" has the key "T: ID=5",
    // table name included.
    const auto key = [](const QString& r) { return r.section(QStringLiteral("; "), 0, 0); };
    QStringList out, gone;
    for (const QString& r : want)
        if (!got.contains(r)) gone << r;
    for (const QString& r : got) {
        if (want.contains(r)) continue;
        const auto was = std::find_if(gone.begin(), gone.end(), [&](const QString& g) { return key(g) == key(r); });
        if (was == gone.end()) {
            out << QStringLiteral("+ ") + r;
            continue;
        }
        const QStringList a = r.split(QStringLiteral("; ")), b = was->split(QStringLiteral("; "));
        QStringList changed;
        // Only differing columns are listed: NAME=a in the wanted row and NAME=b in the other give
        // "NAME=a -> b".
        for (int i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) changed << b[i] + QStringLiteral(" -> ") + a[i].section(u'=', 1);
        out << QStringLiteral("~ ") + key(r) + QStringLiteral(": ") + changed.join(QStringLiteral(", "));
        // The paired row leaves the list, so that what remains there at the end is truly absent
        // and is shown with "- ".
        gone.erase(was);
    }
    for (const QString& r : gone) out << QStringLiteral("- ") + r;
    return out.join(u'\n').toStdString();
}

}  // namespace

// Gives one text per row, as "TABLE: COL=value; COL=value". Tables follow the order of the list,
// and a table that cannot be read is reported and left out.
QStringList TableRows(hostdb::Connection& c, const QStringList& tables, const QStringList& ignored) {
    QStringList out;
    for (const QString& table : tables) {
        const QString sql = QStringLiteral("SELECT * FROM main.\"%1\"").arg(table);
        sqlite3_stmt* st = nullptr;
        const QByteArray u = sql.toUtf8();
        if (sqlite3_prepare_v2(c.handle(), u.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "no table " << table.toStdString();
            continue;
        }
        QStringList rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(st, i)).toUpper();
                // Column names are compared in upper case, so an ignored entry needs its column in
                // upper case, alone for every table or preceded by the table's name as the list
                // spells it.
                if (ignored.contains(name) || ignored.contains(table + u'.' + name)) continue;
                cols << name + u'=' + cell(st, i);
            }
            rows << table + QStringLiteral(": ") + cols.join(QStringLiteral("; "));
        }
        sqlite3_finalize(st);
        // The select has no order of its own; sorting makes equal contents compare equal wherever
        // SQLite stored the rows.
        rows.sort();
        out << rows;
    }
    return out;
}

// Takes only names that hold a dot, which leaves out SQLite's own tables such as sqlite_sequence.
QStringList AllTables(hostdb::Connection& c) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(c.handle(),
                           "SELECT name FROM main.sqlite_master WHERE type = 'table' AND name LIKE '%.%' ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "no schema";
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) out << cell(st, 0);
    sqlite3_finalize(st);
    return out;
}

// Points count from 1, and a count of zero gives none. Short runs are covered whole; longer ones
// are sampled evenly.
std::vector<int> FailurePoints(int count, int sample) {
    std::vector<int> points;
    if (count <= 0) return points;
    if (full() || count <= sample) {
        for (int n = 1; n <= count; ++n) points.push_back(n);
        return points;
    }
    std::set<int> chosen;
    // The first and last points are both included: count 10 and sample 4 give 1, 4, 7 and 10. The
    // product is made in 64 bits so that it cannot overflow an int.
    for (int i = 0; i < sample; ++i) chosen.insert(1 + int((long long)(count - 1) * i / (sample - 1)));
    points.assign(chosen.begin(), chosen.end());
    return points;
}

int RunFailureTable(const SaveUnderFailure& save) {
    hostdb::Connection& c = *save.connection;
    SCOPED_TRACE(save.name);
    // The clean run: its count of statements and commits, the states its commits leave, its end.
    Kept kept(c, save.tables);
    // The rows were kept before this call, so each later case puts them back and prepares again to
    // reach the same start.
    save.prepare();
    const QStringList before = TableRows(c, save.tables, save.ignored);
    std::vector<QStringList> committed;
    // Notes the rows after each successful commit of the clean run. A save of several commits that
    // fails at a later one may rightly stop at one of these states.
    const int listener = c.addTransactionListener([&](bool ok) {
        if (ok) committed.push_back(TableRows(c, save.tables, save.ignored));
    });
    int statements = 0, commits = 0, writes = 0;
    // The save receives two functions: the first resets the counts, the second reads them. What
    // runs outside the two is therefore not among the points to fail.
    const QStringList cleanTexts = save.act(
        [&c] {
            c.resetCounts();
            hostdb::setDiskFullAt(c, 0);
        },
        [&] {
            statements = c.statementsRun();
            commits = c.commitsRun();
            writes = hostdb::writesSince(c);
        });
    // Removed before the failing runs, so that their commits do not add to the accepted states.
    c.removeTransactionListener(listener);
    const QStringList clean = TableRows(c, save.tables, save.ignored);
    EXPECT_FALSE(showsOra(cleanTexts, QStringLiteral("ORA-"))) << cleanTexts.join(u'\n').toStdString();
    // If the clean run changed nothing, a finished save and an untouched one would look alike
    // below.
    EXPECT_FALSE(clean == before) << "the clean run wrote nothing";
    EXPECT_GT(commits, 0);
    EXPECT_FALSE(c.inTransaction());

    // Further end states the caller accepts, worked out from the clean run's end.
    const std::vector<QStringList> pastFailures = save.goesOnPast ? save.goesOnPast(clean) : std::vector<QStringList>{};

    enum class Kind { Statement, Commit, Full, DiskFull };
    struct Point {
        Kind kind;
        int n;
    };
    std::vector<Point> points;
    std::vector<int> failed = FailurePoints(statements, save.sample);
    // Adds statements the sample may have missed; numbers outside the clean run's count and those
    // already chosen are passed over.
    for (int n : save.statementsAlso)
        if (n >= 1 && n <= statements && std::find(failed.begin(), failed.end(), n) == failed.end()) failed.push_back(n);
    std::sort(failed.begin(), failed.end());
    for (int n : failed) points.push_back({Kind::Statement, n});
    for (int n : FailurePoints(commits, save.sample)) points.push_back({Kind::Commit, n});
    for (int n : FailurePoints(writes, save.sample)) points.push_back({Kind::DiskFull, n});
    // The file full last, as the tables' own checks after the run expect of the last case.
    points.push_back({Kind::Full, 0});
    for (const Point& p : points) {
        SCOPED_TRACE(p.kind == Kind::Full       ? std::string("the file full")
                     : p.kind == Kind::DiskFull ? QStringLiteral("the disk full at write %1 of %2").arg(p.n).arg(writes).toStdString()
                                                : QStringLiteral("%1 %2 of %3")
                                                .arg(p.kind == Kind::Commit ? "commit" : "statement")
                                                .arg(p.n)
                                                .arg(p.kind == Kind::Commit ? commits : statements)
                                                .toStdString());
        kept.putBack();
        save.prepare();
        const QStringList start = TableRows(c, save.tables, save.ignored);
        // A different start would make the comparisons with the clean run's states meaningless.
        EXPECT_TRUE(start == before) << differ(start, before);
        // Clears every kind of failure, whichever was armed.
        const auto disarm = [&c] {
            c.failCommit(0);
            c.failStatement(0);
            c.setFileFull(false);
            hostdb::setDiskFullAt(c, 0);
        };
        const QStringList texts = save.act(
            [&c, &p] {
                if (p.kind == Kind::Commit)
                    c.failCommit(p.n);
                else if (p.kind == Kind::Statement)
                    c.failStatement(p.n);
                else if (p.kind == Kind::DiskFull)
                    hostdb::setDiskFullAt(c, p.n);
                else
                    c.setFileFull(true);
            },
            disarm);
        // Called again here in case the save did not reach its own call; a failure still armed
        // would strike the second try.
        disarm();
        const QString code = p.kind == Kind::Commit      ? QStringLiteral("ORA-02091")
                             : p.kind == Kind::Statement ? QStringLiteral("ORA-00604")
                             : p.kind == Kind::DiskFull  ? QStringLiteral("ORA-01114")
                                                         : QStringLiteral("ORA-01653");
        // A screen may show a text of its own in place of the database's code; the caller lists
        // those accepted.
        const bool shownInstead = std::any_of(save.errorTexts.begin(), save.errorTexts.end(),
                                              [&](const QString& t) { return showsOra(texts, t); });
        const bool shown = showsOra(texts, code) || shownInstead;
        EXPECT_FALSE(c.inTransaction()) << "the screen kept the failed transaction open";
        const QStringList after = TableRows(c, save.tables, save.ignored);
        // A failure may pass without a message only where the caller gives a reason for it, and
        // then the rows must equal the clean run's end.
        if (!shown && !save.silentReads.isEmpty()) {
            EXPECT_TRUE(after == clean) << "a failure passed without a message (" << save.silentReads.toStdString()
                                        << ") and the run did not end as the clean run:\n"
                                        << differ(after, clean);
        } else {
            EXPECT_TRUE(shown) << "the screen showed: " << texts.join(u'\n').toStdString();
        }
        const bool untouched = after == before;
        bool known = untouched;
        // With two commits, a failure at the second may leave the rows of the first; rows between
        // the two match no state and count as half-written.
        for (const QStringList& step : committed) known = known || after == step;
        for (const QStringList& step : pastFailures) known = known || after == step;
        if (!known)
            ADD_FAILURE() << "half-written, against the state before:\n"
                          << differ(after, before) << "\nagainst the end of the clean run:\n" << differ(after, clean);
        // The clerk tries again.
        save.prepare();
        // Nothing is armed and the rows are not put back: the second try starts from what the
        // failed one left.
        const QStringList again = save.act([] {}, [] {});
        EXPECT_FALSE(showsOra(again, QStringLiteral("ORA-"))) << again.join(u'\n').toStdString();
        const QStringList end = TableRows(c, save.tables, save.ignored);
        // If an earlier commit stayed, the second try began from other rows and may end
        // differently, so only an untouched start is held to the clean end.
        if (untouched) {
            EXPECT_TRUE(end == clean) << "the second try, against a try that never failed:\n" << differ(end, clean);
        }
        EXPECT_FALSE(c.inTransaction());
    }
    // Any value of this variable prints the counts, even an empty one.
    if (std::getenv("CORVANA_FAILURE_TABLE_COUNT"))
        std::fprintf(stderr, "failure table %s: %d statements, %d commits, %d writes, %d cases\n", save.name, statements,
                     commits, writes, int(points.size()));
    return int(points.size());
}

}  // namespace data::testing
