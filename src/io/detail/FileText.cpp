#include "io/detail/FileText.h"

#include "common/util/Util.h"

#include <stdexcept>

namespace Morvik::IO::detail {

std::wstring wideFromFileText(std::string_view text)
{
    try {
        return Objects::Util::ConvertToWchar(std::string(text));
    } catch (const std::range_error&) {
        std::wstring wide;
        wide.reserve(text.size());
        for (unsigned char c : text) wide.push_back(static_cast<wchar_t>(c));
        return wide;
    }
}

} // namespace Morvik::IO::detail
