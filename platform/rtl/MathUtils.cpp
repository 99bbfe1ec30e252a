/*
 * Rounds doubles to whole numbers or to a power of ten and compares them within a tolerance. Round
 * and RoundTo share RoundHalfEven, SimpleRoundTo uses RoundHalfAway, and both helpers work in long
 * double; the truncating functions call the standard library directly. Nothing here keeps state.
 */
#include "platform/rtl/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace rtl {

namespace {

constexpr double kResolution = 1e-12;

// In extended precision, as the original: 2.675 x 100 stays 267.4999.. instead of becoming 267.5.
using Extended = long double;

// The difference from the floor is never negative, so one test serves both signs: -2.5 has floor
// -3, which is odd, and goes up to -2.
Extended RoundHalfEven(Extended x) {
    const Extended floor = std::floor(x);
    const Extended diff = x - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    return std::fmod(floor, Extended(2)) == 0 ? floor : floor + 1;
}

Extended RoundHalfAway(Extended x) {
    return x < 0 ? -std::floor(-x + Extended(0.5)) : std::floor(x + Extended(0.5));
}

}  // namespace

qint64 Round(double value) {
    return static_cast<qint64>(RoundHalfEven(Extended(value)));
}
qint64 Trunc(double value) {
    return static_cast<qint64>(std::trunc(value));
}
double Int(double value) {
    return std::trunc(value);
}
double Frac(double value) {
    return value - std::trunc(value);
}
qint64 Ceil(double value) {
    return static_cast<qint64>(std::ceil(value));
}
qint64 Floor(double value) {
    return static_cast<qint64>(std::floor(value));
}

double RoundTo(double value, int digit) {
    if (digit < 0) {
        // Multiplying by 100 instead of dividing by 0.01 keeps the factor exact, since 0.01 has no
        // exact binary form.
        const Extended factor = std::pow(Extended(10), -digit);
        return double(RoundHalfEven(Extended(value) * factor) / factor);
    }
    const Extended factor = std::pow(Extended(10), digit);
    return double(RoundHalfEven(Extended(value) / factor) * factor);
}

double SimpleRoundTo(double value, int digit) {
    if (digit < 0) {
        const Extended factor = std::pow(Extended(10), -digit);
        return double(RoundHalfAway(Extended(value) * factor) / factor);
    }
    const Extended factor = std::pow(Extended(10), digit);
    return double(RoundHalfAway(Extended(value) / factor) * factor);
}

bool IsZero(double value, double epsilon) {
    return std::fabs(value) <= (epsilon == 0 ? kResolution : epsilon);
}

bool SameValue(double a, double b, double epsilon) {
    // The smaller magnitude sets the tolerance, never below 1e-12: around 1000 it is 1e-9.
    if (epsilon == 0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * kResolution, kResolution);
    return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

double Power(double base, double exponent) {
    return std::pow(base, exponent);
}

}  // namespace rtl
