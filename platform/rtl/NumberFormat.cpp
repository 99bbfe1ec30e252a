// Number conversions and masks of SysUtils.h.

#include <QStringList>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/rtl/SysUtils.h"

namespace rtl {

namespace {

// A number as decimal digits: value = 0.<digits> x 10^exponent. No leading or trailing zeros in
// digits; no digits at all for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

// Masks round the value's own decimal expansion: 2.675 is stored as 2.67499999999999982.. and
// gives "2,67". Eighteen digits tell any double from a tie.
constexpr int kExact = 18;
// Texts without a mask show 15 significant digits, what a double reliably holds.
constexpr int kSignificant = 15;

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero has a single form, no digits and exponent 0, so callers can test for it with
    // digits.empty().
    if (d.digits.empty()) d.exponent = 0;
}

// The value must be finite: the text is cut at its 'e', which "inf" and "nan" do not have.
// Example: 1234.5 prints as 1.2345e+03 (zeros left out) and becomes digits "12345" with exponent
// 4.
Decimal ToDecimal(double value, int significant) {
    Decimal d;
    // Negative zero is stored as plain zero, so it never shows a minus sign.
    d.negative = std::signbit(value) && value != 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    const std::string s(buf);
    const size_t e = s.find('e');
    d.digits.push_back(s[0]);
    // Index 1 holds the decimal point and is skipped by position, whatever character it is.
    for (size_t i = 2; i < e; ++i) d.digits.push_back(s[i]);
    // One is added because the printed form has a digit before the point, while Decimal puts the
    // point before the first digit.
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // Here the rounding place lies at least one position left of the first digit, so the value is
    // below a tenth of a unit of that place and becomes zero. With 2 decimals, 0.0004 has exponent
    // -3 and keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // keep may be 0, when the first digit alone decides: 0.006 to 2 decimals has digit '6' and
    // exponent -2, rounds up through the carry branch below and becomes 0.01.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        // Every kept digit was a 9 and is now 0, so a new leading 1 moves the point: 9.996 kept to
        // 3 digits goes from "999" to "1000", exponent 2, and is stripped to "1", which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    }
    StripTrailingZeros(d);
}

void RoundDecimals(Decimal& d, int decimals) {
    // The exponent counts the integer digits, so adding the decimals gives the digits to keep:
    // 1234.567 to 2 decimals keeps 4 + 2 = 6 and gives 1234.57.
    RoundDigits(d, d.exponent + decimals);
}

// Integer digits (no leading zeros, empty for zero) and fraction digits (exactly `decimals`).
void SplitDigits(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
    // Digits past the requested decimals are cut here, not rounded, so the value has to be rounded
    // beforehand.
    intPart.clear();
    fracPart.clear();
    const int n = static_cast<int>(d.digits.size());
    // The stored digits have lost their trailing zeros, and they are put back here: 1200 is "12"
    // with exponent 4.
    for (int i = 0; i < d.exponent; ++i) intPart.push_back(i < n ? d.digits[i] : '0');
    for (int i = 0; i < decimals; ++i) {
        // A negative index stands for a zero between the point and the first digit: 0.05 is "5"
        // with exponent -1, so two decimals read indexes -1 and 0 and give "05".
        const int idx = d.exponent + i;
        fracPart.push_back(idx >= 0 && idx < n ? d.digits[idx] : '0');
    }
}

QString Group(const std::string& intPart, QChar separator) {
    QString out;
    const int n = static_cast<int>(intPart.size());
    for (int i = 0; i < n; ++i) {
        out += QChar(intPart[i]);
        const int pos = n - i;  // from the right, 1-based
        // A separator follows a digit when the number of digits still to come is a multiple of
        // three, so 1234567 is split after the 1 and after the 4. A null separator turns grouping
        // off.
        if (pos > 1 && (pos - 1) % 3 == 0 && !separator.isNull()) out += separator;
    }
    return out;
}

QString SpecialText(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// ---- FormatFloat ---------------------------------------------------------------------------------

QStringList SplitSections(const QString& format) {
    // A semicolon inside quotes does not end a section. The quotes stay in the text because
    // ScanSection and ApplySection need them to recognise literals. There is at least one section,
    // and "0.00;;" gives three, the last two empty.
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// What ScanSection learns about one section before ApplySection writes it. For "#,##0.00" there
// are 6 placeholders, the point comes after 4 of them, 1 integer digit and 2 decimals are forced,
// and thousands is set.
struct SectionInfo {
    int digitCount = 0;     // '0' and '#' placeholders, exponent digits excluded
    int decimalIndex = -1;  // placeholders before the decimal point
    int forcedInt = 0;      // integer digits always written
    int forcedDec = 0;      // decimals always written
    bool thousands = false;
    bool scientific = false;
};

// An E counts as an exponent only with a sign right after it; otherwise it is written as ordinary
// text.
bool IsExponentAt(const QString& s, int i) {
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// This must read quotes, points and exponents just as ApplySection does, since the latter relies
// on these counts to place each digit.
SectionInfo ScanSection(const QString& s) {
    SectionInfo info;
    int firstZero = INT_MAX;
    int lastZero = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            const int close = s.indexOf(c, i + 1);
            // A quote that is never closed makes the rest of the section literal and ends the
            // scan.
            i = close < 0 ? s.size() : close;
        } else if (c == u'#') {
            ++info.digitCount;
        } else if (c == u'0') {
            if (info.digitCount < firstZero) firstZero = info.digitCount;
            ++info.digitCount;
            lastZero = info.digitCount;
        } else if (c == u'.') {
            // Only the first point divides the placeholders; later ones are ignored here and when
            // writing.
            if (info.decimalIndex < 0) info.decimalIndex = info.digitCount;
        } else if (c == u',') {
            info.thousands = true;
        } else if (IsExponentAt(s, i)) {
            info.scientific = true;
            // The sign and the zeros after it are skipped so that the exponent's zeros are not
            // counted as digit placeholders.
            i += 1;
            while (i + 1 < s.size() && s[i + 1] == u'0') ++i;
        }
    }
    // Without a point, every placeholder belongs to the integer part.
    if (info.decimalIndex < 0) info.decimalIndex = info.digitCount;
    // The leftmost 0 forces all integer places to its right, even those marked #: "0##" always
    // writes three digits, so 5 shows as 005.
    info.forcedInt = firstZero == INT_MAX ? 0 : std::max(0, info.decimalIndex - firstZero);
    // The rightmost 0 forces the decimals up to it: "0.0#" writes one decimal always and a second
    // only when it is not zero.
    info.forcedDec = std::max(0, lastZero - info.decimalIndex);
    return info;
}

// Writes one section for the absolute value `d` (already rounded to the section's places).
QString ApplySection(const QString& s, const SectionInfo& info, const Decimal& d, int exponent10,
                     const TFormatSettings& fs) {
    const int intPlaces = info.decimalIndex;
    const int decimals = info.digitCount - info.decimalIndex;
    std::string intPart, fracPart;
    if (info.scientific) {
        // Mantissa digits: intPlaces before the point, the rest after it.
        const int n = static_cast<int>(d.digits.size());
        // The mantissa takes its digits from the front of the number whatever its size; the caller
        // has already worked out the matching power in exponent10.
        for (int i = 0; i < intPlaces; ++i) intPart.push_back(i < n ? d.digits[i] : '0');
        for (int i = 0; i < decimals; ++i) {
            const int idx = intPlaces + i;
            fracPart.push_back(idx < n ? d.digits[idx] : '0');
        }
        while (!intPart.empty() && intPart.front() == '0') intPart.erase(intPart.begin());
    } else {
        SplitDigits(d, decimals, intPart, fracPart);
    }
    while (static_cast<int>(intPart.size()) < info.forcedInt) intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(fracPart.size()) > info.forcedDec && fracPart.back() == '0') fracPart.pop_back();

    const int intLen = static_cast<int>(intPart.size());
    QString out;
    // Integer digits are written through this helper so that grouping follows the digit's place in
    // the number, not its place in the mask.
    auto putIntDigit = [&](int pos) {  // pos: 1-based from the right
        out += QChar(intPart[intLen - pos]);
        if (info.thousands && pos > 1 && (pos - 1) % 3 == 0) out += fs.ThousandSeparator;
    };
    int placeholder = 0;
    bool pointSeen = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            const int close = s.indexOf(c, i + 1);
            const int end = close < 0 ? s.size() : close;
            out += s.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'#' || c == u'0') {
            if (placeholder < intPlaces) {
                const int pos = intPlaces - placeholder;
                // The first placeholder also writes the digits that have no placeholder of their
                // own, so a short mask never loses any: 12345 with "00-00" writes 12 at the first
                // 0, then 3, the dash and 45.
                if (placeholder == 0) {
                    for (int p = intLen; p >= pos && p >= 1; --p) putIntDigit(p);
                } else if (pos <= intLen) {
                    putIntDigit(pos);
                }
            } else {
                const int j = placeholder - intPlaces;
                // Unforced trailing zeros were removed from fracPart, so the placeholders past its
                // end write nothing.
                if (j < static_cast<int>(fracPart.size())) out += QChar(fracPart[j]);
            }
            ++placeholder;
        } else if (c == u'.') {
            if (!pointSeen) {
                pointSeen = true;
                // A mask such as ".00" has no integer placeholder to carry the integer digits, so
                // they are written just before the point.
                if (intPlaces == 0)
                    for (int p = intLen; p >= 1; --p) putIntDigit(p);
                // The separator depends on there being decimals to show: 3 with "0.##" gives "3"
                // with nothing after it.
                if (!fracPart.empty()) out += fs.DecimalSeparator;
            }
        } else if (c == u',') {
            // grouping flag only
        } else if (info.scientific && IsExponentAt(s, i)) {
            const bool alwaysSign = s[i + 1] == u'+';
            out += c;
            // "E-" shows a sign only for negative powers, while "E+" also writes the plus,
            // including for power 0.
            if (exponent10 < 0)
                out += u'-';
            else if (alwaysSign)
                out += u'+';
            i += 1;
            int width = 0;
            while (i + 1 < s.size() && s[i + 1] == u'0') {
                ++width;
                ++i;
            }
            // The number of zeros is the least width of the exponent, at most 4; longer exponents
            // are not cut. 1234.5 with "0.00E+00" ends in E+03.
            out += QString::number(std::abs(exponent10)).rightJustified(std::min(width, 4), u'0');
        } else {
            out += c;
        }
    }
    return out;
}

