/*
 * Covers the rounding, string and date helpers with worked values, mostly at the edges where
 * neighbouring functions part: ties in rounding, positions past the end of a text, month ends and
 * spans just short of a whole day. Every check is independent, so the order of the tests does not
 * matter.
 */
#include <gtest/gtest.h>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace rtl;

namespace {

TEST(Rounding, HalvesToEvenOrAwayFromZero) {
    struct Case {
        double value;
        qint64 round;
        double cents;        // RoundTo(value, -2)
        double simpleCents;  // SimpleRoundTo(value)
    };
    // 0.125 is exact in binary and so a true tie: RoundTo picks the even 0.12 and SimpleRoundTo
    // goes away from zero to 0.13. Round also goes to even, giving 2 for 2.5 but 4 for 3.5.
    const Case cases[] = {
        {2.5, 2, 2.5, 2.5},
        {3.5, 4, 3.5, 3.5},
        {-2.5, -2, -2.5, -2.5},
        {0.125, 0, 0.12, 0.13},
        {0.135, 0, 0.14, 0.14},
        {-0.125, 0, -0.12, -0.13},
        {1234.565, 1235, 1234.57, 1234.57},
        {2.675, 3, 2.67, 2.67},  // 2.675 is 2.67499.. in binary
        {0.7, 1, 0.7, 0.7},
        {-1.006, -1, -1.01, -1.01},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Round(c.value), c.round) << c.value;
        EXPECT_DOUBLE_EQ(RoundTo(c.value, -2), c.cents) << c.value;
        EXPECT_DOUBLE_EQ(SimpleRoundTo(c.value), c.simpleCents) << c.value;
    }
    EXPECT_DOUBLE_EQ(RoundTo(1234.5678, -3), 1234.568);
    // A positive exponent rounds to the left of the point: 1250 is 12.5 hundreds and goes to the
    // even 12, while 1350 is 13.5 and goes to 14.
    EXPECT_DOUBLE_EQ(RoundTo(1250, 2), 1200);
    EXPECT_DOUBLE_EQ(RoundTo(1350, 2), 1400);
    // Trunc cuts toward zero and Frac keeps the sign, so the two parts add up to the value; Floor
    // below goes down to -2 instead.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_EQ(Ceil(1.1), 2);
    EXPECT_EQ(Floor(-1.1), -2);
    // The sum differs from 0.3 in its last binary digits, so the comparison needs a tolerance.
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(0.3, 0.31));
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(0.001));
}

TEST(StrUtils, PiecesAndSearches) {
    EXPECT_EQ(LeftStr("abcdef", 2), "ab");
    EXPECT_EQ(RightStr("abcdef", 2), "ef");
    // Counts beyond the text are clipped, and a negative count gives empty text.
    EXPECT_EQ(RightStr("ab", 5), "ab");
    EXPECT_EQ(LeftStr("ab", -1), "");
    EXPECT_EQ(MidStr("abcdef", 3, 2), "cd");
    EXPECT_EQ(DupeString("ab", 3), "ababab");
    EXPECT_EQ(ReverseString("abc"), "cba");
    // The search starts at the third character, but the result still counts from the start of the
    // text.
    EXPECT_EQ(PosEx("a", "banana", 3), 4);
    EXPECT_EQ(PosEx("a", "banana", 7), 0);
    EXPECT_EQ(ReplaceText("Nota nota", "NOTA", "NF"), "NF NF");
    EXPECT_EQ(ReplaceStr("Nota nota", "nota", "NF"), "Nota NF");
    EXPECT_TRUE(ContainsText("CTB_ONLINE: erro", "ctb_online"));
    EXPECT_FALSE(ContainsStr("CTB_ONLINE: erro", "ctb_online"));
    // The Starts and Ends helpers take the sought part first, whereas the Contains helpers take
    // the whole text first.
    EXPECT_TRUE(StartsText("ORA-", "ora-20001: x"));
    EXPECT_TRUE(EndsStr(".xml", "a.xml"));
    // List positions start at 0 with -1 for not found, unlike text positions, which start at 1 and
    // use 0.
    EXPECT_EQ(IndexText("frig", {"SOAP", "FRIG"}), 1);
    EXPECT_EQ(IndexStr("frig", {"SOAP", "FRIG"}), -1);
    EXPECT_TRUE(MatchText("soap", {"SOAP", "FRIG"}));
    // Removes three characters from position 2, bcd, and puts X in their place.
    EXPECT_EQ(StuffString("abcdef", 2, 3, "X"), "aXef");
    EXPECT_EQ(IfThen(true, QString("S"), QString("N")), "S");
    EXPECT_EQ(IfThen(false, 1, 2), 2);
}

