#pragma once

// Conversions between the engine's text forms: wide text (one wchar_t per
// code point, 32 bits on this platform), UTF-8 and UTF-16.
//
// Two families:
// - strict conversions raise std::range_error("bad conversion") on malformed
//   input: a byte or code unit sequence that is not well formed, a surrogate
//   code point, an over-long UTF-8 form, or a value above U+10FFFF;
// - lenient conversions, for text crossing the operating-system boundary (file
//   names, environment, process texts), never raise and replace every
//   malformed sequence by U+FFFD.

#include <string>
#include <string_view>

namespace platform::win {

std::string wideToUtf8(std::wstring_view text);
std::wstring utf8ToWide(std::string_view text);
std::u16string wideToUtf16(std::wstring_view text);
std::wstring utf16ToWide(std::u16string_view text);

std::string wideToUtf8Lenient(std::wstring_view text);
std::wstring utf8ToWideLenient(std::string_view text);

// A path or other text handed to the operating system, and one received from
// it. File names on this platform are bytes; UTF-8 is assumed.
inline std::string toOsText(std::wstring_view text) { return wideToUtf8Lenient(text); }
inline std::wstring fromOsText(std::string_view text) { return utf8ToWideLenient(text); }

// Encodes a NUL-terminated wide string as NUL-terminated UTF-8 into a caller
// buffer without allocating; safe inside a signal handler. Malformed
// characters become U+FFFD. Returns false (and leaves an empty string when
// capacity > 0) when the text does not fit.
bool wideToUtf8Buffer(const wchar_t* text, char* buffer, std::size_t capacity) noexcept;

} // namespace platform::win