QString GeneralFormat(double value, int precision, int expDigits, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return SpecialText(value);
    // At least one digit is needed for the text, and 18 is the limit used for exact digits
    // elsewhere.
    precision = std::clamp(precision, 1, 18);
    Decimal d = ToDecimal(value, precision);
    if (d.digits.empty()) return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(d.digits.size());
    // Plain notation holds while the integer digits fit the precision and at most four zeros
    // follow the point: 0.00001234 has exponent -4 and stays plain, 0.000001234 has -5 and becomes
    // 1.234E-6 (with the locale's separator).
    if (d.exponent > precision || d.exponent < -4) {
        out += QChar(d.digits[0]);
        if (n > 1) {
            out += fs.DecimalSeparator;
            for (int i = 1; i < n; ++i) out += QChar(d.digits[i]);
        }
        // The mantissa written above has one digit before the point, while Decimal has none, hence
        // one less.
        const int e = d.exponent - 1;
        out += u'E';
        if (e < 0) out += u'-';
        out += QString::number(std::abs(e)).rightJustified(expDigits, u'0');
        return out;
    }
    std::string intPart, fracPart;
    // Only the decimals that exist are asked for; for 1200, with 2 digits and exponent 4, the
    // difference is negative and none are written.
    SplitDigits(d, std::max(0, n - d.exponent), intPart, fracPart);
    out += intPart.empty() ? QStringLiteral("0") : QString::fromStdString(intPart);
    if (!fracPart.empty()) out += fs.DecimalSeparator + QString::fromStdString(fracPart);
    return out;
}

