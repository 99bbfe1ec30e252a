// Oracle's numbers as the screens meet them through the session: what NUMBER(p,s) columns keep, decimal
// results of arithmetic and sums, and texts compared with numbers (literals, and binds typed as the data
// layer sends them).

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

class OracleNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        conn = Connection::openMemory(false);
        conn->execute(
            "CREATE TABLE VELDA_VEN.LANCAMENTO (ID NUMBER(10) PRIMARY KEY, VALOR NUMBER(15,2), "
            "PESO NUMBER(15,3), FATOR NUMBER, CODIGO VARCHAR2(10))");
    }
    // Writes one value into one column of a new row, bound as the data layer binds a float field.
    QVariant stored(const QString& column, const QVariant& value, BindType type = BindType::Float) {
        Binds b;
        b.set("ID", ++lastId, BindType::Integer);
        b.set("V", value, type);
        conn->execute(QStringLiteral("INSERT INTO VELDA_VEN.LANCAMENTO (ID, %1) VALUES (:ID, :V)").arg(column), b);
        Binds k{{"ID", lastId}};
        return conn->selectValue(QStringLiteral("SELECT %1 FROM VELDA_VEN.LANCAMENTO WHERE ID = :ID").arg(column), k);
    }
    int count(const QString& where, Binds binds = {}) {
        return conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.LANCAMENTO WHERE " + where, binds).toInt();
    }
    std::shared_ptr<Connection> conn;
    int lastId = 0;
};

struct ScaleCase {
    const char* column;
    double written;
    double kept;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.column << " " << c.written;
}

class NumberScale : public OracleNumbers, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(NumberScale, KeepsTheDeclaredDecimalsRoundedHalfAwayFromZero) {
    const ScaleCase& c = GetParam();
    const QVariant v = stored(c.column, c.written);
    ASSERT_TRUE(v.isValid());
    EXPECT_EQ(v.toDouble(), c.kept) << c.column << " " << c.written;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, NumberScale,
    ::testing::Values(ScaleCase{"VALOR", 12345678.905, 12345678.91}, ScaleCase{"VALOR", 1.005, 1.01},
                      ScaleCase{"VALOR", -0.125, -0.13}, ScaleCase{"VALOR", 3.3702, 3.37},
                      ScaleCase{"VALOR", 0.1 + 0.2, 0.3}, ScaleCase{"VALOR", 2.675, 2.68},
                      ScaleCase{"PESO", 0.0004, 0}, ScaleCase{"PESO", 10.0005, 10.001},
                      // plain NUMBER keeps what it is given
                      ScaleCase{"FATOR", 3.3702, 3.3702}, ScaleCase{"FATOR", 1.005, 1.005},
                      ScaleCase{"FATOR", 30.015, 30.015}, ScaleCase{"FATOR", 5.499945, 5.499945},
                      ScaleCase{"FATOR", 1000 / 0.88 * 0.12, 1000 / 0.88 * 0.12}));

TEST_F(OracleNumbers, ScaleAppliesToUpdatesTextsAndLiteralsToo) {
    EXPECT_EQ(stored("VALOR", "1,005", BindType::String).toDouble(), 1.01);  // text under the session's ","
    conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO (ID, VALOR, PESO) VALUES (100, 10.499, 2.0005)");
    EXPECT_EQ(conn->selectValue("SELECT VALOR FROM VELDA_VEN.LANCAMENTO WHERE ID = 100").toDouble(), 10.5);
    EXPECT_EQ(conn->selectValue("SELECT PESO FROM VELDA_VEN.LANCAMENTO WHERE ID = 100").toDouble(), 2.001);
    conn->execute("UPDATE VELDA_VEN.LANCAMENTO SET VALOR = VALOR / 3 WHERE ID = 100");
    EXPECT_EQ(conn->selectValue("SELECT VALOR FROM VELDA_VEN.LANCAMENTO WHERE ID = 100").toDouble(), 3.5);
    conn->execute("UPDATE VELDA_VEN.LANCAMENTO SET VALOR = 1 / 3 WHERE ID = 100");
    EXPECT_EQ(conn->selectValue("SELECT VALOR FROM VELDA_VEN.LANCAMENTO WHERE ID = 100").toDouble(), 0.33);
    // A block's assignment and DML go the same way.
    Binds b{{"V", 99.999}};
    conn->execute("BEGIN UPDATE VELDA_VEN.LANCAMENTO SET VALOR = :V WHERE ID = 100; END;", b);
    EXPECT_EQ(conn->selectValue("SELECT VALOR FROM VELDA_VEN.LANCAMENTO WHERE ID = 100").toDouble(), 100.0);
    // A stored amount compares with the amount it was rounded to.
    EXPECT_EQ(count("VALOR = 100"), 1);
    EXPECT_THROW(stored("VALOR", "dez", BindType::String), rtl::EDBEngineError);
}

