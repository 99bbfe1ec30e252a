// Oracle's SQL functions and the helpers the translator calls (ora_add, ora_cat, ...), as SQLite functions.
// Rules kept from Oracle: '' is Null, Null joins texts as empty text, dates are days (date +/- n,
// date - date), numbers turn into texts with the session's decimal character, month and day names are
// Brazilian Portuguese (NLS_DATE_LANGUAGE of the installation).

#include <QDate>
#include <QFileInfo>
#include <QSysInfo>
#include <cmath>
#include <optional>
#include <cstring>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/hostdb/Internal.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Relogio.h"

namespace hostdb {

// ---------- dates ----------

static inline int dig(char c) {
    // Gives a meaningful value only for a character that isD accepts. parseIsoDate and
    // truncStoredDay call it after isIsoDateText has passed the whole text, so no digit is checked
    // again here.
    return c - '0';
}
static inline bool isD(char c) {
    return c >= '0' && c <= '9';
}

// Checks the shape alone, byte by byte: "2024-13-45 99:99:99" passes. The ranges are the business
// of parseIsoDate and truncStoredDay. The length test comes first because the fixed indexes up to
// 18 are read without another bound.
bool isIsoDateText(const char* s, int len) {
    if (len != 19) return false;
    return isD(s[0]) && isD(s[1]) && isD(s[2]) && isD(s[3]) && s[4] == '-' && isD(s[5]) && isD(s[6]) &&
           s[7] == '-' && isD(s[8]) && isD(s[9]) && s[10] == ' ' && isD(s[11]) && isD(s[12]) &&
           s[13] == ':' && isD(s[14]) && isD(s[15]) && s[16] == ':' && isD(s[17]) && isD(s[18]);
}

// Decides for the whole file whether a text is a date: SQLite has no date type, so a stored date
// is a text of exactly this form. A text with the shape but no such day or time, as "2023-02-29
// 00:00:00", gives false and stays an ordinary text. `out` is written only on success.
bool parseIsoDate(const char* s, int len, QDateTime& out) {
    if (!isIsoDateText(s, len)) return false;
    const QDate d(dig(s[0]) * 1000 + dig(s[1]) * 100 + dig(s[2]) * 10 + dig(s[3]), dig(s[5]) * 10 + dig(s[6]),
                  dig(s[8]) * 10 + dig(s[9]));
    const QTime t(dig(s[11]) * 10 + dig(s[12]), dig(s[14]) * 10 + dig(s[15]), dig(s[17]) * 10 + dig(s[18]));
    if (!d.isValid() || !t.isValid()) return false;
    // The clock reading is kept as UTC although it is local time. UTC has no daylight saving, so
    // adding 86400 seconds moves exactly one day and the difference of two dates has no missing or
    // doubled hour.
    out = QDateTime(d, t, Qt::UTC);
    return true;
}

// The reverse of parseIsoDate. For years 0 to 9999 the result has fixed width with the larger
// units first, so comparing two of these texts as text orders them as dates; compareValues depends
// on that. Milliseconds are dropped.
QByteArray isoUtf8(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    const int y = d.year();
    if (y < 0 || y > 9999) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, d.month(), d.day(), t.hour(),
                      t.minute(), t.second());
        return QByteArray(buf, 19);
    }
    // Written by hand: dates are turned into text for every row a date function gives back.
    QByteArray out(19, Qt::Uninitialized);
    char* p = out.data();
    // Writes exactly two digits, so it needs a value from 0 to 99. The year goes through it in two
    // halves: 2024 gives 20 and then 24. The buffer starts uninitialized, so the calls and
    // separators below must together fill all 19 bytes.
    auto two = [](char* at, int v) {
        at[0] = char('0' + v / 10);
        at[1] = char('0' + v % 10);
    };
    two(p, y / 100);
    two(p + 2, y % 100);
    p[4] = '-';
    two(p + 5, d.month());
    p[7] = '-';
    two(p + 8, d.day());
    p[10] = ' ';
    two(p + 11, t.hour());
    p[13] = ':';
    two(p + 14, t.minute());
    p[16] = ':';
    two(p + 17, t.second());
    return out;
}

QString isoText(const QDateTime& dt) {
    return QString::fromLatin1(isoUtf8(dt));
}

