#include "platform/win/TextCodec.h"

#include <cstdint>
#include <stdexcept>

namespace platform::win {
namespace {

constexpr char32_t kReplacement = kReplacementCharacter;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isScalarValue(char32_t c) { return c <= kMaxCodePoint && !isSurrogate(c); }

[[noreturn]] void badConversion() { throw std::range_error("bad conversion"); }

// Writes the UTF-8 form of a scalar value; returns the number of bytes (1-4).
int encodeUtf8(char32_t c, char* out) noexcept
{
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Decodes one UTF-8 sequence starting at text[pos]. On success stores the
// code point, advances pos and returns true. On a malformed sequence returns
// false and advances pos past the longest prefix that could have started a
// valid sequence (at least one byte), so that lenient decoding resumes there.
bool decodeUtf8(std::string_view text, std::size_t& pos, char32_t& out)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    int length = 0;
    char32_t value = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;  // over-long
        if (lead == 0xED) high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;  // over-long
        if (lead == 0xF4) high = 0x8F; // above U+10FFFF
    } else {
        ++pos; // continuation byte, over-long lead C0/C1 or F5..FF
        return false;
    }
    std::size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= text.size()) {
            pos = i;
            return false;
        }
        const unsigned char b = byte(i);
        const unsigned char lo = (k == 1) ? low : 0x80;
        const unsigned char hi = (k == 1) ? high : 0xBF;
        if (b < lo || b > hi) {
            pos = i;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    pos = i;
    out = value;
    return true;
}

template <bool Strict>
std::string encodeWide(std::wstring_view text)
{
    std::string result;
    result.reserve(text.size());
    char bytes[4];
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
        if (!isScalarValue(c)) {
            if constexpr (Strict) badConversion();
            c = kReplacement;
        }
        result.append(bytes, encodeUtf8(c, bytes));
    }
    return result;
}

template <bool Strict>
std::wstring decodeUtf8Text(std::string_view text)
{
    std::wstring result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        if (!decodeUtf8(text, pos, c)) {
            if constexpr (Strict) badConversion();
            c = kReplacement;
        }
        result.push_back(static_cast<wchar_t>(c));
    }
    return result;
}

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

template <bool Strict>
std::u16string encodeUtf16Text(std::wstring_view text, char16_t replacement)
{
    std::u16string result;
    result.reserve(text.size());
    for (wchar_t w : text) {
        char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(w));
        if (!isScalarValue(c)) {
            if constexpr (Strict) badConversion();
            c = replacement;
        }
        if (c < 0x10000) {
            result.push_back(static_cast<char16_t>(c));
        } else {
            const char32_t v = c - 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return result;
}

template <bool Strict>
std::wstring decodeUtf16Text(std::u16string_view text, char16_t replacement)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (!isSurrogate(unit)) {
            result.push_back(static_cast<wchar_t>(unit));
        } else if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i];
            result.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
        } else {
            // A lone low surrogate, or a high one not followed by a low one;
            // the next unit is decoded on its own.
            if constexpr (Strict) badConversion();
            result.push_back(static_cast<wchar_t>(replacement));
        }
    }
    return result;
}

} // namespace

std::string wideToUtf8(std::wstring_view text) { return encodeWide<true>(text); }
std::string wideToUtf8Lenient(std::wstring_view text) { return encodeWide<false>(text); }
std::wstring utf8ToWide(std::string_view text) { return decodeUtf8Text<true>(text); }
std::wstring utf8ToWideLenient(std::string_view text) { return decodeUtf8Text<false>(text); }

std::u16string wideToUtf16(std::wstring_view text) { return encodeUtf16Text<true>(text, 0); }
std::wstring utf16ToWide(std::u16string_view text) { return decodeUtf16Text<true>(text, 0); }

std::u16string wideToUtf16Lenient(std::wstring_view text, char16_t replacement)
{
    return encodeUtf16Text<false>(text, replacement);
}

std::wstring utf16ToWideLenient(std::u16string_view text, char16_t replacement)
{
    return decodeUtf16Text<false>(text, replacement);
}

bool wideToUtf8Buffer(const wchar_t* text, char* buffer, std::size_t capacity) noexcept
{
    if (buffer == nullptr || capacity == 0) return false;
    std::size_t used = 0;
    char bytes[4];
    for (const wchar_t* p = text; p != nullptr && *p != 0; ++p) {
        char32_t c = static_cast<char32_t>(static_cast<std::uint32_t>(*p));
        if (!isScalarValue(c)) c = kReplacement;
        const int n = encodeUtf8(c, bytes);
        if (used + n + 1 > capacity) {
            buffer[0] = '\0';
            return false;
        }
        for (int k = 0; k < n; ++k) buffer[used++] = bytes[k];
    }
    buffer[used] = '\0';
    return true;
}

} // namespace platform::win
