/*
 * Decimal arithmetic on doubles: each operand becomes the shortest decimal that reads back as it,
 * held as a 128-bit integer times a power of ten, is worked on as an integer and goes back to the
 * nearest double. Sums and products are exact before that last step; where the digits would not
 * fit, the plain double operation answers instead. The rounding functions first cut the value to
 * 15 significant digits, so binary noise does not decide a half. Sum keeps a running exact total
 * and changes for good to a compensated double sum once a value does not fit.
 */
#include "platform/hostdb/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace hostdb::decimal {

namespace {

using i128 = __int128;

constexpr int kMaxDigits = 37;  // what an exact result may hold (10^38 > 2^127 > 10^37 x 17)

// The same value can have several forms (15e-1, 150e-2): normalize gives the one without trailing
// zeros, align leaves them in. Compare m only between equal exponents.
struct Dec {
    i128 m = 0;  // value = m * 10^e
    int e = 0;
};

const i128* pow10Table() {
    // Index 38 is the last power of ten a signed 128-bit integer holds, so callers check their
    // exponent against 38 before pow10.
    static i128 table[39];
    static const bool filled = [] {
        table[0] = 1;
        for (int i = 1; i < 39; ++i) table[i] = table[i - 1] * 10;
        return true;
    }();
    (void)filled;
    return table;
}

i128 pow10(int n) {
    return pow10Table()[n];
}

i128 absOf(i128 v) {
    return v < 0 ? -v : v;
}

// Zero counts as one digit.
int digitsOf(i128 v) {
    v = absOf(v);
    int n = 1;
    while (n < 39 && v >= pow10(n)) ++n;
    return n;
}

void normalize(Dec& d) {
    // Zero is divisible by ten for ever, so it must leave before the loop.
    if (d.m == 0) {
        d.e = 0;
        return;
    }
    while (d.m % 10 == 0) {
        d.m /= 10;
        ++d.e;
    }
}

// The shortest decimal that reads back as v.
bool toDec(double v, Dec& d) {
    if (!std::isfinite(v)) return false;
    if (v == 0) {
        d = Dec{};
        return true;
    }
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    if (r.ec != std::errc()) return false;
    const char* p = buf;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    i128 m = 0;
    int e = 0;
    bool fraction = false;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        // The point is skipped and each digit after it lowers the exponent: "-1.5e-7" gives m =
        // 15, e = -1, then e = -8 with the written exponent, and the sign last.
        m = m * 10 + (*p - '0');
        if (fraction) --e;
    }
    if (p < r.ptr && *p == 'e') {
        ++p;
        if (p < r.ptr && *p == '+') ++p;
        int x = 0;
        std::from_chars(p, r.ptr, x);
        e += x;
    }
    d.m = negative ? -m : m;
    d.e = e;
    normalize(d);
    return true;
}

// Drops `k` trailing digits, rounding half away from zero (or as `mode` says).
i128 dropDigits(i128 m, int k, Rounding mode = Rounding::HalfAwayFromZero) {
    if (k <= 0) return m;
    // Past the table of powers; a value this far below the last kept place rounds to zero.
    if (k > 38) return 0;
    const i128 p = pow10(k);
    i128 q = m / p;
    const i128 r = absOf(m % p);
    const bool up = mode == Rounding::TowardZero ? false
                    : mode == Rounding::HalfEven ? r * 2 > p || (r * 2 == p && q % 2 != 0)
                                                 : r * 2 >= p;
    // The sign comes from m, as q may already be 0: -5 with one digit dropped gives q = 0 and must
    // become -1.
    if (up) q += m < 0 ? -1 : 1;
    return q;
}