// Upper case names in UTF-8 (MARÇO has a non-ASCII letter), so they must be read with fromUtf8.
// The longest, FEVEREIRO, has 9 letters, which is the width formatDate pads MONTH to.
static const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
static const char* const kMon[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                   "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Accepted on input only: parseDate reads both "FEV" and "FEB" as month 2, while formatDate writes
// the Portuguese abbreviation.
static const char* const kMonEn[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Starts on Sunday. Qt numbers Monday 1 to Sunday 7, so dayOfWeek() % 7 is the index here and in
// kDy: Sunday gives 0 and Saturday 6. SEGUNDA-FEIRA, with 13 characters, sets the padding of DAY.
static const char* const kDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                    "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
static const char* const kDy[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

namespace {

// Date format elements, longest first.
const char* const kDateElements[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.",
                                     "YYY",   "MON",   "DDD",  "DAY",  "YY",   "RR",   "MM",   "DD",
                                     "DY",    "HH",    "MI",   "SS",   "AM",   "PM",   "FM",   "FX",
                                     "WW",    "IW",    "Y",    "D",    "Q",    "J",    "W"};

// One piece of a date format. An empty name means literal text to copy or match; the name "?"
// marks a letter or digit that belongs to no known element.
struct Element {
    QString name;  // upper case element, or empty for literal text
    QString literal;
    QString written;  // as written (for the case of names)
};

// Cuts a format into pieces for both formatDate and parseDate, so the two agree on what a format
// means. "DD/MM/YYYY" gives DD, "/", MM, "/", YYYY. The first match in kDateElements wins, which
// is why that table must keep longer names ahead of their prefixes: with MON before MONTH, "MONTH"
// would leave a stray "TH".
std::vector<Element> dateElements(const QString& fmt) {
    std::vector<Element> out;
    const QString up = fmt.toUpper();
    int i = 0;
    while (i < fmt.size()) {
        // Text in double quotes is taken as it stands, even where it spells an element. A quote
        // that is not closed takes the rest of the format, and the loop then ends because i passes
        // the end.
        if (fmt[i] == u'"') {
            const int e = fmt.indexOf(u'"', i + 1);
            const int end = e < 0 ? int(fmt.size()) : e;
            out.push_back({QString(), fmt.mid(i + 1, end - i - 1), QString()});
            i = end + 1;
            continue;
        }
        bool matched = false;
        for (const char* el : kDateElements) {
            const QLatin1String e(el);
            if (up.mid(i, e.size()) == e) {
                out.push_back({QString(e), QString(), fmt.mid(i, e.size())});
                i += e.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        const QChar c = fmt[i];
        // An unknown letter or digit is kept under the name "?" and not as a plain literal, so
        // that parseDate can refuse it with ORA-01821. formatDate has no branch for it and writes
        // the character through its last one. Punctuation stays a literal for both.
        if (c.isLetterOrNumber()) {
            out.push_back({QStringLiteral("?"), QString(c), QString(c)});
        } else {
            out.push_back({QString(), QString(c), QString()});
        }
        ++i;
    }
    return out;
}

// The case of the element in the format chooses the case of the name: "MONTH" gives MARÇO, "Month"
// gives Março and "month" gives março. The first two letters decide, and the name must come in
// upper case.
QString nameCase(const QString& name, const QString& written) {
    if (written.size() >= 2 && written[0].isUpper() && written[1].isUpper()) return name;
    if (!written.isEmpty() && written[0].isUpper()) return name.left(1) + name.mid(1).toLower();
    return name.toLower();
}

QString pad2(int v, bool fm) {
    return fm ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

}  // namespace

// Writes the pieces of dateElements one after another. For 5 March 2024 at 14:07, "DD/MM/YYYY
// HH24:MI" gives "05/03/2024 14:07", and "FMDD/MM/YYYY" gives "5/3/2024" because FM turns the
// padding off.
QString formatDate(const QDateTime& dt, const QString& format) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool fm = false;
    for (const auto& e : dateElements(format)) {
        const QString& n = e.name;
        if (n.isEmpty()) {
            out += e.literal;
        } else if (n == QLatin1String("FM")) {
            // FM is a switch and not a setting: a second one brings the padding back, so
            // "FMDD/FMMM" gives "5/03" for 5 March.
            fm = !fm;
        } else if (n == QLatin1String("FX")) {
        } else if (n == QLatin1String("YYYY") || n == QLatin1String("RRRR")) {
            out += fm ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
        } else if (n == QLatin1String("YYY")) {
            out += QStringLiteral("%1").arg(d.year() % 1000, 3, 10, QChar(u'0'));
        } else if (n == QLatin1String("YY") || n == QLatin1String("RR")) {
            out += pad2(d.year() % 100, fm);
        } else if (n == QLatin1String("Y")) {
            out += QString::number(d.year() % 10);
        } else if (n == QLatin1String("MM")) {
            out += pad2(d.month(), fm);
        } else if (n == QLatin1String("MONTH")) {
            QString m = QString::fromUtf8(kMonths[d.month() - 1]);
            // Without FM the name is filled with blanks to the longest month, so that texts made
            // with the same format line up in columns. The padding comes before nameCase, which
            // does not touch blanks.
            if (!fm) m = m.leftJustified(9);
            out += nameCase(m, e.written);
        } else if (n == QLatin1String("MON")) {
            out += nameCase(QString::fromUtf8(kMon[d.month() - 1]), e.written);
        } else if (n == QLatin1String("DD")) {
            out += pad2(d.day(), fm);
        } else if (n == QLatin1String("DDD")) {
            out += fm ? QString::number(d.dayOfYear())
                      : QStringLiteral("%1").arg(d.dayOfYear(), 3, 10, QChar(u'0'));
        } else if (n == QLatin1String("D")) {
            out += QString::number(d.dayOfWeek() % 7 + 1);  // Sunday = 1 (territory BRAZIL)
        } else if (n == QLatin1String("DAY")) {
            QString m = QString::fromUtf8(kDays[d.dayOfWeek() % 7]);
            if (!fm) m = m.leftJustified(13);
            out += nameCase(m, e.written);
        } else if (n == QLatin1String("DY")) {
            out += nameCase(QString::fromUtf8(kDy[d.dayOfWeek() % 7]), e.written);
        } else if (n == QLatin1String("HH24")) {
            out += pad2(t.hour(), fm);
        } else if (n == QLatin1String("HH") || n == QLatin1String("HH12")) {
            // The twelve hour clock has no hour 0: both 0 and 12 are written as 12, and 13 becomes
            // 1.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += pad2(h, fm);
        } else if (n == QLatin1String("MI")) {
            out += pad2(t.minute(), fm);
        } else if (n == QLatin1String("SS")) {
            out += pad2(t.second(), fm);
        } else if (n == QLatin1String("SSSSS")) {
            // Seconds since midnight, five digits wide: 14:07:00 gives 14 * 3600 + 7 * 60 = 50820.
            out += QStringLiteral("%1").arg(t.msecsSinceStartOfDay() / 1000, 5, 10, QChar(u'0'));
        } else if (n == QLatin1String("AM") || n == QLatin1String("PM")) {
            // The hour decides what is written, whichever of the two markers the format names:
            // "HH:MI AM" writes PM after noon.
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (n == QLatin1String("A.M.") || n == QLatin1String("P.M.")) {
            out += t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
        } else if (n == QLatin1String("Q")) {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (n == QLatin1String("WW")) {
            // WW counts blocks of seven days from 1 January whatever weekday that is: day 7 is in
            // week 1 and day 8 in week 2. IW below is the ISO week, which starts on Monday, so the
            // two can differ for the same date. W counts the same way as WW, but from the first of
            // the month.
            out += pad2((d.dayOfYear() - 1) / 7 + 1, fm);
        } else if (n == QLatin1String("IW")) {
            out += pad2(d.weekNumber(), fm);
        } else if (n == QLatin1String("W")) {
            out += QString::number((d.day() - 1) / 7 + 1);
        } else if (n == QLatin1String("J")) {
            out += QString::number(d.toJulianDay());
        } else {
            out += e.literal;
        }
    }
    return out;
}

// Reads text by the pieces of the format. On success `out` holds the date; on failure it is
// untouched and `error` holds the ORA- message for the caller to raise. The input may stop before
// the format does, but input left over after the format is an error.
bool parseDate(const QString& textIn, const QString& format, QDateTime& out, QString& error) {
    const QString text = textIn;
    const QDate today = rtl::HojeNaMaquina();
    // What the input does not give stays at these values: the current year and month, the first
    // day, midnight. "2023" read with YYYY in May gives 1 May 2023, and "15/03" read with
    // DD/MM/YYYY gives 15 March of the current year.
    int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, ampm = false;
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace()) ++i;
    };
    // Reads between one and maxDigits digits after optional blanks. Fewer digits are enough, so
    // "5/3/2024" is read like "05/03/2024", and the upper limit lets "05032024" be split by
    // DDMMYYYY without separators.
    auto readInt = [&](int maxDigits, int& v) {
        skipBlanks();
        int start = i;
        int sign = 1;
        // A minus sign is taken only by fields of four digits or more (years and J). In a shorter
        // field it remains a separator or an error. start moves past the sign so that it does not
        // use up one of the digits.
        if (i < n && text[i] == u'-' && maxDigits >= 4) sign = -1, ++i, start = i;
        while (i < n && i - start < maxDigits && text[i].isDigit()) ++i;
        if (i == start) {
            error =
                QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected");
            return false;
        }
        v = sign * text.mid(start, i - start).toInt();
        return true;
    };
    for (const auto& e : dateElements(format)) {
        if (i >= n) break;  // input may end early
        const QString& el = e.name;
        if (el.isEmpty()) {
            // Punctuation in the format matches any punctuation or blanks in the input.
            if (e.literal.size() == 1 && !e.literal[0].isLetterOrNumber()) {
                // One punctuation mark is optional and its kind does not matter: with DD/MM/YYYY
                // the inputs "15/03/2024", "15-03-2024" and "15032024" give the same date.
                if (i < n && !text[i].isLetterOrNumber()) ++i;
                while (i < n && text[i].isSpace()) ++i;
            } else {
                skipBlanks();
                // A quoted piece longer than one character, or a single letter or digit in quotes,
                // must be present in the input; upper and lower case are taken as equal.
                if (text.mid(i, e.literal.size()).compare(e.literal, Qt::CaseInsensitive) != 0) {
                    error = QStringLiteral("ORA-01861: literal does not match format string");
                    return false;
                }
                i += e.literal.size();
            }
            continue;
        }
        int v = 0;
        if (el == QLatin1String("FM") || el == QLatin1String("FX")) continue;
        if (el == QLatin1String("YYYY") || el == QLatin1String("RRRR")) {
            const int start = i;
            if (!readInt(4, v)) return false;
            // Two digits after RRRR are placed in a window around 2000: "24" becomes 2024 and "75"
            // becomes 1975. Four digits stay as typed.
            if (el == QLatin1String("RRRR") && i - start <= 2) v += v < 50 ? 2000 : 1900;
            year = v;
        } else if (el == QLatin1String("YY")) {
            if (!readInt(2, v)) return false;
            // YY keeps the century of today, unlike RR just below: in the 2000s, "75" is 2075 with
            // YY and 1975 with RR.
            year = today.year() / 100 * 100 + v;
        } else if (el == QLatin1String("RR")) {
            const int start = i;
            if (!readInt(4, v)) return false;
            // Up to four digits are accepted for RR, so a full year typed against a two digit
            // format is taken as it is: "1975" stays 1975.
            year = i - start <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
        } else if (el == QLatin1String("MM")) {
            if (!readInt(2, v)) return false;
            month = v;
            // Checked at once, and not with the whole date at the end, so that the message names
            // the month and DDD or the day check never works with a month outside 1 to 12.
            if (month < 1 || month > 12) {
                error = QStringLiteral("ORA-01843: not a valid month");
                return false;
            }
        } else if (el == QLatin1String("MON") || el == QLatin1String("MONTH")) {
            skipBlanks();
            // MON and MONTH accept the same inputs: full name, Portuguese abbreviation or English
            // abbreviation. The full name is tried first within a month because "MARÇO" also
            // starts with "MAR", and stopping there would leave "ÇO" in the input for the next
            // element to fail on.
            const QString rest = text.mid(i).toUpper();
            int found = 0, len = 0;
            for (int m = 0; m < 12 && !found; ++m) {
                for (const QString& cand : {QString::fromUtf8(kMonths[m]), QString::fromLatin1(kMon[m]),
                                            QString::fromLatin1(kMonEn[m])}) {
                    if (rest.startsWith(cand)) {
                        found = m + 1;
                        len = cand.size();
                        break;
                    }
                }
            }
            if (!found) {
                error = QStringLiteral("ORA-01843: not a valid month");
                return false;
            }
            month = found;
            i += len;
        } else if (el == QLatin1String("DD")) {
            if (!readInt(2, v)) return false;
            day = v;
        } else if (el == QLatin1String("HH24")) {
            if (!readInt(2, v)) return false;
            if (v > 23) {
                error = QStringLiteral("ORA-01850: hour must be between 0 and 23");
                return false;
            }
            hour = v;
        } else if (el == QLatin1String("HH") || el == QLatin1String("HH12")) {
            if (!readInt(2, v)) return false;
            if (v < 1 || v > 12) {
                error = QStringLiteral("ORA-01849: hour must be between 1 and 12");
                return false;
            }
            // 12 becomes 0 here and PM adds 12 at the end: 12 AM is 0, 12 PM is 12 and 2 PM is 14.
            // ampm records that a twelve hour element was read, so a PM marker beside HH24 does
            // not move the hour.
            hour = v % 12;
            ampm = true;
        } else if (el == QLatin1String("MI")) {
            if (!readInt(2, v)) return false;
            if (v > 59) {
                error = QStringLiteral("ORA-01851: minutes must be between 0 and 59");
                return false;
            }
            minute = v;
        } else if (el == QLatin1String("SS")) {
            if (!readInt(2, v)) return false;
            if (v > 59) {
                error = QStringLiteral("ORA-01852: seconds must be between 0 and 59");
                return false;
            }
            second = v;
        } else if (el == QLatin1String("AM") || el == QLatin1String("PM") || el == QLatin1String("A.M.") ||
                   el == QLatin1String("P.M.")) {
            skipBlanks();
            const QString rest = text.mid(i).toUpper();
            // The marker is only noted, because it may stand before the hour in the format; it is
            // applied after the loop.
            if (rest.startsWith(QLatin1String("PM")) || rest.startsWith(QLatin1String("P.M."))) pm = true;
            i += rest.startsWith(QLatin1String("A.M.")) || rest.startsWith(QLatin1String("P.M.")) ? 4 : 2;
        } else if (el == QLatin1String("DY") || el == QLatin1String("DAY")) {
            // The name of the weekday is passed over without comparing it with the date: the
            // letters and hyphens are skipped whatever they spell.
            skipBlanks();
            while (i < n && (text[i].isLetter() || text[i] == u'-')) ++i;
        } else if (el == QLatin1String("DDD")) {
            if (!readInt(3, v)) return false;
            // Counts from 1 January of the year known at this point, so a year in the format has
            // to come before DDD. Day 60 is 29 February in 2024 and 1 March in 2023.
            const QDate dd = QDate(year, 1, 1).addDays(v - 1);
            month = dd.month();
            day = dd.day();
        } else if (el == QLatin1String("J")) {
            if (!readInt(7, v)) return false;
            // A Julian day number fixes the whole date, so it replaces the year, month and day
            // together.
            const QDate dd = QDate::fromJulianDay(v);
            year = dd.year(), month = dd.month(), day = dd.day();
        } else {
            error = QStringLiteral("ORA-01821: date format not recognized");
            return false;
        }
    }
    // Trailing blanks are accepted. Other leftover input is refused, so "05/03/2024 14:07" read
    // with DD/MM/YYYY raises ORA-01830 and does not lose its time silently.
    skipBlanks();
    if (i < n) {
        error = QStringLiteral("ORA-01830: date format picture ends before converting entire input string");
        return false;
    }
    if (ampm && pm) hour += 12;
    // The first of the month is tested before the day, so that a bad year (0 does not exist in
    // Qt's calendar) and a bad day give different messages. It also supplies the month's length:
    // 31 April stops at the next check.
    const QDate d(year, month, 1);
    if (!d.isValid()) {
        error = QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        return false;
    }
    if (day < 1 || day > d.daysInMonth()) {
        error = QStringLiteral("ORA-01847: day of month must be between 1 and last day of month");
        return false;
    }
    out = QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    return true;
}

// ---------- numbers ----------

namespace {

// A non-negative decimal number as digit strings, rounded or cut at `decimals` places the way Oracle's
// decimal NUMBER does (2.675 rounds to 2.68: the value is taken at 15 significant digits first).
struct Decimal {
    QString intDigits;   // no leading zeros; empty for 0
    QString fracDigits;  // exactly `decimals` digits
};

// Works on decimal digits because a double cannot hold most decimal fractions. 2.675 at 2 places
// is written as 2.67500000000000e+00, giving "2" and "67500000000000"; the third decimal is 5, so
// the digits 267 become 268. The sign is dropped and callers put it back. Zero, infinity and NaN
// give zeros. `decimals` must not be negative.
Decimal toDecimal(double v, int decimals, bool truncate = false) {
    v = std::fabs(v);
    Decimal r;
    if (v == 0 || !std::isfinite(v)) {
        r.fracDigits = QString(decimals, u'0');
        return r;
    }
    const QString e = QString::number(v, 'e', 14);  // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    QString digits = e.left(ePos);
    digits.remove(u'.');
    const int exp = e.mid(ePos + 1).toInt();
    int point = exp + 1;  // digits before the decimal point
    // A value below 0.1 needs the zeros that the exponent stands for: 0.00123 has exponent -3, so
    // point is -2 and two zeros go before the digits 123. The opposite case follows: 1e20 has 15
    // digits and needs 21, so six zeros are added.
    if (point < 0) {
        digits = QString(-point, u'0') + digits;
        point = 0;
    }
    if (digits.size() < point) digits += QString(point - digits.size(), u'0');
    QString ip = digits.left(point);
    QString fp = digits.mid(point);
    if (fp.size() < decimals) fp += QString(decimals - fp.size(), u'0');
    const bool up = !truncate && fp.size() > decimals && fp[decimals] >= u'5';
    fp.truncate(decimals);
    if (up) {
        // Adds one to the last kept digit over both parts together, so the carry can cross the
        // decimal point. 9.999 at 2 places has "9" and "99": 999 turns to 000, a 1 goes in front,
        // and 1000 splits into "10" and "00".
        QString all = ip + fp;
        int k = all.size() - 1;
        while (k >= 0) {
            if (all[k] == u'9') {
                all[k] = u'0';
                --k;
            } else {
                all[k] = QChar(all[k].unicode() + 1);
                break;
            }
        }
        if (k < 0) all.prepend(u'1');
        ip = all.left(all.size() - decimals);
        fp = all.right(decimals);
    }
    while (ip.startsWith(u'0')) ip.remove(0, 1);
    r.intDigits = ip;
    r.fracDigits = fp;
    return r;
}

// The rounding behind ROUND and TRUNC of numbers. Negative places work to the left of the point:
// 1250 at -2 is 12.5 hundreds, which rounds to 13 and gives 1300. Halves go away from zero on both
// sides, so -1250 gives -1300.
double decimalRound(double v, int decimals, bool truncate) {
    if (!std::isfinite(v)) return v;
    if (decimals < 0) {
        const double p = std::pow(10.0, -decimals);
        const double q = v / p;
        return (truncate ? std::trunc(q) : (q < 0 ? -std::floor(-q + 0.5) : std::floor(q + 0.5))) * p;
    }
    // More than 15 places behave as 15.
    if (decimals > 15) decimals = 15;
    const Decimal d = toDecimal(v, decimals, truncate);
    // Reading the digits back as text gives the double nearest to the rounded decimal, without the
    // error that a multiplication by a power of ten could add.
    const QString s = (d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits) + u'.' + d.fracDigits;
    const double r = s.toDouble();
    return v < 0 ? -r : r;
}

}  // namespace

// Whole numbers below 1e15 are written as integers. Zero leaves by this branch, so the logarithm
// below does not meet it. Others keep 15 significant digits without trailing zeros: with a comma
// as decimal character, 1234.5 gives "1234,5" and -0.5 gives "-,5".
QString oracleNumberText(double v, QChar decimal) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    // mag is the power of ten of the first digit, and 14 - mag the places that complete 15
    // significant digits: 1234.5 has mag 3 and gets 11 places, 0.05 has mag -2 and gets 16.
    const int mag = int(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::clamp(14 - mag, 0, 40);
    const Decimal d = toDecimal(v, decimals);
    QString frac = d.fracDigits;
    while (frac.endsWith(u'0')) frac.chop(1);
    QString s = d.intDigits;  // Oracle writes 0.5 as ".5"
    if (!frac.isEmpty()) s += decimal + frac;
    if (s.isEmpty()) s = QStringLiteral("0");
    return v < 0 ? u'-' + s : s;
}

// Number to text by a mask. 1234.5 with "999G990D00", a comma for decimals and a point for groups:
// the integer mask fills from the right to "  1.234", the decimals give ",50", and the sign place
// makes "   1.234,50". *ok becomes false, with an empty text, for a mask that is empty or has an
// unknown character.
QString formatNumber(double v, const QString& maskIn, QChar decimal, QChar group, bool* ok) {
    *ok = true;
    QString mask = maskIn.toUpper();
    bool fm = false;
    if (mask.startsWith(QLatin1String("FM"))) {
        fm = true;
        mask = mask.mid(2);
    }
    bool leadingS = false, trailingS = false, trailingMI = false;
    // At most one sign form is taken, tested in this order, and removed from the mask. What
    // remains holds digit places and separators, and that is what the width and the character
    // check below rely on.
    if (mask.startsWith(u'S'))
        leadingS = true, mask = mask.mid(1);
    else if (mask.endsWith(QLatin1String("MI")))
        trailingMI = true, mask.chop(2);
    else if (mask.endsWith(u'S'))
        trailingS = true, mask.chop(1);
    if (mask.isEmpty()) {
        *ok = false;
        return {};
    }
    for (QChar c : mask)
        if (!QStringLiteral("90DG.,$").contains(c)) {
            *ok = false;
            return {};
        }
    int dpos = -1;
    for (int i = 0; i < mask.size(); ++i)
        if (mask[i] == u'D' || mask[i] == u'.') {
            dpos = i;
            break;
        }
    const QString intMask = dpos < 0 ? mask : mask.left(dpos);
    const QString decMask = dpos < 0 ? QString() : mask.mid(dpos + 1);
    int nd = 0;
    for (QChar c : decMask)
        if (c == u'9' || c == u'0') ++nd;
    // Rounding comes before the width check, because it can add a digit: 9.99 with the mask "9D9"
    // becomes 10.0, which no longer fits.
    const Decimal d = toDecimal(v, nd);
    // A value that rounds to zero loses its minus sign: -0.001 with "0D00" is written " 0,00" when
    // the decimal character is a comma.
    const bool negative =
        v < 0 && !(d.intDigits.isEmpty() && d.fracDigits.count(u'0') == d.fracDigits.size());
    int ni = 0;
    for (QChar c : intMask)
        if (c == u'9' || c == u'0') ++ni;
    const int width = mask.size() + 1;
    // More integer digits than places gives a row of # as long as the mask plus the sign, and no
    // shortened number: 10 with the mask "9" gives "##".
    if (d.intDigits.size() > ni) return QString(width, u'#');
    // From the first 0 of the mask to the right, places without a digit print as zero; to the left
    // of it they stay blank. 7 with "0000" gives " 0007".
    const int firstZero = intMask.indexOf(u'0');
    QString intPart(intMask.size(), u' ');
    int digitIdx = d.intDigits.size() - 1;
    bool printedZeroUnit = false;
    int lastDigitPos = -1;
    // Goes from right to left because the units digit belongs in the last digit place. digitIdx
    // falls below 0 when the digits run out, and the places left are then zeros or blanks.
    for (int k = intMask.size() - 1; k >= 0; --k) {
        const QChar c = intMask[k];
        if (c == u'9' || c == u'0') {
            if (lastDigitPos < 0) lastDigitPos = k;
            if (digitIdx >= 0) {
                intPart[k] = d.intDigits[digitIdx--];
            } else if (firstZero >= 0 && k >= firstZero) {
                intPart[k] = u'0';
            }
        } else if (c == u'G' || c == u',') {
            // A group separator shows only between printed digits.
            bool digitLeft = digitIdx >= 0 || (firstZero >= 0 && k > firstZero);
            // 12 with "9G990" leaves the G blank, since neither a digit nor a forced zero stands
            // to its left, while 1234 prints it. G gives the session's group character, and a
            // comma in the mask is written as a comma in any session.
            if (digitLeft) intPart[k] = c == u'G' ? group : u',';
        } else if (c == u'$') {
            intPart[k] = u'$';
        }
    }
    // Zero has no integer digits, so a mask of nines alone would print nothing; the last place
    // then shows 0. With decimal places in the mask it stays blank, and 0.5 with "999D00" shows
    // only its decimals.
    if (d.intDigits.isEmpty() && nd == 0 && lastDigitPos >= 0 && intPart[lastDigitPos] == u' ') {
        intPart[lastDigitPos] = u'0';
        printedZeroUnit = true;
    }
    Q_UNUSED(printedZeroUnit);
    QString decPart;
    if (dpos >= 0) {
        decPart += mask[dpos] == u'D' ? decimal : u'.';
        int fi = 0;
        for (QChar c : decMask) {
            if (c == u'9' || c == u'0')
                decPart += d.fracDigits[fi++];
            else if (c == u'G')
                decPart += group;
            else if (c == u',')
                decPart += u',';
        }
        // FM removes trailing zeros, but only in places written as 9: 1.5 with "FM990D99" ends in
        // one decimal, and with "FM990D00" it keeps two. The decimal character itself stays, so 1
        // with the first mask ends in it.
        if (fm) {
            int k = decMask.size() - 1;
            while (k >= 0 && decMask[k] == u'9' && decPart.endsWith(u'0')) {
                decPart.chop(1);
                --k;
            }
        }
    }
    const QString content = intPart.trimmed();
    // Counts the leading blanks so that the sign can be put right before the first printed
    // character and not at the start of the field. A positive number gets a blank in that place,
    // which keeps columns of mixed signs aligned.
    int lead = 0;
    while (lead < intPart.size() && intPart[lead] == u' ') ++lead;
    QString body = intPart.mid(lead) + decPart;
    QString result;
    if (leadingS) {
        result = QString(lead, u' ') + (negative ? u'-' : u'+') + body;
    } else if (trailingS) {
        result = QString(lead, u' ') + body + (negative ? u'-' : u'+');
    } else if (trailingMI) {
        result = QString(lead, u' ') + body + (negative ? u'-' : u' ');
    } else {
        result = QString(lead, u' ') + (negative ? u'-' : u' ') + body;
    }
    Q_UNUSED(width);
    Q_UNUSED(content);
    if (fm) {
        result = result.trimmed();
    }
    return result;
}

// ---------- SQLite glue ----------

namespace {

// The pointer given at registration: registerFunctions passes the same Shared to each function it
// creates, so they share one state per call of it.
Shared* sharedOf(sqlite3_context* ctx) {
    return static_cast<Shared*>(sqlite3_user_data(ctx));
}

// The connection the running statement belongs to, or the primary one when none is current. It can
// be null, so callers test it and fall back to a default or raise an error.
Connection* session(sqlite3_context* ctx) {
    Shared* s = sharedOf(ctx);
    return s->current ? s->current : s->primary;
}

// The setting holds two characters, decimal first and group second. Without a session or a
// setting, the decimal is a comma and the group a point.
QChar decimalChar(sqlite3_context* ctx) {
    Connection* c = session(ctx);
    const QString nc = c ? c->numericCharacters() : QStringLiteral(",.");
    return nc.isEmpty() ? QChar(u',') : nc[0];
}
QChar groupChar(sqlite3_context* ctx) {
    Connection* c = session(ctx);
    const QString nc = c ? c->numericCharacters() : QStringLiteral(",.");
    return nc.size() < 2 ? QChar(u'.') : nc[1];
}
QString sessionDateFormat(sqlite3_context* ctx) {
    Connection* c = session(ctx);
    return c ? c->dateFormat() : QStringLiteral("DD/MM/YYYY");
}

// SQLite copies the message, so the local buffer may end here. This only marks the call as failed
// and does not leave the caller, which has to return right after it.
void error(sqlite3_context* ctx, const QString& text) {
    const QByteArray u = text.toUtf8();
    sqlite3_result_error(ctx, u.constData(), int(u.size()));
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

QString rawText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// The one test for "is this value a date" in the SQL functions. A number is never one, and a text
// is one exactly when parseIsoDate accepts it, whatever column it comes from.
bool valueDate(sqlite3_value* v, QDateTime& out) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    return parseIsoDate(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), out);
}

// Text to number: the session's decimal character, or "." as SQL literals and stored texts have it.
bool textNumber(QString t, QChar decimal, double& out) {
    // The replacement is made only when the text has no point already. With a comma as decimal
    // character, "1,5" and "1.5" both give 1.5, and "1.234,5" is refused, as there is no mask here
    // to say what the point means. Empty text and infinite results are refused too.
    t = t.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    if (decimal != u'.' && t.contains(decimal) && !t.contains(u'.')) t.replace(decimal, u'.');
    out = t.toDouble(&ok);
    return ok && std::isfinite(out);
}

// When it returns false the error is already set on the context, so callers just return. Null ends
// in the default branch as an error, which is why callers that accept Null test for it first.
bool valueNumber(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            out = double(sqlite3_value_int64(v));
            return true;
        case SQLITE_FLOAT:
            out = sqlite3_value_double(v);
            return true;
        case SQLITE_TEXT:
            if (textNumber(rawText(v), decimalChar(ctx), out)) return true;
            error(ctx, QStringLiteral("ORA-01722: invalid number"));
            return false;
        default:
            error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER"));
            return false;
    }
}

// Oracle's text of any value: numbers with the session's decimal character, dates in NLS_DATE_FORMAT.
QString valueText(sqlite3_context* ctx, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return QString();
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return oracleNumberText(sqlite3_value_double(v), decimalChar(ctx));
        // A stored date inside a text expression takes the session's format: "2024-03-05 14:07:00"
        // becomes "05/03/2024" under DD/MM/YYYY. A text that merely looks like a stored date is
        // changed in the same way.
        case SQLITE_TEXT: {
            QDateTime dt;
            if (valueDate(v, dt)) return formatDate(dt, sessionDateFormat(ctx));
            return rawText(v);
        }
        default:
            return QString::fromUtf8(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    }
}

// The text functions return through here, which is how an empty result becomes Null in one place.
// SQLITE_TRANSIENT makes SQLite copy the bytes, since the local buffer dies with the call.
void resultText(sqlite3_context* ctx, const QString& s) {
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);  // '' is Null
        return;
    }
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Whole results go back as integers, so 10 / 2 is 5 and not 5.0 when SQLite shows or joins it. The
// limit lies below 2^53, where a double still holds each integer exactly.
void resultNumber(sqlite3_context* ctx, double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, qint64(v));
    else
        sqlite3_result_double(ctx, v);
}

void resultDate(sqlite3_context* ctx, const QDateTime& dt) {
    const QByteArray u = isoUtf8(dt);
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) return true;
    return false;
}

// Counts and positions given as numbers, kept inside int so that absurd arguments stay harmless.
int clampInt(double v) {
    // Cuts toward zero (2.9 gives 2) before converting, because turning a double outside the range
    // of int into an int is undefined in C++.
    return int(std::clamp(std::trunc(v), -2.0e9, 2.0e9));
}

bool dateInRange(const QDateTime& d) {
    return d.isValid() && d.date().year() >= -4712 && d.date().year() <= 9999;
}

// Days may have fractions: 0.5 is 43200 seconds. Rounding to the second matters because 1/24 is
// not exact as a double and must still move the clock one full hour. The clamp keeps the value
// inside what llround and qint64 can hold; callers check the resulting date with dateInRange.
QDateTime addDays(const QDateTime& d, double days) {
    const double secs = std::clamp(days * 86400.0, -4.0e11, 4.0e11);
    return d.addSecs(qint64(std::llround(secs)));
}

const char* const kDateRange = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";

// The order of the tests matters: Null first, then two integers in exact 64-bit arithmetic, then
// dates, then decimals. A sum that overflows 64 bits falls through and is added as decimals.
void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        qint64 r;
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    QDateTime a, b;
    const bool da = valueDate(argv[0], a), db = valueDate(argv[1], b);
    if (da && db) return error(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
    double x, y;
    if (da || db) {
        // The date may stand on either side, and the other operand counts as days: 31 January + 1
        // gives 1 February with the same time of day. A text there must convert to a number.
        if (!valueNumber(ctx, argv[da ? 1 : 0], y)) return;
        const QDateTime r = addDays(da ? a : b, y);
        if (!dateInRange(r)) return error(ctx, QString::fromLatin1(kDateRange));
        return resultDate(ctx, r);
    }
    if (!valueNumber(ctx, argv[0], x) || !valueNumber(ctx, argv[1], y)) return;
    sqlite3_result_double(ctx, decimal::add(x, y));
}

// A run of additions, a + b + c ...: the same steps as the binary one, left to right, in one call (nested
// calls, one per operand, overflow SQLite's parser on long sums).
void fnAddN(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2) return error(ctx, QStringLiteral("ORA-00909: invalid number of arguments"));
    // Nulls are looked for in all the operands before the first conversion, so a Null anywhere
    // gives Null even where another operand would raise an error.
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k])) return sqlite3_result_null(ctx);
    // The kind of the running total. It starts as the kind of the first operand, goes from integer
    // to number on a fraction or an overflow, and becomes a date when the first date arrives.
    // After that it stays a date, and a second one is refused.
    enum { Inteiro, Numero, Data } tipo;
    qint64 inteiro = 0;
    double numero = 0;
    QDateTime data;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        tipo = Inteiro;
        inteiro = sqlite3_value_int64(argv[0]);
    } else if (valueDate(argv[0], data)) {
        tipo = Data;
    } else {
        if (!valueNumber(ctx, argv[0], numero)) return;
        tipo = Numero;
    }
    for (int k = 1; k < argc; ++k) {
        if (tipo == Inteiro && sqlite3_value_type(argv[k]) == SQLITE_INTEGER) {
            qint64 r;
            if (!__builtin_add_overflow(inteiro, sqlite3_value_int64(argv[k]), &r)) {
                inteiro = r;
                continue;
            }
        }
        QDateTime d;
        const bool ehData = valueDate(argv[k], d);
        if (tipo == Data && ehData) return error(ctx, QStringLiteral("ORA-00975: date + date not allowed"));
        if (tipo == Data || ehData) {
            double y = 0;
            if (tipo == Data) {
                if (!valueNumber(ctx, argv[k], y)) return;
            } else {
                // A date that comes after numbers takes the total so far as its days: 1 + 2 + date
                // is the date plus 3 days, as left to right addition gives.
                y = tipo == Inteiro ? double(inteiro) : numero;
                data = d;
            }
            data = addDays(data, y);
            if (!dateInRange(data)) return error(ctx, QString::fromLatin1(kDateRange));
            tipo = Data;
            continue;
        }
        double y;
        if (!valueNumber(ctx, argv[k], y)) return;
        numero = decimal::add(tipo == Inteiro ? double(inteiro) : numero, y);
        tipo = Numero;
    }
    if (tipo == Inteiro) return sqlite3_result_int64(ctx, inteiro);
    if (tipo == Data) return resultDate(ctx, data);
    sqlite3_result_double(ctx, numero);
}

