#include "platform/win/OsPath.h"

#include "platform/win/TextCodec.h"

namespace platform::win {

std::filesystem::path toOsPath(std::wstring_view text)
{
    return std::filesystem::path(toOsText(text));
}

std::wstring fromOsPath(const std::filesystem::path& path)
{
    return fromOsText(path.native());
}

} // namespace platform::win
