// The session around the statements: Oracle's errors, transactions, the second session, the schema and
// demo scripts, and the speed the list screens rely on.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/hostdb/Translator.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

using namespace hostdb;

namespace {

class Session : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->execute(
            "CREATE TABLE VELDA_VEN.PAI (ID NUMBER(10) NOT NULL, NOME VARCHAR2(20) NOT NULL, "
            "CONSTRAINT PK_PAI PRIMARY KEY (ID))");
        conn->execute(
            "CREATE TABLE VELDA_VEN.FILHO (ID NUMBER(10) PRIMARY KEY, ID_PAI NUMBER(10), "
            "CONSTRAINT FK_FILHO_PAI FOREIGN KEY (ID_PAI) REFERENCES VELDA_VEN.PAI (ID))");
        conn->execute("CREATE UNIQUE INDEX VELDA_VEN.UK_PAI_NOME ON VELDA_VEN.PAI (NOME)");
        conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (1, 'um')");
        conn->execute("INSERT INTO VELDA_VEN.FILHO VALUES (10, 1)");
        conn->commit();
    }
    int count(const QString& table) { return conn->selectValue("SELECT COUNT(*) FROM " + table).toInt(); }
    std::shared_ptr<Connection> conn;
};

struct ErrorCase {
    const char* name;
    const char* sql;
    int code;
    const char* text;  // the whole message
};