// Integers multiply exactly and fall through to decimals on overflow, as in fnAdd. Dates are
// refused before the conversion, so that the message names the date and is not the general one for
// a bad number.
void fnMul(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        qint64 r;
        if (!__builtin_mul_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    QDateTime d;
    if (valueDate(argv[0], d) || valueDate(argv[1], d))
        return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
    double x, y;
    if (!valueNumber(ctx, argv[0], x) || !valueNumber(ctx, argv[1], y)) return;
    sqlite3_result_double(ctx, decimal::mul(x, y));
}

// Oracle divides exactly and refuses a zero divisor.
void fnDiv(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    double x, y;
    if (!valueNumber(ctx, argv[0], x) || !valueNumber(ctx, argv[1], y)) return;
    if (y == 0) return error(ctx, QStringLiteral("ORA-01476: divisor is equal to zero"));
    // Integers are divided as decimals too: 1 / 2 is 0.5, where SQLite's own operator would give
    // 0. An exact quotient still comes back as an integer.
    resultNumber(ctx, decimal::div(x, y));
}

void fnSub(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        qint64 r;
        if (!__builtin_sub_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    QDateTime a, b;
    const bool da = valueDate(argv[0], a), db = valueDate(argv[1], b);
    double x, y;
    // Two dates give days, with the time as a fraction: noon minus midnight of the same day is
    // 0.5. The result is positive when the first date is the later one.
    if (da && db) return resultNumber(ctx, double(b.secsTo(a)) / 86400.0);
    if (da) {
        if (!valueNumber(ctx, argv[1], y)) return;
        const QDateTime r = addDays(a, -y);
        if (!dateInRange(r)) return error(ctx, QString::fromLatin1(kDateRange));
        return resultDate(ctx, r);
    }
    if (db) return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"));
    if (!valueNumber(ctx, argv[0], x) || !valueNumber(ctx, argv[1], y)) return;
    sqlite3_result_double(ctx, decimal::sub(x, y));
}

void fnCat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString s;
    // Null adds nothing, and a result with no characters at all becomes Null in resultText. 'A',
    // Null and 1.5 join to "A1,5" when the decimal character is a comma.
    for (int i = 0; i < argc; ++i) s += valueText(ctx, argv[i]);
    resultText(ctx, s);
}

void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    Shared& s = *sharedOf(ctx);
    QVariant kept;
    // A value handed back by replayedValue is used in place of the clock; otherwise the value read
    // below goes to recordValue before it is returned. fnUser, fnUid, fnNextval and fnCurrval
    // follow the same two steps, and both are needed for a later replay to agree.
    if (replayedValue(s, kept)) return resultText(ctx, kept.toString());
    Connection* c = session(ctx);
    QDateTime now = c ? c->serverClock() : QDateTime();
    if (!now.isValid()) {
        // Without a valid server clock the machine's local time is used. It is rebuilt to drop the
        // milliseconds and labelled UTC without shifting the hour, as the other dates here are.
        const QDateTime local = rtl::AgoraLocal();
        now = QDateTime(local.date(),
                        QTime(local.time().hour(), local.time().minute(), local.time().second()), Qt::UTC);
    }
    const QByteArray iso = isoUtf8(now);
    recordValue(s, QString::fromLatin1(iso));
    sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    Shared& s = *sharedOf(ctx);
    QVariant kept;
    if (replayedValue(s, kept)) return resultText(ctx, kept.toString());
    Connection* c = session(ctx);
    const QString user = c ? c->userName() : QString();
    recordValue(s, user);
    resultText(ctx, user);
}