// The nearest double of an exact decimal.
double fromDec(Dec d) {
    normalize(d);
    if (d.m == 0) return 0.0;
    // Integers below 2^53 and powers of ten up to 10^22 are exact doubles.
    const i128 exactLimit = i128(1) << 53;
    static const double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (absOf(d.m) < exactLimit && d.e >= -22 && d.e <= 22) {
        // Both exact: one rounding, the correct one.
        const double m = double(d.m);
        return d.e >= 0 ? m * powers[d.e] : m / powers[-d.e];
    }
    char buf[64];
    char* end = buf + sizeof buf;
    char* p = end;
    i128 m = absOf(d.m);
    // digits written backwards, then the exponent after them
    char digits[48];
    int n = 0;
    while (m > 0) {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    }
    p = buf;
    if (d.m < 0) *p++ = '-';
    while (n > 0) *p++ = digits[--n];
    *p++ = 'e';
    const auto r = std::to_chars(p, end, d.e);
    double v = 0;
    std::from_chars(buf, r.ptr, v);
    return v;
}

// Both operands on the smaller exponent; false when that needs more digits than an exact result holds.
bool align(Dec& x, Dec& y) {
    if (x.e == y.e) return true;
    Dec& big = x.e > y.e ? x : y;
    const int shift = big.e - (x.e > y.e ? y.e : x.e);
    // Checked before multiplying, so on false both operands are unchanged. 1.5 and 0.25 become
    // 150e-2 and 25e-2.
    if (shift > 38 || digitsOf(big.m) + shift > kMaxDigits) return false;
    big.m *= pow10(shift);
    big.e -= shift;
    return true;
}

// The value at 15 significant digits, as Oracle takes a double it is given.
Dec at15Digits(Dec d) {
    // 0.30000000000000004 has 17 digits; dropping two leaves 0.3.
    const int n = digitsOf(d.m);
    if (n > 15) {
        d.m = dropDigits(d.m, n - 15);
        d.e += n - 15;
    }
    return d;
}

}  // namespace

// 0.1 + 0.2 is 1e-1 + 2e-1 = 3e-1, so exactly the double 0.3. Two aligned 37-digit integers cannot
// overflow when added.
double add(double a, double b) {
    Dec x, y;
    if (!toDec(a, x) || !toDec(b, y) || !align(x, y)) return a + b;
    return fromDec(Dec{x.m + y.m, x.e});
}

double sub(double a, double b) {
    Dec x, y;
    if (!toDec(a, x) || !toDec(b, y) || !align(x, y)) return a - b;
    return fromDec(Dec{x.m - y.m, x.e});
}

double mul(double a, double b) {
    Dec x, y;
    if (!toDec(a, x) || !toDec(b, y) || digitsOf(x.m) + digitsOf(y.m) > kMaxDigits) return a * b;
    return fromDec(Dec{x.m * y.m, x.e + y.e});
}

double div(double a, double b) {
    Dec x, y;
    // A zero divisor takes the double division, which gives an infinity or NaN.
    if (!toDec(a, x) || !toDec(b, y) || y.m == 0) return a / b;
    if (x.m == 0) return 0.0;
    // x.m scaled to 37 digits: the quotient keeps 20 or more.
    const int k = kMaxDigits - digitsOf(x.m);
    const i128 n = x.m * pow10(k);
    i128 q = n / y.m;
    const i128 r = absOf(n % y.m);
    if (r * 2 >= absOf(y.m)) q += (n < 0) != (y.m < 0) ? -1 : 1;
    return fromDec(Dec{q, x.e - y.e - k});
}

// 2.675 at scale 2 is 2675e-3, rounds to 268e-2 and gives 2.68, though the double lies just below
// the half. A negative scale rounds left of the point: 1250 at -2 gives 1300.
double roundToScale(double v, int scale) {
    Dec d;
    if (!toDec(v, d)) return v;
    d = at15Digits(d);
    if (d.e >= -scale) return fromDec(d);
    const int k = -scale - d.e;
    return fromDec(Dec{dropDigits(d.m, k), -scale});
}

