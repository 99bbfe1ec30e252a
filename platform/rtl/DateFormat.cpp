// Date and time masks, conversions and encoding of SysUtils.h.

#include <cmath>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Relogio.h"

namespace rtl {

namespace {

// Day 0 of the numeric dates, so 01/01/1900 is 2. It also stands in for an invalid date when
// formatting and decoding.
const QDate kZeroDate(1899, 12, 30);

QDateTime OrZero(const QDateTime& value) {
    return value.isValid() ? value : QDateTime(kZeroDate, QTime(0, 0));
}

// Length of the run of one letter from i, whatever its case, so "dD" counts as 2. i must be inside
// the string, and the result is at least 1, which keeps the caller moving forward.
int RunLength(const QString& s, int i) {
    const QChar c = s[i].toUpper();
    int n = 1;
    while (i + n < s.size() && s[i + n].toUpper() == c) ++n;
    return n;
}

// Pads with zeros but doesn't cut: 7 in two digits is "07", and 12 in one digit stays "12".
QString Padded(int value, int digits) {
    return QString::number(value).rightJustified(digits, u'0');
}

bool StartsWithCI(const QString& s, int i, const char* what) {
    // Near the end mid returns a shorter string, which compares as different, so there is no
    // reading past the end.
    return s.mid(i, int(qstrlen(what))).compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows, which makes the hours count from 1 to 12.
bool TwelveHourClock(const QString& fmt, int from) {
    // Null while outside quotes, otherwise the quote that must close. Quoted text is skipped, so
    // an "am/pm" written as a literal doesn't change the clock.
    QChar quote;
    for (int i = from; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (StartsWithCI(fmt, i, "am/pm") || StartsWithCI(fmt, i, "a/p") ||
                   StartsWithCI(fmt, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Walks the mask once and appends each token's text to out. The date and time shorthands call it
// again with the format from the settings, one level deeper.
void AppendFormatted(QString& out, const QString& fmt, const QDateTime& dt, const TFormatSettings& fs,
                     int level) {
    if (level > 2) return;  // a format naming itself stops here
    const QDate date = dt.date();
    const QTime time = dt.time();
    QChar lastToken = u' ';
    int i = 0;
    while (i < fmt.size()) {
        const QChar starter = fmt[i];
        QChar token = starter.toUpper();
        if (token >= u'A' && token <= u'Z') {
            // An M whose previous letter token was H means minutes: in "hh:mm" the colon isn't a
            // letter and leaves lastToken alone. The token is then remembered as N, so a second
            // "mm" after it is the month again.
            if (token == u'M' && lastToken == u'H') token = u'N';
            lastToken = token;
        }
        switch (token.unicode()) {
            case 'Y': {
                const int n = RunLength(fmt, i);
                // One or two letters give the last two digits, 2026 as "26"; three or more give
                // all four.
                out += n <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
                i += n;
                break;
            }
            case 'M': {
                const int n = RunLength(fmt, i);
                if (n <= 2)
                    out += Padded(date.month(), n);
                else
                    out += (n == 3 ? fs.ShortMonthNames : fs.LongMonthNames).value(date.month() - 1);
                i += n;
                break;
            }
            case 'D': {
                const int n = RunLength(fmt, i);
                // Qt counts Monday as 1 to Sunday as 7. The remainder turns Sunday into 0, the
                // first place in the day name lists, and leaves the others as they are.
                const int dow = date.dayOfWeek() % 7;  // Sunday 0
                // One or two letters give the day's number, three the short name, four the long
                // name, five the short date format and six or more the long one.
                if (n <= 2)
                    out += Padded(date.day(), n);
                else if (n == 3)
                    out += fs.ShortDayNames.value(dow);
                else if (n == 4)
                    out += fs.LongDayNames.value(dow);
                else
                    AppendFormatted(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, dt, fs, level + 1);
                i += n;
                break;
            }
            case 'H': {
                const int n = RunLength(fmt, i);
                int hour = time.hour();
                // The search starts after this run, as the marker comes later in the mask. With
                // one, 0 prints as 12 and 13 as 1.
                if (TwelveHourClock(fmt, i + n)) {
                    hour %= 12;
                    if (hour == 0) hour = 12;
                }
                // More than two letters pad no further than two digits: at nine, "h" gives 9, and
                // "hh" and "hhh" both give 09.
                out += Padded(hour, std::min(n, 2));
                i += n;
                break;
            }
            case 'N': {
                const int n = RunLength(fmt, i);
                out += Padded(time.minute(), std::min(n, 2));
                i += n;
                break;
            }
            case 'S': {
                const int n = RunLength(fmt, i);
                out += Padded(time.second(), std::min(n, 2));
                i += n;
                break;
            }
            case 'Z': {
                const int n = RunLength(fmt, i);
                // The letters set the padding and not the precision: 7 ms is "7" with "z" and
                // "007" with "zzz", and 250 ms is "250" with either.
                out += Padded(time.msec(), std::min(n, 3));
                i += n;
                break;
            }
            case 'T': {
                const int n = RunLength(fmt, i);
                AppendFormatted(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, level + 1);
                i += n;
                break;
            }
            case 'C': {
                AppendFormatted(out, fs.ShortDateFormat, dt, fs, level + 1);
                // At exactly midnight the time is left out, so a value that is just a date prints
                // as a date.
                if (time != QTime(0, 0)) {
                    out += u' ';
                    AppendFormatted(out, fs.LongTimeFormat, dt, fs, level + 1);
                }
                i += 1;
                break;
            }
            case 'A': {
                const bool pm = time.hour() >= 12;
                // The slashed forms copy their letters from the mask, so "AM/PM" at 15:00 gives
                // "PM", while "ampm" uses the settings' strings. An A that starts none of them is
                // copied as a plain letter.
                if (StartsWithCI(fmt, i, "am/pm")) {
                    // Written in the case the mask uses.
                    out += pm ? fmt.mid(i + 3, 2) : fmt.mid(i, 2);
                    i += 5;
                } else if (StartsWithCI(fmt, i, "a/p")) {
                    out += pm ? fmt[i + 2] : fmt[i];
                    i += 3;
                } else if (StartsWithCI(fmt, i, "ampm")) {
                    out += pm ? fs.TimePMString : fs.TimeAMString;
                    i += 4;
                } else {
                    out += starter;
                    i += 1;
                }
                break;
            }
            case '/':
                // The slash stands for the configured separator, not for itself; a literal slash
                // has to be quoted in the mask.
                out += fs.DateSeparator;
                i += 1;
                break;
            case ':':
                out += fs.TimeSeparator;
                i += 1;
                break;
            case '"':
            case '\'': {
                // Copies what stands between the quotes without reading it as tokens. With no
                // closing quote the rest of the mask is literal, and i then passes the end and
                // stops the loop.
                const int close = fmt.indexOf(starter, i + 1);
                const int end = close < 0 ? fmt.size() : close;
                out += fmt.mid(i + 1, end - i - 1);
                i = end + 1;
                break;
            }
            default:
                out += starter;
                i += 1;
                break;
        }
    }
}

// ---- Parsing ---------------------------------------------------------------------------------------

struct Scanner {
    // A reference and not a copy: the text must outlive the scanner.
    const QString& s;
    int i = 0;
    void Blanks() {
        while (i < s.size() && s[i] == u' ') ++i;
    }
    // Takes at most nine digits, so the value fits an int; a tenth stays unread and makes the next
    // step fail. The count of digits goes back too, because "05" and "0005" mean different years.
    bool Number(int& value, int& digits) {
        Blanks();
        value = 0;
        digits = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9' && digits < 9) {
            value = value * 10 + s[i].digitValue();
            ++i;
            ++digits;
        }
        return digits > 0;
    }
    // Skips blanks before comparing, so the position can move even when the answer is false.
    // Callers that need the old position save it themselves.
    bool Char(QChar c) {
        Blanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool Text(const QString& t) {
        Blanks();
        // An empty string is refused, because it would match anywhere and an unset AM text would
        // then be found in every time.
        if (!t.isEmpty() && s.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0) {
            i += t.size();
            return true;
        }
        return false;
    }
    bool AtEnd() {
        Blanks();
        return i >= s.size();
    }
};

// Places a two-digit year in the hundred years starting at the current year less the window. With
// 2026 and a window of 50 the threshold is 1976: 80 becomes 1980, while 30 first gives 1930, is
// below it and becomes 2030. A window of 0 or less means the current century.
int ExpandYear(int year, const TFormatSettings& fs) {
    const int current = rtl::HojeNaMaquina().year();
    if (fs.TwoDigitYearCenturyWindow <= 0) return year + current / 100 * 100;
    const int threshold = current - fs.TwoDigitYearCenturyWindow;
    year += threshold / 100 * 100;
    if (year < threshold) year += 100;
    return year;
}

bool ScanDate(Scanner& sc, QDate& result, const TFormatSettings& fs) {
    // The order of day, month and year follows the short date format.
    QString order;
    for (QChar c : fs.ShortDateFormat) {
        const QChar u = c.toUpper();
        // Keeps the first appearance of each letter, so "dd/mm/yyyy" gives DMY and "yyyy-mm-dd"
        // gives YMD. A format lacking one of the three falls back to DMY.
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u)) order += u;
    }
    if (order.size() != 3) order = QStringLiteral("DMY");
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    // The separator is required, so digits run together are refused, and so is "14:30", which lets
    // TryStrToDateTime go on to try it as a time.
    if (!sc.Number(n[0], digits[0]) || !sc.Char(fs.DateSeparator) || !sc.Number(n[1], digits[1]))
        return false;
    int count = 2;
    const int save = sc.i;
    if (sc.Char(fs.DateSeparator)) {
        if (!sc.Number(n[2], digits[2])) return false;
        count = 3;
    } else {
        sc.i = save;
    }
    // yearDigits starts at 4 so that the current year, used when none is typed, isn't expanded as
    // a short one.
    int year = 0, month = 0, day = 0, yearDigits = 4;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == u'D') day = n[k];
            if (order[k] == u'M') month = n[k];
            if (order[k] == u'Y') {
                year = n[k];
                yearDigits = digits[k];
            }
        }
    } else {
        // Without a year: day and month in the format's order, the current year.
        year = rtl::HojeNaMaquina().year();
        // With DMY "3/5" is 3 May; with MDY it is 5 March.
        const bool monthFirst = order.indexOf(u'M') < order.indexOf(u'D');
        month = monthFirst ? n[0] : n[1];
        day = monthFirst ? n[1] : n[0];
    }
    // What counts is the digits typed, not the value: "05" is expanded, while "0005" stays the
    // year 5.
    if (yearDigits <= 2) year = ExpandYear(year, fs);
    if (!QDate::isValid(year, month, day) || year < 1) return false;
    result = QDate(year, month, day);
    return true;
}

// Minutes, seconds and milliseconds may each be left out, so "14" is 14:00, but a separator must
// be followed by a number.
bool ScanTime(Scanner& sc, QTime& result, const TFormatSettings& fs) {
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
    if (!sc.Number(hour, digits)) return false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(minute, digits)) return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(second, digits)) return false;
            if (sc.Char(u'.') || sc.Char(fs.DecimalSeparator)) {
                // Read as a whole number of milliseconds and not as a fraction: ".5" is 5 ms and
                // ".500" is 500 ms.
                if (!sc.Number(msec, digits)) return false;
            }
        }
    }
    int ampm = 0;
    // The settings' own strings are tried first; plain AM and PM work whatever the settings hold.
    if (sc.Text(fs.TimeAMString) || sc.Text(QStringLiteral("AM")))
        ampm = 1;
    else if (sc.Text(fs.TimePMString) || sc.Text(QStringLiteral("PM")))
        ampm = 2;
    if (ampm) {
        // With a marker the hour must be 1 to 12. The remainder makes 12 into 0, so 12 AM is 0, 12
        // PM is 12 and 3 PM is 15.
        if (hour < 1 || hour > 12) return false;
        hour %= 12;
        if (ampm == 2) hour += 12;
    }
    if (!QTime::isValid(hour, minute, second, msec)) return false;
    result = QTime(hour, minute, second, msec);
    return true;
}

}  // namespace

