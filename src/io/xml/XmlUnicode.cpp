#include "io/xml/XmlUnicode.h"

#include "platform/win/TextCodec.h"

namespace XmlUnicode {

std::wstring Utf16ToWide(std::u16string_view text) { return platform::win::utf16ToWideLenient(text); }
std::u16string WideToUtf16(std::wstring_view text) { return platform::win::wideToUtf16Lenient(text); }
std::string WideToUtf8(std::wstring_view text) { return platform::win::wideToUtf8Lenient(text); }
std::wstring Utf8ToWide(std::string_view text) { return platform::win::utf8ToWideLenient(text); }

}
