/*
 * Does calendar arithmetic, differences, comparisons and period bounds on dates and moments. The
 * QDateTime functions pass their inputs through Valid first, so a null moment is computed as
 * 1899-12-30 00:00. Among the QDate functions only DaysBetween and DayOfTheWeek make that
 * substitution. Results are rebuilt from a date and a time of day, so the time zone of the input
 * is not carried over. Differences and comparisons work on the Julian day plus milliseconds of the
 * day, which keeps clock changes out of them.
 */
#include "platform/rtl/DateUtils.h"

#include <cmath>

#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

// Inclusive upper bound shared by the EndOf functions: the last millisecond of a day, not midnight
// of the next.
const QTime kLastMoment(23, 59, 59, 999);

// A Null (invalid) moment counts as the zero date, as it did originally.
QDateTime Valid(const QDateTime& value) {
    return value.isValid() ? value : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

}  // namespace

QDateTime IncYear(const QDateTime& value, int years) {
    const QDateTime v = Valid(value);
    // addYears falls back to the last valid day of the month: 29 Feb 2024 plus 1 year gives 28 Feb
    // 2025.
    return QDateTime(v.date().addYears(years), v.time());
}
QDateTime IncWeek(const QDateTime& value, int weeks) {
    return IncDay(value, weeks * 7);
}
QDateTime IncDay(const QDateTime& value, int days) {
    const QDateTime v = Valid(value);
    return QDateTime(v.date().addDays(days), v.time());
}
QDateTime IncHour(const QDateTime& value, qint64 hours) {
    // Going through seconds lets IncSecond carry into the next or previous day.
    return IncSecond(value, hours * 3600);
}
QDateTime IncMinute(const QDateTime& value, qint64 minutes) {
    return IncSecond(value, minutes * 60);
}
QDateTime IncSecond(const QDateTime& value, qint64 seconds) {
    // Counted on the calendar, not the local clock: no daylight-saving jumps.
    const QDateTime v = Valid(value);
    // May be negative or exceed one day; the split below turns the excess into whole days.
    const qint64 ms = v.time().msecsSinceStartOfDay() + seconds * 1000;
    qint64 days = ms / 86400000;
    qint64 rest = ms % 86400000;
    // Division truncates toward zero, so a negative remainder borrows a day. 00:00:10 minus 20 s
    // gives ms = -10000, days 0, rest -10000; after the borrow, rest is 86390000 and days -1,
    // which is 23:59:50 of the day before.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    return QDateTime(v.date().addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest)));
}
QDate IncDay(const QDate& value, int days) {
    return value.addDays(days);
}
QDate IncYear(const QDate& value, int years) {
    return value.addYears(years);
}

double DaySpan(const QDateTime& a, const QDateTime& b) {
    // Day numbers before the zero date carry the time backwards; compare calendar moments instead.
    const QDateTime va = Valid(a), vb = Valid(b);
    const double da = double(va.date().toJulianDay()) + va.time().msecsSinceStartOfDay() / 86400000.0;
    const double db = double(vb.date().toJulianDay()) + vb.time().msecsSinceStartOfDay() / 86400000.0;
    return std::fabs(da - db);
}

int DaysBetween(const QDateTime& a, const QDateTime& b) {
    // Half a millisecond is added before the floor so that rounding in the double cannot turn
    // exactly 3 days into 2. A span one millisecond short of 3 days still gives 2.
    return int(std::floor(DaySpan(a, b) + 0.5 / 86400000.0));
}

int DaysBetween(const QDate& a, const QDate& b) {
    return int(std::llabs((a.isValid() ? a : QDate(1899, 12, 30)).toJulianDay() -
                          (b.isValid() ? b : QDate(1899, 12, 30)).toJulianDay()));
}

qint64 MinutesBetween(const QDateTime& a, const QDateTime& b) {
    // Truncates: 119 seconds count as 1 minute.
    return SecondsBetween(a, b) / 60;
}

