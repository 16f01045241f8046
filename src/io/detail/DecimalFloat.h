#pragma once
// A float reader for the plain decimal numbers that text mesh formats write
// ("-0.125", "12", "3.5e-3"), with the result std::from_chars gives, exactly.
// The significand is gathered as an integer; when it and the power of ten
// are exact in a double, one correctly rounded double operation gives the
// value, and rounding that double to float is exact too unless the double
// lies on the midpoint between two floats. Every other spelling (more than
// 19 digits, large exponents, midpoints, results outside the normal float
// range, "inf", "nan") goes to readFloat, which has the last word.

#include "io/detail/DigitRuns.h"
#include "io/detail/TextNumbers.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

namespace Morvik::IO::detail {

namespace decimal {

inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// True when d is exactly halfway between two neighbouring floats: its 29
// bits below float precision are 1 followed by zeros.
inline bool onFloatMidpoint(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & ((std::uint64_t(1) << 29) - 1)) == (std::uint64_t(1) << 28);
}

// The value of [p, end) when it is a plain decimal the fast way can read;
// `after` is where the number ends.
inline bool fastValue(const char* p, const char* end, float& value, const char*& after)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    static constexpr std::uint64_t kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    std::uint64_t significand = 0;
    int significantDigits = 0, exponent = 0, digits = 0;
    // Takes a run of digits into the significand (leading zeros are not
    // significant; past 19 digits it wraps, and the count refuses it);
    // returns how many it took.
    auto takeRun = [&]() __attribute__((always_inline)) {
        int taken = 0;
        for (; end - p >= 8;) {
            const std::uint64_t chunk = eightBytes(p);
            const unsigned n = leadingDigits(chunk);
            if (n == 0) return taken;
            unsigned zeros = 0;
            if (significand == 0) {
                const std::uint64_t nonZero = chunk ^ 0x3030303030303030ull;
                zeros = nonZero == 0 ? 8u : static_cast<unsigned>(__builtin_ctzll(nonZero)) / 8u;
                zeros = zeros < n ? zeros : n;
            }
            significand = significand * kTens[n] + digitsValue(chunk, n);
            significantDigits += int(n - zeros);
            taken += int(n);
            p += n;
            if (n < 8) return taken;
        }
        for (; p < end && isDigit(*p); ++p, ++taken) {
            if (significand == 0 && *p == '0') continue;
            significand = significand * 10 + std::uint64_t(*p - '0');
            ++significantDigits;
        }
        return taken;
    };
    digits += takeRun();
    if (p < end && *p == '.') {
        ++p;
        const int fraction = takeRun();
        digits += fraction;
        exponent -= fraction;
    }
    if (digits == 0 || significantDigits > 19) return false;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+')) ++q;
        if (q == end || !isDigit(*q)) return false; // "1e": from_chars stops before the e
        int written = 0;
        for (; q < end && isDigit(*q); ++q)
            if (written < 1000) written = written * 10 + (*q - '0');
        exponent += negativeExponent ? -written : written;
        p = q;
    }
    after = p;
    if (significand == 0) {
        value = negative ? -0.0f : 0.0f;
        return true;
    }
    if (significand > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22) return false;
    const double exact = static_cast<double>(significand);
    const double d = exponent < 0 ? exact / kPowers[-exponent] : exact * kPowers[exponent];
    if (d > double(FLT_MAX) || d < double(FLT_MIN) || onFloatMidpoint(d)) return false;
    value = static_cast<float>(negative ? -d : d);
    return true;
}

} // namespace decimal

// readFloat, faster on plain decimals: blanks skipped, one '+' allowed, the
// same value and the same end.
inline bool readDecimalFloat(const char*& p, const char* end, float& value)
{
    const char* q = skipBlanks(p, end);
    const char* after = q;
    if (decimal::fastValue(q, end, value, after)) {
        p = after;
        return true;
    }
    return readFloat(p, end, value);
}

} // namespace Morvik::IO::detail