class SessionErrors : public Session, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SessionErrors, CarryOraclesCodeAndText) {
    const ErrorCase& c = GetParam();
    try {
        conn->execute(c.sql);
        FAIL() << "no error for " << c.sql;
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
        EXPECT_EQ(e.Message().toStdString(), c.text);
    }
    // Nothing half-done is left behind and the session goes on.
    EXPECT_EQ(count("VELDA_VEN.PAI"), 1);
    EXPECT_EQ(count("VELDA_VEN.FILHO"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, SessionErrors,
    ::testing::Values(
        ErrorCase{"unique_primary_key", "INSERT INTO VELDA_VEN.PAI VALUES (1, 'outro')", 1,
                  "ORA-00001: unique constraint (VELDA_VEN.PK_PAI) violated"},
        ErrorCase{"unique_index", "INSERT INTO VELDA_VEN.PAI VALUES (2, 'um')", 1,
                  "ORA-00001: unique constraint (VELDA_VEN.UK_PAI_NOME) violated"},
        ErrorCase{"not_null_insert", "INSERT INTO VELDA_VEN.PAI (ID) VALUES (3)", 1400,
                  "ORA-01400: cannot insert NULL into (\"VELDA_VEN\".\"PAI\".\"NOME\")"},
        ErrorCase{"empty_text_is_null", "INSERT INTO VELDA_VEN.PAI (ID, NOME) VALUES (3, '')", 1400,
                  "ORA-01400: cannot insert NULL into (\"VELDA_VEN\".\"PAI\".\"NOME\")"},
        ErrorCase{"not_null_update", "UPDATE VELDA_VEN.PAI SET NOME = NULL", 1407,
                  "ORA-01407: cannot update (\"VELDA_VEN\".\"PAI\".\"NOME\") to NULL"},
        ErrorCase{"parent_key_not_found", "INSERT INTO VELDA_VEN.FILHO VALUES (11, 99)", 2291,
                  "ORA-02291: integrity constraint (VELDA_VEN.FK_FILHO_PAI) violated - parent key not found"},
        ErrorCase{"child_record_found", "DELETE VELDA_VEN.PAI WHERE ID = 1", 2292,
                  "ORA-02292: integrity constraint (VELDA_VEN.FK_FILHO_PAI) violated - child record found"},
        ErrorCase{"unknown_table", "SELECT * FROM VELDA_VEN.NAO_EXISTE", 942,
                  "ORA-00942: table or view does not exist"},
        ErrorCase{"unknown_unqualified_table", "SELECT * FROM NAO_EXISTE", 942,
                  "ORA-00942: table or view does not exist"},
        ErrorCase{"unknown_column", "SELECT XYZ FROM VELDA_VEN.PAI", 904,
                  "ORA-00904: \"XYZ\": invalid identifier"},
        ErrorCase{"unknown_qualified_column", "SELECT P.XYZ FROM VELDA_VEN.PAI P", 904,
                  "ORA-00904: \"P\".\"XYZ\": invalid identifier"},
        ErrorCase{"unknown_sequence", "SELECT VELDA.SQ_NAO_EXISTE.NEXTVAL FROM DUAL", 2289,
                  "ORA-02289: sequence does not exist"},
        ErrorCase{"unknown_function", "SELECT VELDA.PKG_NAO_EXISTE.FAZ(1) FROM DUAL", 904,
                  "ORA-00904: \"VELDA\".\"PKG_NAO_EXISTE\".\"FAZ\": invalid identifier"},
        ErrorCase{"invalid_statement", "FAÇA ALGO", 900, "ORA-00900: invalid SQL statement"},
        ErrorCase{"syntax", "SELECT * FROM VELDA_VEN.PAI WHERE", 936, "ORA-00936: missing expression"},
        ErrorCase{"syntax_in_the_middle", "SELECT * FROM VELDA_VEN.PAI WHERE ID = = 1", 936,
                  "ORA-00936: missing expression"},
        ErrorCase{"not_properly_ended", "SELECT * FROM VELDA_VEN.PAI WHERE ID = 1 1", 933,
                  "ORA-00933: SQL command not properly ended"},
        ErrorCase{"missing_parenthesis", "SELECT NVL(1, 2 FROM DUAL", 907,
                  "ORA-00907: missing right parenthesis"},
        ErrorCase{"unterminated_string", "SELECT 'abc FROM DUAL", 1756,
                  "ORA-01756: quoted string not properly terminated"},
        ErrorCase{"invalid_number", "SELECT TO_NUMBER('12a') FROM DUAL", 1722, "ORA-01722: invalid number"},
        ErrorCase{"bad_date", "SELECT TO_DATE('32/01/2024', 'DD/MM/YYYY') FROM DUAL", 1847,
                  "ORA-01847: day of month must be between 1 and last day of month"},
        ErrorCase{"unbound_variable", "SELECT * FROM VELDA_VEN.PAI WHERE ID = :ID", 1008,
                  "ORA-01008: not all variables bound"},
        ErrorCase{"unsupported_connect_by", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", 3001,
                  "ORA-03001: unimplemented feature: CONNECT BY"},
        ErrorCase{"unsupported_merge",
                  "MERGE INTO VELDA_VEN.PAI P USING DUAL ON (1 = 1) WHEN MATCHED THEN UPDATE SET NOME = 'x'",
                  3001, "ORA-03001: unimplemented feature: MERGE"},
        ErrorCase{"unsupported_rownum_form", "SELECT * FROM VELDA_VEN.PAI WHERE ROWNUM > 1", 3001,
                  "ORA-03001: unimplemented feature: ROWNUM in this condition"},
        ErrorCase{"two_statements", "DELETE VELDA_VEN.FILHO; DELETE VELDA_VEN.PAI", 911,
                  "ORA-00911: invalid character"},
        ErrorCase{"duplicate_table", "CREATE TABLE VELDA_VEN.PAI (ID NUMBER)", 955,
                  "ORA-00955: name is already used by an existing object"},
        ErrorCase{"division_by_zero", "SELECT ID / (ID - 1) FROM VELDA_VEN.PAI", 1476,
                  "ORA-01476: divisor is equal to zero"},
        ErrorCase{"division_by_zero_in_a_write", "UPDATE VELDA_VEN.PAI SET ID = 10 / 0", 1476,
                  "ORA-01476: divisor is equal to zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, BadStatementsFailCleanly) {
    // Broken or hostile texts raise Oracle errors; none of them may crash or damage the database.
    const char* texts[] = {"",
                           "--",
                           ")",
                           "(",
                           "SELECT",
                           "SELECT FROM",
                           "UPDATE",
                           "DELETE",
                           "INSERT INTO",
                           "LOCK TABLE",
                           "CREATE TABLE VELDA.X (",
                           "CREATE TABLE VELDA.X ()",
                           "CREATE TABLE VELDA.X (A FOO)",
                           "DROP TABLE",
                           "SELECT CASE FROM DUAL",
                           "SELECT a.b.c.d.e FROM DUAL",
                           "SELECT VELDA. FROM DUAL",
                           "SELECT * FROM TABLE(1)",
                           "SELECT 1 + FROM DUAL",
                           "SELECT :",
                           "SELECT ORA_CALL() FROM DUAL",
                           "SELECT ORA_CALL(1) FROM DUAL",
                           "SELECT ora_nextval(NULL) FROM DUAL",
                           "SELECT CHR(-1) FROM DUAL",
                           "SELECT ADD_MONTHS(SYSDATE, 1e12) FROM DUAL",
                           "SELECT SYSDATE + 1e12 FROM DUAL",
                           "SELECT LENGTH(LPAD('a', 1e9)) FROM DUAL",
                           "SELECT SUBSTR('a', 1e12, -1e12) FROM DUAL",
                           "SELECT ROUND(1, 1e9) FROM DUAL",
                           "ATTACH DATABASE 'x' AS y",
                           "PRAGMA writable_schema = 1",
                           "SELECT load_extension('x') FROM DUAL",
                           "ROLLBACK TO X"};
    for (const char* text : texts) {
        try {
            auto st = conn->prepare(text);
            st->execute();
            while (st->next())
                for (int i = 0; i < st->columnCount(); ++i) st->value(i);
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_TRUE(e.Message().startsWith("ORA-")) << text << ": " << e.Message().toStdString();
        }
    }
    EXPECT_EQ(conn->selectValue("SELECT LENGTH(LPAD('a', 1e9)) FROM DUAL").toInt(), 32767);
    EXPECT_EQ(count("VELDA_VEN.PAI"), 1);
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM DUAL").toInt(), 1);
}

// A function-based unique index keeps one live row per key; rows whose key expression is Null
// (cancelled ones) repeat freely. Keys filled by a sequence default come from the database.
TEST_F(Session, UniqueIndexOnAnExpressionKeepsOneLiveRowPerKey) {
    conn->execute("CREATE SEQUENCE VELDA_VEN.SQ_RESERVA");
    conn->execute(
        "CREATE TABLE VELDA_VEN.RESERVA (ID NUMBER(10) DEFAULT VELDA_VEN.SQ_RESERVA.NEXTVAL NOT NULL, "
        "ID_PALLET NUMBER(10), DATA_CANCELAMENTO DATE, CONSTRAINT PK_RESERVA PRIMARY KEY (ID))");
    conn->execute(
        "CREATE UNIQUE INDEX VELDA_VEN.UK_RESERVA_VIVA ON VELDA_VEN.RESERVA "
        "(CASE WHEN DATA_CANCELAMENTO IS NULL THEN ID_PALLET END)");
    conn->execute("INSERT INTO VELDA_VEN.RESERVA (ID_PALLET, DATA_CANCELAMENTO) VALUES (7, SYSDATE)");
    conn->execute("INSERT INTO VELDA_VEN.RESERVA (ID_PALLET, DATA_CANCELAMENTO) VALUES (7, SYSDATE)");
    conn->execute("INSERT INTO VELDA_VEN.RESERVA (ID_PALLET) VALUES (7)");
    conn->execute("INSERT INTO VELDA_VEN.RESERVA (ID_PALLET) VALUES (8)");
    try {
        conn->execute("INSERT INTO VELDA_VEN.RESERVA (ID_PALLET) VALUES (7)");
        FAIL() << "a second live row of pallet 7";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1);
        EXPECT_EQ(e.Message().toStdString(), "ORA-00001: unique constraint (VELDA_VEN.UK_RESERVA_VIVA) violated");
    }
    EXPECT_EQ(count("VELDA_VEN.RESERVA"), 4);
    EXPECT_EQ(conn->selectValue("SELECT ID FROM VELDA_VEN.RESERVA WHERE ID_PALLET = 8").toInt(), 4);
}

TEST_F(Session, NoDataFoundIsTheBlocksError) {
    // SELECT INTO without rows (in a block) raises ORA-01403; a query just has no row.
    EXPECT_FALSE(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 42").isValid());
    try {
        Binds b{{"N", QVariant()}};
        conn->execute("BEGIN SELECT NOME INTO :N FROM VELDA_VEN.PAI WHERE ID = 42; END;", b);
        FAIL() << "SELECT INTO without rows";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1403);
    }
}

TEST_F(Session, TransactionBeginsWithTheFirstWrite) {
    EXPECT_FALSE(conn->inTransaction());
    conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PAI");
    EXPECT_FALSE(conn->inTransaction());
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);  // own uncommitted work is seen
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("VELDA_VEN.PAI"), 1);

    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    conn->execute("COMMIT");
    EXPECT_FALSE(conn->inTransaction());
    conn->execute("DELETE VELDA_VEN.PAI WHERE ID = 2");
    conn->execute("ROLLBACK");
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);
}

