#pragma once
// The failure table of a save: the clerk's action run once clean, then once for each statement and each
// commit of that run failing under it, once with the file full (see hostdb::Connection::failStatement,
// failCommit, setFileFull), and once for each write of that run meeting a full disk there and after it
// (hostdb::setDiskFullAt: the transaction undone under it, as SQLite may). After every
// failure the tables the action writes hold what they held before, or what the clean run had committed
// by one of its own commits (a step committed on its own stays, nothing after it, nothing half-written);
// the screen showed the error and left no transaction open; and the action run again goes through with
// the clean run's rows (when a step had stayed committed, the second try starts from that step: it must
// go through without an error).
//
// ./test runs a sample of the failure points (the first, the last and some spread between);
// CORVANA_FAILURE_TABLE=full runs every one (bench/run_falhas).

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace hostdb {
class Connection;
}

namespace data::testing {

// The rows of the tables as texts, one per row ("TABLE: COL=value; ..."), in a fixed order, read
// straight from the file (they run no statement of the session). Columns named in `ignored` ("COL" or
// "TABLE.COL") are left out.
QStringList TableRows(hostdb::Connection& c, const QStringList& tables, const QStringList& ignored = {});

// Every table of the installation's schemas ("SCHEMA.TABLE"), for an action that writes in many: the
// whole installation is then compared, so a row written anywhere by a failed run shows.
QStringList AllTables(hostdb::Connection& c);

// The failure points out of 1..count: all of them under CORVANA_FAILURE_TABLE=full, else the first,
// the last and up to `sample` in all, spread evenly.
std::vector<int> FailurePoints(int count, int sample = 8);

struct SaveUnderFailure {
    const char* name = "";
    hostdb::Connection* connection = nullptr;  // the session the screen saves through
    QStringList tables;                        // every table the action writes
    // Columns that differ between two good runs: numbers drawn from sequences, which a failed run
    // uses up as the host's sequences do.
    QStringList ignored;
    // Puts the screen where the action starts (called before every run, the tables' rows put back as
    // they were before the first).
    std::function<void()> prepare;
    // The clerk's action through the screen: calls arm() right before the click that saves and
    // disarm() right after it (the statements and commits between are counted and failed); returns the
    // messages the screen showed.
    std::function<QStringList(const std::function<void()>& arm, const std::function<void()>& disarm)> act;
    int sample = 8;
    // States the screen commits when a step fails and the action goes on past it (the error logged, not
    // raised), worked out from the clean run's end; a failure may leave one of them too.
    std::function<std::vector<QStringList>(const QStringList& clean)> goesOnPast;
    // Statements failed in ./test besides the sample: where a table found a fault once, so that the
    // quick run keeps trying the point it was mended at.
    std::vector<int> statementsAlso;
    // Messages the screen gives in place of the database's own for some failures, as its routines
    // are written (ProximoSequencial turns any failure into "Sequence <name> não existe!"): shown
    // instead of the ORA code, one of them counts as the error shown.
    QStringList errorTexts;
    // Where the screens let some reads fail without a message (a routine that "returns False without a
    // message"), the reason: a failure the screen did not show then passes only when the run went on
    // to end exactly as the clean run did. Empty: every failure must be shown.
    QString silentReads;
};

// Runs the table; gtest expectations for each case. Returns the cases run (failures tried).
int RunFailureTable(const SaveUnderFailure& save);

}  // namespace data::testing
