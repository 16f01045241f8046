#include "common/util/Util.h"

#include <boost/lexical_cast.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

namespace Morvik::Objects {
namespace {

constexpr wchar_t kUnitLetters[] = L"KMGTPE";
constexpr int kUnitCount = 6;

double unitBase(bool base1024) { return base1024 ? 1024.0 : 1000.0; }

// base^exponent, exact for every exponent used here.
double power(double base, int exponent)
{
    double value = 1.0;
    for (int i = 0; i < exponent; ++i) value *= base;
    return value;
}

// Truncates toward zero into the signed 64-bit range, clamping at its ends.
std::int64_t truncateToInt64(double value)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
    if (value < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::wstring Util::FormatCount(std::int64_t count, bool base1024)
{
    const std::int64_t base = base1024 ? 1024 : 1000;
    if (count < base) return std::to_wstring(count);

    // The largest unit that does not exceed the count, found in integers so
    // that exact powers (1000000 -> 1.0M) never fall short by rounding.
    int exponent = 0;
    for (std::int64_t unit = 1; exponent < kUnitCount && count / unit >= base; unit *= base) ++exponent;
    const double value = static_cast<double>(count) / power(unitBase(base1024), exponent);

    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
    std::wstring text(digits, error == std::errc() ? end : digits);
    text.push_back(kUnitLetters[exponent - 1]);
    return text;
}

bool Util::FormatCount(wchar_t* buffer, std::uint64_t capacity, std::int64_t count, bool base1024)
{
    if (buffer == nullptr || capacity == 0) return false;
    const std::wstring text = FormatCount(count, base1024);
    if (text.size() + 1 > capacity) {
        buffer[0] = L'\0';
        return false;
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return true;
}

bool Util::GetCountFromFormatString(std::int64_t& result, std::wstring text, bool base1024)
{
    if (text.empty()) return false;
    int unitPower = 0;
    for (int i = 0; i < kUnitCount; ++i) {
        if (text.back() == kUnitLetters[i]) {
            unitPower = i + 1;
            text.pop_back();
            break;
        }
    }
    double value = 0.0;
    try {
        value = boost::lexical_cast<double>(text);
    } catch (const std::exception&) {
        return false;
    }
    if (std::isnan(value)) return false;
    if (unitPower > 0) value *= power(unitBase(base1024), unitPower);
    result = truncateToInt64(value);
    return true;
}

} // namespace Morvik::Objects
