#include "topology/ClrRGB.h"

namespace Morvik::Topology {

namespace {
using u16 = unsigned short;

u16 Truncated(float v)
{
    // Truncated toward zero; the low 16 bits are kept (out-of-range values
    // are clamped first so the conversion stays defined).
    if (!(v > -2.0e9f && v < 2.0e9f))
        return 0;
    return u16(std::int64_t(v));
}
} // namespace

ClrRGB ClrRGB::operator+(const ClrRGB& o) const { return {u16(r + o.r), u16(g + o.g), u16(b + o.b)}; }
ClrRGB ClrRGB::operator-(const ClrRGB& o) const { return {u16(r - o.r), u16(g - o.g), u16(b - o.b)}; }
ClrRGB ClrRGB::operator*(const ClrRGB& o) const { return {u16(r * o.r), u16(g * o.g), u16(b * o.b)}; }

ClrRGB ClrRGB::operator/(const ClrRGB& o) const
{
    // A zero divisor channel is a caller's mistake; it gives 0, not a trap.
    auto div = [](u16 a, u16 d) { return d == 0 ? u16(0) : u16(a / d); };
    return {div(r, o.r), div(g, o.g), div(b, o.b)};
}

ClrRGB ClrRGB::operator*(float f) const { return {Truncated(float(r) * f), Truncated(float(g) * f), Truncated(float(b) * f)}; }
ClrRGB ClrRGB::operator/(float f) const { return {Truncated(float(r) / f), Truncated(float(g) / f), Truncated(float(b) / f)}; }

ClrRGB& ClrRGB::operator>>(int n)
{
    const unsigned s = unsigned(n) % 32;
    r = u16(s >= 16 ? 0 : r >> s);
    g = u16(s >= 16 ? 0 : g >> s);
    b = u16(s >= 16 ? 0 : b >> s);
    return *this;
}

ClrRGB& ClrRGB::operator<<(int n)
{
    const unsigned s = unsigned(n) % 32;
    r = u16(s >= 16 ? 0 : std::uint32_t(r) << s);
    g = u16(s >= 16 ? 0 : std::uint32_t(g) << s);
    b = u16(s >= 16 ? 0 : std::uint32_t(b) << s);
    return *this;
}

ClrRGB ClrRGB::avg(ClrRGB& a, ClrRGB& b)
{
    auto mean = [](u16 x, u16 y) { return u16((std::uint32_t(x) + y) / 2); };
    return {mean(a.r, b.r), mean(a.g, b.g), mean(a.b, b.b)};
}

} // namespace Morvik::Topology
