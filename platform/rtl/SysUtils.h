#pragma once
// Conversions and text routines every screen and print layout uses: number and date masks,
// text to number and date, the one-based string routines and file-name helpers. Unless given their
// own settings, they follow the session's FormatSettings() (decimal ",", dates "dd/mm/yyyy").

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

namespace rtl {

// ---- Numbers ------------------------------------------------------------------------------------

QString IntToStr(qint64 value);
QString IntToHex(quint64 value, int digits);

// Text to whole number: leading blanks, a sign, decimal digits or hex ("$1F", "0x1F"); anything else
// raises EConvertError "'<text>' não é um número inteiro válido".
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, qint64& value);

// Text to number with the settings' decimal separator (no thousands separators), surrounding blanks
// allowed; anything else raises EConvertError "'<text>' não é um número válido".
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const TFormatSettings& settings);
double StrToFloatDef(const QString& text, double defaultValue);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings);

// Shortest text of up to 15 significant digits: "1,5", "1234", "1E20", "1,5E-7".
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// ffFixed "1234,50", ffNumber "1.234,50", ffCurrency "R$ 1.234,50", ffExponent "1,2345E+003";
// digits are the decimals (the exponent's digits for ffExponent).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);

// The number masks of the screens and layouts: "0" forced digit, "#" optional digit, "." decimal
// point, "," thousands grouping, "E+00" exponent, quoted or other text as is, up to three sections
// "positive;negative;zero" (a value that rounds to zero is written by the zero section, never as "-0").
// Values are rounded half away from zero on their exact decimal expansion (2.675 is stored as
// 2.67499.. and gives "2,67"); an empty mask gives FloatToStr.
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TFormatSettings& settings);

// Delphi-style Format: %s %d %u %x %f %e %g %n %m with "[index:][-][width][.precision]" and "%%".
// Arguments of the wrong kind raise EConvertError "Format '<fmt>' invalid or incompatible with argument".
QString Format(const QString& format, const QVariantList& args);
QString Format(const QString& format, const QVariantList& args, const TFormatSettings& settings);

// ---- Dates and times ----------------------------------------------------------------------------

// The date-time masks: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an hour), yy yyyy,
// h hh, n nn, s ss, z zzz, t tt, c, am/pm, a/p, ampm, "/" date separator, ":" time separator, quoted text.
// An invalid QDateTime stands for the zero date-time (30/12/1899 00:00), as a Null date field reads.
QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& settings);
QString FormatDateTime(const QString& format, const QDate& value);

QString DateToStr(const QDate& value);
QString DateToStr(const QDateTime& value);
QString TimeToStr(const QTime& value);
QString TimeToStr(const QDateTime& value);
// Date, then the long time unless the time is midnight.
QString DateTimeToStr(const QDateTime& value);

// Text to date in the order of the short date format (day, month, year here); the year may be left
// out (current year) or have two digits. Errors: EConvertError "'<text>' não é uma data válida".
QDate StrToDate(const QString& text);
QDate StrToDate(const QString& text, const TFormatSettings& settings);
QDate StrToDateDef(const QString& text, const QDate& defaultValue);
bool TryStrToDate(const QString& text, QDate& value);
bool TryStrToDate(const QString& text, QDate& value, const TFormatSettings& settings);
// "h[:n[:s[.z]]]" with an optional AM/PM; EConvertError "'<text>' não é uma hora válida".
QTime StrToTime(const QString& text);
bool TryStrToTime(const QString& text, QTime& value);
// A date, optionally followed by a time; EConvertError "'<text>' não é uma data e hora válida".
QDateTime StrToDateTime(const QString& text);
QDateTime StrToDateTimeDef(const QString& text, const QDateTime& defaultValue);
bool TryStrToDateTime(const QString& text, QDateTime& value);

// The local clock.
QDate Date();
QTime Time();
QDateTime Now();

// EConvertError "Invalid argument to date encode" / "... time encode" on impossible values.
QDate EncodeDate(int year, int month, int day);
QTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeDate(const QDate& date, int& year, int& month, int& day);
void DecodeTime(const QTime& time, int& hour, int& minute, int& second, int& msec);
// 1 Sunday ... 7 Saturday.
int DayOfWeek(const QDate& date);
bool IsLeapYear(int year);
// Same day in a later (or earlier) month, kept within the month's last day.
QDate IncMonth(const QDate& date, int months = 1);
QDateTime IncMonth(const QDateTime& value, int months = 1);

// The numeric date-time: days since 30/12/1899, time as the fraction of a day. Date differences in
// days ("more than 0.125 day apart") are computed on it.
double DateTimeToNumber(const QDateTime& value);
double DateToNumber(const QDate& value);
QDateTime NumberToDateTime(double value);

// ---- Text (one-based positions) -----------------------------------------------------------------

// Removes blanks and control characters (everything up to the space).
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
// Only "a".."z" change; accented letters keep their case.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// Every letter, accents included.
QString AnsiUpperCase(const QString& text);
QString AnsiLowerCase(const QString& text);
bool SameText(const QString& a, const QString& b);
// Letter case and accents compared as the user's language does.
bool AnsiSameText(const QString& a, const QString& b);
int AnsiCompareText(const QString& a, const QString& b);
int AnsiCompareStr(const QString& a, const QString& b);
// "True"/"False" with useBoolStrs, otherwise "-1"/"0" as the original.
QString BoolToStr(bool value, bool useBoolStrs = false);
int CompareText(const QString& a, const QString& b);
int CompareStr(const QString& a, const QString& b);
// 'text' with inner quotes doubled, the SQL literal form.
QString QuotedStr(const QString& text);

enum TReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
QString StringReplace(const QString& text, const QString& oldPattern, const QString& newPattern, int flags);

// Characters index..index+count-1; out-of-range parts are simply cut off.
QString Copy(const QString& text, int index, int count);
// Position of the first occurrence from 1, 0 when absent (and for an empty substring).
int Pos(const QString& substr, const QString& text);
void Delete(QString& text, int index, int count);
void Insert(const QString& substr, QString& text, int index);
QString StringOfChar(QChar ch, int count);

inline int AnsiPos(const QString& substr, const QString& text) {
    return Pos(substr, text);
}

// ---- File names (both "\" and "/" separate folders) --------------------------------------------

QString ExtractFilePath(const QString& fileName);  // with the trailing separator
QString ExtractFileDir(const QString& fileName);   // without it
QString ExtractFileName(const QString& fileName);
QString ExtractFileExt(const QString& fileName);  // with the dot
QString ChangeFileExt(const QString& fileName, const QString& extension);
QString IncludeTrailingPathDelimiter(const QString& path);
bool FileExists(const QString& fileName);
bool DirectoryExists(const QString& path);
bool ForceDirectories(const QString& path);

}  // namespace rtl
