#include "io/xml/XmlNumberText.h"

#include <charconv>
#include <cmath>

namespace {
// Longest general/fixed texts that the callers request fit well below this;
// to_chars reports an error instead of overflowing, and the fixed form falls
// back to a growing buffer for huge magnitudes.
constexpr size_t kNumberBuffer = 64;

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return value < 0 ? "-inf" : "inf";
}
}

namespace XmlNumberText {

std::string General(double value, int precision)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    // The text grows with the precision asked for; the buffer grows with it.
    std::string text(kNumberBuffer, '\0');
    for (;;) {
        auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, precision);
        if (result.ec == std::errc()) {
            text.resize(static_cast<size_t>(result.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

std::string Shortest(double value)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    char buffer[kNumberBuffer];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    std::string text(kNumberBuffer, '\0');
    for (;;) {
        auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc()) {
            text.resize(static_cast<size_t>(result.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

std::string Signed(long long value)
{
    char buffer[kNumberBuffer];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Unsigned(unsigned long long value)
{
    char buffer[kNumberBuffer];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}