qint64 SecondsBetween(const QDateTime& a, const QDateTime& b) {
    const QDateTime va = Valid(a), vb = Valid(b);
    // Integer milliseconds, so unlike DaySpan there is no rounding error to compensate.
    const qint64 ma = va.date().toJulianDay() * 86400000 + va.time().msecsSinceStartOfDay();
    const qint64 mb = vb.date().toJulianDay() * 86400000 + vb.time().msecsSinceStartOfDay();
    // The absolute value makes argument order irrelevant; a partial second is dropped, so 1999 ms
    // gives 1.
    return std::llabs(ma - mb) / 1000;
}

int YearOf(const QDateTime& value) {
    return Valid(value).date().year();
}
int MonthOf(const QDateTime& value) {
    return Valid(value).date().month();
}
int DayOf(const QDateTime& value) {
    return Valid(value).date().day();
}
int HourOf(const QDateTime& value) {
    return Valid(value).time().hour();
}
int MinuteOf(const QDateTime& value) {
    return Valid(value).time().minute();
}
int SecondOf(const QDateTime& value) {
    return Valid(value).time().second();
}
int DayOfTheWeek(const QDate& value) {
    return (value.isValid() ? value : QDate(1899, 12, 30)).dayOfWeek();
}

QDateTime DateOf(const QDateTime& value) {
    return QDateTime(Valid(value).date(), QTime(0, 0));
}
QTime TimeOf(const QDateTime& value) {
    return Valid(value).time();
}
QDateTime StartOfTheDay(const QDateTime& value) {
    return DateOf(value);
}
QDateTime EndOfTheDay(const QDateTime& value) {
    return QDateTime(Valid(value).date(), kLastMoment);
}

QDate StartOfTheMonth(const QDate& value) {
    // An invalid date yields an invalid date here; the QDateTime overload substitutes the zero
    // date before calling.
    return QDate(value.year(), value.month(), 1);
}
QDate EndOfTheMonth(const QDate& value) {
    return QDate(value.year(), value.month(), value.daysInMonth());
}
QDateTime StartOfTheMonth(const QDateTime& value) {
    return QDateTime(StartOfTheMonth(Valid(value).date()), QTime(0, 0));
}
QDateTime EndOfTheMonth(const QDateTime& value) {
    return QDateTime(EndOfTheMonth(Valid(value).date()), kLastMoment);
}
QDateTime StartOfTheYear(const QDateTime& value) {
    return QDateTime(QDate(Valid(value).date().year(), 1, 1), QTime(0, 0));
}
QDateTime EndOfTheYear(const QDateTime& value) {
    return QDateTime(QDate(Valid(value).date().year(), 12, 31), kLastMoment);
}

int DaysInAMonth(int year, int month) {
    // An impossible month makes the date invalid and the result 0; February 2024 gives 29.
    return QDate(year, month, 1).daysInMonth();
}
int DaysInMonth(const QDate& value) {
    return value.daysInMonth();
}
bool IsValidDate(int year, int month, int day) {
    // Narrower than Qt's own check, which also accepts negative years and years above 9999.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

QDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    // Checked before building, so the caller gets an exception instead of an invalid QDateTime.
    // Hour 24 is refused.
    if (!IsValidDate(year, month, day) || !QTime::isValid(hour, minute, second, msec))
        throw EConvertError(QStringLiteral("Argumento inválido para compor uma data"));
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

bool TryEncodeDate(int year, int month, int day, QDate& value) {
    // On failure the caller's value stays untouched.
    if (!IsValidDate(year, month, day)) return false;
    value = QDate(year, month, day);
    return true;
}

int CompareDate(const QDateTime& a, const QDateTime& b) {
    // Time of day is dropped first: 23:59 and 00:00 of the same day compare equal.
    const QDate da = Valid(a).date(), db = Valid(b).date();
    return da < db ? -1 : da > db ? 1 : 0;
}

int CompareDateTime(const QDateTime& a, const QDateTime& b) {
    const QDateTime va = Valid(a), vb = Valid(b);
    const qint64 ma = va.date().toJulianDay() * 86400000 + va.time().msecsSinceStartOfDay();
    const qint64 mb = vb.date().toJulianDay() * 86400000 + vb.time().msecsSinceStartOfDay();
    return ma < mb ? -1 : ma > mb ? 1 : 0;
}

bool SameDate(const QDateTime& a, const QDateTime& b) {
    return CompareDate(a, b) == 0;
}

}  // namespace rtl