TEST_F(Session, FailedStatementKeepsTheTransactionsEarlierWork) {
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    EXPECT_THROW(conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'de novo')"), rtl::EDBEngineError);
    EXPECT_TRUE(conn->inTransaction());
    conn->commit();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);
}

TEST_F(Session, BlocksCommitAndRollbackTheSession) {
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    conn->execute("BEGIN INSERT INTO VELDA_VEN.PAI VALUES (3, 'tres'); COMMIT; END;");
    EXPECT_FALSE(conn->inTransaction());
    conn->rollback();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (4, 'quatro')");
    conn->execute("BEGIN ROLLBACK; END;");
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);
}

TEST_F(Session, RollbackToASavepointUndoesOnlyWhatCameAfterIt) {
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'antes')");
    conn->execute("SAVEPOINT dialogo");
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (3, 'depois')");
    conn->savepoint("interno");
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (4, 'interno')");
    // A second session's write after the mark had committed for it: it stays.
    auto second = conn->openSecond("integracao");
    second->execute("INSERT INTO VELDA_VEN.PAI VALUES (5, 'segunda')");
    conn->execute("ROLLBACK TO SAVEPOINT dialogo");
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);  // 1, 2 and the second session's 5
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 5").toString(), "segunda");
    // The mark set after the one rolled back to is gone; the one rolled back to stays.
    EXPECT_THROW(conn->rollbackToSavepoint("interno"), rtl::EDBEngineError);
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (6, 'seis')");
    conn->execute("ROLLBACK WORK TO dialogo");
    conn->commit();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 2").toString(), "antes");
    // After the commit no mark is left; a hostile name never reaches SQLite.
    try {
        conn->execute("ROLLBACK TO dialogo");
        ADD_FAILURE() << "no error";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1086);
    }
    EXPECT_THROW(conn->savepoint("x\"; DROP TABLE y; --"), rtl::EDBEngineError);
}

