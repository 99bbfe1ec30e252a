// Statements and blocks a typo in a script or a filter breaks: each ends in Oracle's error for it, and
// the session goes on working. The known cases give the error that fits; the mutations of the statements
// and blocks the system writes (tokens deleted, doubled, swapped or put in, unbalanced parentheses and
// quotes, stray operators), from fixed seeds, end each in a result or an Oracle-shaped error.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <map>
#include <random>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Feeds broken SQL and PL/SQL text to an in-memory database session and checks that it answers
// each with an error in Oracle's form and can still be used afterwards. A text goes through
// errorOf, which runs it to its last row and turns what it raises into a string, empty when it
// ran. expectUsable then rolls back and compares the session's answers with figures fixed by the
// rows SetUp commits, so rows, commit and figures must change together. The tests differ in where
// their texts come from: a table of known cases, nesting built by loops, and seeded random edits
// of the corpus, made by tokensOf and mutated.
class MalformedStatement : public ::testing::Test {
  protected:
    // googletest runs this before each test on a new fixture object, so a test starts from these
    // tables and rows, whatever an earlier one did.
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->execute(
            "CREATE TABLE VELDA_VEN.FZ_CLIENTE (CODIGO_CLIENTE NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), "
            "LIMITE NUMBER(15,2), SITUACAO VARCHAR2(1))");
        conn->execute(
            "CREATE TABLE VELDA_VEN.FZ_PEDIDO (NUMERO_PEDIDO NUMBER(10) PRIMARY KEY, CODIGO_CLIENTE "
            "NUMBER(10), DATA_PEDIDO DATE, VALOR_TOTAL NUMBER(15,2), STATUS VARCHAR2(1))");
        conn->execute(
            "CREATE TABLE VELDA_VEN.FZ_MOVIMENTO (ID NUMBER(10), NUMERO_PEDIDO NUMBER(10), OBS VARCHAR2(60))");
        // The NULLs are there for the corpus to meet: order 1004 has no client, so outer joins
        // have an unmatched row, and order 1003 has neither date nor value, so NVL and IS NULL
        // have something to act on.
        const char* rows[] = {
            "INSERT INTO VELDA_VEN.FZ_CLIENTE VALUES (1, 'Frigorifico Alfa', 5000, 'A')",
            "INSERT INTO VELDA_VEN.FZ_CLIENTE VALUES (2, 'Mercado Beta', NULL, 'I')",
            "INSERT INTO VELDA_VEN.FZ_CLIENTE VALUES (3, 'Acougue Gama', 982.18, 'A')",
            "INSERT INTO VELDA_VEN.FZ_PEDIDO VALUES (1001, 1, TO_DATE('02/01/2024','DD/MM/YYYY'), 918, 'A')",
            "INSERT INTO VELDA_VEN.FZ_PEDIDO VALUES (1002, 1, TO_DATE('03/01/2024','DD/MM/YYYY'), 64.18, 'F')",
            "INSERT INTO VELDA_VEN.FZ_PEDIDO VALUES (1003, 3, NULL, NULL, 'C')",
            "INSERT INTO VELDA_VEN.FZ_PEDIDO VALUES (1004, NULL, TO_DATE('05/01/2024','DD/MM/YYYY'), 10, 'A')",
        };
        for (const char* r : rows) conn->execute(r);
        // expectUsable begins with a rollback; the rows must be committed before it or they would
        // be undone along with the text's own writes.
        conn->commit();
    }

    // Runs a statement or block as a screen does: every bind it names given a value, every row read.
    void run(const QString& text) {
        // Preparing, binding, executing and reading all happen inside errorOf's try, so an error
        // counts whichever of these steps raises it.
        auto st = conn->prepare(text);
        // The value 1 decides which way the corpus goes: the block testing :VALOR finds 1 > 982.18
        // false and 1 not null, takes its ELSE and ends with 2, and so never reaches its
        // RAISE_APPLICATION_ERROR.
        for (const QString& name : st->paramNames()) st->bind(name, 1, BindType::Integer);
        st->execute();
        // Rows and columns are read though nothing is done with them, so that an error arising
        // only while fetching or reading a value is not missed. Statements that return no rows
        // skip this.
        if (st->isQuery())
            while (st->next())
                for (int i = 0; i < st->columnCount(); ++i) st->value(i);
    }

    // The error a text raises ("" when it runs), checked to be Oracle's shape: "ORA-nnnnn: ..." with its code.
    QString errorOf(const QString& text) {
        // The handlers are tried in order, so the one for database errors has to stand before the
        // one for rtl::Exception in general.
        try {
            run(text);
        } catch (const rtl::EDBEngineError& e) {
            static const QRegularExpression shape(QStringLiteral("^ORA-(\\d{5}): "));
            const auto m = shape.match(e.Message());
            EXPECT_TRUE(m.hasMatch()) << e.Message().toStdString() << "\n" << text.toStdString();
            // The code is compared only when there are digits to compare. For "ORA-00936: missing
            // expression" the capture is "00936", which toInt reads as 936, and ErrorCode must be
            // 936 as well.
            if (m.hasMatch()) {
                EXPECT_EQ(m.captured(1).toInt(), e.ErrorCode()) << text.toStdString();
            }
            return e.Message();
        } catch (const rtl::Exception& e) {
            // An exception of another kind fails the test but does not end it: the message is
            // returned like any other, and the caller goes on to its next text.
            ADD_FAILURE() << "not a database error: " << e.Message().toStdString() << "\n" << text.toStdString();
            return e.Message();
        }
        // An empty string is the sign of success that callers rely on, through isEmpty or by
        // comparing with QString().
        return QString();
    }

    // The session still works: it undoes what the text wrote and answers a good statement and block.
    void expectUsable(const QString& after) {
        try {
            // The rollback comes first because the text may have run and changed rows, and the
            // figures below hold only for the committed ones.
            conn->rollback();
            // The orders add up to 918 + 64.18 + 10 = 992.18, SUM passing over the NULL of order
            // 1003. The comparison is exact, with no tolerance.
            EXPECT_EQ(conn->selectValue("SELECT SUM(VALOR_TOTAL) FROM VELDA_VEN.FZ_PEDIDO").toDouble(), 992.18)
                << after.toStdString();
            // N goes in as a null and serves as the block's output: SELECT INTO fills it, and the
            // count is read back from the same Binds.
            Binds b{{"N", QVariant()}};
            conn->execute("BEGIN SELECT COUNT(*) INTO :N FROM VELDA_VEN.FZ_CLIENTE; END;", b);
            EXPECT_EQ(b.value("N").toInt(), 3) << after.toStdString();
        } catch (const rtl::Exception& e) {
            // Caught here so that a session which no longer answers is reported with the text that
            // preceded it, instead of an exception leaving the test body.
            ADD_FAILURE() << "session not usable: " << e.Message().toStdString() << "\nafter "
                          << after.toStdString();
        }
    }

    // One session serves a whole test. Were it opened anew for each text, damage left by one text
    // could not show in the next.
    std::shared_ptr<Connection> conn;
};

