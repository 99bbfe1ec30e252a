// Oracle SQL as the system writes it, run on the stand-in: each case is the statement and the row it
// must give, with Oracle's answers.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

using namespace hostdb;

namespace {

class OracleSql : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->execute(
            "CREATE TABLE VELDA_VEN.ITEM (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), PRECO NUMBER(15,2), "
            "DATA DATE, CODIGO_GRUPO NUMBER(5))");
        conn->execute(
            "CREATE TABLE VELDA_VEN.GRUPO (CODIGO_GRUPO NUMBER(5) PRIMARY KEY, DESCRICAO VARCHAR2(30))");
        conn->execute("INSERT INTO VELDA_VEN.GRUPO VALUES (1, 'Bovinos')");
        conn->execute("INSERT INTO VELDA_VEN.GRUPO VALUES (2, 'Suinos')");
        conn->execute(
            "INSERT INTO VELDA_VEN.ITEM VALUES (1, 'Picanha', 59.9, TO_DATE('15/01/2024 "
            "10:30:00','DD/MM/YYYY HH24:MI:SS'), 1)");
        conn->execute(
            "INSERT INTO VELDA_VEN.ITEM VALUES (2, 'Costela', 25.5, TO_DATE('31/01/2024','DD/MM/YYYY'), 1)");
        conn->execute("INSERT INTO VELDA_VEN.ITEM VALUES (3, 'Pernil', 19, NULL, 2)");
        conn->execute("INSERT INTO VELDA_VEN.ITEM VALUES (4, 'Avulso', NULL, NULL, NULL)");
        conn->commit();
    }

    // All rows of a query, each column as its text ("<null>" for Null, dates "yyyy-MM-dd hh:mm:ss").
    QStringList rows(const QString& sql, Binds binds = {}) {
        auto st = conn->prepare(sql);
        st->binds() = binds;
        st->execute();
        QStringList out;
        while (st->next()) {
            QStringList cols;
            for (int i = 0; i < st->columnCount(); ++i) {
                const QVariant v = st->value(i);
                if (!v.isValid())
                    cols << "<null>";
                else if (v.typeId() == QMetaType::QDateTime)
                    cols << v.toDateTime().toString("yyyy-MM-dd hh:mm:ss");
                else
                    cols << v.toString();
            }
            out << cols.join('|');
        }
        return out;
    }

    std::shared_ptr<Connection> conn;
};

struct SqlCase {
    const char* name;
    const char* sql;
    const char* expected;  // rows joined by ";", columns by "|"
};

class OracleSqlCases : public OracleSql, public ::testing::WithParamInterface<SqlCase> {};

TEST_P(OracleSqlCases, GivesOraclesRows) {
    const SqlCase& c = GetParam();
    QStringList got;
    try {
        got = rows(c.sql);
    } catch (const rtl::Exception& e) {
        FAIL() << e.Message().toStdString() << "\n" << c.sql;
    }
    EXPECT_EQ(got.join(';').toStdString(), c.expected) << c.sql;
}

