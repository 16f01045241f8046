#include "io/xml/CxmlTranscoder.h"

#include <charconv>
#include <cstdint>
#include <cwctype>
#include <limits>

namespace {
// Ranges are a compression: one short text can name billions of values. The
// expansion of one text is capped so that outside input cannot exhaust memory.
constexpr size_t kMaxExpandedIndices = size_t(1) << 24;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Saturating decimal value of the digit run starting at position.
uint64_t ReadDigits(const std::wstring& text, size_t& position)
{
    uint64_t value = 0;
    constexpr uint64_t kLimit = std::numeric_limits<uint64_t>::max() / 10 - 10;
    while (position < text.size() && IsDigit(text[position])) {
        if (value < kLimit)
            value = value * 10 + static_cast<uint64_t>(text[position] - L'0');
        ++position;
    }
    return value;
}

int WrapToInt(bool negative, uint64_t magnitude)
{
    // The C library's long conversion saturates at the 64-bit range; the cast
    // to int then keeps the low 32 bits.
    constexpr uint64_t kMaxLong = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    int64_t value;
    if (negative)
        value = magnitude > kMaxLong ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    else
        value = magnitude > kMaxLong ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

bool IsRealChar(wchar_t c)
{
    return IsDigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E' || c == L'i' || c == L'n'
        || c == L'f' || c == L'a' || c == L'I' || c == L'N' || c == L'F' || c == L'A' || c == L't' || c == L'y';
}
}

int CxmlTranscoder::ToInt(const std::wstring& text)
{
    size_t position = 0;
    while (position < text.size() && std::iswspace(static_cast<wint_t>(text[position])))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == L'-' || text[position] == L'+')) {
        negative = text[position] == L'-';
        ++position;
    }
    if (position >= text.size() || !IsDigit(text[position]))
        return 0;
    return WrapToInt(negative, ReadDigits(text, position));
}

size_t CxmlTranscoder::ParseRealAt(const std::wstring& text, size_t position, double& value)
{
    // Gather the candidate characters as ASCII and let from_chars decide how
    // many form a number; it never consults the locale.
    size_t end = position;
    std::string ascii;
    while (end < text.size() && IsRealChar(text[end]) && ascii.size() < 4096) {
        ascii += static_cast<char>(text[end]);
        ++end;
    }
    size_t skip = 0;
    if (!ascii.empty() && ascii[0] == '+')
        skip = 1;
    if (skip < ascii.size() && (ascii[skip] == '+' || (skip == 1 && ascii[skip] == '-')))
        return 0;
    double parsed = 0;
    const char* first = ascii.data() + skip;
    auto result = std::from_chars(first, ascii.data() + ascii.size(), parsed, std::chars_format::general);
    if (result.ptr == first)
        return 0;
    if (result.ec == std::errc::result_out_of_range) {
        // Like strtod: overflow gives an infinity, underflow zero.
        const std::string_view number(first, static_cast<size_t>(result.ptr - first));
        const size_t exponent = number.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        const bool negative = number[0] == '-';
        parsed = tiny ? (negative ? -0.0 : 0.0)
                      : (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    }
    value = parsed;
    return skip + static_cast<size_t>(result.ptr - first);
}

double CxmlTranscoder::ToReal(const std::wstring& text)
{
    size_t position = 0;
    while (position < text.size() && std::iswspace(static_cast<wint_t>(text[position])))
        ++position;
    double value = 0;
    if (ParseRealAt(text, position, value) == 0)
        return 0;
    return value;
}

bool CxmlTranscoder::ToBool(const std::wstring& text) { return ToInt(text) != 0; }

void CxmlTranscoder::ToIntList(const std::wstring& text, std::list<int>& values)
{
    size_t position = 0;
    while (position < text.size()) {
        if (!IsDigit(text[position])) {
            ++position;
            continue;
        }
        values.push_back(WrapToInt(false, ReadDigits(text, position)));
    }
}

void CxmlTranscoder::ToIndexList(const std::wstring& text, std::list<unsigned int>& values)
{
    IndexRangeBudget budget{kMaxExpandedIndices};
    ToIndexList(text, values, budget);
}

void CxmlTranscoder::ToIndexList(const std::wstring& text, std::list<unsigned int>& values, IndexRangeBudget& budget)
{
    bool haveLast = false;
    bool rangeOpen = false;
    unsigned int last = 0;
    unsigned int rangeStart = 0;
    size_t position = 0;
    while (position < text.size()) {
        const wchar_t c = text[position];
        if (IsDigit(c)) {
            const auto n = static_cast<unsigned int>(WrapToInt(false, ReadDigits(text, position)));
            last = n;
            haveLast = true;
            if (rangeOpen) {
                // A descending or empty range adds nothing beyond its start.
                const uint64_t count = n > rangeStart ? uint64_t(n) - rangeStart : 0;
                if (count > budget.valuesLeft) {
                    budget.exceeded = true;
                    budget.valuesLeft = 0;
                } else {
                    budget.valuesLeft -= static_cast<size_t>(count);
                    for (uint64_t v = uint64_t(rangeStart) + 1; v <= n; ++v)
                        values.push_back(static_cast<unsigned int>(v));
                }
                rangeOpen = false;
            } else {
                values.push_back(n);
            }
            continue;
        }
        if (c == L'-' && haveLast) {
            rangeOpen = true;
            rangeStart = last;
        }
        ++position;
    }
}

void CxmlTranscoder::ToRealList(const std::wstring& text, std::list<double>& values)
{
    size_t position = 0;
    while (position < text.size()) {
        const wchar_t c = text[position];
        if (IsDigit(c) || c == L'-' || c == L'.' || c == L'+') {
            double value = 0;
            const size_t used = ParseRealAt(text, position, value);
            if (used > 0) {
                values.push_back(value);
                position += used;
                continue;
            }
        }
        ++position;
    }
}
