// A DATE compared with a text: Oracle converts the text under the session's date format (an implicit
// TO_DATE) and compares dates, so ranges written as '01/01/2024' or bound as texts give the right rows.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Checks how DATE columns compare with texts, over six rows in an in-memory database. A
// parameterised suite fills each condition template in four ways, as a quoted literal and as three
// kinds of bind, runs it through one shared session and expects the same ids every time. The
// separate tests open a session of their own, because some change its date format or its rows.
// They cover the session format, conversion errors, nulls, text columns, updates and deletes, and
// a database reopened from disk.
std::shared_ptr<Connection> openWithEntries() {
    auto conn = Connection::openMemory(false);
    conn->execute(
        "CREATE TABLE VELDA_VEN.LANCAMENTO (ID NUMBER(5) PRIMARY KEY, DATA DATE, TEXTO VARCHAR2(20))");
    conn->execute(
        "INSERT INTO VELDA_VEN.LANCAMENTO VALUES (1, TO_DATE('10/01/2024','DD/MM/YYYY'), '15/01/2024')");
    conn->execute(
        "INSERT INTO VELDA_VEN.LANCAMENTO VALUES (2, TO_DATE('15/01/2024','DD/MM/YYYY'), '2024-01-15')");
    // Same day as row 2 but at 10:30, so '15/01/2024', which converts to midnight, equals row 2
    // and not this one. Its text 'abc' would raise an error if anything converted TEXTO to a date.
    conn->execute(
        "INSERT INTO VELDA_VEN.LANCAMENTO VALUES (3, TO_DATE('15/01/2024 10:30:00','DD/MM/YYYY HH24:MI:SS'), "
        "'abc')");
    conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO VALUES (4, TO_DATE('01/02/2024','DD/MM/YYYY'), NULL)");
    conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO VALUES (5, NULL, '01/01/2024')");
    conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO VALUES (6, TO_DATE('31/12/2023','DD/MM/YYYY'), NULL)");
    conn->commit();
    return conn;
}

// The ids a condition selects, in order, "1,2".
QString ids(Connection& conn, const QString& condition, const Binds& binds = {}) {
    // The table is aliased L so a condition may say DATA or L.DATA. ORDER BY makes the joined ids
    // comparable as one string; no rows give an empty string.
    auto st = conn.prepare("SELECT L.ID FROM VELDA_VEN.LANCAMENTO L WHERE " + condition + " ORDER BY L.ID");
    st->binds() = binds;
    st->execute();
    QStringList out;
    while (st->next()) out << st->value(0).toString();
    return out.join(',');
}

// How the compared value reaches the statement.
enum class Given { Literal, StringBind, DateBind, TextTypedAsDate };

struct ComparisonCase {
    const char* name;
    const char* condition;            // %1, %2: the values, written as literals or as binds :V1, :V2
    // One value for each marker in the condition, in marker order.
    std::vector<const char*> values;  // DD/MM/YYYY
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the condition; without it
// a failing case would be shown as raw bytes.
void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.condition;
}

class DateComparison : public ::testing::TestWithParam<ComparisonCase> {
  protected:
    // Opened once for the whole suite, which is enough because its cases only select.
    static void SetUpTestSuite() { conn_ = openWithEntries(); }
    static void TearDownTestSuite() { conn_.reset(); }
    static std::shared_ptr<Connection> conn_;
};
std::shared_ptr<Connection> DateComparison::conn_;

TEST_P(DateComparison, ComparesDatesNotTexts) {
    const ComparisonCase& c = GetParam();
    for (Given given : {Given::Literal, Given::StringBind, Given::DateBind, Given::TextTypedAsDate}) {
        SCOPED_TRACE(int(given));
        // Rebuilt from the template for each form, since arg() uses up the markers.
        QString condition = QString::fromLatin1(c.condition);
        Binds binds;
        for (size_t k = 0; k < c.values.size(); ++k) {
            const QString text = QString::fromLatin1(c.values[k]);
            const QString name = QStringLiteral("V%1").arg(k + 1);
            switch (given) {
                case Given::Literal:
                    // arg() replaces the lowest-numbered marker left, so the first value fills %1
                    // and the next %2: "DATA BETWEEN '10/01/2024' AND '15/01/2024'".
                    condition = condition.arg(u'\'' + text + u'\'');
                    // Continues the loop over the values, skipping the arg() below the switch,
                    // which would otherwise put a bind name into the next value's marker.
                    continue;
                case Given::StringBind:
                    binds.set(name, text, BindType::String);
                    break;
                case Given::DateBind:
                    // Midnight, the time a text without hours converts to, so this form must
                    // select the same rows as the others.
                    binds.set(name, QDateTime(QDate::fromString(text, "dd/MM/yyyy"), QTime(0, 0)),
                              BindType::Date);
                    break;
                case Given::TextTypedAsDate:
                    // The value is still a text and only its declared type is a date, so it has to
                    // be converted under the session format like a literal.
                    binds.set(name, text, BindType::Date);
                    break;
            }
            condition = condition.arg(u':' + name);
        }
        EXPECT_EQ(ids(*conn_, condition, binds), QLatin1String(c.expected)) << condition.toStdString();
    }
}

