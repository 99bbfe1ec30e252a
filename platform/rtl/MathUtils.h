#pragma once
// Rounding and number helpers of the original run time.

#include <QtGlobal>

namespace rtl {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as the processor rounds.
qint64 Round(double value);
qint64 Trunc(double value);
double Int(double value);
double Frac(double value);
qint64 Ceil(double value);
qint64 Floor(double value);

// Rounds to a power of ten: digit -2 gives cents. Value x 10^2 rounded with halves to the even
// neighbour, then divided back.
double RoundTo(double value, int digit);
// The same with halves away from zero (0,125 -> 0,13; -0,125 -> -0,13).
double SimpleRoundTo(double value, int digit = -2);

// Comparisons within a tolerance; epsilon 0 takes a tolerance relative to the values' size.
bool IsZero(double value, double epsilon = 0);
bool SameValue(double a, double b, double epsilon = 0);

double Power(double base, double exponent);

}  // namespace rtl