void fnSessionTimeZone(sqlite3_context* ctx, int, sqlite3_value**) {
    Connection* c = session(ctx);
    resultText(ctx, c ? c->serverTimeZone() : QString());
}

void fnUid(sqlite3_context* ctx, int, sqlite3_value**) {
    Shared& s = *sharedOf(ctx);
    QVariant kept;
    if (replayedValue(s, kept)) return sqlite3_result_int64(ctx, kept.toLongLong());
    Connection* c = session(ctx);
    const int uid = c ? c->uid() : 0;
    recordValue(s, qlonglong(uid));
    sqlite3_result_int(ctx, uid);
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime dt;
    // Null counts as a date here, because a Null fits a date column or expression.
    sqlite3_result_int(ctx, isNull(argv[0]) || valueDate(argv[0], dt) ? 1 : 0);
}

// Implicit conversion of a text written into a DATE column.
void fnImplicitDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // A stored date passes unchanged. Other text is tried with the session's format first and then
    // with two fixed ones, and the first that reads it wins, so the session decides between
    // day-month and month-day. If none does, the first error is raised, the one for the format the
    // user knows.
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QDateTime dt;
    if (valueDate(argv[0], dt)) return sqlite3_result_value(ctx, argv[0]);
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
    const QString t = rawText(argv[0]).trimmed();
    if (t.isEmpty()) return sqlite3_result_null(ctx);
    QString err;
    for (const QString& f : {sessionDateFormat(ctx), QStringLiteral("YYYY-MM-DD HH24:MI:SS"),
                             QStringLiteral("DD/MM/YYYY HH24:MI:SS")}) {
        QString e;
        if (parseDate(t, f, dt, e)) return resultDate(ctx, dt);
        if (err.isEmpty()) err = e;
    }
    // Last attempt for ISO text with a T between date and time, as "2024-03-05T14:07:00". It comes
    // after the others because replacing the T could spoil a month name in their input.
    QString iso = t;
    iso.replace(u'T', u' ');
    QString isoError;  // the error told is the session format's
    if (parseDate(iso, QStringLiteral("YYYY-MM-DD HH24:MI:SS"), dt, isoError)) return resultDate(ctx, dt);
    error(ctx, err);
}

void fnImplicitNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Numbers pass as they are, and so does Null. Blank text becomes Null and not an error, in
    // keeping with '' being Null.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    const QString t = rawText(argv[0]).trimmed();
    if (t.isEmpty()) return sqlite3_result_null(ctx);
    double v;
    if (!textNumber(t, decimalChar(ctx), v)) return error(ctx, QStringLiteral("ORA-01722: invalid number"));
    resultNumber(ctx, v);
}

// A value written into a NUMBER(p,s) column: a text converts under the session's numeric characters, a
// number is kept at s decimals, rounded half away from zero, as Oracle stores it.
void fnNumberScale(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int scale = sqlite3_value_int(argv[1]);
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            return sqlite3_result_null(ctx);
        case SQLITE_INTEGER:
            // An integer has no decimals to cut, so it passes without becoming a double. With a
            // negative scale the rounding falls to the left of the point, and integers need it as
            // well.
            if (scale >= 0) return sqlite3_result_value(ctx, argv[0]);
            return resultNumber(ctx, decimal::roundToScale(double(sqlite3_value_int64(argv[0])), scale));
        case SQLITE_FLOAT:
            return resultNumber(ctx, decimal::roundToScale(sqlite3_value_double(argv[0]), scale));
        case SQLITE_TEXT: {
            const QString t = rawText(argv[0]).trimmed();
            if (t.isEmpty()) return sqlite3_result_null(ctx);
            double v;
            if (!textNumber(t, decimalChar(ctx), v))
                return error(ctx, QStringLiteral("ORA-01722: invalid number"));
            return resultNumber(ctx, decimal::roundToScale(v, scale));
        }
        default:
            return sqlite3_result_value(ctx, argv[0]);
    }
}

// The text side of a comparison with a number: Oracle converts it under the session's numeric
// characters and raises ORA-01722 when it is not a number. Numbers and Null pass as they are.
void fnToNumberImplicit(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    const QString t = rawText(argv[0]).trimmed();
    if (t.isEmpty()) return sqlite3_result_null(ctx);
    double v;
    if (!textNumber(t, decimalChar(ctx), v)) return error(ctx, QStringLiteral("ORA-01722: invalid number"));
    resultNumber(ctx, v);
}

