#pragma once
// Explicit conversions between the text forms that meet in the XML layer:
// UTF-16 (the XML library's character type), UTF-32 wide strings (wchar_t is
// 32 bits here) and UTF-8 bytes. They never fail: each malformed piece becomes
// U+FFFD, as the text codec's lenient conversions define.
#include <string>
#include <string_view>

namespace XmlUnicode {
std::wstring Utf16ToWide(std::u16string_view text);
std::u16string WideToUtf16(std::wstring_view text);
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
}