// Fixed or grouped text of |value| with `decimals` decimals, half away from zero.
QString FixedDigits(const Decimal& rounded, int decimals, bool grouped, const TFormatSettings& fs) {
    std::string intPart, fracPart;
    SplitDigits(rounded, decimals, intPart, fracPart);
    // One character pushed rather than `= "0"`: GCC 12 at -O2 and above inlines that assignment into a
    // copy it then wrongly bounds past the largest object (-Wstringop-overflow in the Release build).
    if (intPart.empty()) intPart.push_back('0');
    // The minus sign is not written here; FloatToStrF adds it or hands it to CurrencyText.
    QString out = grouped ? Group(intPart, fs.ThousandSeparator) : QString::fromStdString(intPart);
    if (decimals > 0) out += fs.DecimalSeparator + QString::fromStdString(fracPart);
    return out;
}

QString ExponentFormat(double value, int precision, int expDigits, const TFormatSettings& fs) {
    precision = std::clamp(precision, 1, kExact);
    Decimal d = ToDecimal(value, precision);
    QString out = d.negative ? QStringLiteral("-") : QString();
    std::string digits = d.digits;
    // ToDecimal drops trailing zeros, and this brings them back to the full precision: 1200 with
    // precision 3 goes from "12" to "120". It also gives zero a first digit to write.
    digits.resize(precision, '0');
    const int e = d.digits.empty() ? 0 : d.exponent - 1;
    out += QChar(digits[0]);
    if (precision > 1) out += fs.DecimalSeparator + QString::fromStdString(digits.substr(1));
    out += e < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QString::number(std::abs(e)).rightJustified(std::clamp(expDigits, 0, 4), u'0');
    return out;
}

