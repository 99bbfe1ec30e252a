// The hostdb-sql tool: splitting a script into statements and blocks, running it against a database
// file, and what it prints.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/plsql/ScriptRunner.h"

using namespace hostdb;

namespace {

// Checks the script tool at three levels: the pure text functions splitScript and
// bindValueFromText, then runScript on an open connection, then the built program fed through its
// standard input. The run tests share a fixture that gives each test its own temporary database
// file and gathers output and errors in strings. The tool tests exist only where
// CORVANA_HOSTDB_SQL is defined, because that macro supplies the program's path. Most expected
// texts are compared whole, so tabs, line ends and the decimal comma are part of what callers may
// rely on.
TEST(HostdbSqlSplit, StatementsEndAtSemicolonBlocksAtSlash) {
    struct Case {
        const char* name;
        const char* script;
        // Expected texts in script order. A statement comes without its semicolon, a block with
        // its last semicolon and a line end but without the slash.
        std::vector<QString> units;
    };
    // The terminator decides what remains at the end of a unit. "SELECT 1 FROM DUAL\n/\n" keeps
    // the line end before the slash, while a semicolon on a line of its own leaves none. A block
    // cut off by the end of the script still gets a line end, so "BEGIN NULL; END;" gives the same
    // text with or without its slash. CR LF comes out as a plain LF.
    const Case cases[] = {
        {"two statements",
         "SELECT 1 FROM DUAL;\nSELECT 2\n  FROM DUAL;\n",
         {"SELECT 1 FROM DUAL", "SELECT 2\n  FROM DUAL"}},
        {"block keeps its semicolons",
         "BEGIN\n  :x := 1;\nEND;\n/\nSELECT 3 FROM DUAL;",
         {"BEGIN\n  :x := 1;\nEND;\n", "SELECT 3 FROM DUAL"}},
        {"declare block",
         "DECLARE v NUMBER;\nBEGIN v := 1;\nEND;\n/\n",
         {"DECLARE v NUMBER;\nBEGIN v := 1;\nEND;\n"}},
        {"semicolon inside a line does not end", "SELECT ';' X FROM DUAL\n;\n", {"SELECT ';' X FROM DUAL"}},
        {"slash ends a statement too", "SELECT 1 FROM DUAL\n/\n", {"SELECT 1 FROM DUAL\n"}},
        {"blank lines and comments between",
         "\n-- comentário\n\nSELECT 1 FROM DUAL;\n\n-- fim\n",
         {"SELECT 1 FROM DUAL"}},
        {"last block without slash", "BEGIN NULL; END;", {"BEGIN NULL; END;\n"}},
        {"windows line ends",
         "SELECT 1 FROM DUAL;\r\nBEGIN NULL; END;\r\n/\r\n",
         {"SELECT 1 FROM DUAL", "BEGIN NULL; END;\n"}},
        // Several statements typed on one line run as they would on several.
        {"two statements on one line",
         "UPDATE VELDA.T SET A = 1 WHERE B = 2; COMMIT;\n",
         {"UPDATE VELDA.T SET A = 1 WHERE B = 2", "COMMIT"}},
        {"three on one line, the last unfinished",
         "SELECT 1 FROM DUAL;SELECT 2 FROM DUAL;  SELECT 3\n  FROM DUAL;\n",
         {"SELECT 1 FROM DUAL", "SELECT 2 FROM DUAL", "SELECT 3\n  FROM DUAL"}},
        {"a statement and a block on one line",
         "COMMIT; BEGIN :x := 1; END;\n/\n",
         {"COMMIT", "BEGIN :x := 1; END;\n"}},
        {"semicolons in a text, a quoted name and comments do not end",
         "SELECT 'a;b', 'it''s;' \"X;Y\" /* c; d */ FROM DUAL; SELECT 2 FROM DUAL; -- fim; nada\n",
         {"SELECT 'a;b', 'it''s;' \"X;Y\" /* c; d */ FROM DUAL", "SELECT 2 FROM DUAL"}},
        {"a text over two lines",
         "INSERT INTO VELDA.T VALUES ('linha 1;\nlinha 2'); COMMIT;\n",
         {"INSERT INTO VELDA.T VALUES ('linha 1;\nlinha 2')", "COMMIT"}},
        {"a comment line inside a statement", "SELECT 1\n-- not the end;\nFROM DUAL;\n",
         {"SELECT 1\n-- not the end;\nFROM DUAL"}},
    };
    for (const Case& c : cases) {
        const auto units = plsql::splitScript(c.script);
        // Must stop the test on a mismatch: the loop below indexes c.units by the size of units
        // and would read past its end.
        ASSERT_EQ(units.size(), c.units.size()) << c.name;
        for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i].text, c.units[i]) << c.name << " #" << i;
    }
}