// ---- Formatting ------------------------------------------------------------------------------------

QString FormatDateTime(const QString& format, const QDateTime& value, const TFormatSettings& settings) {
    QString out;
    const QDateTime dt = OrZero(value);
    // An empty mask means "c", the short date plus the time when it isn't midnight. An invalid
    // value prints as the zero date instead of failing.
    AppendFormatted(out, format.isEmpty() ? QStringLiteral("c") : format, dt, settings, 0);
    return out;
}

QString FormatDateTime(const QString& format, const QDateTime& value) {
    return FormatDateTime(format, value, FormatSettings());
}

QString FormatDateTime(const QString& format, const QDate& value) {
    return FormatDateTime(format, value.isValid() ? QDateTime(value, QTime(0, 0)) : QDateTime());
}

QString DateToStr(const QDate& value) {
    return FormatDateTime(QStringLiteral("ddddd"), value);
}
QString DateToStr(const QDateTime& value) {
    return FormatDateTime(QStringLiteral("ddddd"), value);
}
QString TimeToStr(const QTime& value) {
    // The date is only a carrier, since "tt" is the long time format; an invalid time prints as
    // midnight.
    return FormatDateTime(QStringLiteral("tt"), QDateTime(kZeroDate, value.isValid() ? value : QTime(0, 0)));
}
QString TimeToStr(const QDateTime& value) {
    return FormatDateTime(QStringLiteral("tt"), value);
}
QString DateTimeToStr(const QDateTime& value) {
    return FormatDateTime(QStringLiteral("c"), value);
}