INSTANTIATE_TEST_SUITE_P(
    Statements, OracleSqlCases,
    ::testing::Values(
        SqlCase{"dual", "SELECT 1 FROM DUAL", "1"},
        SqlCase{"dual_of_a_schema", "SELECT 1 FROM VELDA.DUAL", "1"},
        SqlCase{"dual_of_sys_with_alias", "SELECT D.DUMMY FROM SYS.DUAL D", "X"},
        SqlCase{"unqualified_name_resolved_through_schema", "SELECT COUNT(*) FROM ITEM", "4"},
        SqlCase{"schema_column_reference", "SELECT VELDA_VEN.ITEM.NOME FROM VELDA_VEN.ITEM WHERE ID = 1",
                "Picanha"},
        SqlCase{"bare_table_name_as_qualifier", "SELECT ITEM.NOME FROM VELDA_VEN.ITEM WHERE ITEM.ID = 2",
                "Costela"},
        SqlCase{"rownum_equals_one", "SELECT NOME FROM VELDA_VEN.ITEM WHERE ROWNUM = 1 ORDER BY ID",
                "Picanha"},
        SqlCase{"rownum_less_equal", "SELECT ID FROM VELDA_VEN.ITEM WHERE ID > 1 AND ROWNUM <= 2 ORDER BY ID",
                "2;3"},
        SqlCase{"rownum_less_than", "SELECT ID FROM VELDA_VEN.ITEM WHERE ROWNUM < 3 ORDER BY ID", "1;2"},
        SqlCase{"rownum_counts_before_grouping",
                "SELECT COUNT(*), MAX(I.ID) FROM VELDA_VEN.ITEM I WHERE I.CODIGO_GRUPO = 1 AND ROWNUM = 1", "1|1"},
        SqlCase{"rownum_before_distinct", "SELECT DISTINCT CODIGO_GRUPO FROM ITEM WHERE ROWNUM <= 2", "1"},
        SqlCase{"rownum_in_subquery",
                "SELECT COUNT(*) FROM (SELECT ID FROM VELDA_VEN.ITEM WHERE ROWNUM <= 3)", "3"},
        SqlCase{"rownum_in_select_list", "SELECT ROWNUM, NOME FROM VELDA_VEN.ITEM WHERE ID <= 2 ORDER BY ID",
                "1|Picanha;2|Costela"},
        SqlCase{"outer_join_keeps_rows_without_match",
                "SELECT I.ID, G.DESCRICAO FROM VELDA_VEN.ITEM I, VELDA_VEN.GRUPO G "
                "WHERE I.CODIGO_GRUPO = G.CODIGO_GRUPO(+) ORDER BY I.ID",
                "1|Bovinos;2|Bovinos;3|Suinos;4|<null>"},
        SqlCase{"outer_join_mark_on_the_left_and_filter_on_the_optional_table",
                "SELECT I.ID, G.DESCRICAO FROM VELDA_VEN.ITEM I, VELDA_VEN.GRUPO G "
                "WHERE G.CODIGO_GRUPO(+) = I.CODIGO_GRUPO AND G.DESCRICAO(+) = 'Suinos' AND I.ID <= 3 ORDER "
                "BY I.ID",
                "1|<null>;2|<null>;3|Suinos"},
        SqlCase{"outer_joins_in_each_select_of_a_union",
                "SELECT COUNT(*), COUNT(X.DESCRICAO) FROM (SELECT G.DESCRICAO FROM VELDA_VEN.ITEM I, VELDA_VEN.GRUPO G "
                "WHERE G.CODIGO_GRUPO(+) = I.CODIGO_GRUPO UNION ALL SELECT G.DESCRICAO FROM VELDA_VEN.ITEM I, "
                "VELDA_VEN.GRUPO G WHERE G.CODIGO_GRUPO(+) = I.CODIGO_GRUPO AND G.DESCRICAO(+) = 'Suinos') X",
                "8|4"},
        SqlCase{"minus", "SELECT CODIGO_GRUPO FROM VELDA_VEN.GRUPO MINUS SELECT 1 FROM DUAL", "2"},
        SqlCase{"for_update_accepted", "SELECT NOME FROM VELDA_VEN.ITEM WHERE ID = 3 FOR UPDATE NOWAIT",
                "Pernil"},
        SqlCase{"nvl_nvl2", "SELECT NVL(PRECO, 0), NVL2(PRECO, 'S', 'N') FROM VELDA_VEN.ITEM WHERE ID = 4",
                "0|N"},
        SqlCase{"decode_matches_null_and_default",
                "SELECT DECODE(CODIGO_GRUPO, 1, 'B', 2, 'S', NULL, 'nenhum', 'outro') FROM VELDA_VEN.ITEM "
                "ORDER BY ID",
                "B;B;S;nenhum"},
        SqlCase{"decode_without_default_is_null", "SELECT DECODE(3, 1, 'a') FROM DUAL", "<null>"},
        SqlCase{"concat_with_null_is_text", "SELECT 'a' || NULL || 'b', NULL || NULL FROM DUAL", "ab|<null>"},
        SqlCase{"concat_number_uses_session_decimal", "SELECT 'x' || 1.5 || 'y' || 10 FROM DUAL", "x1,5y10"},
        SqlCase{"empty_literal_is_null", "SELECT NVL('', 'vazio'), LENGTH('') FROM DUAL", "vazio|<null>"},
        SqlCase{"date_plus_days", "SELECT DATA + 1, DATA - 0.5 FROM VELDA_VEN.ITEM WHERE ID = 1",
                "2024-01-16 10:30:00|2024-01-14 22:30:00"},
        SqlCase{"date_minus_date_in_days",
                "SELECT B.DATA - A.DATA FROM VELDA_VEN.ITEM A, VELDA_VEN.ITEM B WHERE A.ID = 1 AND B.ID = 2",
                "15.5625"},
        SqlCase{"number_arithmetic_untouched",
                "SELECT 7 - 2 * 3, (PRECO + 1) * 2 FROM VELDA_VEN.ITEM WHERE ID = 3", "1|40"},
        SqlCase{"division_is_exact",
                "SELECT 7 / 2, ID / 2, PRECO / 4, 1 + 3 / 2 * 2 FROM VELDA_VEN.ITEM WHERE ID = 3",
                "3.5|1.5|4.75|4"},
        SqlCase{"division_left_to_right", "SELECT 12 / 2 / 3, 2 * 9 / 4, -8 / 2, (1 + 2) / 4 FROM DUAL",
                "2|4.5|-4|0.75"},
        SqlCase{"division_of_null", "SELECT PRECO / 2, 10 / PRECO FROM VELDA_VEN.ITEM WHERE ID = 4",
                "<null>|<null>"},
        SqlCase{"date_and_fractions_of_a_day",
                "SELECT DATA - 1/24, DATA + 1/2 FROM VELDA_VEN.ITEM WHERE ID = 1",
                "2024-01-15 09:30:00|2024-01-15 22:30:00"},
        SqlCase{"nulls_sort_last_ascending", "SELECT ID FROM VELDA_VEN.ITEM ORDER BY PRECO", "3;2;1;4"},
        SqlCase{"nulls_sort_first_descending", "SELECT ID FROM VELDA_VEN.ITEM ORDER BY PRECO DESC", "4;1;2;3"},
        SqlCase{"nulls_per_key", "SELECT ID FROM VELDA_VEN.ITEM ORDER BY CODIGO_GRUPO ASC, DATA DESC",
                "2;1;3;4"},
        SqlCase{"nulls_placed_as_written", "SELECT ID FROM VELDA_VEN.ITEM ORDER BY DATA NULLS FIRST, ID DESC",
                "4;3;1;2"},
        SqlCase{"nulls_in_window_order",
                "SELECT ID, ROW_NUMBER() OVER (ORDER BY PRECO) FROM VELDA_VEN.ITEM ORDER BY ID",
                "1|3;2|2;3|1;4|4"},
        SqlCase{"nulls_last_before_rownum", "SELECT ID FROM VELDA_VEN.ITEM WHERE ROWNUM <= 3 ORDER BY DATA",
                "1;2;3"},
        SqlCase{"unary_minus",
                "SELECT -PRECO, 2 - -1, CASE WHEN 0 > - PRECO + 20 THEN 'a' ELSE 'b' END FROM VELDA_VEN.ITEM WHERE ID = 3",
                "-19|3|b"},
        SqlCase{"trunc_date_formats",
                "SELECT TRUNC(DATA), TRUNC(DATA, 'MM'), TRUNC(DATA, 'YYYY') FROM VELDA_VEN.ITEM WHERE ID = 1",
                "2024-01-15 00:00:00|2024-01-01 00:00:00|2024-01-01 00:00:00"},
        SqlCase{"trunc_and_round_numbers",
                "SELECT TRUNC(15.79, 1), TRUNC(-15.79), ROUND(2.675, 2), ROUND(-2.5), ROUND(1234.5, -2) FROM "
                "DUAL",
                "15.7|-15|2.68|-3|1200"},
        SqlCase{"to_char_dates",
                "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI:SS'), TO_CHAR(DATA, 'YY'), TO_CHAR(DATA, 'MM'), "
                "TO_CHAR(DATA, 'RRRR-MM-DD'), TO_CHAR(DATA, 'HH24:MI'), TO_CHAR(DATA) FROM VELDA_VEN.ITEM "
                "WHERE ID = 1",
                "15/01/2024 10:30:00|24|01|2024-01-15|10:30|15/01/2024"},
        SqlCase{"to_char_month_and_day_names",
                "SELECT TO_CHAR(DATA, 'FMMonth'), TO_CHAR(DATA, 'MON'), TO_CHAR(DATA, 'DY'), TO_CHAR(DATA, "
                "'MONTH') || '|' "
                "FROM VELDA_VEN.ITEM WHERE ID = 1",
                "Janeiro|JAN|SEG|JANEIRO  |"},
        SqlCase{"to_char_numbers",
                "SELECT TO_CHAR(1234.5, 'FM999G990D00'), TO_CHAR(5.5, '990.00'), TO_CHAR(-5, '999'), "
                "TO_CHAR(5, '09'), "
                "TO_CHAR(12, '9999'), TO_CHAR(0, '999'), TO_CHAR(123456, '999'), TO_CHAR(1.5), TO_CHAR(0.25) "
                "FROM DUAL",
                "1.234,50|   5.50|  -5| 05|   12|   0|####|1,5|,25"},
        // A nature-of-operation code as the forms print it: the sign's place stays blank.
        SqlCase{"to_char_code_masks",
                "SELECT '[' || TO_CHAR(5101, '9999') || ']', '[' || TO_CHAR(5101.5, '9999.9') || ']', "
                "'[' || TO_CHAR(510, '9999') || ']' FROM DUAL",
                "[ 5101]|[ 5101.5]|[  510]"},
        SqlCase{"to_char_number_fm_and_sign",
                "SELECT TO_CHAR(-1234.567, 'FM9G999D99'), TO_CHAR(0.5, 'FM990D99'), TO_CHAR(1, 'FM999D99'), "
                "TO_CHAR(-0.001, '990D00') FROM DUAL",
                "-1.234,57|0,5|1,|   0,00"},
        SqlCase{"to_date_and_to_number",
                "SELECT TO_DATE('05/03/2024 14:15:16', 'dd/MM/YYYY HH24:MI:ss'), TO_DATE('2024-03-05', "
                "'RRRR-MM-DD'), "
                "TO_NUMBER('1,5') * 2, TO_NUMBER('1.234,5', '9G999D9') FROM DUAL",
                "2024-03-05 14:15:16|2024-03-05 00:00:00|3|1234.5"},
        SqlCase{"date_literals",
                "SELECT COUNT(*), DATE '2024-01-31' + 1 FROM VELDA_VEN.ITEM WHERE DATA >= DATE '2024-01-31'",
                "1|2024-02-01 00:00:00"},
        SqlCase{
            "add_months_keeps_month_end",
            "SELECT ADD_MONTHS(DATA, 1), ADD_MONTHS(DATA, -2), LAST_DAY(TO_DATE('10/02/2024', 'DD/MM/YYYY')) "
            "FROM VELDA_VEN.ITEM WHERE ID = 2",
            "2024-02-29 00:00:00|2023-11-30 00:00:00|2024-02-29 00:00:00"},
        SqlCase{
            "months_between",
            "SELECT MONTHS_BETWEEN(TO_DATE('31/03/2024','DD/MM/YYYY'), TO_DATE('29/02/2024','DD/MM/YYYY')), "
            "MONTHS_BETWEEN(TO_DATE('15/03/2024','DD/MM/YYYY'), TO_DATE('15/01/2024','DD/MM/YYYY')) FROM "
            "DUAL",
            "1|2"},
        SqlCase{"pads",
                "SELECT LPAD('7', 3, '0'), RPAD('ab', 4, '*'), LPAD('abcdef', 3), LPAD(5, 3), RPAD('x', 0) "
                "FROM DUAL",
                "007|ab**|abc|  5|<null>"},
        SqlCase{"substr_oracle_positions",
                "SELECT SUBSTR('ABCDEF', 0, 2), SUBSTR('ABCDEF', -3), SUBSTR('ABCDEF', -3, 2), SUBSTR('ABC', "
                "5), SUBSTR('ABC', 2, 0) FROM DUAL",
                "AB|DEF|DE|<null>|<null>"},
        SqlCase{"instr",
                "SELECT INSTR('A-B-C', '-'), INSTR('A-B-C', '-', 1, 2), INSTR('A-B-C', '-', -1), "
                "INSTR('ABC', 'X') FROM DUAL",
                "2|4|4|0"},
        SqlCase{"greatest_least",
                "SELECT GREATEST(3, 10, 2), LEAST('b', 'a', 'c'), GREATEST(1, NULL) FROM DUAL",
                "10|a|<null>"},
        SqlCase{"chr_ascii", "SELECT ASCII('A'), CHR(65) || CHR(66) FROM DUAL", "65|AB"},
        SqlCase{"text_functions_null_rules",
                "SELECT UPPER('ação'), LOWER('ÉA'), TRIM('  x  '), LTRIM('xxA', 'x'), RTRIM('Ayy', 'y'), "
                "REPLACE('a-b', '-'), "
                "REPLACE('aa', 'a', 'b'), TRIM('   '), LENGTH('ção') FROM DUAL",
                "AÇÃO|éa|x|A|A|ab|bb|<null>|3"},
        SqlCase{"translate_and_concat",
                "SELECT TRANSLATE('12.345.678/0001-90', '0123456789.-/', '0123456789'), TRANSLATE('abc', 'b', NULL), "
                "CONCAT('a', NULL), CONCAT(NULL, NULL) FROM DUAL",
                "12345678000190|<null>|a|<null>"},
        SqlCase{"numeric_helpers",
                "SELECT MOD(10, 3), MOD(-10, 3), MOD(5, 0), FLOOR(-1.5), CEIL(1.2), POWER(2, 10), SIGN(-3), ABS(-2.5), "
                "INITCAP('joão da SILVA') FROM DUAL",
                "1|-1|5|-2|2|1024|-1|2.5|João Da Silva"},
        SqlCase{"more_date_formats",
                "SELECT TO_CHAR(DATA, 'D Q DDD FMDD/FMMM'), TO_CHAR(TRUNC(DATA, 'D'), 'DD/MM'), TO_CHAR(DATA, 'Day') || '|', "
                "TO_CHAR(DATA, 'HH:MI AM'), ROUND(DATA), TRUNC(DATA, 'Q') FROM VELDA_VEN.ITEM WHERE ID = 1",
                "2 1 015 15/01|14/01|Segunda-feira||10:30 AM|2024-01-15 00:00:00|2024-01-01 00:00:00"},
        SqlCase{"extract",
                "SELECT EXTRACT(YEAR FROM DATA), EXTRACT(MONTH FROM DATA), EXTRACT(DAY FROM DATA + 1) FROM ITEM WHERE ID = 1",
                "2024|1|16"},
        SqlCase{"like_is_case_sensitive", "SELECT COUNT(*) FROM VELDA_VEN.ITEM WHERE NOME LIKE 'p%'", "0"},
        SqlCase{"text_equality_is_case_sensitive",
                "SELECT COUNT(*) FROM VELDA_VEN.ITEM WHERE NOME = 'picanha'", "0"},
        SqlCase{"window_functions",
                "SELECT ID, COUNT(1) OVER() FROM VELDA_VEN.ITEM WHERE ID <= 2 ORDER BY ID", "1|2;2|2"},
        SqlCase{"in_subquery_of_selection_list",
                "SELECT NOME FROM VELDA_VEN.ITEM WHERE ID IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE "
                "CHAVE = 0)",
                ""},
        SqlCase{"strings_and_comments_untouched",
                "SELECT 'a || b -- c' /* SYSDATE || */, '''' FROM DUAL -- ROWNUM = 1", "a || b -- c|'"},
        SqlCase{"session_context",
                "SELECT SYS_CONTEXT('USERENV', 'SESSION_USER'), SYS_CONTEXT('USERENV', 'DB_NAME'), "
                "NVL2(SYS_CONTEXT('USERENV', 'HOST'), 1, 0) FROM DUAL",
                "DEMO|MEMORY|1"},
        SqlCase{"list_query_with_marker_lines_reordered",
                "SELECT * FROM (SELECT ID, NOME nome FROM VELDA_VEN.ITEM\n/* Clausula WHERE */\nWHERE ID < "
                "4\n) X\n"
                "/* Clausula ORDER BY */\nORDER BY \"NOME\"",
                "2|Costela;3|Pernil;1|Picanha"},
        SqlCase{"quoted_alias_kept_as_written", "SELECT NOME \"Nome\" FROM VELDA_VEN.ITEM WHERE ID = 3",
                "Pernil"},
        SqlCase{"wm_concat_joins_with_commas_and_keeps_distinct",
                "SELECT WM_CONCAT(NOME), WM_CONCAT(DISTINCT CODIGO_GRUPO), SUBSTR(WM_CONCAT(ID), 1, 3) "
                "FROM VELDA_VEN.ITEM WHERE ID < 4",
                "Picanha,Costela,Pernil|1,2|1,2"},
        SqlCase{"wm_concat_of_no_value_is_null", "SELECT WM_CONCAT(NOME) FROM VELDA_VEN.ITEM WHERE ID > 10",
                "<null>"},
        SqlCase{"dictionary_view",
                "SELECT COLUMN_NAME, DATA_TYPE, DATA_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE FROM "
                "ALL_TAB_COLUMNS "
                "WHERE OWNER = 'VELDA_VEN' AND TABLE_NAME = 'ITEM' ORDER BY COLUMN_ID",
                "ID|NUMBER|22|10|0|N;NOME|VARCHAR2|30|<null>|<null>|Y;PRECO|NUMBER|22|15|2|Y;DATA|DATE|7|<"
                "null>|<null>|Y;"
                "CODIGO_GRUPO|NUMBER|22|5|0|Y"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OracleSql, ColumnsReportOracleNamesAndKinds) {
    auto st = conn->prepare(
        "SELECT ID, nome, PRECO, DATA, TRUNC(DATA) dia, SYSDATE \"Agora\", 'x' || NOME texto, "
        "nvl(preco, 0), SYSDATE, I.ID - 1 FROM VELDA_VEN.ITEM I WHERE ID = 1");
    st->execute();
    ASSERT_TRUE(st->next());
    struct Expect {
        const char* name;
        ColumnKind kind;
    };
    const Expect expected[] = {{"ID", ColumnKind::Number},    {"NOME", ColumnKind::Text},
                               {"PRECO", ColumnKind::Number}, {"DATA", ColumnKind::Date},
                               {"DIA", ColumnKind::Date},     {"Agora", ColumnKind::Date},
                               {"TEXTO", ColumnKind::Text},   {"NVL(PRECO,0)", ColumnKind::Number},
                               {"SYSDATE", ColumnKind::Date}, {"I.ID-1", ColumnKind::Number}};
    ASSERT_EQ(st->columnCount(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(st->column(i).name.toStdString(), expected[i].name);
        EXPECT_EQ(int(st->column(i).kind), int(expected[i].kind)) << expected[i].name;
    }
    EXPECT_EQ(st->column(1).size, 30);
    EXPECT_EQ(st->column(2).precision, 15);
    EXPECT_EQ(st->column(2).scale, 2);
    EXPECT_EQ(st->value(0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(st->value(2).typeId(), QMetaType::Double);
    EXPECT_EQ(st->value(4).toDateTime(), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    EXPECT_FALSE(st->next());
}

TEST_F(OracleSql, EmptyResultStillTellsTheKindsOfExpressions) {
    // The remembered-filter dataset opens empty: its columns take their kinds and lengths from the texts.
    auto st = conn->prepare(
        "select '  ' conector, rpad(' ', 30) campo, rpad(' ', 15) operador, SYSDATE quando, "
        "0 numero, NVL(NULL, 1) outro from dual where 1 = 0");
    st->execute();
    EXPECT_FALSE(st->next());
    struct Expect {
        ColumnKind kind;
        int size;
    };
    const Expect expected[] = {{ColumnKind::Text, 2}, {ColumnKind::Text, 30},  {ColumnKind::Text, 15},
                               {ColumnKind::Date, 0}, {ColumnKind::Number, 0}, {ColumnKind::Unknown, 0}};
    ASSERT_EQ(st->columnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(int(st->column(i).kind), int(expected[i].kind)) << st->column(i).name.toStdString();
        EXPECT_EQ(st->column(i).size, expected[i].size) << st->column(i).name.toStdString();
    }
}

TEST_F(OracleSql, SysdateUserAndUid) {
    conn->setUserName("supervisor");
    conn->setUid(7);
    auto st = conn->prepare("SELECT SYSDATE \"Data\", USER \"USER\", UID CODIGO_USER FROM DUAL");
    st->execute();
    ASSERT_TRUE(st->next());
    EXPECT_LE(std::abs(st->value(0).toDateTime().secsTo(rtl::AgoraLocal())), 2);
    EXPECT_EQ(st->value(1).toString(), "SUPERVISOR");
    EXPECT_EQ(st->value(2).toInt(), 7);
}

TEST_F(OracleSql, ALongConcatenationOfBoundPiecesAndItsNeighbourOperators) {
    // A mail body of sixty pieces, bound values and texts with Nulls among them.
    QString sql = QStringLiteral("SELECT 'Em ' || :P0");
    Binds binds{{QStringLiteral("P0"), QStringLiteral("x")}};
    QString esperado = QStringLiteral("Em x");
    for (int i = 1; i < 60; ++i) {
        sql += QStringLiteral(" || CHR(13) || :P%1").arg(i);
        binds.set(QStringLiteral("P%1").arg(i), i % 7 == 0 ? QVariant() : QVariant(QString::number(i)));
        esperado += QLatin1Char('\r') + (i % 7 == 0 ? QString() : QString::number(i));
    }
    EXPECT_EQ(rows(sql + QStringLiteral(" FROM DUAL"), binds), QStringList{esperado});
    // Sums before and after a run of concatenations keep Oracle's left-to-right reading.
    EXPECT_EQ(rows("SELECT 1 + 2 || 'x' || 'y', 10 || 5 + 1 FROM DUAL"), QStringList{"3xy|106"});
}

TEST_F(OracleSql, BindsByNameInOrderOfFirstAppearance) {
    auto st = conn->prepare(
        "SELECT NOME FROM VELDA_VEN.ITEM WHERE ID = :id OR (NOME = :nome AND ID <> :ID) ORDER BY ID");
    EXPECT_EQ(st->paramNames(), QStringList({"ID", "NOME"}));
    st->bind(":id", 1);
    st->bind("NOME", "Pernil");
    st->execute();
    QStringList got;
    while (st->next()) got << st->value(0).toString();
    EXPECT_EQ(got, QStringList({"Picanha", "Pernil"}));
    // Executed again with new values, the statement starts over.
    st->bind("ID", 2);
    st->execute();
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).toString(), "Costela");
}

TEST_F(OracleSql, BoundValuesKeepTheirTypes) {
    Binds b;
    b.set("D", QDateTime(QDate(2024, 1, 15), QTime(10, 30)));
    b.set("N", QString("19,0"), BindType::Float);
    EXPECT_EQ(conn->selectValue("SELECT ID FROM VELDA_VEN.ITEM WHERE DATA = :D", b).toInt(), 1);
    EXPECT_EQ(conn->selectValue("SELECT ID FROM VELDA_VEN.ITEM WHERE PRECO = :N", b).toInt(), 3);
    Binds e{{"E", QString("")}};
    EXPECT_FALSE(conn->selectValue("SELECT NVL(:E, NULL) FROM DUAL", e).isValid());
}

// The item screens round money through "round(:valor,:casas_decimais)" with bound doubles: Oracle takes
// the decimal the double stands for and rounds its ties away from zero, also for negative values.
TEST_F(OracleSql, RoundOfBoundValuesTiesAwayFromZero) {
    const struct {
        double valor;
        int casas;
        double esperado;
    } casos[] = {
        {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {1.005, 2, 1.01}, {2.675, 2, 2.68}, {0.285, 2, 0.29},
        {33.333, 2, 33.33}, {2.5, 0, 3},      {-2.5, 0, -3},    {1.23456, 4, 1.2346}, {10.0, 2, 10},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        Binds b;
        b.set("valor", c.valor);
        b.set("casas_decimais", c.casas);
        EXPECT_DOUBLE_EQ(
            conn->selectValue("select /*PRG #1757*/ round(:valor,:casas_decimais) valor from dual ", b).toDouble(),
            c.esperado);
    }
}

// Two-digit codes with a leading zero keep the sign's place; a window sum over the whole result and over
// a partition.
TEST_F(OracleSql, TwoDigitMaskAndWindowSums) {
    EXPECT_EQ(rows("SELECT '[' || TO_CHAR(7, '09') || ']', '[' || TO_CHAR(12, '09') || ']', '[' || TO_CHAR(0, '09') || "
                   "']', '[' || TO_CHAR(-3, '09') || ']', '[' || TO_CHAR(123, '09') || ']', TO_CHAR(7, 'FM09') FROM DUAL"),
              QStringList{"[ 07]|[ 12]|[ 00]|[-03]|[###]|07"});
    EXPECT_EQ(rows("SELECT ID, SUM(PRECO) OVER(), SUM(PRECO) OVER (PARTITION BY CODIGO_GRUPO), "
                   "ROUND(PRECO * 100 / SUM(PRECO) OVER (), 2) FROM VELDA_VEN.ITEM WHERE ID <= 3 ORDER BY ID"),
              (QStringList{"1|104.4|85.4|57.38", "2|104.4|85.4|24.43", "3|104.4|19|18.2"}));
}

TEST_F(OracleSql, WritesConvertTextsAsOracleDoes) {
    Binds b;
    b.set("DADOS", QString("17/12/2026"), BindType::String);
    conn->execute("INSERT INTO VELDA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 1 , :DADOS )", b);
    b.set("DADOS", QString("12,75"), BindType::String);
    conn->execute("INSERT INTO VELDA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 2 , :DADOS )", b);
    conn->execute("INSERT INTO VELDA.CLAUSULA_IN ( CHAVE , CARACTER ) VALUES ( 3 , TRIM('  ') )");
    EXPECT_EQ(rows("SELECT DATA FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1"), QStringList("2026-12-17 00:00:00"));
    EXPECT_EQ(rows("SELECT NUMERO * 2 FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2"), QStringList("25.5"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 3 AND CARACTER IS NULL"),
              QStringList("1"));
    b.set("DADOS", QString("abc"), BindType::String);
    try {
        conn->execute("INSERT INTO VELDA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 4 , :DADOS )", b);
        FAIL() << "a text that is no number went into a NUMBER column";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 1722);
    }
}

TEST_F(OracleSql, ADoubleQuotedNameIsAnIdentifierNeverAText) {
    // A lookup ordered by its column's title: the name in double quotes is the column.
    EXPECT_EQ(rows("SELECT * FROM (SELECT ID \"Código\", NOME \"Descrição\" FROM VELDA_VEN.ITEM WHERE ID < 4) "
                   "ORDER BY \"Descrição\""),
              QStringList({"2|Costela", "3|Pernil", "1|Picanha"}));
    // A name that is no column is Oracle's invalid identifier, not a constant that orders nothing.
    for (const char* sql : {"SELECT * FROM (SELECT ID \"Código\" FROM VELDA_VEN.ITEM) ORDER BY \"2\"",
                            "SELECT ID FROM VELDA_VEN.ITEM WHERE NOME = \"Picanha\""}) {
        try {
            rows(sql);
            ADD_FAILURE() << "accepted: " << sql;
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 904) << sql;
            EXPECT_TRUE(e.Message().startsWith("ORA-00904")) << e.Message().toStdString();
        }
    }
}

TEST_F(OracleSql, DeleteWithoutFromAndUpdateWithAlias) {
    EXPECT_EQ(conn->execute("UPDATE VELDA_VEN.ITEM I SET I.PRECO = I.PRECO + 1 WHERE I.ID = 3"), 1);
    EXPECT_EQ(rows("SELECT PRECO FROM VELDA_VEN.ITEM WHERE ID = 3"), QStringList("20"));
    EXPECT_EQ(conn->execute("DELETE VELDA_VEN.ITEM WHERE ID > 2"), 2);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ITEM"), QStringList("2"));
}

TEST_F(OracleSql, SequencesAsOracleHasThem) {
    conn->execute("CREATE SEQUENCE VELDA_VEN.SQ_ITEM START WITH 10 INCREMENT BY 5");
    try {
        conn->selectValue("SELECT VELDA_VEN.SQ_ITEM.CURRVAL FROM DUAL");
        FAIL() << "CURRVAL before NEXTVAL";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 8002) << e.Message().toStdString();
    }
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SQ_ITEM.NEXTVAL SEQUENCIAL FROM DUAL").toInt(), 10);
    EXPECT_EQ(conn->selectValue("SELECT SQ_ITEM.NEXTVAL FROM DUAL").toInt(), 15);
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SQ_ITEM.CURRVAL FROM DUAL").toInt(), 15);
    // A rollback does not give numbers back.
    conn->execute("INSERT INTO VELDA_VEN.ITEM (ID, NOME) VALUES (VELDA_VEN.SQ_ITEM.NEXTVAL, 'novo')");
    conn->rollback();
    EXPECT_EQ(conn->selectValue("SELECT VELDA_VEN.SQ_ITEM.NEXTVAL FROM DUAL").toInt(), 25);
    // Another session has no CURRVAL of its own yet.
    auto other = conn->openSecond();
    EXPECT_THROW(other->selectValue("SELECT VELDA_VEN.SQ_ITEM.CURRVAL FROM DUAL"), rtl::EDBEngineError);
}

TEST_F(OracleSql, DdlInOracleSyntaxCommitsImplicitly) {
    conn->execute("INSERT INTO VELDA_VEN.GRUPO VALUES (3, 'Aves')");
    ASSERT_TRUE(conn->inTransaction());
    conn->execute(
        "CREATE TABLE VELDA_VEN.NOVA (ID NUMBER(5) NOT NULL, DESCRICAO VARCHAR2(40 BYTE) DEFAULT 'x', "
        "CRIADO DATE DEFAULT SYSDATE, CONSTRAINT PK_NOVA PRIMARY KEY (ID)) TABLESPACE VELDA_DATA");
    EXPECT_FALSE(conn->inTransaction());
    conn->rollback();
    EXPECT_EQ(rows("SELECT DESCRICAO FROM VELDA_VEN.GRUPO WHERE CODIGO_GRUPO = 3"), QStringList("Aves"));
    conn->execute("INSERT INTO VELDA_VEN.NOVA (ID) VALUES (1)");
    EXPECT_EQ(rows("SELECT DESCRICAO, CASE WHEN CRIADO IS NOT NULL THEN 1 ELSE 0 END FROM NOVA"),
              QStringList("x|1"));
    conn->execute("ALTER TABLE VELDA_VEN.NOVA ADD (VALOR NUMBER(10,2))");
    conn->execute("UPDATE VELDA_VEN.NOVA SET VALOR = '2,5'");
    EXPECT_EQ(rows("SELECT VALOR FROM VELDA_VEN.NOVA"), QStringList("2.5"));
    conn->execute("CREATE VIEW VELDA_VEN.V_NOVA (CODIGO, TOTAL) AS SELECT ID, VALOR * 2 FROM VELDA_VEN.NOVA");
    EXPECT_EQ(rows("SELECT CODIGO, TOTAL FROM V_NOVA"), QStringList("1|5"));
    conn->execute(
        "CREATE TABLE VELDA_VEN.COPIA AS SELECT ID, DESCRICAO FROM VELDA_VEN.NOVA WHERE ROWNUM = 1");
    EXPECT_EQ(rows("SELECT * FROM VELDA_VEN.COPIA"), QStringList("1|x"));
    conn->execute("DROP VIEW VELDA_VEN.V_NOVA");
    conn->execute("DROP TABLE VELDA_VEN.NOVA");
    EXPECT_THROW(conn->execute("SELECT * FROM VELDA_VEN.NOVA"), rtl::EDBEngineError);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = 'NOVA'"), QStringList("0"));
}

TEST_F(OracleSql, LockTableStartsTheTransaction) {
    EXPECT_FALSE(conn->inTransaction());
    conn->execute("LOCK TABLE VELDA_VEN.ITEM IN EXCLUSIVE MODE NOWAIT");
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_THROW(conn->execute("LOCK TABLE VELDA_VEN.NAO_EXISTE IN EXCLUSIVE MODE"), rtl::EDBEngineError);
}

TEST_F(OracleSql, LockTableTakesAListOfTablesUntilTheTransactionEnds) {
    conn->execute("LOCK TABLE VELDA_MAT.NOTA_SAIDA, VELDA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
    EXPECT_TRUE(conn->inTransaction());
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    conn->execute("BEGIN LOCK TABLE VELDA_MAT.NOTA_SAIDA, VELDA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE; END;");
    EXPECT_TRUE(conn->inTransaction());
    conn->rollback();
    EXPECT_THROW(conn->execute("LOCK TABLE VELDA_MAT.NOTA_SAIDA, VELDA_VEN.NAO_EXISTE IN EXCLUSIVE MODE"), rtl::EDBEngineError);
    EXPECT_THROW(conn->execute("LOCK TABLE VELDA_MAT.NOTA_SAIDA, IN EXCLUSIVE MODE"), rtl::EDBEngineError);
}

TEST_F(OracleSql, SessionStatementsAreAccepted) {
    conn->execute("SET ROLE VELDA_USER IDENTIFIED BY qualquer");
    conn->execute("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    EXPECT_EQ(rows("SELECT TO_CHAR(1234.5, 'FM9G999D00'), 'v' || 0.5 FROM DUAL"),
              QStringList("1,234.50|v.5"));
    conn->execute("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'");
    EXPECT_EQ(rows("SELECT TO_CHAR(DATA) FROM VELDA_VEN.ITEM WHERE ID = 1"), QStringList("2024-01-15"));
}

TEST_F(OracleSql, DatabaseLinkReadsTheNamedDatabase) {
    // A folder of its own: test runs of other builds on this machine use the same temporary folder.
    QTemporaryDir pasta;
    const QString path = pasta.filePath("hostdb_link_master.db");
    QFile::remove(path);
    {
        auto master = Connection::open(path, false);
        master->execute("CREATE TABLE VELDA_VEN.ITEM (ID NUMBER(10), NOME VARCHAR2(30))");
        master->execute("INSERT INTO VELDA_VEN.ITEM VALUES (100, 'da matriz')");
        master->commit();
    }
    conn->setDatabaseLink("MASTER", path);
    EXPECT_EQ(rows("SELECT NOME FROM VELDA_VEN.ITEM@MASTER"), QStringList("da matriz"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VELDA_VEN.ITEM"), QStringList("4"));
    QFile::remove(path);
}

TEST_F(OracleSql, TableFunctionRowsInFrom) {
    // A stand-in answering rows: one map per row, as the table functions of the packages do.
    RoutineRegistry::instance().add(Routine{
        "VELDA.PKG_TESTE_TABELA.ITENS_ACIMA",
        true,
        {RoutineParam{"P_PRECO", ParamMode::In, false, {}}},
        [](Connection& c, RoutineArgs& a) -> QVariant {
            Binds b{{"P", a[0]}};
            auto st = c.prepare("SELECT ID, NOME, DATA FROM VELDA_VEN.ITEM WHERE PRECO > :P ORDER BY ID");
            st->binds() = b;
            st->execute();
            QVariantList rows;
            while (st->next())
                rows << QVariantMap{{"ID", st->value(0)}, {"NOME", st->value(1)}, {"DATA", st->value(2)}};
            return rows;
        }});
    auto st = conn->prepare(
        "SELECT T.NOME, T.DATA, G.DESCRICAO FROM TABLE(VELDA.PKG_TESTE_TABELA.ITENS_ACIMA(:MINIMO)) T, "
        "VELDA_VEN.ITEM I, VELDA_VEN.GRUPO G WHERE I.ID = T.ID AND G.CODIGO_GRUPO = I.CODIGO_GRUPO ORDER BY "
        "T.ID");
    EXPECT_EQ(st->paramNames(), QStringList("MINIMO"));
    for (const auto& [minimo, expected] :
         {std::pair{
              20, QStringList{"Picanha|2024-01-15 10:30:00|Bovinos", "Costela|2024-01-31 00:00:00|Bovinos"}},
          std::pair{50, QStringList{"Picanha|2024-01-15 10:30:00|Bovinos"}}, std::pair{100, QStringList{}}}) {
        st->bind("MINIMO", minimo);
        st->execute();
        QStringList got;
        while (st->next()) {
            got << st->value(0).toString() + "|" +
                       (st->value(1).isValid() ? st->value(1).toDateTime().toString("yyyy-MM-dd hh:mm:ss")
                                               : "<null>") +
                       "|" + st->value(2).toString();
        }
        EXPECT_EQ(got, expected) << minimo;
    }
    // Named without its schema, as a synonym would; and a schema-less function without arguments.
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM TABLE(PKG_TESTE_TABELA.ITENS_ACIMA(0))").toInt(), 3);
    RoutineRegistry::instance().add(Routine{"VELDA.PKG_TESTE_TABELA.CONSTANTE", true, {},
                                            [](Connection&, RoutineArgs&) -> QVariant { return 42; }});
    EXPECT_EQ(conn->selectValue("SELECT PKG_TESTE_TABELA.CONSTANTE + 1 FROM DUAL").toInt(), 43);
    try {
        conn->execute("SELECT * FROM TABLE(VELDA.PKG_TESTE_TABELA.NAO_EXISTE(1))");
        FAIL() << "unknown table function";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 904) << e.Message().toStdString();
    }
}

// A column of a subquery in FROM worked out by a subquery of its own and read several times by the
// statement around it (the incoming register's last manifest event): each row works it out once.
TEST_F(OracleSql, ASubqueryColumnReadSeveralTimesIsWorkedOutOncePerRow) {
    static int chamadas = 0;
    RoutineRegistry::instance().add(Routine{"VELDA.PKG_TESTE_CONTA.CONTA", true,
                                            {RoutineParam{"P_TEXTO", ParamMode::In, false, {}}},
                                            [](Connection&, RoutineArgs& a) -> QVariant {
                                                ++chamadas;
                                                return a[0];
                                            }});
    const QString grupo =
        "(SELECT VELDA.PKG_TESTE_CONTA.CONTA(G.DESCRICAO) FROM VELDA_VEN.GRUPO G WHERE G.CODIGO_GRUPO = "
        "I.CODIGO_GRUPO) G";
    const QString classe =
        "CASE WHEN X.G = 'Bovinos' THEN 'B' WHEN X.G = 'Suinos' THEN 'S' WHEN X.G IS NULL THEN '-' END T";
    struct Caso {
        const char* nome;
        QString sql;
        QStringList linhas;
        int chamadas;  // -1: not counted
    };
    const Caso casos[] = {
        // Items 1 to 3 have a group: three calls, where a merged subquery makes seven.
        {"every column and a CASE over it",
         "SELECT X.*, " + classe + " FROM (SELECT I.ID, " + grupo + " FROM VELDA_VEN.ITEM I) X ORDER BY X.ID",
         {"1|Bovinos|B", "2|Bovinos|B", "3|Suinos|S", "4|<null>|-"}, 3},
        {"the subquery unnamed",
         "SELECT ID, CASE WHEN G = 'Bovinos' THEN 'B' WHEN G IS NULL THEN '-' ELSE 'O' END T FROM (SELECT I.ID, " +
             grupo + " FROM VELDA_VEN.ITEM I WHERE I.ID > 1) ORDER BY ID",
         {"2|B", "3|O", "4|-"}, 2},
        // A condition of the statement's own still reaches the table.
        {"a condition over the subquery's rows",
         "SELECT X.ID, " + classe + " FROM (SELECT I.ID, " + grupo + " FROM VELDA_VEN.ITEM I) X WHERE X.ID = 3",
         {"3|S"}, -1},
        {"read once", "SELECT X.G FROM (SELECT I.ID, " + grupo + " FROM VELDA_VEN.ITEM I) X ORDER BY X.ID",
         {"Bovinos", "Bovinos", "Suinos", "<null>"}, 3},
        {"with a grouping of its own",
         "SELECT X.G, CASE WHEN X.G IS NULL THEN 0 ELSE X.N END FROM (SELECT " + grupo +
             ", COUNT(*) N FROM VELDA_VEN.ITEM I GROUP BY I.CODIGO_GRUPO) X ORDER BY X.G",
         {"Bovinos|2", "Suinos|1", "<null>|0"}, -1},
    };
    for (const Caso& c : casos) {
        chamadas = 0;
        EXPECT_EQ(rows(c.sql), c.linhas) << c.nome;
        if (c.chamadas >= 0) { EXPECT_EQ(chamadas, c.chamadas) << c.nome; }
    }
}

}  // namespace