TEST(HostdbSqlSplit, UnitsKnowTheirLine) {
    const auto units = plsql::splitScript("\n\nSELECT 1 FROM DUAL;\nBEGIN\nNULL;\nEND;\n/\nSELECT 2 FROM DUAL; SELECT 3 FROM DUAL;\n");
    ASSERT_EQ(units.size(), 4u);
    EXPECT_EQ(units[0].line, 3);
    EXPECT_EQ(units[1].line, 4);
    EXPECT_EQ(units[2].line, 8);
    EXPECT_EQ(units[3].line, 8);
}

TEST(HostdbSqlBind, ValuesFromTheCommandLine) {
    EXPECT_EQ(plsql::bindValueFromText("12").typeId(), QMetaType::LongLong);
    EXPECT_EQ(plsql::bindValueFromText("12.5").toDouble(), 12.5);
    // Quotes mark a value as text and are removed, so the leading zeros survive.
    EXPECT_EQ(plsql::bindValueFromText("'007'").toString(), "007");
    EXPECT_EQ(plsql::bindValueFromText("'007'").typeId(), QMetaType::QString);
    EXPECT_EQ(plsql::bindValueFromText("F_Pedido").toString(), "F_Pedido");
    // Qt's own number parsing accepts "inf" as a double, so a word like this needs to be kept as
    // text on purpose.
    EXPECT_EQ(plsql::bindValueFromText("inf").typeId(), QMetaType::QString);
}

class HostdbSqlRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A file instead of a memory database lets a test close this connection and read the same
        // data through a new one.
        conn = Connection::open(dir.filePath("teste.db"), false);
    }
    int run(const QString& script, Binds binds = {}) {
        // Emptied on each call, so the checks see the output of the latest run alone.
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return plsql::runScript(*conn, script, binds, o, e);
    }
    // Declared before conn: members are destroyed in reverse order, so the connection is released
    // before the directory is deleted.
    QTemporaryDir dir;
    std::shared_ptr<Connection> conn;
    QString out, err;
};

TEST_F(HostdbSqlRun, PrintsRowsUnderAHeaderLine) {
    const int rc =
        run("CREATE TABLE VELDA.TESTE_SCRIPT (ID NUMBER(5), NOME VARCHAR2(20), VALOR NUMBER(10,2));\n"
            "INSERT INTO VELDA.TESTE_SCRIPT VALUES (1, 'um', 1.5);\n"
            "INSERT INTO VELDA.TESTE_SCRIPT VALUES (2, NULL, 2);\n"
            "SELECT ID, NOME, VALOR FROM VELDA.TESTE_SCRIPT ORDER BY ID;\n");
    EXPECT_EQ(rc, 0) << err.toStdString();
    // CREATE and INSERT print nothing. 1.5 appears as 1,5 without padding to the column's two
    // decimals, and the NULL name leaves an empty field, hence the two tabs in a row.
    EXPECT_EQ(out, "ID\tNOME\tVALOR\n1\tum\t1,5\n2\t\t2\n");
    EXPECT_TRUE(err.isEmpty());
}

TEST_F(HostdbSqlRun, BindsGoInAndBlockResultsComeOut) {
    // Only empresa is given. The name atual is first met in the second block, which fills it.
    Binds binds{{"empresa", 7}};
    const int rc =
        run("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;\n/\n"
            "BEGIN :atual := VELDA.PKG_VELDA.GET_EMPRESA; END;\n/\n"
            "SELECT :atual * 2 DOBRO FROM DUAL;\n",
            binds);
    EXPECT_EQ(rc, 0) << err.toStdString();
    // A block prints the bind it assigned under its name in capitals, and the value stays usable
    // by later units: 7 comes out of the block, then 7 * 2 gives 14. The first block only reads
    // its bind and prints nothing.
    EXPECT_EQ(out, "ATUAL\n7\nDOBRO\n14\n");
}

TEST_F(HostdbSqlRun, ErrorStopsWithItsOraTextAndUndoesTheRun) {
    const int rc =
        run("CREATE TABLE VELDA.TESTE_SCRIPT (ID NUMBER(5));\n"
            "INSERT INTO VELDA.TESTE_SCRIPT VALUES (1);\n"
            "BEGIN RAISE_APPLICATION_ERROR(-20001, 'Recusado pelo banco'); END;\n/\n"
            "SELECT 1 X FROM DUAL;\n");
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err, "ORA-20001: Recusado pelo banco\n");
    // The SELECT after the failing block would have printed a row, so empty output shows that
    // nothing ran after the error.
    EXPECT_TRUE(out.isEmpty());
    // The insert is gone but the table is still there, otherwise this query would itself fail with
    // ORA-00942.
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA.TESTE_SCRIPT").toInt(), 0);
}

TEST_F(HostdbSqlRun, StatementsOnOneLineRunInTurn) {
    const int rc = run(
        "CREATE TABLE VELDA.TESTE_SCRIPT (ID NUMBER(5), NOME VARCHAR2(20)); "
        "INSERT INTO VELDA.TESTE_SCRIPT VALUES (1, 'um;dois'); UPDATE VELDA.TESTE_SCRIPT SET ID = 2; COMMIT;\n"
        "SELECT ID, NOME FROM VELDA.TESTE_SCRIPT;\n");
    EXPECT_EQ(rc, 0) << err.toStdString();
    // The 2 shows that the UPDATE ran after the INSERT, and the whole um;dois that the semicolon
    // in the text did not cut the statement.
    EXPECT_EQ(out, "ID\tNOME\n2\tum;dois\n");
}

