/*
 * Pins how dates and times become text, are read back from it, are built from parts and are
 * counted as days from 30/12/1899. Where no settings are passed, the cases expect day-first dates
 * with slashes and times with colons. Bad text is expected to raise EConvertError, or to leave the
 * variable or give the default in the Try and Def forms.
 */
#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Relogio.h"

using namespace rtl;

namespace {

// Tuesday, 5 March 2024, 14:07:09.045
const QDateTime kMoment(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

// A twelve-hour marker later in the mask changes the hour before it, so 14 under "hh a/p" gives
// 02. Milliseconds are a plain count: 45 is 045 with zzz and 45 with z. An empty mask gives the
// same text as "c".
TEST(FormatDateTime, MasksOfScreensAndLayouts) {
    const std::pair<const char*, const char*> cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy hh:mm:ss", "05/03/2024 14:07:09"},  // mm after an hour is the minute
        {"DD/MM/YYYY hh:mm", "05/03/2024 14:07"},
        {"ddmmyyyyhhmmss", "05032024140709"},
        {"mm/dd/yyyy h:nn:ss", "03/05/2024 14:07:09"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:n:s.z", "14:7:9.45"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"YYYY|MM|DD|YY", "2024|03|05|24"},
        {"ddd mmm", "ter mar"},
        {"dddd, d 'de' mmmm 'de' yyyy", "terça-feira, 5 de março de 2024"},
        {"ddddd", "05/03/2024"},
        {"dddddd", "terça-feira, 5 de março de 2024"},
        {"c", "05/03/2024 14:07:09"},
        {"t|tt", "14:07|14:07:09"},
        {"h:nn am/pm", "2:07 pm"},
        {"h:nn AM/PM", "2:07 PM"},
        {"hh a/p", "02 p"},
        {"h ampm", "2 PM"},
        {"\"Data:\" dd", "Data: 05"},
        {"", "05/03/2024 14:07:09"},
    };
    for (const auto& [mask, expected] : cases)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(mask), kMoment).toStdString(), expected) << mask;
}

TEST(FormatDateTime, MidnightNullAndSettings) {
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    // At exactly midnight the "c" mask writes the date alone.
    EXPECT_EQ(FormatDateTime("c", midnight), "05/03/2024");
    EXPECT_EQ(FormatDateTime("hh:nn am/pm", midnight), "12:00 am");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDate(2024, 12, 31)), "31/12/2024");
    // A Null date reads as the zero date.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", QDateTime()), "30/12/1899");
    TFormatSettings fs;
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    // The slash and colon of a mask stand for the settings' separators, so here they come out as a
    // hyphen and a dot.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kMoment, fs), "05-03-2024 14.07");
    EXPECT_EQ(DateToStr(QDate(2024, 1, 2)), "02/01/2024");
    EXPECT_EQ(DateTimeToStr(kMoment), "05/03/2024 14:07:09");
    EXPECT_EQ(TimeToStr(QTime(8, 5, 3)), "08:05:03");
}

TEST(StrToDate, DayMonthYearInTheShortFormatOrder) {
    EXPECT_EQ(StrToDate("05/03/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(" 5/3/2024 "), QDate(2024, 3, 5));
    // Two-digit years get their century from the reader: 24 becomes 2024 and 99 becomes 1999.
    EXPECT_EQ(StrToDate("5/3/24"), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate("1/1/99"), QDate(1999, 1, 1));
    // A missing year is the machine's current one, so the expected date is worked out at run time.
    EXPECT_EQ(StrToDate("5/3"), QDate(rtl::HojeNaMaquina().year(), 3, 5));
    TFormatSettings us;
    us.ShortDateFormat = "mm/dd/yyyy";
    EXPECT_EQ(StrToDate("03/05/2024", us), QDate(2024, 3, 5));
    for (const char* bad :
         {"31/02/2024", "05-03-2024", "  /  /    ", "", "05/03/2024x", "aa/bb/cccc", "0/1/2024"}) {
        QDate d(2000, 1, 1);
        EXPECT_FALSE(TryStrToDate(bad, d)) << bad;
        // The starting value shows that a failed read leaves the caller's variable alone.
        EXPECT_EQ(d, QDate(2000, 1, 1));
    }
    try {
        StrToDate("  /  /    ");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'  /  /    ' não é uma data válida");
    }
    EXPECT_EQ(StrToDateDef("x", QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

TEST(StrToDateTime, DateWithOptionalTime) {
    EXPECT_EQ(StrToDateTime("05/03/2024 14:07:09"), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(StrToDateTime("05/03/2024"), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // A time alone lands on the zero date.
    EXPECT_EQ(StrToDateTime("14:30"), QDateTime(QDate(1899, 12, 30), QTime(14, 30)));
    EXPECT_THROW(StrToDateTime("05/03/2024 25:00"), EConvertError);
    EXPECT_THROW(StrToDateTime("amanhã"), EConvertError);
    EXPECT_EQ(StrToTime("14:07"), QTime(14, 7));
    EXPECT_EQ(StrToTime("2:07 PM"), QTime(14, 7));
    EXPECT_EQ(StrToTime("12:00 am"), QTime(0, 0));
    // Digits after the point are a count of milliseconds, so .5 is 5 ms and not half a second.
    EXPECT_EQ(StrToTime("14:07:09.5"), QTime(14, 7, 9, 5));
    EXPECT_THROW(StrToTime("13 PM"), EConvertError);
    EXPECT_THROW(StrToTime("10:61"), EConvertError);
}

TEST(DateEncoding, ChecksAndCalendar) {
    EXPECT_EQ(EncodeDate(2024, 2, 29), QDate(2024, 2, 29));
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_EQ(EncodeTime(23, 59, 59, 999), QTime(23, 59, 59, 999));
    int y, m, d;
    DecodeDate(QDate(2024, 3, 5), y, m, d);
    EXPECT_EQ(std::tuple(y, m, d), std::tuple(2024, 3, 5));
    EXPECT_EQ(DayOfWeek(QDate(2024, 3, 3)), 1);  // Sunday
    EXPECT_EQ(DayOfWeek(QDate(2024, 3, 5)), 3);
    EXPECT_EQ(DayOfWeek(QDate(2024, 3, 9)), 7);
    // A day the target month lacks is cut to its last one: 31 January plus a month is 29 February
    // in 2024.
    EXPECT_EQ(IncMonth(QDate(2024, 1, 31)), QDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(QDate(2024, 3, 31), -1), QDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(kMoment, 12), QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9, 45)));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
}

TEST(DateNumber, DaysSinceTheZeroDate) {
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(2024, 3, 5), QTime(6, 0))), 45356.25);
    EXPECT_DOUBLE_EQ(DateToNumber(QDate(1899, 12, 30)), 0);
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime()), 0);
    // Before the zero date only the day part counts backwards; the time is still the fraction
    // since midnight. One day back at 06:00 is therefore -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(DateTimeToNumber(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(NumberToDateTime(45356.25), QDateTime(QDate(2024, 3, 5), QTime(6, 0)));
    EXPECT_EQ(NumberToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // This is less than a thousandth of a millisecond short of a full day, so rounding must carry
    // into the next date.
    EXPECT_EQ(NumberToDateTime(0.99999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    // Clocks three hours apart differ by 0.125 day.
    const QDateTime a(QDate(2024, 3, 5), QTime(10, 0));
    EXPECT_NEAR(DateTimeToNumber(a.addSecs(3 * 3600)) - DateTimeToNumber(a), 0.125, 1e-9);
}

}  // namespace
