// Speed of the dataset layer: a 100,000-row, 20-column list read through Query beside the same read
// through the SQLite C API, and the cost of running one Oracle statement many times (translation cached).
// Not a test: run it with bench/run [Google Benchmark flags] [rows]; the tests run it once on a few rows
// so that it keeps building and running.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Translator.h"

namespace {

// Rows of the list (the last argument may ask for fewer).
int kRows = 100000;

const char* kCreate =
    "CREATE TABLE VELDA.BENCH_LISTA (ID NUMBER(10) NOT NULL PRIMARY KEY, "
    "N1 NUMBER(12,2), N2 NUMBER(12,2), N3 NUMBER(12,2), N4 NUMBER(12,2), N5 NUMBER(12,2), N6 NUMBER(12,2), "
    "N7 NUMBER(12,2), N8 NUMBER(12,2), "
    "T1 VARCHAR2(30), T2 VARCHAR2(30), T3 VARCHAR2(30), T4 VARCHAR2(30), T5 VARCHAR2(30), T6 VARCHAR2(30), "
    "T7 VARCHAR2(30), T8 VARCHAR2(30), D1 DATE, D2 DATE, D3 DATE)";

struct Fixture {
    std::shared_ptr<hostdb::Connection> connection;
    data::Database database{"Database1"};
    QString sqliteTable;

    Fixture() {
        connection = hostdb::Connection::openMemory(false);
        connection->execute(QString::fromLatin1(kCreate));
        sqliteTable = QStringLiteral("\"VELDA.BENCH_LISTA\"");
        // Filled straight through SQLite: the read is what is measured.
        const QString fill =
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO %2 SELECT i, i * 1.25, i * 2.5, i * 0.01, i % 97, i % 1000 + 0.5, i * 3.75, "
                "i / 7.0, 42, 'CLIENTE ' || i, 'RUA DAS FLORES ' || (i % 500), 'CHAPECO', 'SC', 'A', "
                "'OBSERVACAO ' || (i % 13), 'X' || i, 'REPRESENTANTE ' || (i % 40), "
                "'2024-03-05 00:00:00', '2024-03-06 14:30:05', datetime('2024-01-01', '+' || (i % 365) || ' "
                "days') "
                "FROM n")
                .arg(kRows)
                .arg(sqliteTable);
        char* error = nullptr;
        if (sqlite3_exec(connection->handle(), fill.toUtf8().constData(), nullptr, nullptr, &error) !=
            SQLITE_OK) {
            std::fprintf(stderr, "fill failed: %s\n", error ? error : "?");
            sqlite3_free(error);
            std::abort();
        }
        connection->commit();
        database.SetHandle(connection);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_RawSqliteRead(benchmark::State& state) {
    Fixture& f = fixture();
    const QByteArray sql = ("SELECT * FROM " + f.sqliteTable).toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f.connection->handle(), sql.constData(), -1, &stmt, nullptr);
        int rows = 0;
        double sum = 0;
        size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        sum += double(sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        sum += sqlite3_column_double(stmt, c);
                        break;
                    case SQLITE_TEXT:
                        benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                        bytes += size_t(sqlite3_column_bytes(stmt, c));
                        break;
                    default:
                        break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
}

// The statement layer alone (values read and dropped): what Query adds is the rest.
void BM_StatementRead(benchmark::State& state) {
    Fixture& f = fixture();
    auto st = f.connection->prepare(QStringLiteral("SELECT * FROM VELDA.BENCH_LISTA"));
    for (auto _ : state) {
        st->execute();
        int rows = 0;
        while (st->next()) {
            for (int c = 0; c < 20; ++c) benchmark::DoNotOptimize(st->value(c));
            ++rows;
        }
        if (rows != kRows) state.SkipWithError("wrong row count");
    }
}

void BM_QueryOpenFetchAll(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query q(&f.database, "Q_Lista");
    q.SQL().Add("SELECT * FROM VELDA.BENCH_LISTA");
    for (auto _ : state) {
        q.Close();
        q.Open();
        if (q.RecordCount() != kRows || q.FieldCount() != 20) state.SkipWithError("wrong shape");
    }
}

// The same, then every value of every row read as a screen loop would (values are made on first read).
void BM_QueryOpenReadAll(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query q(&f.database, "Q_Lista");
    q.SQL().Add("SELECT * FROM VELDA.BENCH_LISTA");
    for (auto _ : state) {
        q.Close();
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            for (int c = 0; c < q.FieldCount(); ++c) benchmark::DoNotOptimize(q.Fields(c)->Value());
    }
}

// Translation of a statement already seen: what every reopen of a screen's query pays.
void BM_CachedTranslation(benchmark::State& state) {
    hostdb::Catalog catalog;
    catalog.schemas.insert(QStringLiteral("VELDA"));
    catalog.objects.insert(QStringLiteral("VELDA.BENCH_LISTA"));
    catalog.objectsByName.insert(QStringLiteral("BENCH_LISTA"), {QStringLiteral("VELDA.BENCH_LISTA")});
    hostdb::Translator translator(&catalog);
    const QString sql = QStringLiteral(
        "SELECT NVL(SUM(N1), 0) TOTAL, TO_CHAR(MAX(D1), 'DD/MM/YYYY') ULTIMA FROM VELDA.BENCH_LISTA "
        "WHERE ID BETWEEN :INICIO AND :FIM AND T3 = 'CHAPECO'");
    translator.translate(sql);
    for (auto _ : state) benchmark::DoNotOptimize(translator.translate(sql));
}

// One Oracle statement run again and again through a query: bind, execute, read one row.
void BM_RunStatement(benchmark::State& state) {
    Fixture& f = fixture();
    data::Query q(&f.database, "Q_Valor");
    q.SQL().Add("SELECT NVL(N1, 0) VALOR, T1 FROM VELDA.BENCH_LISTA WHERE ID = :ID");
    int id = 1;
    for (auto _ : state) {
        q.Close();
        q.ParamByName("ID")->SetAsFloat(id);
        q.Open();
        benchmark::DoNotOptimize(q.FieldByName("VALOR")->AsFloat());
        id = id % kRows + 1;
    }
}

BENCHMARK(BM_RawSqliteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOpenFetchAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryOpenReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedTranslation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunStatement)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's CPU time per iteration (steadier than wall time on a shared machine) to print
// the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (!r.error_occurred && r.iterations > 0) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
            if (r.error_occurred) failed = true;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1) kRows = std::max(1, std::atoi(argv[argc - 1]));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto raw = reporter.times.find("BM_RawSqliteRead");
    const auto query = reporter.times.find("BM_QueryOpenFetchAll");
    if (raw != reporter.times.end() && query != reporter.times.end() && raw->second > 0)
        std::printf("Query open+fetch of %d rows x 20 columns / raw SQLite read: %.2fx (target <= 1.5x)\n",
                    kRows, query->second / raw->second);
    const auto all = reporter.times.find("BM_QueryOpenReadAll");
    if (raw != reporter.times.end() && all != reporter.times.end() && raw->second > 0)
        std::printf("Query open, then every value read / raw SQLite read: %.2fx\n",
                    all->second / raw->second);
    const auto tr = reporter.times.find("BM_CachedTranslation");
    if (tr != reporter.times.end())
        std::printf("Cached translation: %.3f us per statement (target < 2 us)\n", tr->second);
    benchmark::Shutdown();
    // A benchmark that went wrong (wrong rows, a failing statement) fails the program.
    return reporter.failed ? 1 : 0;
}
