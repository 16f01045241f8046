#pragma once
// Locale-independent number reading for text mesh formats.

#include <charconv>
#include <cstdint>

namespace Morvik::IO::detail {

inline bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v');
}

inline const char* skipBlanks(const char* p, const char* end)
{
    while (p < end && isBlank(*p)) ++p;
    return p;
}

// Reads one decimal number ("1", "-2.5e3", "+.5", "inf") after blanks. On
// success `p` moves behind it; otherwise `p` stays and false is returned.
inline bool readFloat(const char*& p, const char* end, float& value)
{
    const char* q = skipBlanks(p, end);
    if (q < end && *q == '+') ++q;
    const auto [next, error] = std::from_chars(q, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Keep going past numbers too large or small for a float; they read as
        // the nearest float the way C's scanf would give them.
        double wide = 0;
        const auto [wideNext, wideError] = std::from_chars(q, end, wide, std::chars_format::general);
        if (wideError != std::errc()) return false;
        value = static_cast<float>(wide);
        p = wideNext;
        return true;
    }
    if (error != std::errc()) return false;
    p = next;
    return true;
}

// Reads an optionally signed decimal integer; false on no digits or overflow
// of 32 bits (then `p` moves behind the digits anyway).
inline bool readInt(const char*& p, const char* end, std::int32_t& value)
{
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
    const char* digits = q;
    std::int64_t v = 0;
    bool overflow = false;
    while (q < end && *q >= '0' && *q <= '9') {
        v = v * 10 + (*q - '0');
        if (v > 0x80000000ll) overflow = true, v = 0x80000000ll;
        ++q;
    }
    if (q == digits) return false;
    p = q;
    if (negative) v = -v;
    if (overflow || v > 0x7FFFFFFFll || v < -0x80000000ll) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

} // namespace Morvik::IO::detail