TEST_F(Session, SecondSessionWritesSurviveTheFirstsRollback) {
    auto second = conn->openSecond("integracao");
    EXPECT_EQ(second->userName(), "INTEGRACAO");
    EXPECT_EQ(second->selectValue("SELECT USER FROM DUAL").toString(), "INTEGRACAO");
    EXPECT_EQ(conn->selectValue("SELECT USER FROM DUAL").toString(), "DEMO");

    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'primeira')");
    Binds b{{"ID", 3}, {"NOME", "segunda"}};
    second->execute("INSERT INTO VELDA_VEN.PAI VALUES (:ID, :NOME)", b);
    second->commit();
    EXPECT_FALSE(second->inTransaction());
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);  // both sessions see it at once
    conn->rollback();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 3").toString(), "segunda");
    EXPECT_FALSE(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 2").isValid());

    // Outside a transaction of the first, the second commits at once too; a commit of the first keeps both.
    second->execute("UPDATE VELDA_VEN.PAI SET NOME = 'alterado' WHERE ID = 3");
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (5, 'cinco')");
    conn->commit();
    conn->execute("DELETE VELDA_VEN.PAI WHERE ID = 5");
    conn->rollback();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);
    EXPECT_EQ(conn->selectValue("SELECT NOME FROM VELDA_VEN.PAI WHERE ID = 3").toString(), "alterado");
}

TEST_F(Session, SecondSessionWritesKeepTheirBindTypesThroughTheFirstsUndo) {
    // A date and an amount typed as text reach the table as a date and a number; they must come back the
    // same when the first session's rollback, or the undo of its failing block, writes the row again.
    conn->execute("CREATE TABLE VELDA_VEN.AGENDA (ID NUMBER(10) PRIMARY KEY, DATA DATE, VALOR NUMBER(12,2))");
    const auto writeInSecond = [](Connection& c, int id) {
        Binds b;
        b.set("ID", id);
        b.set("DATA", "25/12/2026", BindType::Date);
        b.set("VALOR", "12,5", BindType::Float);
        c.openSecond()->execute("INSERT INTO VELDA_VEN.AGENDA (ID, DATA, VALOR) VALUES (:ID, :DATA, :VALOR)",
                                b);
    };
    const auto rowOf = [&](int id) {
        Binds b{{"ID", id}};
        const QString sql =
            "SELECT TO_CHAR(DATA, 'DD/MM/YYYY') || ' ' || TO_CHAR(VALOR * 2) "
            "FROM VELDA_VEN.AGENDA WHERE ID = :ID";
        return conn->selectValue(sql, b).toString();
    };

    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    writeInSecond(*conn, 1);
    EXPECT_EQ(rowOf(1), "25/12/2026 25");
    conn->rollback();
    EXPECT_EQ(rowOf(1), "25/12/2026 25");

    RoutineRegistry::instance().add(Routine{
        "VELDA_VEN.GRAVA_AGENDA_EM_OUTRA_SESSAO", false, {}, [writeInSecond](Connection& c, RoutineArgs&) {
            writeInSecond(c, 2);
            return QVariant();
        }});
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (3, 'tres')");
    EXPECT_THROW(conn->execute("BEGIN VELDA_VEN.GRAVA_AGENDA_EM_OUTRA_SESSAO; "
                               "RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;"),
                 rtl::EDBEngineError);
    EXPECT_EQ(rowOf(2), "25/12/2026 25");
    conn->commit();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);
}

TEST_F(Session, SecondSessionWritesKeepTheirKeysAndDatesThroughTheFirstsRollback) {
    // The second session's row committed with the key, date and user it drew; the first session's rollback
    // must not draw them again.
    conn->execute("CREATE TABLE VELDA_VEN.REGISTRO (ID NUMBER(10) PRIMARY KEY, DATA DATE, USUARIO VARCHAR2(30))");
    conn->execute("CREATE SEQUENCE VELDA_VEN.SQ_REGISTRO");
    auto second = conn->openSecond("integracao");
    const auto rows = [&] {
        return conn
            ->selectValue("SELECT MIN(ID || ' ' || TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS') || ' ' || USUARIO) || "
                          "' / ' || COUNT(*) FROM VELDA_VEN.REGISTRO")
            .toString();
    };
    conn->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 30, 15)));
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    second->execute("INSERT INTO VELDA_VEN.REGISTRO VALUES (VELDA_VEN.SQ_REGISTRO.NEXTVAL, SYSDATE, USER)");
    EXPECT_EQ(rows(), "1 11/03/2024 09:30:15 INTEGRACAO / 1");
    conn->setServerClock(QDateTime(QDate(2024, 3, 12), QTime(8, 0, 0)));
    conn->rollback();
    EXPECT_EQ(rows(), "1 11/03/2024 09:30:15 INTEGRACAO / 1");
    EXPECT_EQ(count("VELDA_VEN.PAI"), 1);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SQ_REGISTRO.NEXTVAL FROM DUAL").toInt(), 2);
}