TEST_F(OracleNumbers, ArithmeticGivesDecimalResults) {
    struct Case {
        const char* expression;
        double result;
    };
    const Case cases[] = {{"0.1 + 0.2", 0.3},   {"0.3 - 0.1", 0.2},       {"1.1 * 1.1", 1.21},
                          {"0.3 / 0.1", 3},     {"1.15 * 100", 115},      {"19.99 * 3", 59.97},
                          {"2.675 * 1", 2.675}, {"1234567.89 + 0.01", 1234567.9}};
    for (const Case& c : cases) {
        const QVariant v = conn->selectValue(QStringLiteral("SELECT %1 FROM DUAL").arg(c.expression));
        EXPECT_EQ(v.toDouble(), c.result) << c.expression;
        EXPECT_EQ(conn->selectValue(QStringLiteral("SELECT CASE WHEN %1 = %2 THEN 1 ELSE 0 END FROM DUAL")
                                        .arg(c.expression, QString::number(c.result, 'g', 15)))
                      .toInt(),
                  1)
            << c.expression;
    }
    // Whole numbers stay whole.
    EXPECT_EQ(conn->selectValue("SELECT 6 * 7 FROM DUAL").typeId(), QMetaType::LongLong);
    Binds b{{"A", 0.1}, {"B", 0.2}};
    EXPECT_EQ(conn->selectValue("SELECT :A + :B FROM DUAL", b).toDouble(), 0.3);
    // In a block, as the blocks hand their expressions to SQL.
    Binds r;
    r.set("R", QVariant());
    r.set("OK", QVariant());
    conn->execute("BEGIN :R := 0.1 + 0.2; IF 0.1 + 0.2 = 0.3 THEN :OK := 1; ELSE :OK := 0; END IF; END;", r);
    EXPECT_EQ(r.value("R").toDouble(), 0.3);
    EXPECT_EQ(r.value("OK").toInt(), 1);
}

TEST_F(OracleNumbers, ALongRunOfAdditionsAddsLeftToRightAsThePairsDo) {
    // Sixty operands: one call, not sixty nested ones, which SQLite's parser cannot take.
    QStringList termos;
    for (int i = 0; i < 60; ++i) termos << QStringLiteral("NVL(:V, 0)");
    Binds b{{"V", 0.1}};
    EXPECT_EQ(conn->selectValue(QStringLiteral("SELECT %1 FROM DUAL").arg(termos.join(" + ")), b).toDouble(), 6);
    const struct {
        const char* expressao;
        QVariant resultado;
    } casos[] = {
        {"0.1 + 0.2 + 0.3", 0.6},
        {"1 + 2 + 3", 6},
        {"1.5 + 2 - 0.5 + 1", 4},
        {"TO_DATE('2024-03-11', 'YYYY-MM-DD') + 1 + 0.5 + 1", QDateTime(QDate(2024, 3, 13), QTime(12, 0))},
        {"1 + TO_DATE('2024-03-11', 'YYYY-MM-DD') + 1", QDateTime(QDate(2024, 3, 13), QTime(0, 0))},
        {"1 + NULL + 2", QVariant()},
    };
    for (const auto& c : casos) {
        const QVariant v = conn->selectValue(QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(c.expressao)));
        if (!c.resultado.isValid())
            EXPECT_TRUE(v.isNull()) << c.expressao;
        else if (c.resultado.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(v.toDateTime(), c.resultado.toDateTime()) << c.expressao;
        else
            EXPECT_EQ(v.toDouble(), c.resultado.toDouble()) << c.expressao;
    }
    EXPECT_THROW(conn->selectValue("SELECT SYSDATE + 1 + SYSDATE FROM DUAL"), rtl::EDBEngineError);
}