// Row 5 has no date, so it is absent even from the negated forms. An upper bound of 15/01/2024
// means midnight: BETWEEN leaves out row 3 at 10:30 and NOT BETWEEN returns it, while TRUNC brings
// it level with row 2. In TextBetweenDateExpressions, 20/01/2024 lies within a month after rows 1,
// 2, 3 and 6 (31/12/2023 to 31/01/2024), but before row 4. Names become part of the test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateComparison,
    ::testing::Values(
        ComparisonCase{"Equal", "DATA = %1", {"15/01/2024"}, "2"},
        ComparisonCase{"EqualTextFirst", "%1 = L.DATA", {"15/01/2024"}, "2"},
        ComparisonCase{"NotEqual", "DATA <> %1", {"15/01/2024"}, "1,3,4,6"},
        ComparisonCase{"BangEqual", "DATA != %1", {"15/01/2024"}, "1,3,4,6"},
        ComparisonCase{"Less", "DATA < %1", {"15/01/2024"}, "1,6"},
        ComparisonCase{"LessOrEqual", "L.DATA <= %1", {"15/01/2024"}, "1,2,6"},
        ComparisonCase{"Greater", "DATA > %1", {"15/01/2024"}, "3,4"},
        ComparisonCase{"GreaterOrEqual", "DATA >= %1", {"01/01/2024"}, "1,2,3,4"},
        ComparisonCase{"Between", "DATA BETWEEN %1 AND %2", {"10/01/2024", "15/01/2024"}, "1,2"},
        ComparisonCase{"NotBetween", "DATA NOT BETWEEN %1 AND %2", {"10/01/2024", "15/01/2024"}, "3,4,6"},
        ComparisonCase{
            "BetweenAndMore", "DATA BETWEEN %1 AND %2 AND ID > 1", {"01/01/2024", "31/01/2024"}, "2,3"},
        ComparisonCase{"InList", "DATA IN (%1, %2)", {"10/01/2024", "01/02/2024"}, "1,4"},
        ComparisonCase{"NotInList", "DATA NOT IN (%1, %2)", {"10/01/2024", "01/02/2024"}, "2,3,6"},
        ComparisonCase{"TruncOfColumn", "TRUNC(DATA) = %1", {"15/01/2024"}, "2,3"},
        ComparisonCase{"TextBetweenDateExpressions",
                       "%1 BETWEEN DATA AND ADD_MONTHS(DATA, 1)",
                       {"20/01/2024"},
                       "1,2,3,6"},
        ComparisonCase{"Sysdate", "TRUNC(SYSDATE) > %1 AND ID = 5", {"01/01/2000"}, "5"},
        ComparisonCase{"InsideSubquery",
                       "ID IN (SELECT ID FROM VELDA_VEN.LANCAMENTO WHERE DATA < %1)",
                       {"01/01/2024"},
                       "6"},
        ComparisonCase{"InsideCase", "CASE WHEN DATA >= %1 THEN 1 ELSE 0 END = 1", {"01/02/2024"}, "4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateComparisonText, FollowsTheSessionDateFormat) {
    auto conn = openWithEntries();
    // Month first from here on: '01/15/2024' is 15 January, whereas day first it would name month
    // 15 and fail.
    conn->setDateFormat("MM/DD/YYYY");
    EXPECT_EQ(ids(*conn, "DATA = '01/15/2024'"), "2");
    EXPECT_EQ(ids(*conn, "DATA BETWEEN :INI AND :FIM",
                  Binds{{"INI", QStringLiteral("01/10/2024")}, {"FIM", QStringLiteral("01/31/2024")}}),
              "1,2,3");
    // The stored form and dates bound as dates need no format.
    EXPECT_EQ(ids(*conn, "DATA = '2024-01-15 10:30:00'"), "3");
    EXPECT_EQ(ids(*conn, "DATA = :D", Binds{{"D", QDateTime(QDate(2024, 1, 15), QTime(10, 30))}}), "3");
}

TEST(DateComparisonText, ATextNotInTheFormatRaisesOraclesError) {
    auto conn = openWithEntries();
    const struct {
        const char* text;
        int code;
    } cases[] = {{"abc", 1858},
                 {"15/13/2024", 1843},
                 {"32/01/2024", 1847},
                 {"30/02/2024", 1847},
                 {"15/01/2024 xyz", 1830}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each text is tried as a literal and as a bind, and both must give the same code. D is
        // supplied in both cases, though the literal condition does not use it.
        for (const QString& condition :
             {QStringLiteral("DATA >= '%1'").arg(c.text), QStringLiteral("DATA = :D")}) {
            try {
                ids(*conn, condition, Binds{{"D", QString::fromLatin1(c.text)}});
                // Reached only when the text was accepted; without it a missing error would pass
                // unnoticed.
                ADD_FAILURE() << "no error for " << condition.toStdString();
            } catch (const rtl::EDBEngineError& e) {
                EXPECT_EQ(e.ErrorCode(), c.code) << e.Message().toStdString();
            }
        }
    }
}

TEST(DateComparisonText, NullComparesWithNothing) {
    auto conn = openWithEntries();
    // Comparing with null is unknown rather than true, so not even row 5, whose own DATA is null,
    // is selected.
    EXPECT_EQ(ids(*conn, "DATA = :D", Binds{{"D", QVariant()}}), "");
    EXPECT_EQ(ids(*conn, "DATA >= :D", Binds{{"D", QString()}}), "");
    EXPECT_EQ(ids(*conn, "DATA BETWEEN '' AND '31/12/2099'"), "");
    // NVL takes the type of its first argument, so the result is a date and both texts convert.
    // Row 5 becomes 01/01/1900 and matches; the other rows keep their own dates.
    EXPECT_EQ(ids(*conn, "NVL(DATA, '01/01/1900') = '01/01/1900'"), "5");
}

TEST(DateComparisonText, TextColumnsStayTexts) {
    auto conn = openWithEntries();
    // Neither side is a date: texts compare as texts, and a text that is no date raises nothing.
    EXPECT_EQ(ids(*conn, "TEXTO = '15/01/2024'"), "1");
    EXPECT_EQ(ids(*conn, "TEXTO = :T", Binds{{"T", QStringLiteral("2024-01-15")}}), "2");
    EXPECT_EQ(ids(*conn, "TEXTO = 'abc'"), "3");
    // Character order: '2024-01-15' sorts after '15/01/2024' because '2' follows '1', and 'abc'
    // sorts later still, leaving rows 1 and 5.
    EXPECT_EQ(ids(*conn, "TEXTO BETWEEN '01/01/2024' AND '15/01/2024'"), "1,5");
    EXPECT_EQ(ids(*conn, "TEXTO IN ('01/01/2024', 'abc')"), "3,5");
}

TEST(DateComparisonText, WritesSelectTheirRowsByDate) {
    auto conn = openWithEntries();
    // execute() returns the number of rows changed: 1, 2, 3 and 4. Row 6 is a day too early and
    // row 5 has no date.
    EXPECT_EQ(conn->execute("UPDATE VELDA_VEN.LANCAMENTO SET TEXTO = 'x' WHERE DATA >= '01/01/2024'"), 4);
    Binds binds{{"ATE", QStringLiteral("10/01/2024")}};
    // Deletes rows 1 and 6. Row 5 survives because its null date satisfies no comparison.
    EXPECT_EQ(conn->execute("DELETE VELDA_VEN.LANCAMENTO WHERE DATA <= :ATE", binds), 2);
    EXPECT_EQ(ids(*conn, "1 = 1"), "2,3,4,5");
}

TEST(DateComparisonText, AReopenedDatabaseStillKnowsItsDateColumns) {
    QTemporaryDir dir;
    const QString path = dir.filePath("datas.db");
    {
        // The inner block releases this session before the file is opened again, so the second one
        // must learn from the file that DIA is a date.
        auto conn = Connection::open(path, false);
        conn->execute("CREATE TABLE VELDA_VEN.AGENDA (ID NUMBER(5), DIA DATE)");
        conn->execute("INSERT INTO VELDA_VEN.AGENDA VALUES (1, TO_DATE('05/03/2024','DD/MM/YYYY'))");
        conn->commit();
    }
    auto conn = Connection::open(path, false);
    // 05/03/2024 is a valid date in either order, but only day first gives the stored 5 March;
    // month first would be 3 May and find nothing.
    EXPECT_EQ(conn->selectValue("SELECT ID FROM VELDA_VEN.AGENDA WHERE DIA = '05/03/2024'").toInt(), 1);
}

}  // namespace