TEST_F(Session, ASecondSessionWriteThatCannotBeMadeAgainIsReported) {
    auto second = conn->openSecond();
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    second->execute("INSERT INTO VELDA_VEN.FILHO VALUES (20, 1)");
    // Relies on the first session's row, which its rollback takes away (on Oracle it could not be made).
    second->execute("INSERT INTO VELDA_VEN.FILHO VALUES (21, 2)");
    second->execute("INSERT INTO VELDA_VEN.FILHO VALUES (22, 1)");
    try {
        conn->rollback();
        FAIL() << "the lost write was not reported";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 2291);
        EXPECT_TRUE(e.Message().startsWith(
            "ORA-02291: integrity constraint (VELDA_VEN.FK_FILHO_PAI) violated - parent key not found"))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("INSERT INTO VELDA_VEN.FILHO VALUES (21, 2)")) << e.Message().toStdString();
    }
    // The rollback happened and the other writes were kept.
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(count("VELDA_VEN.PAI"), 1);
    EXPECT_EQ(count("VELDA_VEN.FILHO WHERE ID IN (10, 20, 22)"), 3);
    EXPECT_EQ(count("VELDA_VEN.FILHO"), 3);
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    conn->commit();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 2);

    // A failing block undoes its own work: a write another session made meanwhile that relied on it is
    // told after the block's own error.
    RoutineRegistry::instance().add(Routine{"VELDA_VEN.GRAVA_FILHO_EM_OUTRA_SESSAO", false, {},
                                            [](Connection& c, RoutineArgs&) {
                                                c.openSecond()->execute("INSERT INTO VELDA_VEN.FILHO VALUES (30, 3)");
                                                return QVariant();
                                            }});
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (4, 'quatro')");
    try {
        conn->execute("BEGIN INSERT INTO VELDA_VEN.PAI VALUES (3, 'tres'); VELDA_VEN.GRAVA_FILHO_EM_OUTRA_SESSAO; "
                      "RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;");
        FAIL() << "the block did not fail";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 20001);
        const QStringList lines = e.Message().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << e.Message().toStdString();
        EXPECT_EQ(lines[0], "ORA-20001: recusado");
        EXPECT_TRUE(lines[1].startsWith("ORA-02291: ")) << e.Message().toStdString();
    }
    EXPECT_TRUE(conn->inTransaction());  // the session's earlier work stays
    conn->commit();
    EXPECT_EQ(count("VELDA_VEN.PAI"), 3);
    EXPECT_EQ(count("VELDA_VEN.FILHO WHERE ID = 30"), 0);
}

// The look-ups the routines make for every row of a list are kept prepared; each run must still answer
// from the data and schema of its moment, and hold no transaction up.
TEST_F(Session, ALookUpRunAgainAnswersFromTheDataOfItsMoment) {
    const QString nome = "SELECT NOME FROM VELDA_VEN.PAI WHERE ID = :ID";
    Binds um{{"ID", 1}}, dois{{"ID", 2}};
    EXPECT_EQ(conn->selectValue(nome, um).toString(), "um");
    EXPECT_FALSE(conn->selectValue(nome, dois).isValid());  // no row: Null, and the binds are the new ones
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES (2, 'dois')");
    EXPECT_EQ(conn->selectValue(nome, dois).toString(), "dois");
    // Read inside the transaction, the look-up does not keep the rollback from undoing the insert.
    conn->rollback();
    EXPECT_FALSE(conn->selectValue(nome, dois).isValid());
    EXPECT_FALSE(conn->inTransaction());

    // A changed table: the look-up reads it as it is now.
    conn->execute("DROP TABLE VELDA_VEN.FILHO");
    conn->execute("DROP TABLE VELDA_VEN.PAI");
    conn->execute("CREATE TABLE VELDA_VEN.PAI (NOME VARCHAR2(20), ID NUMBER(10))");
    conn->execute("INSERT INTO VELDA_VEN.PAI VALUES ('novo', 1)");
    EXPECT_EQ(conn->selectValue(nome, um).toString(), "novo");

    // The same look-up asked again from inside itself (a routine its statement calls) answers at every level.
    Routine r;
    r.name = "VELDA.TESTE_NIVEIS";
    r.isFunction = true;
    r.params = {RoutineParam{"P_NIVEL", ParamMode::In, false, {}}};
    r.body = [](Connection& c, RoutineArgs& a) -> QVariant {
        if (a[0].toInt() <= 0) return 0;
        Binds b{{"NIVEL", a[0].toInt() - 1}};
        return c.selectValue("SELECT VELDA.TESTE_NIVEIS(:NIVEL) + 10 FROM DUAL", b).toInt();
    };
    RoutineRegistry::instance().add(r);
    Binds tres{{"NIVEL", 3}};
    EXPECT_EQ(conn->selectValue("SELECT VELDA.TESTE_NIVEIS(:NIVEL) + 10 FROM DUAL", tres).toInt(), 40);
    EXPECT_EQ(conn->selectValue("SELECT VELDA.TESTE_NIVEIS(:NIVEL) + 10 FROM DUAL", tres).toInt(), 40);
}

TEST_F(Session, PackageStateIsPerSession) {
    auto second = conn->openSecond();
    conn->packageState("empresa") = 2;
    EXPECT_EQ(conn->packageState("EMPRESA").toInt(), 2);
    EXPECT_FALSE(second->packageState("EMPRESA").isValid());
}