// ---- Parsing ---------------------------------------------------------------------------------------

bool TryStrToDate(const QString& text, QDate& value, const TFormatSettings& settings) {
    Scanner sc{text};
    QDate d;
    // The whole text must be used up apart from blanks, so "05/03/2026x" fails. value is written
    // only on success.
    if (!ScanDate(sc, d, settings) || !sc.AtEnd()) return false;
    value = d;
    return true;
}

bool TryStrToDate(const QString& text, QDate& value) {
    return TryStrToDate(text, value, FormatSettings());
}

QDate StrToDate(const QString& text, const TFormatSettings& settings) {
    QDate d;
    if (!TryStrToDate(text, d, settings))
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
    return d;
}

QDate StrToDate(const QString& text) {
    return StrToDate(text, FormatSettings());
}

QDate StrToDateDef(const QString& text, const QDate& defaultValue) {
    QDate d;
    return TryStrToDate(text, d) ? d : defaultValue;
}

bool TryStrToTime(const QString& text, QTime& value) {
    Scanner sc{text};
    QTime t;
    if (!ScanTime(sc, t, FormatSettings()) || !sc.AtEnd()) return false;
    value = t;
    return true;
}

QTime StrToTime(const QString& text) {
    QTime t;
    if (!TryStrToTime(text, t)) throw EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(text));
    return t;
}

