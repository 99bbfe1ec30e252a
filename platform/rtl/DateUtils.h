#pragma once
// The date routines of the original DateUtils unit, on QDate and QDateTime.

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace rtl {

QDateTime IncYear(const QDateTime& value, int years = 1);
QDateTime IncWeek(const QDateTime& value, int weeks = 1);
QDateTime IncDay(const QDateTime& value, int days = 1);
QDateTime IncHour(const QDateTime& value, qint64 hours = 1);
QDateTime IncMinute(const QDateTime& value, qint64 minutes = 1);
QDateTime IncSecond(const QDateTime& value, qint64 seconds = 1);
QDate IncDay(const QDate& value, int days = 1);
QDate IncYear(const QDate& value, int years = 1);

// Whole days between two moments (a day less a millisecond is no day).
int DaysBetween(const QDateTime& a, const QDateTime& b);
int DaysBetween(const QDate& a, const QDate& b);
// The difference in days with its fraction, always positive.
double DaySpan(const QDateTime& a, const QDateTime& b);
qint64 MinutesBetween(const QDateTime& a, const QDateTime& b);
qint64 SecondsBetween(const QDateTime& a, const QDateTime& b);

int YearOf(const QDateTime& value);
int MonthOf(const QDateTime& value);
int DayOf(const QDateTime& value);
int HourOf(const QDateTime& value);
int MinuteOf(const QDateTime& value);
int SecondOf(const QDateTime& value);
// 1 Monday ... 7 Sunday (DayOfWeek in SysUtils.h counts from Sunday).
int DayOfTheWeek(const QDate& value);

// The day at midnight, and the time of day.
QDateTime DateOf(const QDateTime& value);
QTime TimeOf(const QDateTime& value);
QDateTime StartOfTheDay(const QDateTime& value);
QDateTime EndOfTheDay(const QDateTime& value);  // 23:59:59.999
QDateTime StartOfTheMonth(const QDateTime& value);
QDateTime EndOfTheMonth(const QDateTime& value);  // last day, 23:59:59.999
QDateTime StartOfTheYear(const QDateTime& value);
QDateTime EndOfTheYear(const QDateTime& value);
QDate StartOfTheMonth(const QDate& value);
QDate EndOfTheMonth(const QDate& value);

int DaysInAMonth(int year, int month);
int DaysInMonth(const QDate& value);
bool IsValidDate(int year, int month, int day);
// EConvertError "Invalid argument to date encode" when impossible.
QDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, QDate& value);

// -1, 0, 1 comparing only the days / the whole moments.
int CompareDate(const QDateTime& a, const QDateTime& b);
int CompareDateTime(const QDateTime& a, const QDateTime& b);
bool SameDate(const QDateTime& a, const QDateTime& b);

}  // namespace rtl