TEST_F(Session, TheServerClockCanBeFixedForEverySessionAndFreedAgain) {
    auto second = conn->openSecond();
    conn->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(9, 30, 15)));
    EXPECT_EQ(conn->selectValue("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL").toString(),
              "11/03/2024 09:30:15");
    EXPECT_EQ(second->selectValue("SELECT TO_CHAR(TRUNC(SYSDATE) - 1, 'DD/MM/YYYY') FROM DUAL").toString(),
              "10/03/2024");
    Binds b;
    b.set("D", QVariant());
    conn->execute("BEGIN :D := TO_CHAR(SYSDATE, 'YYYY-MM-DD'); END;", b);
    EXPECT_EQ(b.value("D").toString(), "2024-03-11");
    conn->setServerClock(QDateTime());
    EXPECT_EQ(conn->selectValue("SELECT TO_CHAR(SYSDATE, 'YYYY') FROM DUAL").toString(),
              QString::number(rtl::HojeNaMaquina().year()));
}

TEST_F(Session, SortsAndTemporaryTablesStayInMemoryWithALargePageCache) {
    auto pragma = [&](const char* nome) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(conn->handle(), nome, -1, &st, nullptr);
        const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    };
    EXPECT_EQ(pragma("PRAGMA temp_store"), 2);
    EXPECT_EQ(pragma("PRAGMA cache_size"), -131072);
}

TEST_F(Session, AFileDatabaseKeepsCommittedWorkOnly) {
    // A folder of its own: test runs of other builds on this machine use the same temporary folder.
    QTemporaryDir pasta;
    const QString path = pasta.filePath("hostdb_session_file.db");
    QFile::remove(path);
    {
        auto c = Connection::open(path, false);
        c->execute("CREATE TABLE VELDA.ARQ (ID NUMBER(5))");
        c->execute("INSERT INTO VELDA.ARQ VALUES (1)");
        c->commit();
        c->execute("INSERT INTO VELDA.ARQ VALUES (2)");  // lost: the session ends without COMMIT
    }
    {
        auto c = Connection::open(path, true);  // an existing file is opened, not rebuilt
        EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM ARQ").toInt(), 1);
        EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_FIS.EMPRESA").toInt(), 0);
    }
    QFile::remove(path);
}

TEST(SecondConnection, OpeningTheSameFileAgainGivesASecondSession) {
    // The integration screens connect with the session's SERVER NAME: the same installation.
    // A folder of its own: test runs of other builds on this machine use the same temporary folder.
    QTemporaryDir pasta;
    const QString path = pasta.filePath("hostdb_second_by_path.db");
    QFile::remove(path);
    auto first = Connection::open(path, false);
    first->execute("CREATE TABLE VELDA.REGISTRO (ID NUMBER(5))");
    first->execute("INSERT INTO VELDA.REGISTRO VALUES (1)");
    auto integration = Connection::open(path, false);
    EXPECT_TRUE(integration->isSecond());
    integration->execute("INSERT INTO VELDA.REGISTRO VALUES (2)");
    integration->commit();
    first->rollback();
    EXPECT_EQ(first->selectValue("SELECT MAX(ID) FROM VELDA.REGISTRO").toInt(), 2);
    EXPECT_EQ(first->selectValue("SELECT COUNT(*) FROM VELDA.REGISTRO").toInt(), 1);
    integration.reset();
    first.reset();
    auto reopened = Connection::open(path, false);
    EXPECT_FALSE(reopened->isSecond());
    EXPECT_EQ(reopened->selectValue("SELECT COUNT(*) FROM VELDA.REGISTRO").toInt(), 1);
    reopened.reset();
    QFile::remove(path);
}

