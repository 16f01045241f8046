#pragma once

#include <cstdint>

namespace Morvik::Topology {

// Colour with three unsigned 16-bit channels (red, green, blue). Channel
// arithmetic wraps modulo 65536. A colour holds exactly the channels it is
// given; ClrRGB(v) alone is the grey (v, v, v).
class ClrRGB
{
public:
    ClrRGB() = default;
    explicit ClrRGB(unsigned short v) : r(v), g(v), b(v) {}
    ClrRGB(unsigned short red, unsigned short green, unsigned short blue) : r(red), g(green), b(blue) {}

    ClrRGB operator+(const ClrRGB& o) const;
    ClrRGB operator-(const ClrRGB& o) const;
    ClrRGB operator*(const ClrRGB& o) const;
    // The divisor must have no zero channel.
    ClrRGB operator/(const ClrRGB& o) const;
    ClrRGB operator*(float f) const;
    ClrRGB operator/(float f) const;

    ClrRGB& operator+=(const ClrRGB& o) { return *this = *this + o; }
    ClrRGB& operator-=(const ClrRGB& o) { return *this = *this - o; }
    ClrRGB& operator*=(const ClrRGB& o) { return *this = *this * o; }
    ClrRGB& operator/=(const ClrRGB& o) { return *this = *this / o; }
    ClrRGB& operator+=(unsigned short v) { return *this += ClrRGB(v); }
    ClrRGB& operator-=(unsigned short v) { return *this -= ClrRGB(v); }
    ClrRGB& operator*=(unsigned short v) { return *this *= ClrRGB(v); }
    ClrRGB& operator/=(unsigned short v) { return *this /= ClrRGB(v); }
    ClrRGB& operator*=(float f) { return *this = *this * f; }
    ClrRGB& operator/=(float f) { return *this = *this / f; }
    // Shift every channel in place (bits beyond 16 are lost).
    ClrRGB& operator>>(int n);
    ClrRGB& operator<<(int n);
    bool operator==(const ClrRGB& o) const { return r == o.r && g == o.g && b == o.b; }

    // Channel-wise mean of a and b, rounded down, without overflow; the
    // arguments are left as they are.
    static ClrRGB avg(ClrRGB& a, ClrRGB& b);

    unsigned short r = 0;
    unsigned short g = 0;
    unsigned short b = 0;
};

} // namespace Morvik::Topology