TEST_F(HostdbSqlRun, SuccessfulRunIsCommitted) {
    ASSERT_EQ(
        run("CREATE TABLE VELDA.TESTE_SCRIPT (ID NUMBER(5));\nINSERT INTO VELDA.TESTE_SCRIPT VALUES (1);\n"),
        0)
        << err.toStdString();
    // The script holds no COMMIT, so runScript itself has to end the transaction.
    EXPECT_FALSE(conn->inTransaction());
    // Closed first, so the count below comes from the file and not from the session that wrote the
    // row.
    conn.reset();
    auto again = Connection::open(dir.filePath("teste.db"), false);
    EXPECT_EQ(again->selectValue("SELECT COUNT(*) FROM VELDA.TESTE_SCRIPT").toInt(), 1);
}

TEST_F(HostdbSqlRun, UnknownTableIsReportedAsOracleDoes) {
    EXPECT_EQ(run("SELECT * FROM VELDA.NAO_EXISTE;\n"), 1);
    EXPECT_TRUE(err.startsWith("ORA-00942")) << err.toStdString();
}

#ifdef CORVANA_HOSTDB_SQL
// The built tool itself (build/bin/hostdb-sql): a new file is created with the demo data.
TEST(HostdbSqlTool, CreatesTheDatabaseAndRunsStandardInput) {
    const QString tool = QStringLiteral(CORVANA_HOSTDB_SQL);
    QTemporaryDir dir;
    const QString db = dir.filePath("novo.db");
    QProcess p;
    // No FILE is given, so the script is read from standard input. The bind 21 must arrive as a
    // number for the answer 42.
    p.start(tool, {"--db", db, "--bind", "n=21"});
    ASSERT_TRUE(p.waitForStarted());
    p.write("SELECT :n * 2 RESPOSTA FROM DUAL;\nBEGIN RAISE_APPLICATION_ERROR(-20001, 'fim'); END;\n/\n");
    // Signals the end of the script to the tool, which could otherwise go on waiting for input
    // until the limit below.
    p.closeWriteChannel();
    // A guard, not a wait: the first installation of a changed schema takes long on a loaded machine.
    ASSERT_TRUE(p.waitForFinished(240000));
    EXPECT_EQ(p.exitCode(), 1);
    // Rows printed before the error stay printed, even though the run ends with code 1.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "RESPOSTA\n42\n");
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).trimmed(), "ORA-20001: fim");
    EXPECT_TRUE(QFile::exists(db));
}

// A clerk's correction typed on one line, as on several: the update is done and committed.
TEST(HostdbSqlTool, TakesStatementsTypedOnOneLine) {
    QTemporaryDir dir;
    const QString db = dir.filePath("novo.db");
    {
        // The inner scope releases this connection before the tool opens the file, and the commit
        // makes the row visible to that other process.
        auto c = Connection::open(db, false);
        c->execute("CREATE TABLE VELDA.TESTE_LINHA (ID NUMBER(5), NOME VARCHAR2(20))");
        c->execute("INSERT INTO VELDA.TESTE_LINHA VALUES (1, 'antes')");
        c->commit();
    }
    QProcess p;
    p.start(QStringLiteral(CORVANA_HOSTDB_SQL), {"--db", db});
    ASSERT_TRUE(p.waitForStarted());
    p.write("UPDATE VELDA.TESTE_LINHA SET NOME = 'depois' WHERE ID = 1; COMMIT;\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(240000));
    // The streamed text is read only if the check fails. Reading empties the channel, so on
    // success the next line still sees all that was written.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());
    auto c = Connection::open(db, false);
    EXPECT_EQ(c->selectValue("SELECT NOME FROM VELDA.TESTE_LINHA WHERE ID = 1").toString(), "depois");
}

// --help names every option and what the script may hold; it runs nothing and needs no database.
TEST(HostdbSqlTool, HelpListsItsOptions) {
    QProcess p;
    p.start(QStringLiteral(CORVANA_HOSTDB_SQL), {"--help"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString ajuda = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(ajuda.startsWith("usage: hostdb-sql --db PATH [--bind name=value ...] [FILE]\n")) << ajuda.toStdString();
    // The leading line end and two blanks match only an entry of the option list. Plain "--db PATH
    // " would already be found in the usage line.
    for (const char* opcao : {"\n  --db PATH ", "\n  --bind NAME=VALUE ", "\n  -h, --help ", "\n  FILE "})
        EXPECT_TRUE(ajuda.contains(QLatin1String(opcao))) << opcao;
    EXPECT_TRUE(ajuda.contains("several may share a line")) << ajuda.toStdString();
}
#endif

}  // namespace