namespace {

// v at 15 significant digits, then at exactly `decimals` places (e == -decimals).
bool roundedDec(double v, int decimals, Rounding mode, Dec& out) {
    Dec d;
    if (!toDec(v, d)) return false;
    d = at15Digits(d);
    // Zero fits any number of places, so it skips the digit limit below.
    if (d.m == 0) {
        out = Dec{0, -decimals};
        return true;
    }
    if (d.e >= -decimals) {
        const int shift = d.e + decimals;
        if (shift > 38 || digitsOf(d.m) + shift > kMaxDigits) return false;
        out = Dec{d.m * pow10(shift), -decimals};
        return true;
    }
    out = Dec{dropDigits(d.m, -decimals - d.e, mode), -decimals};
    return true;
}

}  // namespace

// 12.345 at 2 places gives 1235 with halves away from zero, 1234 with HalfEven or TowardZero. On
// false, out is not written.
bool scaled(double v, int decimals, Rounding mode, qint64& out) {
    Dec d;
    if (!roundedDec(v, decimals, mode, d)) return false;
    if (d.m > std::numeric_limits<qint64>::max() || d.m < std::numeric_limits<qint64>::min()) return false;
    out = qint64(d.m);
    return true;
}

double round(double v, int decimals, Rounding mode) {
    Dec d;
    if (!roundedDec(v, decimals, mode, d)) return v;
    return fromDec(d);
}

int compare(double a, double b, int decimals) {
    Dec x, y;
    if (!roundedDec(a, decimals, Rounding::HalfAwayFromZero, x) ||
        !roundedDec(b, decimals, Rounding::HalfAwayFromZero, y))
        return a < b ? -1 : a > b ? 1 : 0;
    return x.m < y.m ? -1 : x.m > y.m ? 1 : 0;
}

void Sum::addExact(i128 m, int e, int sign) {
    if (exact_) {
        // Works on copies: m_ and e_ must still hold the old total if the new one does not fit,
        // because the double sum starts from them.
        Dec acc{m_, e_}, x{m * sign, e};
        if (align(acc, x)) {
            Dec r{acc.m + x.m, acc.e};
            if (digitsOf(r.m) <= kMaxDigits) {
                normalize(r);
                m_ = r.m;
                e_ = r.e;
                return;
            }
        }
        // Beyond what the exact sum holds: from here on a compensated double sum.
        exact_ = false;
        inexact_ = fromDec(Dec{m_, e_});
        compensation_ = 0;
    }
    const double v = fromDec(Dec{m * sign, e});
    const double t = inexact_ + v;
    // Collects the low bits lost in t, taken from the smaller operand; value() adds them at the
    // end.
    compensation_ += std::fabs(inexact_) >= std::fabs(v) ? (inexact_ - t) + v : (v - t) + inexact_;
    inexact_ = t;
}

void Sum::add(double v) {
    ++count_;
    // Counts values that came in as doubles, whole or not: 2.0 counts too and keeps isInteger
    // false until it is removed.
    ++nonIntegers_;
    Dec d;
    if (!toDec(v, d)) {
        exact_ = false;
        inexact_ += v;
        return;
    }
    addExact(d.m, d.e, 1);
}

void Sum::add(qint64 v) {
    ++count_;
    addExact(i128(v), 0, 1);
}

// Takes back an earlier add; use the overload the value was added with, or nonIntegers_ no longer
// matches what the sum holds.
void Sum::remove(double v) {
    --count_;
    --nonIntegers_;
    Dec d;
    if (!toDec(v, d)) {
        exact_ = false;
        inexact_ -= v;
        return;
    }
    addExact(d.m, d.e, -1);
}

void Sum::remove(qint64 v) {
    --count_;
    addExact(i128(v), 0, -1);
}

bool Sum::isInteger(qint64& out) const {
    if (!exact_ || nonIntegers_ > 0 || e_ < 0) return false;
    const Dec d{m_, e_};
    // With e_ above zero the normalized m_ is not zero, so from 10^19 on the total is beyond
    // qint64.
    if (d.e > 18) return false;
    const i128 v = d.m * pow10(d.e);
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min()) return false;
    out = qint64(v);
    return true;
}

double Sum::value() const {
    if (exact_) return fromDec(Dec{m_, e_});
    return inexact_ + compensation_;
}

}  // namespace hostdb::decimal