// A text expression compared with binds (ora_num_if(text, bind, ...)): converted as ora_num does when a
// bind holds a number, as Oracle converts the text side against a NUMBER; left a text against texts.
void fnToNumberIf(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Starts at 1 because argument 0 is the text itself. One numeric bind is enough to convert it;
    // when the binds are texts or Null the text is returned untouched.
    for (int k = 1; k < argc; ++k) {
        const int type = sqlite3_value_type(argv[k]);
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return fnToNumberImplicit(ctx, 1, argv);
    }
    sqlite3_result_value(ctx, argv[0]);
}

// A text column compared with a number: its rows that hold a number compare as that number; a row whose
// text is no number matches nothing (Oracle may raise ORA-01722 there or not, as its plan reads rows).
void fnColumnNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(ctx, argv[0]);
    double v;
    // The difference from fnToNumberImplicit is this Null in place of an error: a comparison with
    // Null is not true, so the row drops out and the statement goes on.
    if (!textNumber(rawText(argv[0]), decimalChar(ctx), v)) return sqlite3_result_null(ctx);
    resultNumber(ctx, v);
}

// SUM and AVG over exact decimals (see Decimal.h), as window functions too.
struct SumState {
    decimal::Sum sum;
    bool failed = false;
};

// SQLite gives each group a zeroed block that it frees without running destructors, so the block
// holds just a pointer to a SumState on the heap. Called with create false for a group that had no
// step, it returns null, which sumResult turns into Null. The final functions delete the object.
SumState* sumState(sqlite3_context* ctx, bool create) {
    auto** slot =
        static_cast<SumState**>(sqlite3_aggregate_context(ctx, create ? int(sizeof(SumState*)) : 0));
    if (!slot) return nullptr;
    if (!*slot && create) *slot = new SumState;
    return *slot;
}

// Shared by the step and the inverse step, which a sliding window calls for rows that leave the
// frame. Null is skipped in both, so what is removed matches what was added. After a failed
// conversion the state ignores the remaining rows.
void sumStepSigned(sqlite3_context* ctx, sqlite3_value* v, bool add) {
    SumState* st = sumState(ctx, true);
    if (!st || st->failed) return;
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            add ? st->sum.add(qint64(sqlite3_value_int64(v))) : st->sum.remove(qint64(sqlite3_value_int64(v)));
            return;
        default: {
            double x;
            if (!valueNumber(ctx, v, x)) {
                st->failed = true;
                return;
            }
            add ? st->sum.add(x) : st->sum.remove(x);
        }
    }
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sumStepSigned(ctx, argv[0], true);
}
void sumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sumStepSigned(ctx, argv[0], false);
}

// Used both for the current value of a window, where the state must live on for the next rows, and
// for the end of the group. For that reason nothing is freed here; sumFinal and avgFinal do it
// afterwards.
void sumResult(sqlite3_context* ctx, bool average) {
    SumState* st = sumState(ctx, false);
    if (!st || st->sum.empty()) return sqlite3_result_null(ctx);
    if (st->failed) return error(ctx, QStringLiteral("ORA-01722: invalid number"));
    if (average) return sqlite3_result_double(ctx, decimal::div(st->sum.value(), double(st->sum.count())));
    qint64 whole;
    // A whole total is returned as a 64-bit integer, so sums of integers stay integers. AVG above
    // goes through a division and returns a double.
    if (st->sum.isInteger(whole)) return sqlite3_result_int64(ctx, whole);
    sqlite3_result_double(ctx, st->sum.value());
}

void sumValue(sqlite3_context* ctx) {
    sumResult(ctx, false);
}
void avgValue(sqlite3_context* ctx) {
    sumResult(ctx, true);
}
void sumFinal(sqlite3_context* ctx) {
    sumResult(ctx, false);
    if (SumState* st = sumState(ctx, false)) delete st;
}
void avgFinal(sqlite3_context* ctx) {
    sumResult(ctx, true);
    if (SumState* st = sumState(ctx, false)) delete st;
}

// WM_CONCAT: the values joined with commas, in reading order; DISTINCT is SQLite's own. Null without
// any value.
struct ConcatState {
    QByteArray text;
    bool any = false;
};

void wmConcatStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto** slot = static_cast<ConcatState**>(sqlite3_aggregate_context(ctx, int(sizeof(ConcatState*))));
    if (!slot) return;
    if (!*slot) *slot = new ConcatState;
    ConcatState* st = *slot;
    if (st->any) st->text += ',';
    const unsigned char* t = sqlite3_value_text(argv[0]);
    st->text += QByteArray(reinterpret_cast<const char*>(t), sqlite3_value_bytes(argv[0]));
    st->any = true;
}

void wmConcatFinal(sqlite3_context* ctx) {
    auto** slot = static_cast<ConcatState**>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !*slot) return sqlite3_result_null(ctx);
    ConcatState* st = *slot;
    // The text is copied by SQLITE_TRANSIENT before the state that owns it is deleted on the next
    // line; the two cannot change places.
    sqlite3_result_text(ctx, st->text.constData(), int(st->text.size()), SQLITE_TRANSIENT);
    delete st;
    *slot = nullptr;
}

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[1] : argv[0]);
}

void fnNvl2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NVL2 gives its second argument when the first has a value and the third when it is Null.
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

// Values compared as Oracle does in DECODE/GREATEST: numbers as numbers, everything else as text.
int compareValues(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, bool& ok) {
    // The type of the first value decides how both are compared, so the order of a and b matters:
    // 10 against '9' compares numbers, while '10' against 9 compares texts, where "10" comes
    // before "9". ok is false when a number meets a text that is not one. The 0 returned then does
    // not mean equal, so callers must look at ok.
    ok = true;
    const int ta = sqlite3_value_type(a);
    if (ta == SQLITE_INTEGER || ta == SQLITE_FLOAT) {
        double x = sqlite3_value_double(a), y;
        if (sqlite3_value_type(b) == SQLITE_TEXT) {
            if (!textNumber(rawText(b), decimalChar(ctx), y)) {
                ok = false;
                return 0;
            }
        } else {
            y = sqlite3_value_double(b);
        }
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = valueText(ctx, a);
    QString y;
    QDateTime dt;
    if (valueDate(a, dt)) {
        // Dates compare in their stored order.
        const QString ra = rawText(a),
                      rb = sqlite3_value_type(b) == SQLITE_TEXT ? rawText(b) : valueText(ctx, b);
        return ra < rb ? -1 : (ra > rb ? 1 : 0);
    }
    y = valueText(ctx, b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// After the first argument come pairs of search value and result. DECODE(x, 1, 'A', 2, 'B', 'C')
// tries positions 1 and 3 and stops at 5, the argument left without a partner, which is the
// default. Without a default the result is Null.
void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) return error(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
    sqlite3_value* x = argv[0];
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        sqlite3_value* s = argv[i];
        bool match;
        if (isNull(x) || isNull(s)) {
            // Null matches Null here, unlike in an SQL comparison, where Null equals nothing.
            match = isNull(x) && isNull(s);
        } else {
            bool ok;
            // A text that cannot be compared with a number is simply no match, and the next pair
            // is tried; GREATEST and LEAST raise ORA-01722 in the same case.
            match = compareValues(ctx, x, s, ok) == 0 && ok;
        }
        if (match) return sqlite3_result_value(ctx, argv[i + 1]);
    }
    if (i < argc) return sqlite3_result_value(ctx, argv[i]);
    sqlite3_result_null(ctx);
}

void fnGreatestLeast(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    if (argc < 1) return error(ctx, QStringLiteral("ORA-00938: not enough arguments for function"));
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        bool ok;
        const int c = compareValues(ctx, argv[i], argv[best], ok);
        if (!ok) return error(ctx, QStringLiteral("ORA-01722: invalid number"));
        // The comparison is strict, so among equal values the earliest argument is the one
        // returned.
        if (greatest ? c > 0 : c < 0) best = i;
    }
    const int t0 = sqlite3_value_type(argv[0]);
    // The first argument sets the type of the result: when it is a number and the winner is a
    // text, the text is converted, so the column does not mix texts and numbers.
    if ((t0 == SQLITE_INTEGER || t0 == SQLITE_FLOAT) && sqlite3_value_type(argv[best]) == SQLITE_TEXT) {
        double v;
        textNumber(rawText(argv[best]), decimalChar(ctx), v);
        return resultNumber(ctx, v);
    }
    sqlite3_result_value(ctx, argv[best]);
}
void fnGreatest(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    fnGreatestLeast(ctx, argc, argv, true);
}
void fnLeast(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    fnGreatestLeast(ctx, argc, argv, false);
}

// Goes back to the start of the unit named. An unknown unit sets ok to false and returns the date
// as it came, for the caller to raise the error. No unit means the day.
QDateTime truncDate(const QDateTime& dt, const QString& fmtIn, bool& ok) {
    ok = true;
    const QString f = fmtIn.toUpper().trimmed();
    const QDate d = dt.date();
    if (f.isEmpty() || f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J"))
        return QDateTime(d, QTime(0, 0), Qt::UTC);
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH") ||
        f == QLatin1String("RM"))
        return QDateTime(QDate(d.year(), d.month(), 1), QTime(0, 0), Qt::UTC);
    if (f == QLatin1String("YYYY") || f == QLatin1String("YEAR") || f == QLatin1String("YYY") ||
        f == QLatin1String("YY") || f == QLatin1String("Y") || f == QLatin1String("RRRR") ||
        f == QLatin1String("RR") || f == QLatin1String("SYYYY"))
        return QDateTime(QDate(d.year(), 1, 1), QTime(0, 0), Qt::UTC);
    // Integer division finds the first month of the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7,
    // so 1 July.
    if (f == QLatin1String("Q"))
        return QDateTime(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1), QTime(0, 0), Qt::UTC);
    if (f == QLatin1String("HH") || f == QLatin1String("HH24") || f == QLatin1String("HH12"))
        return QDateTime(d, QTime(dt.time().hour(), 0), Qt::UTC);
    if (f == QLatin1String("MI")) return QDateTime(d, QTime(dt.time().hour(), dt.time().minute()), Qt::UTC);
    // D, DY and DAY go back to Sunday and IW below to Monday. For Wednesday 6 March 2024 the first
    // gives 3 March and the second 4 March.
    if (f == QLatin1String("D") || f == QLatin1String("DY") || f == QLatin1String("DAY"))
        return QDateTime(d.addDays(-(d.dayOfWeek() % 7)), QTime(0, 0), Qt::UTC);
    if (f == QLatin1String("IW")) return QDateTime(d.addDays(1 - d.dayOfWeek()), QTime(0, 0), Qt::UTC);
    ok = false;
    return dt;
}

// TRUNC(date) of a stored date: the same day at midnight, cut from the text without a calendar round trip
// (lists truncate the date of every row they filter).
bool truncStoredDay(sqlite3_context* ctx, sqlite3_value* v) {
    // Returns false without setting a result when the value is not a stored date; fnTrunc then
    // goes on with its general path.
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int len = sqlite3_value_bytes(v);
    if (!isIsoDateText(t, len)) return false;
    const int y = dig(t[0]) * 1000 + dig(t[1]) * 100 + dig(t[2]) * 10 + dig(t[3]);
    const int m = dig(t[5]) * 10 + dig(t[6]), d = dig(t[8]) * 10 + dig(t[9]);
    const int h = dig(t[11]) * 10 + dig(t[12]), mi = dig(t[14]) * 10 + dig(t[15]), se = dig(t[17]) * 10 + dig(t[18]);
    // The same ranges that parseIsoDate enforces through QDate and QTime, year 0 included, so the
    // short path and the general one agree on which texts are dates. If one changes, the other has
    // to follow.
    if (y < 1 || m < 1 || m > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return false;
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 is one, 1900 is
    // not.
    const bool bissexto = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > dias[m - 1] + (m == 2 && bissexto ? 1 : 0)) return false;
    char out[19];
    // The first 11 bytes are the date and the blank after it, and the 8 of the time complete the
    // 19. There is no final zero byte, since the length is passed to SQLite.
    std::memcpy(out, t, 11);
    std::memcpy(out + 11, "00:00:00", 8);
    sqlite3_result_text(ctx, out, 19, SQLITE_TRANSIENT);
    return true;
}