// A text paired with the beginning of its message. The length of the beginning sets how strict a
// case is: "ORA-06550" alone accepts any position and detail, while a longer one pins them.
struct BadCase {
    const char* text;
    const char* error;  // the start of the message it raises
};

TEST_F(MalformedStatement, RaisesTheErrorThatFitsAndTheSessionGoesOn) {
    // Positions in the block errors count columns from 1. In "BEGIN NULL END;" BEGIN takes 1 to 5
    // and NULL 7 to 10, so the END found where a semicolon belongs is at column 12. In the IF case
    // the first END takes 27 to 29, and the semicolon standing where IF is needed is at column 30.
    // Changing the spacing of such a text changes its expected message.
    const BadCase cases[] = {
        {"SELECT 1 A FROM DUAL WHERE ROWNUM <= / 1", "ORA-00936: missing expression"},
        {"SELECT LPAD('7',3,'0') || RPAD('a',2,'*') A FROM DUAL WHERE ROWNUM <= / 1 ORDER BY 1",
         "ORA-00936: missing expression"},
        {"SELECT 1 FROM DUAL WHERE", "ORA-00936: missing expression"},
        {"SELECT FROM DUAL", "ORA-00936: missing expression"},
        {"SELECT NOME, FROM VELDA_VEN.FZ_CLIENTE", "ORA-00936: missing expression"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE SITUACAO = 'A' AND", "ORA-00936: missing expression"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE AND SITUACAO = 'A'", "ORA-00936: missing expression"},
        {"SELECT DECODE(SITUACAO, 'A', 'Ativo', ) FROM VELDA_VEN.FZ_CLIENTE", "ORA-00936: missing expression"},
        {"SELECT NVL(LIMITE, 0) * FROM VELDA_VEN.FZ_CLIENTE", "ORA-00936: missing expression"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE LIMITE > = 10", "ORA-00936: missing expression"},
        {"UPDATE VELDA_VEN.FZ_PEDIDO SET VALOR_TOTAL = WHERE NUMERO_PEDIDO = 1001", "ORA-00936: missing expression"},
        {"SELECT NVL(LIMITE, 0 FROM VELDA_VEN.FZ_CLIENTE", "ORA-00907: missing right parenthesis"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE NOME = 'Alfa", "ORA-01756: quoted string not properly terminated"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE)", "ORA-00933: SQL command not properly ended"},
        {"SELECT NOME, * FROM VELDA_VEN.FZ_CLIENTE WHERE TO_CHAR(CODIGO_CLIENTE) (+) = :CODIGO", "ORA-03001"},
        {"SELECT *", "ORA-00923: FROM keyword not found where expected"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE CODIGO_CLIENTE IN (SELECT 1, 2 FROM DUAL)",
         "ORA-00913: too many values"},
        {"INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, OBS) VALUES (1)", "ORA-00947: not enough values"},
        {"INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, SITUACAO) VALUES (1, 'A')",
         "ORA-00904: \"SITUACAO\": invalid identifier"},
        {"SELECT NOME FROM VELDA_VEN.FZ_CLIENTE ORDER BY 2",
         "ORA-01785: ORDER BY item must be the number of a SELECT-list expression"},
        {"SELECT (NOME, LIMITE) FROM VELDA_VEN.FZ_CLIENTE", "ORA-00907: missing right parenthesis"},
        {"SELECT COUNT(*) FROM VELDA_VEN.FZ_PEDIDO LEFT P JOIN VELDA_VEN.FZ_CLIENTE C ON C.CODIGO_CLIENTE = "
         "P.CODIGO_CLIENTE",
         "ORA-00933: SQL command not properly ended"},
        {"BEGIN NULL END;", "ORA-06550: line 1, column 12:\nPLS-00103: Encountered the symbol \"END\""},
        {"BEGIN IF 1 = 1 THEN NULL; END; END;",
         "ORA-06550: line 1, column 30:\nPLS-00103: Encountered the symbol \";\""},
        {"DECLARE V VARCHAR2(10); BEGIN V := 'abc; END;", "ORA-01756: quoted string not properly terminated"},
        {"BEGIN :N := (1 + 2; END;", "ORA-06550"},
    };
    for (const BadCase& c : cases) {
        const QString error = errorOf(QString::fromUtf8(c.text));
        // A text that runs without error fails here too, since the empty string does not start
        // with any of the expected messages.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error)))
            << c.text << "\n  raised: " << error.toStdString() << "\n  expected: " << c.error;
        // Checked after each case and not once at the end, so that a failure names the text that
        // caused it.
        expectUsable(QString::fromUtf8(c.text));
    }
}

// Parentheses, CASEs and blocks nested past any statement the system writes end in an error, not in the
// stack's end.
TEST_F(MalformedStatement, DeepNestingIsRefusedWithAnError) {
    // Each text below is balanced and would be valid if shallow, so its depth is the only reason
    // to refuse it.
    const int depth = 20000;
    const QString parentheses =
        QStringLiteral("SELECT %1 1 %2 FROM DUAL").arg(QString(depth, u'('), QString(depth, u')'));
    // Each CASE sits in the THEN of the one before. At 25 characters a level this text is about
    // 500,000 characters long.
    QString cases = QStringLiteral("SELECT ");
    for (int i = 0; i < depth; ++i) cases += QStringLiteral("CASE WHEN 1 = 1 THEN ");
    cases += u'1';
    for (int i = 0; i < depth; ++i) cases += QStringLiteral(" END");
    cases += QStringLiteral(" FROM DUAL");
    QString blocks;
    for (int i = 0; i < depth; ++i) blocks += QStringLiteral("BEGIN ");
    blocks += QStringLiteral("NULL;");
    for (int i = 0; i < depth; ++i) blocks += QStringLiteral(" END;");
    // A single block holds all the IFs, so this measures the nesting of statements, where the text
    // before it measures the nesting of blocks.
    QString ifs = QStringLiteral("BEGIN ");
    for (int i = 0; i < depth; ++i) ifs += QStringLiteral("IF 1 = 1 THEN ");
    ifs += QStringLiteral("NULL;");
    for (int i = 0; i < depth; ++i) ifs += QStringLiteral(" END IF;");
    ifs += QStringLiteral(" END;");
    // The deep expression stands in an assignment inside a block, so the expression limit is
    // tested there as well as in plain queries. Each NVL is the first argument of the one around
    // it.
    QString calls = QStringLiteral("BEGIN :N := ");
    for (int i = 0; i < depth; ++i) calls += QStringLiteral("NVL(");
    calls += u'1';
    for (int i = 0; i < depth; ++i) calls += QStringLiteral(", 0)");
    calls += QStringLiteral("; END;");
    const std::pair<QString, const char*> refused[] = {
        {parentheses, "ORA-03001: unimplemented feature: expressions nested this deep"},
        {cases, "ORA-03001: unimplemented feature: expressions nested this deep"},
        {calls, "ORA-03001: unimplemented feature: expressions nested this deep"},
        {blocks, "PLS-00123: program too large"},
        {ifs, "PLS-00123: program too large"}};
    for (const auto& [text, error] : refused) {
        // contains, not startsWith: errorOf requires each message to begin with an ORA- code, so a
        // PLS-00123 can only come further on. Only the first 60 characters of the text are
        // printed, enough to tell the five apart.
        EXPECT_TRUE(errorOf(text).contains(QString::fromUtf8(error))) << text.left(60).toStdString();
        expectUsable(text.left(60));
    }
    // Short of the database's own parser limit it still says so, in Oracle's words.
    QString nvl;
    // 95 levels, against the 20000 above. Together with the query that follows, this brackets the
    // limit: whoever moves it must keep 95 nested NVLs refused and the shallow query running.
    for (int i = 0; i < 95; ++i) nvl += QStringLiteral("NVL(");
    nvl += u'1';
    for (int i = 0; i < 95; ++i) nvl += QStringLiteral(", 0)");
    // The whole message is compared, so a refusal worded differently at this depth fails.
    EXPECT_EQ(errorOf(QStringLiteral("SELECT %1 FROM DUAL").arg(nvl)),
              "ORA-03001: unimplemented feature: expressions nested this deep");
    // Nesting as deep as the system's own statements still runs.
    EXPECT_EQ(conn->selectValue("SELECT ((((((((((1)))))))))) + NVL(NVL(NVL(NVL(NULL, NULL), NULL), 2), 0) FROM DUAL")
                  .toInt(),
              3);
}

// Statements and blocks of the forms the system writes: joins, outer joins, DECODE/NVL, ROWNUM limits,
// subqueries, aggregates, binds; blocks with IF, loops, SELECT INTO, DML and exception handlers. Loops
// are over a range or a query, so that no mutation makes one endless.
const char* const corpus[] = {
    "SELECT P.NUMERO_PEDIDO, C.NOME, NVL(P.VALOR_TOTAL, 0) VALOR FROM VELDA_VEN.FZ_PEDIDO P, "
    "VELDA_VEN.FZ_CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND P.STATUS <> 'C' ORDER BY 1",
    "SELECT P.NUMERO_PEDIDO, C.NOME FROM VELDA_VEN.FZ_PEDIDO P, VELDA_VEN.FZ_CLIENTE C WHERE "
    "C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE AND P.NUMERO_PEDIDO >= :NUMERO ORDER BY P.NUMERO_PEDIDO DESC",
    "SELECT DECODE(STATUS, 'A', 'Aberto', 'F', 'Faturado', 'Cancelado') SITUACAO, COUNT(*) QTDE, "
    "SUM(NVL(VALOR_TOTAL, 0)) TOTAL FROM VELDA_VEN.FZ_PEDIDO GROUP BY STATUS HAVING COUNT(*) > 0 ORDER BY 1",
    "SELECT 1 A FROM DUAL WHERE ROWNUM <= 1",
    "SELECT LPAD('7',3,'0') || RPAD('a',2,'*') A FROM DUAL WHERE ROWNUM <= 1 ORDER BY 1",
    "SELECT NOME FROM VELDA_VEN.FZ_CLIENTE WHERE CODIGO_CLIENTE IN (SELECT CODIGO_CLIENTE FROM "
    "VELDA_VEN.FZ_PEDIDO WHERE STATUS = 'A') AND ROWNUM = 1",
    "SELECT C.NOME, (SELECT MAX(P.DATA_PEDIDO) FROM VELDA_VEN.FZ_PEDIDO P WHERE P.CODIGO_CLIENTE = "
    "C.CODIGO_CLIENTE) ULTIMO FROM VELDA_VEN.FZ_CLIENTE C WHERE EXISTS (SELECT 1 FROM VELDA_VEN.FZ_PEDIDO X "
    "WHERE X.CODIGO_CLIENTE = C.CODIGO_CLIENTE)",
    "SELECT CASE WHEN NVL(LIMITE, 0) - 918 >= 64.18 THEN 'S' ELSE 'N' END LIBERA, TO_CHAR(LIMITE, "
    "'FM999G990D00') LIMITE FROM VELDA_VEN.FZ_CLIENTE WHERE SITUACAO = :SITUACAO OR :SITUACAO IS NULL",
    "SELECT TO_CHAR(DATA_PEDIDO, 'DD/MM/YYYY') DATA, TRUNC(SYSDATE) - TRUNC(DATA_PEDIDO) DIAS FROM "
    "VELDA_VEN.FZ_PEDIDO WHERE DATA_PEDIDO BETWEEN TO_DATE('01/01/2024', 'DD/MM/YYYY') AND "
    "TO_DATE('31/01/2024', 'DD/MM/YYYY') AND VALOR_TOTAL / 2 > 1",
    "SELECT NUMERO_PEDIDO FROM VELDA_VEN.FZ_PEDIDO WHERE STATUS = 'A' UNION SELECT NUMERO_PEDIDO FROM "
    "VELDA_VEN.FZ_PEDIDO WHERE VALOR_TOTAL IS NULL MINUS SELECT 1004 FROM DUAL",
    "SELECT SUBSTR(NOME, 1, 5) || ' - ' || TO_CHAR(CODIGO_CLIENTE) DESCRICAO FROM VELDA_VEN.FZ_CLIENTE "
    "WHERE UPPER(NOME) LIKE '%A%' AND TO_CHAR(CODIGO_CLIENTE) = :CODIGO",
    "SELECT COUNT(*) FROM VELDA_VEN.FZ_PEDIDO P LEFT JOIN VELDA_VEN.FZ_CLIENTE C ON C.CODIGO_CLIENTE = "
    "P.CODIGO_CLIENTE WHERE NVL(C.SITUACAO, 'A') = 'A' AND P.NUMERO_PEDIDO + 0 = :NUMERO",
    "INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, NUMERO_PEDIDO, OBS) VALUES (1, :NUMERO, 'Pedido ' || "
    "TO_CHAR(:NUMERO) || ' liberado')",
    "INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, NUMERO_PEDIDO, OBS) SELECT ROWNUM, NUMERO_PEDIDO, "
    "DECODE(STATUS, 'A', 'aberto', NULL) FROM VELDA_VEN.FZ_PEDIDO WHERE STATUS IN ('A', 'F')",
    "UPDATE VELDA_VEN.FZ_MOVIMENTO M SET M.OBS = NVL(M.OBS, 'sem') || '*' WHERE M.NUMERO_PEDIDO = "
    "(SELECT MAX(NUMERO_PEDIDO) FROM VELDA_VEN.FZ_PEDIDO WHERE CODIGO_CLIENTE = :CLIENTE)",
    "DELETE FROM VELDA_VEN.FZ_MOVIMENTO WHERE ID = :ID AND NVL(OBS, ' ') <> 'x'",
    "BEGIN\n"
    "  IF :VALOR > 982.18 THEN\n"
    "    RAISE_APPLICATION_ERROR(-20001, 'Valor do Pedido Ultrapassou o limite');\n"
    "  ELSIF :VALOR IS NULL THEN\n"
    "    :VALOR := 0;\n"
    "  ELSE\n"
    "    :VALOR := :VALOR + 1;\n"
    "  END IF;\n"
    "END;",
    "DECLARE\n"
    "  V_TOTAL NUMBER(15,2) := 0;\n"
    "  V_NOME VARCHAR2(40);\n"
    "BEGIN\n"
    "  FOR R IN (SELECT NUMERO_PEDIDO, NVL(VALOR_TOTAL, 0) VALOR FROM VELDA_VEN.FZ_PEDIDO WHERE STATUS <> 'C') "
    "LOOP\n"
    "    V_TOTAL := V_TOTAL + R.VALOR;\n"
    "  END LOOP;\n"
    "  SELECT NOME INTO V_NOME FROM VELDA_VEN.FZ_CLIENTE WHERE CODIGO_CLIENTE = 1;\n"
    "  :TOTAL := V_TOTAL || ' ' || V_NOME;\n"
    "END;",
    "DECLARE\n"
    "  V_QTDE INTEGER;\n"
    "BEGIN\n"
    "  SELECT COUNT(*) INTO V_QTDE FROM VELDA_VEN.FZ_PEDIDO WHERE CODIGO_CLIENTE = :CLIENTE;\n"
    "  IF V_QTDE = 0 THEN\n"
    "    INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, OBS) VALUES (99, 'sem pedidos');\n"
    "  END IF;\n"
    "EXCEPTION\n"
    "  WHEN NO_DATA_FOUND THEN\n"
    "    NULL;\n"
    "  WHEN OTHERS THEN\n"
    "    RAISE_APPLICATION_ERROR(-20002, 'Erro: ' || SQLERRM);\n"
    "END;",
    "DECLARE\n"
    "  V_I NUMBER := 0;\n"
    "  V_TEXTO VARCHAR2(100);\n"
    "BEGIN\n"
    "  FOR I IN 1 .. 5 LOOP\n"
    "    V_I := V_I + I;\n"
    "    EXIT WHEN V_I > 6;\n"
    "    V_TEXTO := V_TEXTO || TO_CHAR(I) || ',';\n"
    "  END LOOP;\n"
    "  :N := V_I;\n"
    "  BEGIN\n"
    "    SELECT OBS INTO V_TEXTO FROM VELDA_VEN.FZ_MOVIMENTO WHERE ID = -1;\n"
    "  EXCEPTION\n"
    "    WHEN NO_DATA_FOUND THEN\n"
    "      V_TEXTO := 'nada';\n"
    "  END;\n"
    "END;",
    "BEGIN\n"
    "  UPDATE VELDA_VEN.FZ_MOVIMENTO SET OBS = 'x' WHERE ID = :ID;\n"
    "  IF SQL%ROWCOUNT = 0 THEN\n"
    "    INSERT INTO VELDA_VEN.FZ_MOVIMENTO (ID, NUMERO_PEDIDO, OBS) VALUES (:ID, NULL, DECODE(:ID, 1, 'um', "
    "'outro'));\n"
    "  END IF;\n"
    "  FOR R IN (SELECT ID FROM VELDA_VEN.FZ_MOVIMENTO WHERE ROWNUM <= 2) LOOP\n"
    "    IF MOD(R.ID, 2) = 0 AND R.ID IS NOT NULL THEN\n"
    "      NULL;\n"
    "    END IF;\n"
    "  END LOOP;\n"
    "END;",
};

// Tokens of a text, loosely: words, numbers, binds, whole string literals, runs of two-character
// operators, single characters.
QStringList tokensOf(const QString& s) {
    QStringList out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        // Spaces and line breaks between tokens are dropped, so a block of many lines comes back
        // from mutated as a single line. Those inside a string literal stay, as the literal is one
        // token.
        if (c.isSpace()) {
            ++i;
            continue;
        }
        int j = i + 1;
        if (c == u'\'') {
            while (j < n && s[j] != u'\'') ++j;
            // Steps past the closing quote, so 'A' is one token of three characters. When no quote
            // closes the literal, j is already n and the minimum keeps it there.
            j = std::min(j + 1, n);
        } else if (c.isLetterOrNumber() || c == u'_' || c == u':') {
            // A leading colon stays with its name, so :NUMERO is one token.
            while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'.' || s[j] == u'$')) {
                // A point is kept only inside a number: 982.18 stays whole, while P.STATUS becomes
                // P, a point and STATUS, which edits can then separate. In 1..5 the point is
                // followed by another point, not a digit, so the number ends at 1.
                if (s[j] == u'.' && !(c.isDigit() && j + 1 < n && s[j + 1].isDigit())) break;
                ++j;
            }
        } else {
            static const QStringList two = {"||", "<=", ">=", "<>", "!=", ":=", "..", "=>"};
            // At the last character mid returns just that one, which is not in the list, so j
            // stays within the text.
            if (two.contains(s.mid(i, 2))) j = i + 2;
        }
        out << s.mid(i, j - i);
        // j is at least i + 1 on every path, so each pass moves forward and the loop ends.
        i = j;
    }
    return out;
}