TEST(SchemaLoading, DemoInstallationIsCoherent) {
    auto c = Connection::openMemory(true);
    struct Check {
        const char* sql;
        QVariant expected;
    };
    const Check checks[] = {
        // The two sales companies, the farming company of the invoicing demo, the tannery of the
        // e-Doc demo (fiscal components), the trading company and the group's carrier of the invoiced
        // notes demo, the "OUTR" company of the loading-list detail demo, the company shipping by hand, the
        // service companies of the NFS-e demo (Campo Grande and TARVONE) and the SP and BA companies of the
        // component back end, the company whose stand-alone notes print on the continuation forms, and the
        // Lorvane and Amblor plants of the stand-alone forms, one company per trip-monitoring service, and the
        // ARRAVINDA plant of the order-based certificates, and the plant sending its trips over SOAP and its
        // boxes to SafeTrace.
        {"SELECT COUNT(*) FROM VELDA_FIS.EMPRESA", 21},
        {"SELECT ativa_log_auditoria FROM VELDA.CONFIG_VELDA", 0},
        {"SELECT UPPER(min(name)) NAME FROM VELDA.parameters", "FRIGORIFICO DEMONSTRACAO"},
        {"SELECT COUNT(*) FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = USER", 1},
        {"SELECT PERMITE_REABRIR_PEDIDO FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = 'VENDAS1'", 0},
        {"SELECT COUNT(*) FROM VELDA_VEN.PARAMETROS", 16},
        // The outgoing-note forms: the foreign note's contract, the tax price list and list 6101's driver.
        {"SELECT VELDA_PCP.NUMERO_CONTRATO(6209) FROM DUAL", "CT-2026/015"},
        {"SELECT TABELA_PAUTA FROM VELDA.CONFIG_VELDA", 9},
        {"SELECT F.NOME FROM VELDA_VEN.ROMANEIO R, VELDA_RH.FUNCIONARIO F WHERE R.SEQUENCIAL_ROMANEIO = 6101 "
         "AND F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
         "JOAO PEREIRA DA SILVA"},
        // One loading list per business line with a generated, printed, cancelled and denied note.
        {"SELECT COUNT(DISTINCT SEQUENCIAL_ROMANEIO || SITUACAO) FROM VELDA_MAT.NOTA_SAIDA "
         "WHERE SEQUENCIAL_ROMANEIO IN (6101, 6102)",
         8},
        {"SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'VELDA' AND TABLE_NAME = 'CONFIG_VELDA' AND "
         "COLUMN_NAME IN ('IMPRIME_NOTA_SAIDA', 'IMPRIME_DUPLICATA', 'IMPRIME_CERTIFICADO_INSPECAO', "
         "'IMPRIME_GUIA_TRANSITO', 'IMPRIME_NOTA_ENTRADA', 'IMPRIME_CTRC', 'CODIGO_PAIS_EMPRESA', "
         "'MOEDA_NACIONAL')",
         8},
        {"SELECT VELDA.SQ_PREFERENCIA_USUARIO.NEXTVAL FROM DUAL", 1},
        {"SELECT MIN(USERNAME) USUARIO FROM ALL_USERS", "DEMO"},
    };
    for (const Check& k : checks) {
        const QVariant got = c->selectValue(k.sql);
        EXPECT_EQ(got.toString(), k.expected.toString()) << k.sql;
    }
    // Every schema file loads without the demo too, and the demo does not leave a transaction open.
    EXPECT_FALSE(c->inTransaction());
    auto empty = Connection::openMemory(false);
    EXPECT_EQ(empty->selectValue("SELECT COUNT(*) FROM VELDA_FIS.EMPRESA").toInt(), 0);
}

TEST(ScriptSplitting, StatementsAndBlocks) {
    const QStringList parts = Translator::splitScript(
        "-- comentario;\n"
        "INSERT INTO T VALUES ('a;\n b');\n"
        "SELECT 1\n  FROM DUAL; -- fim\n"
        "BEGIN\n  NULL;\nEND;\n/\n"
        "/* x; */ DELETE T;\n");
    ASSERT_EQ(parts.size(), 4) << parts.join("\n#\n").toStdString();
    EXPECT_EQ(parts[0], "-- comentario;\nINSERT INTO T VALUES ('a;\n b')");
    EXPECT_EQ(parts[1], "SELECT 1\n  FROM DUAL");
    EXPECT_EQ(parts[2], "BEGIN\n  NULL;\nEND;");
    EXPECT_EQ(parts[3], "/* x; */ DELETE T");
}

TEST(Speed, CachedTranslationIsCheap) {
    Catalog cat;
    cat.schemas = {"VELDA_VEN"};
    cat.objects = {"VELDA_VEN.PEDIDO"};
    Translator t(&cat);
    const QString sql =
        "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.VALOR_TOTAL, 0) + 1, P.DATA_EMISSAO FROM VELDA_VEN.PEDIDO P "
        "WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.SITUACAO IN ('A', 'E') ORDER BY 1";
    ASSERT_EQ(t.translate(sql)->errorCode, 0);
    // The best of ten batches: a busy machine slows some of them, not the cost of a lookup.
    double microseconds = 1e9;
    for (int batch = 0; batch < 10; ++batch) {
        QElapsedTimer timer;
        timer.start();
        const int n = 1000;
        for (int i = 0; i < n; ++i) ASSERT_TRUE(t.translate(sql));
        microseconds = std::min(microseconds, double(timer.nsecsElapsed()) / 1000.0 / n);
    }
    std::printf("cached translation: %.3f us\n", microseconds);
    EXPECT_LT(microseconds, 2.0);
}

