#include "common/util/Util.h"

#include "platform/win/TextCodec.h"

namespace Morvik::Objects {
namespace {

// The part before the first NUL (all of it when there is none).
template <typename Text>
Text upToFirstNul(const Text& text)
{
    return text.substr(0, text.find(typename Text::value_type(0)));
}

} // namespace

std::string Util::ConvertToChar(const std::wstring& text) { return platform::win::wideToUtf8(text); }

std::wstring Util::ConvertToWchar(const std::string& text)
{
    return platform::win::utf8ToWide(upToFirstNul(std::string_view(text)));
}

std::u16string Util::ConvertToChar16(const std::wstring& text)
{
    return upToFirstNul(platform::win::wideToUtf16(text));
}

std::wstring Util::ConvertToWchar(const std::u16string& text)
{
    return upToFirstNul(platform::win::utf16ToWide(text));
}

} // namespace Morvik::Objects