// What a typo puts into a statement. No LOOP, WHILE, COMMIT or DDL: a mutation must end.
const char* const strays[] = {"(",     ")",    "'",    "\"",     ",",    ";",     "/",    "*",    "||",
                              "=",     "<=",   "+",    "-",      "AND",  "OR",    "NOT",  "END",  "SELECT",
                              "FROM",  "WHERE", "NULL", "THEN",  "ELSE", "IF",    "BEGIN", "CASE", "WHEN",
                              ":V",    "(+)",  "1",    "'x'",    "--",   "/*",    "NVL(", "DECODE(",
                              "ROWNUM", ".",   "@",    "IN",     "BETWEEN", "EXCEPTION", "DECLARE", "..",
                              ":=",    "%",    "EXIT", "IS",     "BY",   "ORDER", "''",   "0.5",  "'a''b'",
                              "INTO",  "DISTINCT", "ALL", "EXISTS", "LIKE", "ESCAPE", "AS", "UNION",
                              "RAISE", "OTHERS", "SQLERRM", "SQL%ROWCOUNT", "TO_DATE(", "TRUNC(", "SYSDATE"};

// Advances the caller's engine, so a result depends on all the draws made before it. Adding,
// removing or reordering a draw here changes the mutations that follow for the same statement.
QString mutated(const QString& text, std::mt19937& rng) {
    QStringList t = tokensOf(text);
    // The engine's numbers are the same everywhere (a distribution's are not): the same mutations each run.
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const int edits = 1 + pick(3);
    // Deletions and cuts can use up the tokens before the edits are done. Stopping then also keeps
    // pick from being called with 0, which would be a division by zero.
    for (int e = 0; e < edits && !t.isEmpty(); ++e) {
        const int at = pick(int(t.size()));
        // Of the six outcomes two delete, two insert, one doubles and one swaps or cuts, so losing
        // a token and gaining a stray one are each twice as likely as a doubling.
        switch (pick(6)) {
            case 0:
            case 1:  // a token lost
                t.removeAt(at);
                break;
            case 2:
            case 3:  // a stray token put in
                // The stray goes before the token at this position, so never after the last one.
                // Some reach far beyond their place: a lone quote swallows the text up to the next
                // quote, and "--" comments out all that follows, the result being one line.
                t.insert(at, QString::fromUtf8(strays[pick(int(std::size(strays)))]));
                break;
            case 4:  // a token typed twice
                // A second LOOP could open a plain loop, with no range or query to end it, and
                // hang the test.
                if (t[at] != QLatin1String("LOOP")) t.insert(at, t[at]);
                break;
            default:  // two tokens swapped, or the text cut short
                // Two times in three the token changes places with the next; otherwise it and
                // everything after it are dropped. The last token has no neighbour, so choosing it
                // always cuts. A cut at position 0 leaves no tokens, and the text tried is then
                // empty.
                if (at + 1 < t.size() && pick(3) > 0)
                    t.swapItemsAt(at, at + 1);
                else
                    t = t.mid(0, at);
        }
    }
    return t.join(u' ');
}