// The number comes without a sign, and the settings decide where the sign or parentheses, the
// symbol and the blank go. The default branches take format 2 for positive values and 9 for
// negative ones, and also any code not listed.
QString CurrencyText(const QString& number, bool negative, const TFormatSettings& fs) {
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
            case 0:
                return c + number;
            case 1:
                return number + c;
            case 3:
                return number + u' ' + c;
            default:
                return c + u' ' + number;
        }
    }
    switch (fs.NegCurrFormat) {
        case 0:
            return u'(' + c + number + u')';
        case 1:
            return u'-' + c + number;
        case 2:
            return c + u'-' + number;
        case 3:
            return c + number + u'-';
        case 4:
            return u'(' + number + c + u')';
        case 5:
            return u'-' + number + c;
        case 6:
            return number + u'-' + c;
        case 7:
            return number + c + u'-';
        case 8:
            return u'-' + number + u' ' + c;
        case 10:
            return number + u' ' + c + u'-';
        case 11:
            return c + u' ' + number + u'-';
        case 12:
            return c + u' ' + u'-' + number;
        case 13:
            return number + u'-' + u' ' + c;
        case 14:
            return u'(' + c + u' ' + number + u')';
        case 15:
            return u'(' + number + u' ' + c + u')';
        default:
            return u'-' + c + u' ' + number;
    }
}

QString ConvertErrorText(const QString& text, const char* what) {
    // The two-argument arg() fills both places in one pass, so a "%2" typed by the user in the
    // text is left as it is.
    return QStringLiteral("'%1' não é %2").arg(text, QString::fromUtf8(what));
}

// Accepts leading blanks, a sign, then decimal digits or hexadecimal ones after "$" or "0x".
// Anything after the digits, even a blank, is refused, and value is set only on success.
bool ParseInt64(const QString& text, qint64& value) {
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Refuses empty text and also a sign or prefix with no digits after it.
    if (i >= n) return false;
    quint64 acc = 0;
    // The negative range reaches one further, so -9223372036854775808 is accepted and its positive
    // counterpart is not.
    const quint64 limit = negative ? quint64(LLONG_MAX) + 1 : quint64(LLONG_MAX);
    for (; i < n; ++i) {
        const ushort u = text[i].unicode();
        int v;
        if (u >= '0' && u <= '9')
            v = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            v = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            v = u - 'A' + 10;
        else
            return false;
        // Tested before multiplying, so acc never exceeds the limit: it is the condition acc *
        // base + v <= limit solved for acc.
        if (acc > (limit - v) / base) return false;
        acc = acc * base + v;
    }
    // Negating while still unsigned also works for the lowest 64-bit value, whose positive
    // counterpart has no signed form.
    value = negative ? qint64(0 - acc) : qint64(acc);
    return true;
}

}  // namespace