bool TryStrToDateTime(const QString& text, QDateTime& value) {
    const TFormatSettings& fs = FormatSettings();
    Scanner sc{text};
    QDate d;
    QTime t(0, 0);
    if (ScanDate(sc, d, fs)) {
        // Once a date has been read, what follows must be a complete time; the text isn't tried
        // again as a time alone.
        if (!sc.AtEnd() && (!ScanTime(sc, t, fs) || !sc.AtEnd())) return false;
    } else {
        // A time alone stands on the zero date.
        sc.i = 0;
        if (!ScanTime(sc, t, fs) || !sc.AtEnd()) return false;
        d = kZeroDate;
    }
    value = QDateTime(d, t);
    return true;
}

QDateTime StrToDateTimeDef(const QString& text, const QDateTime& defaultValue) {
    QDateTime v;
    return TryStrToDateTime(text, v) ? v : defaultValue;
}

QDateTime StrToDateTime(const QString& text) {
    QDateTime v;
    if (!TryStrToDateTime(text, v))
        throw EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    return v;
}

// ---- Clock and encoding ----------------------------------------------------------------------------

QDate Date() {
    return rtl::HojeNaMaquina();
}
QTime Time() {
    return rtl::AgoraLocal().time();
}
QDateTime Now() {
    return rtl::AgoraLocal();
}

QDate EncodeDate(int year, int month, int day) {
    // QDate accepts years outside 1 to 9999, so the range is checked separately.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Argumento inválido para compor uma data"));
    return QDate(year, month, day);
}

QTime EncodeTime(int hour, int minute, int second, int msec) {
    if (!QTime::isValid(hour, minute, second, msec))
        throw EConvertError(QStringLiteral("Argumento inválido para compor uma hora"));
    return QTime(hour, minute, second, msec);
}

void DecodeDate(const QDate& date, int& year, int& month, int& day) {
    // An invalid date decodes as 1899, 12, 30, in line with how it is formatted.
    const QDate d = date.isValid() ? date : kZeroDate;
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(const QTime& time, int& hour, int& minute, int& second, int& msec) {
    const QTime t = time.isValid() ? time : QTime(0, 0);
    hour = t.hour();
    minute = t.minute();
    second = t.second();
    msec = t.msec();
}

int DayOfWeek(const QDate& date) {
    // Sunday is 1 and Saturday 7: Qt's 7 for Sunday becomes 0 and then 1. An invalid date gives
    // the weekday of the zero date, a Saturday, so 7.
    return (date.isValid() ? date : kZeroDate).dayOfWeek() % 7 + 1;
}

bool IsLeapYear(int year) {
    return QDate::isLeapYear(year);
}

QDate IncMonth(const QDate& date, int months) {
    // Qt keeps the result inside the target month: 31 January plus one month is 28 or 29 February.
    return date.addMonths(months);
}

QDateTime IncMonth(const QDateTime& value, int months) {
    return QDateTime(value.date().addMonths(months), value.time());
}

double DateToNumber(const QDate& value) {
    // Whole days since the zero date, negative before it. An invalid date gives 0, the same number
    // as the zero date itself, so the two can't be told apart afterwards.
    return value.isValid() ? double(value.toJulianDay() - kZeroDate.toJulianDay()) : 0.0;
}

double DateTimeToNumber(const QDateTime& value) {
    if (!value.isValid()) return 0.0;
    const double days = DateToNumber(value.date());
    // The share of the day that has passed: 06:00 is 21600000 ms, or 0.25.
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the zero date the time still counts forwards from the day's start: -1.25 is 29/12/1899 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime NumberToDateTime(double value) {
    if (!std::isfinite(value)) return QDateTime();
    // Cuts towards zero, so -1.25 splits into day -1 and 0.25 of a day, the counterpart of how
    // DateTimeToNumber joins them.
    double days = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
    // Rounding can reach a full day, which QTime can't hold: 1.9999999999 rounds to 86400000 ms
    // and becomes day 2 at 00:00.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(kZeroDate.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

}  // namespace rtl