TEST_F(MalformedStatement, MutationsOfTheSystemsStatementsEndInAResultOrAnOracleError) {
    // The corpus itself runs.
    for (const char* text : corpus) EXPECT_EQ(errorOf(QString::fromUtf8(text)), QString()) << text;
    // The corpus ran in one go with no rollback between texts, so its UPDATE and DELETE could meet
    // rows its INSERTs had written. This undoes them all before the mutations start.
    expectUsable(QStringLiteral("the corpus"));
    // Counts failures by code, the part of the message before its first colon: "ORA-00936: missing
    // expression" is counted under "ORA-00936".
    std::map<QString, int> raised;
    int ran = 0, failed = 0;
    for (size_t k = 0; k < std::size(corpus); ++k) {
        // Each statement has its own engine, seeded by its position: 7919 for the first, 15838 for
        // the second. A statement added at the end of the corpus leaves the others' mutations as
        // they were; one put in the middle gives new seeds to those after it.
        std::mt19937 rng(unsigned(7919 * (k + 1)));
        const QString original = QString::fromUtf8(corpus[k]);
        for (int m = 0; m < 150; ++m) {
            const QString text = mutated(original, rng);
            const QString error = errorOf(text);
            if (error.isEmpty()) {
                ++ran;
            } else {
                ++failed;
                raised[error.section(u':', 0, 0)]++;
                // An internal error is a translation SQLite did not take: the statement was not understood.
                EXPECT_FALSE(error.startsWith(QLatin1String("ORA-00600"))) << error.toStdString() << "\n"
                                                                            << text.toStdString();
            }
            // A mutated DELETE or UPDATE may well run, for instance with its WHERE gone. Undoing
            // it each time lets the next mutation start from the committed rows.
            conn->rollback();
            // The full check runs for m = 0, 10, 20 and so on, 15 times in the 150, so a session
            // that stops answering is noticed within ten mutations.
            if (m % 10 == 0) expectUsable(text);
            // Enough failures to read.
            if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > 20) return;
        }
    }
    // Most mutations break the text; some still run (a token doubled in a string, an alias dropped).
    EXPECT_GT(failed, ran);
    // Without a mutation that still runs, a session refusing everything would satisfy the
    // comparison above.
    EXPECT_GT(ran, 0);
    // At least five different codes must turn up, so one catch-all error given for every broken
    // text would not pass.
    EXPECT_GE(raised.size(), size_t(5));
}

}  // namespace