TEST_F(OracleNumbers, SumsAndAveragesAreDecimal) {
    const double values[] = {0.1, 0.2, 0.3};
    for (double v : values) stored("FATOR", v);
    EXPECT_EQ(conn->selectValue("SELECT SUM(FATOR) FROM VELDA_VEN.LANCAMENTO").toDouble(), 0.6);
    EXPECT_EQ(conn->selectValue("SELECT COUNT(*) FROM VELDA_VEN.LANCAMENTO HAVING SUM(FATOR) = 0.6").toInt(),
              3);
    EXPECT_EQ(conn->selectValue("SELECT AVG(FATOR) FROM VELDA_VEN.LANCAMENTO").toDouble(), 0.2);
    EXPECT_EQ(conn->selectValue("SELECT NVL(SUM(FATOR * 10), 0) FROM VELDA_VEN.LANCAMENTO").toDouble(), 6);
    // A running sum (window) and a sum that takes no rows.
    auto st = conn->prepare("SELECT SUM(FATOR) OVER (ORDER BY ID) FROM VELDA_VEN.LANCAMENTO ORDER BY ID");
    st->execute();
    std::vector<double> running;
    while (st->next()) running.push_back(st->value(0).toDouble());
    EXPECT_EQ(running, (std::vector<double>{0.1, 0.3, 0.6}));
    EXPECT_FALSE(conn->selectValue("SELECT SUM(FATOR) FROM VELDA_VEN.LANCAMENTO WHERE ID < 0").isValid());
    // Whole amounts sum to a whole number; a text amount converts as Oracle converts it.
    EXPECT_EQ(conn->selectValue("SELECT SUM(ID) FROM VELDA_VEN.LANCAMENTO").typeId(), QMetaType::LongLong);
    EXPECT_EQ(conn->selectValue("SELECT SUM(ID) FROM VELDA_VEN.LANCAMENTO").toLongLong(), 6);
    conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO (ID, CODIGO) VALUES (50, '2,5')");
    EXPECT_EQ(conn->selectValue("SELECT SUM(CODIGO) FROM VELDA_VEN.LANCAMENTO").toDouble(), 2.5);
}

class ImplicitConversion : public OracleNumbers {
  protected:
    void SetUp() override {
        OracleNumbers::SetUp();
        conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO (ID, VALOR, CODIGO) VALUES (1, 10.5, '007')");
        conn->execute("INSERT INTO VELDA_VEN.LANCAMENTO (ID, VALOR, CODIGO) VALUES (2, 20, 'ABC')");
    }
};

TEST_F(ImplicitConversion, ATextComparedWithANumberConvertsUnderTheSessionsCharacters) {
    const char* oneRow[] = {"NVL(ID, 0) = '1'",
                            "ID + 0 = '1'",
                            "TO_CHAR(ID) = 1",
                            "VALOR = '10,5'",
                            "'10,5' = VALOR",
                            "NVL(VALOR, 0) > '10,4' AND ID < '2'",
                            "NVL(ID, 0) IN ('1', '3')",
                            "NVL(VALOR, 0) BETWEEN '10' AND '11'",
                            "CODIGO = 7",
                            "CODIGO IN (7, 8)",
                            "CASE WHEN NVL(ID, 0) = '1' THEN 1 ELSE 0 END = 1",
                            "EXISTS (SELECT 1 FROM DUAL D, VELDA_VEN.LANCAMENTO L WHERE L.ID(+) = '1' "
                            "AND L.VALOR = LANCAMENTO.VALOR)"};
    for (const char* where : oneRow) EXPECT_EQ(count(where), 1) << where;
    // Texts bound as the data layer binds a text parameter.
    const std::pair<const char*, const char*> binds[] = {
        {"NVL(ID, 0) = :K", "1"},   {"ID = :K", " 1 "}, {"VALOR = :K", "10,5"}, {"ID + 0 IN (:K, 3)", "1"},
        {"NVL(:K, 0) = ID", "1"}, {"NVL(ID, 0) = NVL(:K, 0)", "1"}};
    for (const auto& [where, text] : binds) {
        Binds b;
        b.set("K", QString::fromUtf8(text), BindType::String);
        EXPECT_EQ(count(where, b), 1) << where;
    }
    // An update's text assigned to a number column converts; a text column takes a number.
    conn->execute("UPDATE VELDA_VEN.LANCAMENTO SET VALOR = '11,25', CODIGO = 8 WHERE ID = '1'");
    EXPECT_EQ(count("VALOR = 11.25 AND CODIGO = '8'"), 1);
    // The session's numeric characters decide.
    conn->execute("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'");
    EXPECT_EQ(count("VALOR = '11.25'"), 1);
    EXPECT_THROW(count("VALOR = '11,25'"), rtl::EDBEngineError);
}

TEST_F(ImplicitConversion, ATextThatIsNoNumberRaisesOra01722) {
    for (const char* where : {"NVL(ID, 0) = 'x'", "VALOR = '10,5a'", "ID + 0 IN ('1', 'um')"}) {
        try {
            count(where);
            ADD_FAILURE() << "no error for " << where;
        } catch (const rtl::EDBEngineError& e) {
            EXPECT_EQ(e.ErrorCode(), 1722) << where;
            EXPECT_EQ(e.Message(), "ORA-01722: invalid number") << where;
        }
    }
    Binds b;
    b.set("K", QStringLiteral("um"), BindType::String);
    EXPECT_THROW(count("ID = :K", b), rtl::EDBEngineError);
    // A text column's row whose text is no number ('ABC') matches nothing when compared with a number.
    EXPECT_EQ(count("CODIGO <> 7"), 0);
}


