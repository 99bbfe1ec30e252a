#pragma once
// Oracle's NUMBER arithmetic for the values the system handles (up to 15 significant digits), on the
// doubles SQLite keeps.
//
// Each operand is taken as the shortest decimal that reads back as the same double (0.1 is 1E-1, not
// 0.1000000000000000055...), the operation is done exactly on those decimals in 128-bit integers, and the
// exact result is turned into the nearest double. So 0.1 + 0.2 is the double of 0.3, and SUM of 0.1, 0.2
// and 0.3 is the double of 0.6, as Oracle's decimal NUMBER gives them. A quotient is exact to 20
// significant digits before it becomes a double. When an exact result would need more than 37 digits
// (operands of very different size), the double operation is used: the difference lies far below what a
// double keeps anyway.

#include <QtGlobal>

namespace hostdb::decimal {

double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);  // b != 0

// The value as NUMBER(p, scale) stores it: taken at 15 significant digits, then rounded half away from
// zero to `scale` decimals (a negative scale rounds to tens, hundreds ...).
double roundToScale(double v, int scale);

// How a decimal value loses its last places.
enum class Rounding { HalfAwayFromZero, HalfEven, TowardZero };

// The value a double stands for (taken at 15 significant digits) brought to `decimals` places by `mode`,
// as the whole number value x 10^decimals; false when that does not fit 64 bits (or v is not finite).
bool scaled(double v, int decimals, Rounding mode, qint64& out);

// The same, as the nearest double of the rounded decimal (v itself when it does not fit).
double round(double v, int decimals, Rounding mode);

// a and b compared at `decimals` places, each taken as `round` half away from zero gives it, as a
// NUMBER(p, decimals) column would keep them: -1, 0 or 1.
int compare(double a, double b, int decimals);

// A running sum of numbers that can also take values out again (SUM as a window function).
class Sum {
  public:
    void add(double v);
    void add(qint64 v);
    void remove(double v);
    void remove(qint64 v);
    bool empty() const { return count_ == 0; }
    qint64 count() const { return count_; }
    // Every value an integer and the sum within 64 bits.
    bool isInteger(qint64& out) const;
    double value() const;

  private:
    void addExact(__int128 m, int e, int sign);
    __int128 m_ = 0;  // value = m_ * 10^e_ while exact_
    int e_ = 0;
    bool exact_ = true;
    double inexact_ = 0, compensation_ = 0;
    qint64 count_ = 0;
    qint64 nonIntegers_ = 0;
};

}  // namespace hostdb::decimal
