#pragma once

// Conversions between the engine's text forms: wide text (one wchar_t per
// code point, 32 bits on this platform), UTF-8 and UTF-16.
//
// Two families:
// - strict conversions raise std::range_error("bad conversion") on malformed
//   input: a byte or code unit sequence that is not well formed, a surrogate
//   code point, an over-long UTF-8 form, or a value above U+10FFFF;
// - lenient conversions never raise. They are for text that must stay
//   readable even when damaged: names crossing the operating-system boundary
//   (file names, environment, process texts) and text fields of stored files.
//   Each malformed piece becomes one replacement character (U+FFFD unless the
//   caller's format needs another):
//   * a wide value that is a surrogate or above U+10FFFF;
//   * a UTF-16 surrogate unit that is not half of a high-low pair (the unit
//     after an unpaired high surrogate is decoded on its own);
//   * in UTF-8, the longest prefix of a sequence that could still have been
//     well formed (a truncated sequence gives one replacement), or a single
//     byte that cannot start one (continuation bytes, C0, C1, F5..FF). Over-long
//     forms, encoded surrogates and values above U+10FFFF are never decoded.

#include <string>
#include <string_view>

namespace platform::win {

std::string wideToUtf8(std::wstring_view text);
std::wstring utf8ToWide(std::string_view text);
std::u16string wideToUtf16(std::wstring_view text);
std::wstring utf16ToWide(std::u16string_view text);

inline constexpr char16_t kReplacementCharacter = 0xFFFD;

std::string wideToUtf8Lenient(std::wstring_view text);
std::wstring utf8ToWideLenient(std::string_view text);
// `replacement` must itself be a character of the basic plane (not a surrogate).
std::u16string wideToUtf16Lenient(std::wstring_view text, char16_t replacement = kReplacementCharacter);
std::wstring utf16ToWideLenient(std::u16string_view text, char16_t replacement = kReplacementCharacter);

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