void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    if (argc == 1 && truncStoredDay(ctx, argv[0])) return;
    QDateTime dt;
    if (valueDate(argv[0], dt)) {
        bool ok;
        const QDateTime r = truncDate(dt, argc > 1 ? rawText(argv[1]) : QString(), ok);
        if (!ok) return error(ctx, QStringLiteral("ORA-01898: too many precision specifiers"));
        return resultDate(ctx, r);
    }
    double v, places = 0;
    if (!valueNumber(ctx, argv[0], v)) return;
    if (argc > 1 && !valueNumber(ctx, argv[1], places)) return;
    // Cuts the decimal digits and does not round: TRUNC(2.679, 2) is 2.67. The limit of 300 places
    // on either side keeps the power of ten in decimalRound finite.
    resultNumber(ctx, decimalRound(v, std::clamp(clampInt(places), -300, 300), true));
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    QDateTime dt;
    if (valueDate(argv[0], dt)) {
        const QString f = argc > 1 ? rawText(argv[1]).toUpper() : QString();
        if (f.isEmpty() || f == QLatin1String("DD")) {
            const QDateTime day(dt.date(), QTime(0, 0), Qt::UTC);
            // A date without a unit rounds to the nearest midnight: from noon on it is the next
            // day.
            return resultDate(ctx, dt.time().hour() >= 12 ? day.addDays(1) : day);
        }
        bool ok;
        const QDateTime t = truncDate(dt, f, ok);
        if (!ok) return error(ctx, QStringLiteral("ORA-01898: too many precision specifiers"));
        // Months turn on the 16th, whatever their length: 15 March goes back to 1 March and 16
        // March goes on to 1 April.
        if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH"))
            return resultDate(ctx, dt.date().day() >= 16 ? t.addMonths(1) : t);
        if (f.contains(u'Y')) return resultDate(ctx, dt.date().month() >= 7 ? t.addYears(1) : t);
        return resultDate(ctx, t);
    }
    double v, places = 0;
    if (!valueNumber(ctx, argv[0], v)) return;
    if (argc > 1 && !valueNumber(ctx, argv[1], places)) return;
    resultNumber(ctx, decimalRound(v, std::clamp(clampInt(places), -300, 300), false));
}

void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // A format that is Null counts as absent, so the value is written in the session's way.
    const QString fmt = argc > 1 && !isNull(argv[1]) ? rawText(argv[1]) : QString();
    QDateTime dt;
    // A stored date is recognized before its type is looked at, because to SQLite it is a text
    // like others. A text with a mask that is not a date is converted to a number and then
    // formatted.
    if (valueDate(argv[0], dt))
        return resultText(ctx, formatDate(dt, fmt.isEmpty() ? sessionDateFormat(ctx) : fmt));
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_TEXT && fmt.isEmpty()) return resultText(ctx, rawText(argv[0]));
    if (fmt.isEmpty()) return resultText(ctx, valueText(ctx, argv[0]));
    double v;
    if (!valueNumber(ctx, argv[0], v)) return;
    bool ok;
    const QString s = formatNumber(v, fmt, decimalChar(ctx), groupChar(ctx), &ok);
    if (!ok) return error(ctx, QStringLiteral("ORA-01481: invalid number format model"));
    resultText(ctx, s);
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QDateTime dt;
    // A value that is a date already is returned unchanged when no format is given. With a format
    // it is written in the session's format and read again, as Oracle does, so it loses its time
    // when the session's format has none.
    if (valueDate(argv[0], dt)) {
        if (argc < 2) return sqlite3_result_value(ctx, argv[0]);
    }
    // Numbers are accepted through their text: 20240305 with YYYYMMDD gives 5 March 2024.
    const QString text = valueText(ctx, argv[0]);
    const QString fmt = argc > 1 && !isNull(argv[1]) ? rawText(argv[1]) : sessionDateFormat(ctx);
    QString err;
    if (!parseDate(text, fmt, dt, err)) return error(ctx, err);
    resultDate(ctx, dt);
}

void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    QString text = rawText(argv[0]).trimmed();
    const QChar dec = decimalChar(ctx), grp = groupChar(ctx);
    if (argc > 1 && !isNull(argv[1])) {
        // The mask only tells which separators to expect; the number of digits is not compared
        // with it. Groups must go before the decimal character turns into a point: "1.234,56" with
        // "999G999D99" first becomes "1234,56" and then "1234.56". In the other order the new
        // decimal point would be removed with the groups.
        const QString fmt = rawText(argv[1]).toUpper();
        // With a mask: G and ',' are group separators, D the session's decimal character, '.' a point.
        if (fmt.contains(u'G')) text.remove(grp);
        if (fmt.contains(u',')) text.remove(u',');
        if (fmt.contains(u'D')) text.replace(dec, u'.');
    } else if (dec != u'.') {
        if (text.contains(dec)) text.replace(dec, u'.');
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return error(ctx, QStringLiteral("ORA-01722: invalid number"));
    resultNumber(ctx, v);
}

// The last day of a month stays the last day: 30 April plus 1 is 31 May. Other days are cut to the
// length of the target month, so 30 January 2024 plus 1 is 29 February. The months are added to
// the first of the month, a day that exists in each of them.
QDateTime addMonths(const QDateTime& dt, int months) {
    const QDate d = dt.date();
    const bool lastDay = d.day() == d.daysInMonth();
    QDate first = QDate(d.year(), d.month(), 1).addMonths(months);
    const int day = lastDay ? first.daysInMonth() : std::min(d.day(), first.daysInMonth());
    return QDateTime(QDate(first.year(), first.month(), day), dt.time(), Qt::UTC);
}

void fnAddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    QDateTime dt;
    if (!valueDate(argv[0], dt))
        return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE"));
    double n;
    if (!valueNumber(ctx, argv[1], n)) return;
    // Tested while still a double, before the conversion to int. So many months would leave the
    // range of dates anyway, so the error is the same.
    if (std::fabs(n) > 200000) return error(ctx, QString::fromLatin1(kDateRange));
    const QDateTime r = addMonths(dt, int(std::trunc(n)));
    if (!dateInRange(r)) return error(ctx, QString::fromLatin1(kDateRange));
    resultDate(ctx, r);
}

// EXTRACT(unit FROM date).
void fnExtract(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    QDateTime dt;
    if (!valueDate(argv[1], dt))
        return error(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source"));
    // The unit comes first and the date second, following the order in EXTRACT(unit FROM date). A
    // unit not listed raises the same error as a value that is not a date.
    const QString unit = rawText(argv[0]).toUpper();
    if (unit == QLatin1String("YEAR")) return sqlite3_result_int(ctx, dt.date().year());
    if (unit == QLatin1String("MONTH")) return sqlite3_result_int(ctx, dt.date().month());
    if (unit == QLatin1String("DAY")) return sqlite3_result_int(ctx, dt.date().day());
    if (unit == QLatin1String("HOUR")) return sqlite3_result_int(ctx, dt.time().hour());
    if (unit == QLatin1String("MINUTE")) return sqlite3_result_int(ctx, dt.time().minute());
    if (unit == QLatin1String("SECOND")) return sqlite3_result_int(ctx, dt.time().second());
    error(ctx, QStringLiteral("ORA-30076: invalid extract field for extract source"));
}

void fnLastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QDateTime dt;
    if (!valueDate(argv[0], dt))
        return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE"));
    const QDate d = dt.date();
    // Only the day changes; the time of day is kept.
    resultDate(ctx, QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), dt.time(), Qt::UTC));
}

void fnMonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    QDateTime a, b;
    if (!valueDate(argv[0], a) || !valueDate(argv[1], b))
        return error(ctx, QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE"));
    const QDate x = a.date(), y = b.date();
    const double months = (x.year() - y.year()) * 12 + (x.month() - y.month());
    // The same day, or the last day in both, gives whole months and ignores the times: 31 March
    // against 29 February 2024 is exactly 1. Otherwise the remainder counts in months of 31 days:
    // from 1 February to 15 March at midnight is 1 + 14/31, about 1.45.
    if (x.day() == y.day() || (x.day() == x.daysInMonth() && y.day() == y.daysInMonth()))
        return resultNumber(ctx, months);
    const double secsA = (x.day() - 1) * 86400.0 + a.time().msecsSinceStartOfDay() / 1000.0;
    const double secsB = (y.day() - 1) * 86400.0 + b.time().msecsSinceStartOfDay() / 1000.0;
    resultNumber(ctx, months + (secsA - secsB) / (31.0 * 86400.0));
}

void fnPad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = valueText(ctx, argv[0]);
    double nd;
    if (!valueNumber(ctx, argv[1], nd)) return;
    // Oracle's texts in SQL stop at 32767 characters.
    const int n = std::min(clampInt(nd), 32767);
    if (n <= 0) return sqlite3_result_null(ctx);
    const QString pad = argc > 2 ? valueText(ctx, argv[2]) : QStringLiteral(" ");
    // A text already long enough is cut to its first n characters, for RPAD and for LPAD alike.
    if (s.size() >= n) return resultText(ctx, s.left(n));
    QString fill;
    while (fill.size() < n - s.size()) fill += pad;
    // The filling is made of whole copies and cut to the space left, so LPAD('A', 4, 'xy') gives
    // "xyxA".
    fill.truncate(n - s.size());
    resultText(ctx, left ? fill + s : s + fill);
}
void fnLpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    fnPad(ctx, argc, argv, true);
}
void fnRpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    fnPad(ctx, argc, argv, false);
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = valueText(ctx, argv[0]), sub = valueText(ctx, argv[1]);
    double pd = 1, od = 1;
    if (argc > 2 && !valueNumber(ctx, argv[2], pd)) return;
    if (argc > 3 && !valueNumber(ctx, argv[3], od)) return;
    const int pos = clampInt(pd), occ = clampInt(od);
    // Positions count from 1, so 0 finds nothing. This is decided before the occurrence is
    // checked, so a bad occurrence with position 0 raises no error.
    if (pos == 0) return sqlite3_result_int(ctx, 0);
    if (occ <= 0) return error(ctx, QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occ));
    int found = 0;
    if (pos > 0) {
        int from = pos - 1;
        for (;;) {
            const int at = s.indexOf(sub, from);
            if (at < 0) return sqlite3_result_int(ctx, 0);
            if (++found == occ) return sqlite3_result_int(ctx, at + 1);
            // Moves on by one character and not by the length of the match, so overlapping matches
            // count: the second 'ANA' in 'BANANA' is at 4.
            from = at + 1;
        }
    }
    // A negative position starts that many characters from the end and searches backwards, but the
    // result still counts from the start: 'A' in 'BANANA' from -1 is at 6.
    int from = s.size() + pos;  // start of the last possible match counted from the end
    while (from >= 0) {
        const int at = s.lastIndexOf(sub, from);
        if (at < 0) break;
        if (++found == occ) return sqlite3_result_int(ctx, at + 1);
        // After a match at index 0 this gives -1 and the loop ends. The loop condition is needed
        // because lastIndexOf would take a negative start as counted from the end and find the
        // same matches again.
        from = at - 1;
    }
    sqlite3_result_int(ctx, 0);
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = valueText(ctx, argv[0]);
    double pd, ld = 0;
    if (!valueNumber(ctx, argv[1], pd)) return;
    if (argc > 2 && !valueNumber(ctx, argv[2], ld)) return;
    int pos = clampInt(pd);
    // Position 0 counts as 1. A negative one counts from the end: -3 in 'ABCDEF' gives 6 - 3 + 1 =
    // 4, so "DEF". A start before the text or after it gives Null and not a shorter piece.
    if (pos == 0) pos = 1;
    if (pos < 0) {
        pos = s.size() + pos + 1;
        if (pos < 1) return sqlite3_result_null(ctx);
    }
    if (pos > s.size()) return sqlite3_result_null(ctx);
    if (argc > 2) {
        const int len = clampInt(ld);
        if (len < 1) return sqlite3_result_null(ctx);
        return resultText(ctx, s.mid(pos - 1, len));
    }
    resultText(ctx, s.mid(pos - 1));
}

