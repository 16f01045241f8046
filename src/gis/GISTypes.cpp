#include "gis/GISTypes.h"

#include <algorithm>

namespace Morvik::GIS {
namespace {

// Position of a code point in UTF-16 code-unit order: the private-use and
// other characters from U+E000 move above every supplementary character.
std::uint32_t utf16Rank(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    return code >= 0xE000 && code <= 0xFFFF ? code + 0x200000 : code;
}

} // namespace

bool ImageNameLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](wchar_t x, wchar_t y) { return utf16Rank(x) < utf16Rank(y); });
}

} // namespace Morvik::GIS