// A text expression compared with a bind of a number: Oracle converts the text side to a number (the
// bind is known only when bound; a text bound still compares as text).
struct TextAgainstBindCase {
    const char* where;
    std::vector<std::pair<const char*, QVariant>> binds;
    BindType type;
    int rows;
};

TEST_F(ImplicitConversion, ATextExpressionComparedWithANumberBoundConvertsToANumber) {
    conn->execute("CREATE TABLE VELDA.AUD_ITEM (ID NUMBER(10), CODIGO VARCHAR2(10), VALOR NUMBER(15,2))");
    conn->execute("INSERT INTO VELDA.AUD_ITEM VALUES (1, '007', 10.5)");
    conn->execute("INSERT INTO VELDA.AUD_ITEM VALUES (2, 'ABC', 20)");
    conn->execute("INSERT INTO VELDA.AUD_ITEM VALUES (12, NULL, NULL)");
    const TextAgainstBindCase cases[] = {
        {"TO_CHAR(ID) = :V", {{"V", 1.0}}, BindType::Float, 1},
        {"TO_CHAR(ID) = :V", {{"V", 12}}, BindType::Integer, 1},
        {":V = TO_CHAR(ID)", {{"V", 1.0}}, BindType::Float, 1},
        {"TO_CHAR(ID) <> :V", {{"V", 1.0}}, BindType::Float, 2},
        {"TO_CHAR(ID) > :V", {{"V", 2.0}}, BindType::Float, 1},  // 12 > 2 as numbers ('12' < '2' as texts)
        {"LPAD(ID, 3, '0') = :V", {{"V", 1.0}}, BindType::Float, 1},
        {"SUBSTR(TO_CHAR(ID) || '0', 1, 2) = :V", {{"V", 12.0}}, BindType::Float, 1},
        {"TO_CHAR(VALOR) = :V", {{"V", 10.5}}, BindType::Float, 1},
        {"NVL(TO_CHAR(VALOR), '0') = :V", {{"V", 0.0}}, BindType::Float, 1},
        {"TO_CHAR(ID) IN (:V, :W)", {{"V", 1.0}, {"W", 2.0}}, BindType::Float, 2},
        {"LPAD(ID, 2, '0') BETWEEN :V AND :W", {{"V", 1.0}, {"W", 2.0}}, BindType::Float, 2},
        {"LPAD(ID, 2, '0') NOT BETWEEN :V AND :W", {{"V", 1.0}, {"W", 2.0}}, BindType::Float, 1},
        // Texts bound compare as texts, as before.
        {"LPAD(ID, 3, '0') = :V", {{"V", "001"}}, BindType::String, 1},
        {"LPAD(ID, 3, '0') = :V", {{"V", "1"}}, BindType::String, 0},
        {"TO_CHAR(ID) > :V", {{"V", "2"}}, BindType::String, 0},
    };
    for (const TextAgainstBindCase& c : cases) {
        Binds b;
        for (const auto& [name, value] : c.binds) b.set(name, value, c.type);
        try {
            EXPECT_EQ(
                conn->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA.AUD_ITEM WHERE ") + c.where, b).toInt(),
                c.rows)
                << c.where;
        } catch (const rtl::Exception& e) {
            ADD_FAILURE() << c.where << ": " << e.Message().toStdString();
        }
    }
    // The text of a row that is no number, against a number bound, is Oracle's invalid number.
    Binds b;
    b.set("V", 7.0, BindType::Float);
    try {
        conn->selectValue("SELECT COUNT(*) FROM VELDA.AUD_ITEM WHERE UPPER(CODIGO) = :V", b);
        ADD_FAILURE() << "no error";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.Message(), "ORA-01722: invalid number");
    }
    // In a block, a text variable's expression against a number variable converts the same way.
    Binds out{{"N", QVariant()}};
    conn->execute(
        "DECLARE V_ID NUMBER := 1; V_TEXTO VARCHAR2(10) := '01'; BEGIN "
        "SELECT COUNT(*) INTO :N FROM VELDA.AUD_ITEM WHERE LPAD(ID, 2, '0') = V_ID AND TRIM(V_TEXTO) = V_ID; END;",
        out);
    EXPECT_EQ(out.value("N").toInt(), 1);
}

}  // namespace