void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double v;
    if (!valueNumber(ctx, argv[0], v)) return;
    // The argument is a Unicode code point, and 0x10FFFF is the highest there is.
    if (v < 0 || v > 0x10FFFF)
        return error(ctx, QStringLiteral("ORA-01428: argument '%1' is out of range").arg(v));
    const char32_t cp = char32_t(v);
    resultText(ctx, QString::fromUcs4(&cp, 1));
}

void fnAscii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    const QString s = valueText(ctx, argv[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    // Converted to UCS-4 first so that a character outside the basic plane, which takes two
    // QChars, gives its one code.
    sqlite3_result_int64(ctx, s.toUcs4().value(0));
}

// SQLite takes a plain function pointer, so the text function is a template argument and each use
// in registerFunctions creates its own wrapper. Null and the conversion of numbers and dates to
// text are handled here once for them.
template <QString (*F)(const QString&)>
void textFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    resultText(ctx, F(valueText(ctx, argv[0])));
}
QString upperOf(const QString& s) {
    return s.toUpper();
}
QString lowerOf(const QString& s) {
    return s.toLower();
}
// Words are runs of letters and digits, and anything else starts a new one: "NOTA FISCAL-2A VIA"
// gives "Nota Fiscal-2a Via". The digit counts as the start of its word, so the letter after it
// stays small.
QString initcapOf(const QString& s) {
    QString r = s.toLower();
    bool start = true;
    for (auto& c : r) {
        if (c.isLetterOrNumber()) {
            if (start) c = c.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    return r;
}

// The second argument is a set of characters, not a word: LTRIM('xyxA', 'xy') gives "A". Without
// it blanks alone are removed, not tabs or line ends. A text that is trimmed away whole becomes
// Null.
void trimSet(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left, bool right) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    const QString s = valueText(ctx, argv[0]);
    const QString set = argc > 1 ? valueText(ctx, argv[1]) : QStringLiteral(" ");
    int b = 0, e = s.size();
    if (left)
        while (b < e && set.contains(s[b])) ++b;
    if (right)
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(ctx, s.mid(b, e - b));
}
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, true, true);
}
void fnLtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, true, false);
}
void fnRtrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    trimSet(ctx, argc, argv, false, true);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    QString s = valueText(ctx, argv[0]);
    // A Null search text leaves the text as it is, where most functions here would return Null. A
    // missing or Null replacement removes what is found.
    if (isNull(argv[1])) return resultText(ctx, s);
    const QString from = valueText(ctx, argv[1]);
    const QString to = argc > 2 && !isNull(argv[2]) ? valueText(ctx, argv[2]) : QString();
    resultText(ctx, s.replace(from, to));
}

// TRANSLATE(text, from, to): each character of from becomes the one at its place in to, or goes away.
void fnTranslate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(3, argv)) return sqlite3_result_null(ctx);
    const QString text = valueText(ctx, argv[0]), from = valueText(ctx, argv[1]), to = valueText(ctx, argv[2]);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The first place of a character in `from` counts when it is repeated. TRANSLATE('A-B',
        // 'AB-', '12') gives "12": A and B have partners, and the hyphen, third in a list with two
        // replacements, is dropped.
        const int at = from.indexOf(c);
        if (at < 0) out += c;
        else if (at < to.size()) out += to[at];
    }
    resultText(ctx, out);
}

void fnLength(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Counts characters of the text form and not bytes, so 'AÇÃO' has 4. Empty text has no length
    // but Null, as it is Null itself.
    const QString s = valueText(ctx, argv[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, s.size());
}

void fnMod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    double a, b;
    if (!valueNumber(ctx, argv[0], a) || !valueNumber(ctx, argv[1], b)) return;
    // A zero divisor returns the dividend instead of an error, as Oracle's MOD does. Below, the
    // quotient is cut toward zero, so the result has the sign of the dividend: MOD(-7, 3) is -7 +
    // 6 = -1.
    if (b == 0) return resultNumber(ctx, a);
    resultNumber(ctx, a - b * std::trunc(a / b));
}

// The counterpart of textFn for functions of one number: Null gives Null, text is converted, and
// resultNumber turns whole results into integers.
template <double (*F)(double)>
void mathFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double a;
    if (!valueNumber(ctx, argv[0], a)) return;
    resultNumber(ctx, F(a));
}
double signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
double floorOf(double v) {
    return std::floor(v);
}
double ceilOf(double v) {
    return std::ceil(v);
}
double absOf(double v) {
    return std::fabs(v);
}
double sqrtOf(double v) {
    return std::sqrt(v);
}

void fnPower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    double a, b;
    if (!valueNumber(ctx, argv[0], a) || !valueNumber(ctx, argv[1], b)) return;
    resultNumber(ctx, std::pow(a, b));
}

// SYS_CONTEXT('USERENV', name): what the session knows of itself on this machine.
void fnSysContext(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (anyNull(2, argv)) return sqlite3_result_null(ctx);
    const QString ns = rawText(argv[0]).toUpper(), name = rawText(argv[1]).toUpper();
    // USERENV is the one namespace known. Another namespace, or a name not listed below, gives
    // Null and no error.
    if (ns != QLatin1String("USERENV")) return sqlite3_result_null(ctx);
    Connection* c = session(ctx);
    const QString user = c ? c->userName() : QString();
    if (name == QLatin1String("SESSION_USER") || name == QLatin1String("CURRENT_USER") ||
        name == QLatin1String("CURRENT_SCHEMA") || name == QLatin1String("PROXY_USER"))
        return resultText(ctx, user);
    if (name == QLatin1String("SESSION_USERID") || name == QLatin1String("CURRENT_USERID") ||
        name == QLatin1String("SESSIONID"))
        return sqlite3_result_int(ctx, c ? c->uid() : 0);
    if (name == QLatin1String("HOST") || name == QLatin1String("SERVER_HOST") ||
        name == QLatin1String("TERMINAL"))
        return resultText(ctx, QSysInfo::machineHostName());
    if (name == QLatin1String("OS_USER")) {
        const QString u = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
        return resultText(ctx, u);
    }
    if (name == QLatin1String("DB_NAME") || name == QLatin1String("INSTANCE_NAME")) {
        // The name of the database comes from its file: a file called loja.db gives "LOJA". A
        // database in memory has no file and is called MEMORY.
        const QString path = c ? c->path() : QString();
        return resultText(ctx, path == QLatin1String(":memory:") ? QStringLiteral("MEMORY")
                                                                 : QFileInfo(path).baseName().toUpper());
    }
    if (name == QLatin1String("IP_ADDRESS")) return resultText(ctx, QStringLiteral("127.0.0.1"));
    if (name == QLatin1String("LANGUAGE"))
        return resultText(ctx, QStringLiteral("BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8"));
    if (name == QLatin1String("NLS_DATE_FORMAT")) return resultText(ctx, sessionDateFormat(ctx));
    sqlite3_result_null(ctx);
}

// ----- sequences -----

}  // namespace

// Changes its argument: "SEQ@LINK" is cut to "SEQ" and the table is returned with the alias of the
// link's database in front. Callers therefore pass a copy and keep the full name as their key. A
// link that the catalog does not know falls back to the main table.
QString sequenceTable(const Shared& s, QString& name) {
    const int at = name.indexOf(u'@');
    if (at < 0) return QStringLiteral("ORA_SEQUENCES");
    const QString alias = s.catalog.links.value(name.mid(at + 1));
    name.truncate(at);
    return alias.isEmpty() ? QStringLiteral("ORA_SEQUENCES") : alias + QStringLiteral(".ORA_SEQUENCES");
}