// ---- Whole numbers -------------------------------------------------------------------------------

QString IntToStr(qint64 value) {
    return QString::number(value);
}

QString IntToHex(quint64 value, int digits) {
    // digits is a least width: 255 with 4 gives "00FF", and longer numbers are not cut.
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

bool TryStrToInt64(const QString& text, qint64& value) {
    return ParseInt64(text, value);
}

bool TryStrToInt(const QString& text, int& value) {
    qint64 v;
    // Parsed in 64 bits first, so numbers too large for an int are refused instead of wrapping
    // round; value is then left untouched.
    if (!ParseInt64(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString& text) {
    int v;
    if (!TryStrToInt(text, v)) throw EConvertError(ConvertErrorText(text, "um número inteiro válido"));
    return v;
}

qint64 StrToInt64(const QString& text) {
    qint64 v;
    if (!TryStrToInt64(text, v)) throw EConvertError(ConvertErrorText(text, "um número inteiro válido"));
    return v;
}

int StrToIntDef(const QString& text, int defaultValue) {
    int v;
    // The default covers empty, malformed and out-of-range text alike.
    return TryStrToInt(text, v) ? v : defaultValue;
}

// ---- Real numbers --------------------------------------------------------------------------------

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& fs) {
    // Checks the text by hand while copying it to ascii with a point for the locale's separator,
    // so what gets through is limited to sign, digits, separator and exponent. Blanks around the
    // number are ignored.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    std::string ascii;
    int i = 0;
    const int n = t.size();
    if (t[i] == u'+' || t[i] == u'-') ascii.push_back(char(t[i++].unicode()));
    int mantissaDigits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        ascii.push_back(char(t[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < n && t[i] == fs.DecimalSeparator) {
        ascii.push_back('.');
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            ascii.push_back(char(t[i++].unicode()));
            ++mantissaDigits;
        }
    }
    // Digits on one side of the separator are enough, so ",5" and "5," pass when the comma is the
    // separator, but a lone sign or separator does not.
    if (mantissaDigits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ascii.push_back(char(t[i++].unicode()));
        int expDigits = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            ascii.push_back(char(t[i++].unicode()));
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    // Anything left over is refused, thousand separators included: with a decimal comma, "1.234,5"
    // stops at the point.
    if (i != n) return false;
    char* end = nullptr;
    const double v = std::strtod(ascii.c_str(), &end);
    // An exponent too large for a double, as in 1E999, yields infinity and counts as a failure.
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(text, value, FormatSettings());
}

double StrToFloat(const QString& text, const TFormatSettings& settings) {
    double v;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(ConvertErrorText(text, "um número válido"));
    return v;
}

double StrToFloat(const QString& text) {
    return StrToFloat(text, FormatSettings());
}

double StrToFloatDef(const QString& text, double defaultValue) {
    double v;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

QString FloatToStr(double value, const TFormatSettings& settings) {
    // Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3, with the separator of the
    // settings. From 1E15 on, the integer digits no longer fit and the exponent form is used.
    return GeneralFormat(value, kSignificant, 0, settings);
}

QString FloatToStr(double value) {
    return FloatToStr(value, FormatSettings());
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return SpecialText(value);
    switch (format) {
        case TFloatFormat::ffGeneral:
            return GeneralFormat(value, precision, digits, fs);
        case TFloatFormat::ffExponent:
            return ExponentFormat(value, precision, digits, fs);
        case TFloatFormat::ffFixed:
        case TFloatFormat::ffNumber:
        case TFloatFormat::ffCurrency: {
            digits = std::clamp(digits, 0, 18);
            precision = std::clamp(precision, 1, kExact);
            Decimal d = ToDecimal(value, precision);
            // With more integer digits than the precision covers, the fixed forms would show
            // made-up zeros, so the exponent form takes over: 123456 with precision 5 gives
            // mantissa 1.2346 and exponent E+005.
            if (d.exponent > precision) return ExponentFormat(value, precision, 3, fs);
            RoundDecimals(d, digits);
            // Decided after rounding, so -0.001 with 2 decimals is written as zero without a
            // minus.
            const bool negative = d.negative && !d.digits.empty();
            const QString number = FixedDigits(d, digits, format != TFloatFormat::ffFixed, fs);
            if (format == TFloatFormat::ffCurrency) return CurrencyText(number, negative, fs);
            return negative ? u'-' + number : number;
        }
    }
    return QString();
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FormatFloat(const QString& format, double value, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return SpecialText(value);
    if (format.isEmpty()) return FloatToStr(value, fs);
    const QStringList sections = SplitSections(format);
    auto sectionText = [&](int index) -> QString {
        return index < sections.size() ? sections[index] : QString();
    };
    // Sections are chosen by the sign of the unrounded value: positive, negative, zero. An empty
    // or absent one falls back to the first.
    int index = value > 0 ? 0 : value < 0 ? 1 : 2;
    if (sectionText(index).isEmpty()) index = 0;
    // The minus is added only when a negative value uses the first section. A section of its own
    // shows the sign itself: -1.5 with "0.00;(0.00)" gives (1.50), with "0.00" it gives -1.50.
    const bool negative = value < 0 && index == 0;
    QString section = sectionText(index);
    SectionInfo info = ScanSection(section);

    Decimal d = ToDecimal(value, kExact);
    d.negative = false;
    // Beyond 18 integer digits the masks give up, as the original run time does.
    if (!info.scientific && d.exponent > 18) return FloatToStr(value, fs);

    int exponent10 = 0;
    // info is captured by reference, so the same lambda rounds for the new section after info is
    // replaced further down.
    auto round = [&](Decimal& dec) {
        if (info.scientific) {
            RoundDigits(dec, std::max(info.digitCount, 1));
            // Lowers the power by the integer places the mantissa shows: 1234.5 with "0.00E+00"
            // has exponent 4 and one integer place, so the power is 3.
            exponent10 = dec.digits.empty() ? 0 : dec.exponent - info.decimalIndex;
        } else {
            RoundDecimals(dec, info.digitCount - info.decimalIndex);
        }
    };
    round(d);
    if (d.digits.empty() && index != 2) {
        // Rounded to zero: written as zero (the zero section, else the positive one), never "-0".
        section = sectionText(sectionText(2).isEmpty() ? 0 : 2);
        // The counts belong to one section only and must be read again when it changes, or the
        // digits would be placed by the wrong mask.
        info = ScanSection(section);
        round(d);
        return ApplySection(section, info, d, exponent10, fs);
    }
    const QString out = ApplySection(section, info, d, exponent10, fs);
    return negative ? u'-' + out : out;
}

QString FormatFloat(const QString& format, double value) {
    return FormatFloat(format, value, FormatSettings());
}

// ---- Format ----------------------------------------------------------------------------------------

QString Format(const QString& format, const QVariantList& args, const TFormatSettings& fs) {
    auto invalid = [&]() -> EConvertError {
        return EConvertError(QStringLiteral("Formato '%1' inválido ou incompatível com o argumento").arg(format));
    };
    QString out;
    int argIndex = 0;
    const int n = format.size();
    // Reads digits at i and moves past them, returning false if there are none. With star allowed,
    // "*" takes the number from the next argument, ahead of the value itself: "%*d" with 5 and 42
    // uses 5 as the width.
    auto readNumber = [&](int& i, int& number, bool star) -> bool {
        if (star && i < n && format[i] == u'*') {
            if (argIndex >= args.size()) throw invalid();
            bool ok = false;
            number = args[argIndex++].toInt(&ok);
            if (!ok) throw invalid();
            ++i;
            return true;
        }
        const int start = i;
        number = 0;
        while (i < n && format[i] >= u'0' && format[i] <= u'9')
            number = number * 10 + format[i++].digitValue();
        return i > start;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        ++i;
        if (i >= n) throw invalid();
        if (format[i] == u'%') {
            out += u'%';
            continue;
        }
        int number = 0;
        bool left = false;
        int width = -1, precision = -1;
        // Leading digits may be an argument index or a width, and only a following ":" tells
        // which. Without it the position goes back and they are read again as the width.
        const int save = i;
        if (readNumber(i, number, false) && i < n && format[i] == u':') {
            // Indexes start at 0, so "%1:s" takes the second argument, and placeholders without an
            // index carry on from there.
            argIndex = number;
            ++i;
        } else {
            i = save;
        }
        if (i < n && format[i] == u'-') {
            left = true;
            ++i;
        }
        if (readNumber(i, number, true)) width = number;
        if (i < n && format[i] == u'.') {
            ++i;
            // A point without digits means precision 0.
            if (!readNumber(i, number, true)) number = 0;
            precision = number;
        }
        if (i >= n) throw invalid();
        const QChar type = format[i].toLower();
        if (argIndex >= args.size()) throw invalid();
        const QVariant arg = args[argIndex++];
        // The argument's type must suit the letter: whole numbers also serve the real formats, but
        // a number given to %s throws instead of being converted.
        const int id = arg.metaType().id();
        const bool isInt = id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong ||
                           id == QMetaType::ULongLong || id == QMetaType::Long || id == QMetaType::ULong ||
                           id == QMetaType::Short || id == QMetaType::UShort;
        const bool isFloat = id == QMetaType::Double || id == QMetaType::Float || isInt;
        QString text;
        switch (type.unicode()) {
            case 'd':
            case 'u': {
                if (!isInt) throw invalid();
                qint64 v = arg.toLongLong();
                if (type == u'u' && v < 0) v = qint64(quint32(v));
                text = QString::number(std::abs(v));
                if (precision >= 0) text = text.rightJustified(precision, u'0');
                // The sign goes on after the zeros, so precision counts digits only: -7 with
                // "%.4d" gives -0007.
                if (v < 0) text.prepend(u'-');
                break;
            }
            case 'x': {
                if (!isInt) throw invalid();
                text = QString::number(arg.toULongLong(), 16).toUpper();
                if (precision >= 0) text = text.rightJustified(precision, u'0');
                break;
            }
            case 'f':
            case 'n':
            case 'm': {
                if (!isFloat) throw invalid();
                const TFloatFormat f = type == u'f'   ? TFloatFormat::ffFixed
                                       : type == u'n' ? TFloatFormat::ffNumber
                                                      : TFloatFormat::ffCurrency;
                const int decimals = precision >= 0 ? precision : (type == u'm' ? fs.CurrencyDecimals : 2);
                // Precision 18 is the highest FloatToStrF takes, which puts off the exponent form
                // as long as possible.
                text = FloatToStrF(arg.toDouble(), f, 18, decimals, fs);
                break;
            }
            case 'e':
                if (!isFloat) throw invalid();
                text = FloatToStrF(arg.toDouble(), TFloatFormat::ffExponent, precision >= 0 ? precision : 15,
                                   3, fs);
                break;
            case 'g':
                if (!isFloat) throw invalid();
                text = FloatToStrF(arg.toDouble(), TFloatFormat::ffGeneral, precision >= 0 ? precision : 15,
                                   0, fs);
                break;
            case 's':
                if (id != QMetaType::QString && id != QMetaType::QChar && id != QMetaType::QByteArray)
                    throw invalid();
                text = arg.toString();
                // For strings the precision is a greatest length, not a count of decimals.
                if (precision >= 0) text.truncate(precision);
                break;
            default:
                throw invalid();
        }
        // Width only pads and never cuts; the unset value -1 is below any length and so does
        // nothing.
        if (width > text.size()) text = left ? text.leftJustified(width) : text.rightJustified(width);
        out += text;
    }
    return out;
}

QString Format(const QString& format, const QVariantList& args) {
    return Format(format, args, FormatSettings());
}

}  // namespace rtl