TEST(DateUtils, CalendarSteps) {
    const QDateTime t(QDate(2024, 1, 31), QTime(22, 30));
    EXPECT_EQ(IncDay(t, 1), QDateTime(QDate(2024, 2, 1), QTime(22, 30)));
    // 22:30 plus two hours passes midnight and, on the 31st, the month end too.
    EXPECT_EQ(IncHour(t, 2), QDateTime(QDate(2024, 2, 1), QTime(0, 30)));
    EXPECT_EQ(IncMinute(t, -23 * 60), QDateTime(QDate(2024, 1, 30), QTime(23, 30)));
    // 29 February has no match in 2025, so the day falls back to the 28th and the time is kept.
    EXPECT_EQ(IncYear(QDateTime(QDate(2024, 2, 29), QTime(1, 0))),
              QDateTime(QDate(2025, 2, 28), QTime(1, 0)));
    EXPECT_EQ(IncWeek(t), QDateTime(QDate(2024, 2, 7), QTime(22, 30)));
    EXPECT_EQ(StartOfTheMonth(t), QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // The end of a month is its last millisecond; given a plain date, the function returns a plain
    // date.
    EXPECT_EQ(EndOfTheMonth(QDateTime(QDate(2024, 2, 10), QTime(1, 0))),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
    EXPECT_EQ(EndOfTheMonth(QDate(2023, 2, 10)), QDate(2023, 2, 28));
    EXPECT_EQ(DateOf(t), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    // The week counts from Monday as 1, so Sunday is 7 and not 0 or 1.
    EXPECT_EQ(DayOfTheWeek(QDate(2024, 3, 3)), 7);  // Sunday
    EXPECT_EQ(std::tuple(YearOf(t), MonthOf(t), DayOf(t), HourOf(t), MinuteOf(t)),
              std::tuple(2024, 1, 31, 22, 30));
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    // Encoding an impossible date raises, whereas IsValidDate merely answers false.
    EXPECT_THROW(EncodeDateTime(2024, 13, 1, 0, 0, 0, 0), EConvertError);
}

TEST(DateUtils, SpansBetweenMoments) {
    const QDateTime a(QDate(2024, 3, 1), QTime(12, 0));
    // Only full periods of 24 hours count: 47 hours and 59 minutes make 1 day. The order of the
    // two moments does not matter, as the next check shows.
    EXPECT_EQ(DaysBetween(a, QDateTime(QDate(2024, 3, 3), QTime(11, 59))), 1);
    EXPECT_EQ(DaysBetween(QDateTime(QDate(2024, 3, 3), QTime(12, 0)), a), 2);
    EXPECT_EQ(DaysBetween(QDate(2024, 3, 1), QDate(2024, 2, 1)), 29);
    // Three hours of 24 are 0.125, the fraction that DaysBetween would drop.
    EXPECT_DOUBLE_EQ(DaySpan(a, QDateTime(QDate(2024, 3, 1), QTime(15, 0))), 0.125);
    EXPECT_EQ(MinutesBetween(a, QDateTime(QDate(2024, 3, 1), QTime(13, 30, 59))), 90);
    // CompareDate ignores the time of day, while CompareDateTime sees that 12:00 is later than
    // 8:00.
    EXPECT_EQ(CompareDate(a, QDateTime(QDate(2024, 3, 1), QTime(8, 0))), 0);
    EXPECT_EQ(CompareDateTime(a, QDateTime(QDate(2024, 3, 1), QTime(8, 0))), 1);
    EXPECT_TRUE(SameDate(a, QDateTime(QDate(2024, 3, 1), QTime(23, 0))));
}

}  // namespace