namespace {

// name: as the statement gives it ("SEQ" or "SEQ@LINK"), the key of the session's numbers. Read from
// the table every time: another process on the installation may have drawn since (NEXTVAL runs under
// the file's write lock, so what it reads is the last number given).
bool loadSequence(Shared* s, const QString& name, SequenceState& st) {
    QString bare = name;
    const QString table = sequenceTable(*s, bare);
    sqlite3_stmt* q = nullptr;
    // A table name cannot be bound as a parameter, so it goes into the statement's text, while the
    // name of the sequence is bound.
    const QByteArray sql = QStringLiteral(
                               "SELECT LAST_NUMBER, INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG, STARTED FROM %1 "
                               "WHERE NAME = ?1")
                               .arg(table)
                               .toUtf8();
    sqlite3_prepare_v2(s->db, sql.constData(), -1, &q, nullptr);
    const QByteArray u = bare.toUtf8();
    sqlite3_bind_text(q, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    bool found = false;
    if (sqlite3_step(q) == SQLITE_ROW) {
        st.last = sqlite3_column_int64(q, 0);
        st.increment = sqlite3_column_int64(q, 1);
        st.minValue = sqlite3_column_int64(q, 2);
        // Read as a double so that an upper limit beyond 64 bits still fits; fnNextval compares it
        // as a double too.
        st.maxValue = sqlite3_column_double(q, 3);
        st.cycle = sqlite3_column_int(q, 4) != 0;
        st.started = sqlite3_column_int(q, 5) != 0;
        found = true;
        s->sequences.insert(name, st);
    }
    sqlite3_finalize(q);
    return found;
}

void fnNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Shared* s = sharedOf(ctx);
    QVariant kept;
    if (replayedValue(*s, kept)) return sqlite3_result_int64(ctx, kept.toLongLong());
    const QString name = rawText(argv[0]).toUpper();
    SequenceState st;
    if (!loadSequence(s, name, st)) return error(ctx, QStringLiteral("ORA-02289: sequence does not exist"));
    // A sequence not yet used gives its stored number itself, and only later draws add the
    // increment: with 1 stored and an increment of 1 the first draws are 1 and 2. STARTED keeps
    // the difference in the table.
    qint64 v = st.started ? st.last + st.increment : st.last;
    if ((st.increment > 0 && double(v) > st.maxValue) || (st.increment < 0 && v < st.minValue)) {
        if (!st.cycle)
            return error(
                ctx,
                QStringLiteral("ORA-08004: sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated")
                    .arg(name.section(u'.', -1)));
        // A cycling sequence starts again at the far end: an ascending one at its minimum, a
        // descending one at its maximum.
        v = st.increment > 0 ? st.minValue : qint64(st.maxValue);
    }
    st.last = v;
    st.started = true;
    s->sequences.insert(name, st);
    if (s->physicalTx) s->drawnInTransaction.insert(name);
    QString bare = name;
    const QByteArray sql = QStringLiteral("UPDATE %1 SET LAST_NUMBER = ?1, STARTED = 1 WHERE NAME = ?2")
                               .arg(sequenceTable(*s, bare))
                               .toUtf8();
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(s->db, sql.constData(), -1, &q, nullptr);
    sqlite3_bind_int64(q, 1, v);
    const QByteArray u = bare.toUtf8();
    sqlite3_bind_text(q, 2, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(q);
    sqlite3_finalize(q);
    // If the new number could not be stored, the draw fails here, before the session notes it.
    // CURRVAL then still gives the last number that was really drawn.
    if (rc != SQLITE_DONE)
        return error(
            ctx,
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    if (Connection* c = session(ctx)) c->sequenceValues().insert(name, v);
    recordValue(*s, qlonglong(v));
    sqlite3_result_int64(ctx, v);
}

void fnCurrval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Shared* s = sharedOf(ctx);
    QVariant kept;
    if (replayedValue(*s, kept)) return sqlite3_result_int64(ctx, kept.toLongLong());
    const QString name = rawText(argv[0]).toUpper();
    SequenceState st;
    if (!loadSequence(s, name, st)) return error(ctx, QStringLiteral("ORA-02289: sequence does not exist"));
    Connection* c = session(ctx);
    // CURRVAL is the session's own last draw and not the number in the table, which another
    // session may have moved on. The key keeps the link, so SEQ and SEQ@LINK have separate values.
    // Before the first NEXTVAL there is nothing to give and the error is raised.
    const auto it = c ? c->sequenceValues().constFind(name) : QHash<QString, qint64>::const_iterator();
    if (!c || it == c->sequenceValues().constEnd())
        return error(ctx, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session")
                              .arg(name.section(u'.', -1)));
    recordValue(*s, qlonglong(*it));
    sqlite3_result_int64(ctx, *it);
}

// ----- stored functions -----

QVariant toVariant(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            // Routines get their numbers as doubles, whether SQLite held an integer or not, so
            // their code has one numeric type to deal with.
            return QVariant(double(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_value_double(v));
        case SQLITE_TEXT: {
            QDateTime dt;
            // The date and time are rebuilt without the UTC label, so a routine sees a local date
            // with the same clock reading. On the way back resultDate writes the fields as they
            // are, and no hour is shifted.
            if (valueDate(v, dt)) return QVariant(QDateTime(dt.date(), dt.time()));
            return QVariant(rawText(v));
        }
        case SQLITE_BLOB:
            return QVariant(
                QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        default:
            return QVariant();
    }
}

void resultVariant(sqlite3_context* ctx, const QVariant& v) {
    if (!v.isValid() || v.isNull()) return sqlite3_result_null(ctx);
    switch (v.typeId()) {
        case QMetaType::Bool:
            return sqlite3_result_int(ctx, v.toBool() ? 1 : 0);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return sqlite3_result_int64(ctx, v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return resultNumber(ctx, v.toDouble());
        case QMetaType::QDateTime:
            return resultDate(ctx, v.toDateTime());
        case QMetaType::QDate:
            return resultDate(ctx, QDateTime(v.toDate(), QTime(0, 0)));
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            return sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        default:
            return resultText(ctx, v.toString());
    }
}

// Looks for the exact name first and then for a single registered name that ends in a dot and this
// name: "PKG.FN" finds "OWNER.PKG.FN". The dot keeps "FN" from matching the end of "XFN". Two
// candidates count as none, since choosing one could run the wrong routine.
const Routine* findRoutine(const QString& name) {
    const RoutineRegistry& reg = RoutineRegistry::instance();
    if (const Routine* r = reg.find(name)) return r;
    // A package or function named without its schema, as Oracle's synonyms allow.
    const Routine* found = nullptr;
    for (const QString& n : reg.names()) {
        if (n.endsWith(u'.' + name, Qt::CaseInsensitive)) {
            if (found) return nullptr;
            found = reg.find(n);
        }
    }
    return found;
}

// Runs a stored function from SQL. Argument 0 is its name, perhaps with "@LINK", and the rest are
// its parameters. It finds the routine, fills the arguments, runs the body under the link if there
// is one, and turns the result or the exception into an SQLite result.
void fnCall(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    Shared* s = sharedOf(ctx);
    if (argc < 1 || sqlite3_value_type(argv[0]) != SQLITE_TEXT)
        return error(ctx, QStringLiteral("ORA-00909: invalid number of arguments"));
    const auto nome = [argv] { return rawText(argv[0]).toUpper().section(u'@', 0, 0); };
    // The routine's name (and link) is a constant of the statement: it is looked up once per run, not
    // per row.
    struct Called {
        const Routine* routine;
        QString link;  // "PKG.FN@LINK"; empty: where the session runs
    };
    auto* called = static_cast<Called*>(sqlite3_get_auxdata(ctx, 0));
    const Routine* r = called ? called->routine : nullptr;
    if (!r) {
        r = findRoutine(nome());
        if (r && r->isFunction) {
            sqlite3_set_auxdata(ctx, 0, new Called{r, rawText(argv[0]).toUpper().section(u'@', 1)},
                                [](void* p) { delete static_cast<Called*>(p); });
            // Read back because SQLite may discard the data at once, deleting the object just
            // passed to it. In that case called is null and the link is taken from the argument
            // again further down; r points to the registry's routine and stays usable.
            called = static_cast<Called*>(sqlite3_get_auxdata(ctx, 0));
        }
    }
    if (!r || !r->isFunction) {
        QStringList parts = nome().split(u'.');
        for (auto& p : parts) p = u'"' + p + u'"';
        return error(ctx, QStringLiteral("ORA-00904: %1: invalid identifier").arg(parts.join(u'.')));
    }
    const int given = argc - 1;
    if (given > int(r->params.size()))
        return error(ctx,
                     QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'")
                         .arg(nome().section(u'.', -1)));
    RoutineArgs args;
    args.reserve(r->params.size());
    // Parameters are matched by position. Those the statement leaves out take their defaults, and
    // a missing one without a default is an error, so the body receives a full list.
    for (size_t i = 0; i < r->params.size(); ++i) {
        if (int(i) < given) {
            args.push_back(toVariant(argv[i + 1]));
        } else if (r->params[i].hasDefault) {
            args.push_back(r->params[i].defaultValue);
        } else {
            return error(
                ctx, QStringLiteral("ORA-06553: PLS-306: wrong number or types of arguments in call to '%1'")
                         .arg(nome().section(u'.', -1)));
        }
    }
    Connection* c = session(ctx);
    if (!c) return error(ctx, QStringLiteral("ORA-03114: not connected to ORACLE"));
    try {
        // "PKG.FN@LINK": the routine runs at the link.
        const QString link = called ? called->link : rawText(argv[0]).toUpper().section(u'@', 1);
        std::optional<Connection::LinkScope> at;
        // The scope lives to the end of the try block, so it covers the body and the handling of
        // its result and also ends when the body throws.
        if (!link.isEmpty()) at.emplace(*c, link);
        const QVariant result = r->body(*c, args);
        if (result.typeId() == QMetaType::QVariantList) {
            // A table function: its rows go to the statement reading TABLE(...).
            s->tableResult = result.toList();
            s->tableResultSet = true;
            return sqlite3_result_int(ctx, 1);
        }
        resultVariant(ctx, result);
    } catch (const rtl::Exception& e) {
        // An exception must not pass through SQLite's C code, so it is caught here. SQLite
        // receives the message alone; the exception itself is kept in pendingError with its type.
        s->pendingError = std::current_exception();
        error(ctx, e.Message());
    } catch (const std::exception& e) {
        s->pendingError = std::current_exception();
        error(ctx, QString::fromUtf8(e.what()));
    }
}

// Deterministic lets SQLite compute a call with constant arguments once and reuse the value.
// Functions that read the clock, draw numbers or run routines must pass false. The default is
// true, so a new function of that kind has to say so.
void reg(sqlite3* db, const char* name, int nArg, void (*fn)(sqlite3_context*, int, sqlite3_value**),
         Shared* s, bool deterministic = true) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    sqlite3_create_function_v2(db, name, nArg, flags, s, fn, nullptr, nullptr, nullptr);
}

}  // namespace

void registerFunctions(sqlite3* db, Shared* s) {
    // The same name twice: SQLite prefers the registration with the exact number of arguments, so
    // two operands use fnAdd and other counts go to fnAddN.
    reg(db, "ora_add", 2, fnAdd, s);
    reg(db, "ora_add", -1, fnAddN, s);
    reg(db, "ora_sub", 2, fnSub, s);
    reg(db, "ora_div", 2, fnDiv, s);
    reg(db, "ora_cat", -1, fnCat, s, false);  // any number of pieces; depends on the session's settings
    reg(db, "ora_sysdate", 0, fnSysdate, s, false);
    reg(db, "ora_user", 0, fnUser, s, false);
    reg(db, "ora_sessiontimezone", 0, fnSessionTimeZone, s, false);
    reg(db, "ora_uid", 0, fnUid, s, false);
    reg(db, "ora_isdate", 1, fnIsDate, s);
    reg(db, "ora_implicit_date", 1, fnImplicitDate, s, false);
    // The text compared with a date: one conversion per run of the statement, under the session's format.
    reg(db, "ora_nls_date", 1, fnImplicitDate, s);
    reg(db, "ora_implicit_number", 1, fnImplicitNumber, s, false);
    reg(db, "ora_number_scale", 2, fnNumberScale, s, false);
    reg(db, "ora_num", 1, fnToNumberImplicit, s);
    reg(db, "ora_column_number", 1, fnColumnNumber, s);
    reg(db, "ora_num_if", -1, fnToNumberIf, s);
    reg(db, "ora_mul", 2, fnMul, s);
    // These replace SQLite's own SUM and AVG. The inverse step lets a moving window drop the rows
    // that leave it without adding the whole frame again.
    for (const char* name : {"SUM", "AVG"}) {
        const bool avg = name[0] == 'A';
        sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, s, sumStep,
                                       avg ? avgFinal : sumFinal, avg ? avgValue : sumValue, sumInverse,
                                       nullptr);
    }
    sqlite3_create_function_v2(db, "WM_CONCAT", 1, SQLITE_UTF8, s, nullptr, wmConcatStep, wmConcatFinal, nullptr);
    // Not deterministic, so that a statement over many rows draws a number for each of them.
    reg(db, "ora_nextval", 1, fnNextval, s, false);
    reg(db, "ora_currval", 1, fnCurrval, s, false);
    reg(db, "ORA_CALL", -1, fnCall, s, false);
    reg(db, "SYS_CONTEXT", 2, fnSysContext, s, false);
    reg(db, "NVL", 2, fnNvl, s);
    reg(db, "NVL2", 3, fnNvl2, s);
    reg(db, "DECODE", -1, fnDecode, s, false);
    reg(db, "GREATEST", -1, fnGreatest, s, false);
    reg(db, "LEAST", -1, fnLeast, s, false);
    // Functions with one optional argument are registered once for each count, so SQLite itself
    // refuses a wrong number. Those with n + 1 take two or three arguments.
    for (int n : {1, 2}) {
        reg(db, "TRUNC", n, fnTrunc, s, false);
        reg(db, "ROUND", n, fnRound, s, false);
        reg(db, "TO_CHAR", n, fnToChar, s, false);
        reg(db, "TO_DATE", n, fnToDate, s, false);
        reg(db, "TO_NUMBER", n, fnToNumber, s, false);
        reg(db, "LTRIM", n, fnLtrim, s, false);
        reg(db, "RTRIM", n, fnRtrim, s, false);
        reg(db, "SUBSTR", n + 1, fnSubstr, s, false);
        reg(db, "LPAD", n + 1, fnLpad, s, false);
        reg(db, "RPAD", n + 1, fnRpad, s, false);
        reg(db, "REPLACE", n + 1, fnReplace, s, false);
    }
    for (int n : {2, 3, 4}) reg(db, "INSTR", n, fnInstr, s, false);
    reg(db, "TRIM", 1, fnTrim, s, false);
    reg(db, "ADD_MONTHS", 2, fnAddMonths, s, false);
    reg(db, "LAST_DAY", 1, fnLastDay, s);
    reg(db, "ora_extract", 2, fnExtract, s);
    reg(db, "MONTHS_BETWEEN", 2, fnMonthsBetween, s);
    reg(db, "CHR", 1, fnChr, s);
    reg(db, "ASCII", 1, fnAscii, s, false);
    // SQLite's built-in UPPER and LOWER change ASCII letters only; these go through Qt and also
    // change accented ones, as in "março" and "MARÇO".
    reg(db, "UPPER", 1, textFn<upperOf>, s, false);
    reg(db, "LOWER", 1, textFn<lowerOf>, s, false);
    reg(db, "INITCAP", 1, textFn<initcapOf>, s, false);
    reg(db, "LENGTH", 1, fnLength, s, false);
    reg(db, "TRANSLATE", 3, fnTranslate, s, false);
    reg(db, "CONCAT", 2, fnCat, s, false);
    reg(db, "MOD", 2, fnMod, s, false);
    reg(db, "POWER", 2, fnPower, s, false);
    reg(db, "SIGN", 1, mathFn<signOf>, s, false);
    reg(db, "FLOOR", 1, mathFn<floorOf>, s, false);
    reg(db, "CEIL", 1, mathFn<ceilOf>, s, false);
    reg(db, "ABS", 1, mathFn<absOf>, s, false);
    reg(db, "SQRT", 1, mathFn<sqrtOf>, s, false);
}

}  // namespace hostdb
