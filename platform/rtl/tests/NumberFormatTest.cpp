/*
 * Pins down how numbers become text and text becomes numbers under the session settings, which by
 * default use a decimal comma and a dot for thousands. A parameterised suite runs FormatFloat over
 * a table of masks; the other tests cover FloatToStr, FloatToStrF, Format and the parsers with
 * their error texts. Expected values depend on those defaults, so a test that changes the settings
 * has to put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace {

struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// GoogleTest finds this overload through the type's namespace and prints mask and value on failure
// in place of a byte dump.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << '"' << c.mask << "\" " << c.value;
}

// Holds no state of its own; TEST_P and the instantiation below need a common fixture that
// supplies the MaskCase.
class FormatFloatMasks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatFloatMasks, WritesWhatTheLayoutsPrint) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.value).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, FormatFloatMasks,
    ::testing::Values(
        // grouping and decimals of the money masks
        MaskCase{"###,###,##0.00", 1234567.891, "1.234.567,89"}, MaskCase{"###,###,##0.00", 0, "0,00"},
        MaskCase{"###,###,##0.00", -1234.5, "-1.234,50"},
        MaskCase{"###,###,##0.00", 12345678901.23, "12.345.678.901,23"},
        MaskCase{",0.00", 1234.5, "1.234,50"}, MaskCase{",0.000", 12.3456, "12,346"},
        MaskCase{",0", 999.5, "1.000"}, MaskCase{"#,##0", 1234567, "1.234.567"}, MaskCase{"#,##0", 0, "0"},
        // rounding: half away from zero on the value's decimal expansion, never a lone minus sign
        MaskCase{"0.00", 0.005, "0,01"}, MaskCase{"0.00", 2.675, "2,67"}, MaskCase{"0.00", 1.005, "1,00"},
        MaskCase{"0.00", 1.375, "1,38"}, MaskCase{"0.00", 0.285, "0,28"}, MaskCase{"0.00", 0.615, "0,61"},
        MaskCase{"0.00", -0.125, "-0,13"}, MaskCase{"0.00", -0.004, "0,00"}, MaskCase{"0.0", 0.05, "0,1"},
        MaskCase{"0.00", 0.1 + 0.2, "0,30"}, MaskCase{"0", 2.5, "3"}, MaskCase{"0", -2.5, "-3"},
        // forced and optional digits
        MaskCase{"000000", 123, "000123"}, MaskCase{"00", 5, "05"}, MaskCase{"00000000", 4711, "00004711"},
        MaskCase{"#0.0", 0.25, "0,3"}, MaskCase{"##0.00", -3.14159, "-3,14"}, MaskCase{"###.00", 0.5, ",50"},
        MaskCase{"###.000", 0, ",000"}, MaskCase{"#####.00", 1234567.8, "1234567,80"},
        MaskCase{"00#.###", 5, "005"}, MaskCase{"00#.###", 12.3456, "012,346"}, MaskCase{"0.##", 1.5, "1,5"},
        MaskCase{"0.##", 2, "2"}, MaskCase{"0.##", 1.256, "1,26"}, MaskCase{"#.00########", 1.5, "1,50"},
        MaskCase{"##0.000#", 1.23456, "1,2346"}, MaskCase{"##0.000#", 1.2, "1,200"}, MaskCase{"#", 0, ""},
        MaskCase{"#.##", 0, ""}, MaskCase{"09", 7, "79"},  // a 9 is plain text
        // sections
        MaskCase{"#,0.00;0", -5, "5"}, MaskCase{" ,0.00;- ,0.00", -1234.5, "- 1.234,50"},
        MaskCase{" ,0.00;- ,0.00", 1234.5, " 1.234,50"}, MaskCase{"0;(0);'zero'", 0, "zero"},
        MaskCase{"0;(0);'zero'", -5, "(5)"}, MaskCase{"0;(0);'zero'", 0.4, "zero"},
        MaskCase{"0;;'zero'", -5, "-5"}, MaskCase{"0;(0)", -0.4, "0"}, MaskCase{"0.0;(0.0)", -0.04, "0,0"},
        MaskCase{"0.00;(0.00)", 0, "0,00"},
        // text around the digits
        MaskCase{"R$ ,0.00", 1234.5, "R$ 1.234,50"}, MaskCase{"R$ ,0.00", -2, "-R$ 2,00"},
        MaskCase{"Total:,0", 1234, "Total:1.234"}, MaskCase{"\"Qtd: \"0", 7, "Qtd: 7"},
        MaskCase{"0' kg'", 15, "15 kg"}, MaskCase{"0 %", 15, "15 %"},
        // exponent
        MaskCase{"0.00E+00", 1234.5, "1,23E+03"}, MaskCase{"0.00E+00", 0.000123, "1,23E-04"},
        MaskCase{"0.00E-00", 1234.5, "1,23E03"}, MaskCase{"0.00E+00", 0, "0,00E+00"},
        // the patterns of the note layouts: a percent sign prints as it is, without scaling
        MaskCase{"0%", 5, "5%"}, MaskCase{"##%", 12, "12%"}, MaskCase{"##%", 0, "%"},
        MaskCase{"0%", 0, "0%"}, MaskCase{"###%", 0, "%"}, MaskCase{"###%", 100, "100%"},
        MaskCase{"#,0.00;0", 12.3, "12,30"}, MaskCase{"#,0.00;0", 1234.5, "1.234,50"},
        MaskCase{",0.00", 1234.5, "1.234,50"}, MaskCase{",0.00", 0, "0,00"},
        MaskCase{"##0.00%", 12, "12,00%"}, MaskCase{"##0.00%", 0, "0,00%"},
        MaskCase{"#,##0.00####", 1234.5, "1.234,50"}, MaskCase{"#,##0.00####", 1.2345678, "1,234568"},
        MaskCase{"#####.0", 8, "8,0"}, MaskCase{"#####.0", 0, ",0"},
        // no mask and out of range
        MaskCase{"", 1.5, "1,5"}, MaskCase{"0.00", 1e20, "1E20"}));

TEST(FormatFloat, SpecialValuesAndOtherSettings) {
    // Not-a-number and infinity bypass the mask and print as fixed words, the sign kept for
    // infinity.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
    // Settings passed as an argument replace those of the session for this call only.
    TFormatSettings us;
    us.DecimalSeparator = u'.';
    us.ThousandSeparator = u',';
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, us), "1,234.50");
}

TEST(FormatFloat, FollowsTheSessionSettings) {
    {
        // Puts the session settings back when the block ends, which the check after the block
        // proves; without it the dot would leak into later tests.
        FormatSettingsRestorer restorer;
        FormatSettings().DecimalSeparator = u'.';
        FormatSettings().ThousandSeparator = u',';
        EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1,234.50");
        EXPECT_EQ(FloatToStr(1.5), "1.5");
        EXPECT_EQ(StrToFloat("1.5"), 1.5);
    }
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
}

TEST(FloatToStr, ShortestTextOfFifteenDigits) {
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and prints
    // 0,3. They also set the upper limit of plain notation: 123456789012345 has fifteen digits and
    // stays plain, while 1e15 needs sixteen and turns to an exponent. At the small end 0.00001 is
    // still plain and 1.5e-7 is not.
    const std::pair<double, const char*> cases[] = {
        {1.5, "1,5"},         {0, "0"},
        {-1234, "-1234"},     {0.1 + 0.2, "0,3"},
        {1e15, "1E15"},       {123456789012345, "123456789012345"},
        {1.5e-7, "1,5E-7"},   {0.0001, "0,0001"},
        {0.00001, "0,00001"}, {1.0 / 3, "0,333333333333333"},
        {-2.5e20, "-2,5E20"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToStr(value).toStdString(), expected) << value;
}

TEST(FloatToStrF, FixedNumberCurrencyAndExponent) {
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffNumber, 15, 2), "1.234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffFixed, 15, 2), "1234,50");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffCurrency, 15, 2), "R$ 1.234,50");
    // The minus goes before the currency symbol, not between symbol and digits.
    EXPECT_EQ(FloatToStrF(-1234.5, TFloatFormat::ffCurrency, 15, 2), "-R$ 1.234,50");
    // A value that rounds to zero loses its sign, as with the masks.
    EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::ffFixed, 15, 2), "0,00");
    // For ffExponent the 5 counts significant digits and the 3 is the least number of exponent
    // digits.
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::ffExponent, 5, 3), "1,2345E+003");
    // Six significant digits leave room for two decimals after 1234, so .5678 rounds to ,57.
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::ffGeneral, 6, 0), "1234,57");
}

TEST(Format, ArgumentsOfEachKind) {
    EXPECT_EQ(Format("%s tem %d itens", {QString("Nota"), 3}), "Nota tem 3 itens");
    EXPECT_EQ(Format("%.2f", {3.14159}), "3,14");
    // An integer is accepted for %f, and two decimals are used when the format gives none.
    EXPECT_EQ(Format("%f", {2}), "2,00");
    EXPECT_EQ(Format("%n", {1234567.891}), "1.234.567,89");
    EXPECT_EQ(Format("%m", {10.0}), "R$ 10,00");
    // A width pads on the left, or on the right when a minus comes before it.
    EXPECT_EQ(Format("%5d|%-5s|", {42, QString("ab")}), "   42|ab   |");
    // For whole numbers the precision is a minimum digit count filled with zeros: 7 becomes 007
    // and 10 becomes 000A.
    EXPECT_EQ(Format("%.3d %x %.4X", {7, 255, 10}), "007 FF 000A");
    // An index also moves the running position: after %0:s the plain %s takes argument 1, which is
    // b.
    EXPECT_EQ(Format("%1:s %0:s %s", {QString("a"), QString("b")}), "b a b");
    // The star takes the width from the arguments, so 4 is used up first and 7 is then printed in
    // four places.
    EXPECT_EQ(Format("%*d", {4, 7}), "   7");
    // For text the precision cuts, and %% uses no argument.
    EXPECT_EQ(Format("100%% %.3s", {QString("abcdef")}), "100% abc");
    EXPECT_EQ(Format("A empresa %s não existe.", {QString("7")}), "A empresa 7 não existe.");
}

TEST(Format, WrongArgumentsRaiseConvertError) {
    // Argument kinds are strict: text or 1.5 for %d and an integer for %s raise, with no
    // conversion tried. Too few arguments and an unknown letter raise the same error.
    EXPECT_THROW(Format("%d", {QString("x")}), EConvertError);
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%s %s", {QString("x")}), EConvertError);
    EXPECT_THROW(Format("%s", {5}), EConvertError);
    EXPECT_THROW(Format("%q", {5}), EConvertError);
    try {
        Format("%d", {});
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Formato '%d' inválido ou incompatível com o argumento");
    }
}

TEST(StrToFloat, DecimalCommaOnly) {
    // Outer blanks, a plus sign, an exponent and a missing digit group on one side of the comma
    // are all accepted.
    const std::pair<const char*, double> good[] = {
        {"1,5", 1.5}, {" 1234,56 ", 1234.56}, {"-0,5", -0.5}, {"+2", 2}, {"1e3", 1000}, {",5", 0.5},
        {"7,", 7},    {"1,5E-2", 0.015},
    };
    for (const auto& [text, value] : good) EXPECT_DOUBLE_EQ(StrToFloat(text), value) << text;
    // A dot is refused even as a thousands separator, so text written by FormatFloat with
    // grouping, such as 1.234,56, cannot be read back by StrToFloat.
    for (const char* bad : {"1.5", "1.234,56", "", " ", "abc", "1,5x", "-", "1e", ","}) {
        // The 99 is a marker: a failed parse must leave the caller's variable as it was.
        double v = 99;
        EXPECT_FALSE(TryStrToFloat(bad, v)) << bad;
        EXPECT_EQ(v, 99);
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
    }
    try {
        StrToFloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' não é um número válido");
    }
    EXPECT_EQ(StrToFloatDef("x", 2.5), 2.5);
}

TEST(StrToInt, DecimalHexAndLimits) {
    EXPECT_EQ(StrToInt("42"), 42);
    // A leading blank is skipped, but a trailing one is an error, as 12 followed by a blank shows
    // below.
    EXPECT_EQ(StrToInt(" -7"), -7);
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("0x10"), 16);
    // This is the lowest 32-bit value. 2147483648 is one above the highest, so StrToInt64 takes it
    // and StrToInt raises in the loop below.
    EXPECT_EQ(StrToInt("-2147483648"), -2147483648LL);
    EXPECT_EQ(StrToInt64("2147483648"), 2147483648LL);
    for (const char* bad : {"12 ", "1,5", "", "-", "2147483648", "abc", "1e3"})
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
    try {
        StrToInt("1,5");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' não é um número inteiro válido");
    }
    EXPECT_EQ(StrToIntDef("x", 3), 3);
    EXPECT_EQ(StrToIntDef("4", 3), 4);
    EXPECT_EQ(IntToStr(-12), "-12");
    // The second argument is a minimum number of digits, filled with zeros on the left.
    EXPECT_EQ(IntToHex(255, 4), "00FF");
}

}  // namespace