TEST(Speed, ReadingRowsStaysCloseToRawSqlite) {
    auto c = Connection::openMemory(false);
    QStringList cols, vals;
    for (int i = 0; i < 20; ++i) {
        // Two date columns: a date costs more to make than a text, and lists carry a few.
        const bool date = i >= 18;
        cols << QString("C%1 %2").arg(i).arg(date         ? "DATE"
                                             : i % 3 == 0 ? "VARCHAR2(20)"
                                                          : (i % 3 == 1 ? "NUMBER(15,2)" : "NUMBER(10)"));
        vals << (date         ? QString("TO_DATE('0%1/03/2024', 'DD/MM/YYYY')").arg(i - 17)
                 : i % 3 == 0 ? QString("'texto %1'").arg(i)
                              : QString::number(i * 1.5));
    }
    c->execute("CREATE TABLE VELDA.LARGA (" + cols.join(", ") + ")");
    c->execute("INSERT INTO VELDA.LARGA VALUES (" + vals.join(", ") + ")");
    for (int i = 0; i < 14; ++i)
        c->execute("INSERT INTO VELDA.LARGA SELECT * FROM VELDA.LARGA");  // 16384 rows
    c->commit();

    // Best of five runs each, so that a busy machine does not decide the ratio.
    qint64 rawNs = std::numeric_limits<qint64>::max(), ns = rawNs, rawCells = 0, cells = 0;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(c->handle(), "SELECT * FROM \"VELDA.LARGA\"", -1, &raw, nullptr);
        rawCells = 0;
        while (sqlite3_step(raw) == SQLITE_ROW)
            for (int i = 0; i < 20; ++i) {
                switch (sqlite3_column_type(raw, i)) {
                    case SQLITE_TEXT:
                        rawCells += QVariant(QString::fromUtf8(
                                                 reinterpret_cast<const char*>(sqlite3_column_text(raw, i)),
                                                 sqlite3_column_bytes(raw, i)))
                                        .isValid();
                        break;
                    case SQLITE_INTEGER:
                        rawCells += QVariant(qlonglong(sqlite3_column_int64(raw, i))).isValid();
                        break;
                    default:
                        rawCells += QVariant(sqlite3_column_double(raw, i)).isValid();
                        break;
                }
            }
        sqlite3_finalize(raw);
        rawNs = std::min(rawNs, timer.nsecsElapsed());

        timer.restart();
        auto st = c->prepare("SELECT * FROM VELDA.LARGA");
        st->execute();
        cells = 0;
        while (st->next())
            for (int i = 0; i < 20; ++i) cells += st->value(i).isValid();
        ns = std::min(ns, timer.nsecsElapsed());
    }
    EXPECT_EQ(cells, rawCells);
    std::printf("read ratio hostdb/raw: %.2f\n", double(ns) / double(rawNs));
    // Generous bounds for a loaded machine (and an unoptimised build); the benchmark reports the real ratio.
#ifdef NDEBUG
    EXPECT_LT(double(ns) / double(rawNs), 2.0);
#else
    EXPECT_LT(double(ns) / double(rawNs), 4.0);
#endif
}

}  // namespace

// A global temporary table is each session's own: a new session of the installation finds it empty
// (and made again), its rows follow the transaction, its dates stay dates.
TEST(GlobalTemporaryTable, EachSessionHasItsOwnRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gtt.db"));
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM WORK_RECEBIMENTO");
    {
        auto a = Connection::open(path, false);
        a->execute("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER, DATA) VALUES (1, DATE '2026-03-10')");
        a->commit();
        a->execute("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER) VALUES (2)");
        a->rollback();
        EXPECT_EQ(a->selectValue(conta).toInt(), 1);
        EXPECT_EQ(a->selectValue("SELECT DATA FROM WORK_RECEBIMENTO").typeId(), QMetaType::QDateTime);
        try {
            a->execute("CREATE GLOBAL TEMPORARY TABLE VELDA_FIN.OUTRO_TRABALHO (ID NUMBER) ON COMMIT DELETE ROWS");
            ADD_FAILURE() << "accepted";
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 3001);
        }
    }
    auto b = Connection::open(path, false);
    EXPECT_EQ(b->selectValue(conta).toInt(), 0);
    b->execute("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER, DATA) VALUES (3, DATE '2026-03-11')");
    EXPECT_EQ(b->selectValue("SELECT TO_CHAR(DATA, 'DD/MM/YYYY') FROM WORK_RECEBIMENTO").toString(), "11/03/2026");
    EXPECT_EQ(b->selectValue("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'WORK_RECEBIMENTO'").toInt(), 16);
}

#ifdef CORVANA_HOSTDB_SQL
// The selection lists (VELDA.CLAUSULA_IN) are each session's own: a clerk's open selection neither holds
// up another program's writes nor shows in its lists, and a commit keeps the clerk's rows for him alone.
TEST(SelectionList, AnotherSessionNeitherSeesNorWaitsForThisOnesRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("selecao.db"));
    auto a = Connection::open(path, false);
    a->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 7)");
    ASSERT_TRUE(a->inTransaction());

    QProcess outro;
    outro.start(QStringLiteral(CORVANA_HOSTDB_SQL), {QStringLiteral("--db"), path});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT COUNT(*) N FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2;\n"
                "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 8);\n"
                "INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('OUTRA SESSAO', 1);\n"
                "COMMIT;\n");
    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(60000));  // a guard, not a wait: the tool ends at once unless refused
    EXPECT_EQ(outro.exitCode(), 0) << outro.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(outro.readAllStandardOutput()).split(u'\n').mid(0, 2), QStringList({"N", "0"}));

    a->commit();
    EXPECT_EQ(a->selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'OUTRA SESSAO'").toInt(), 1);
    EXPECT_EQ(a->selectValue("SELECT SUM(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 7);
}
#endif
