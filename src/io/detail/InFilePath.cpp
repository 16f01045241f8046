#include "io/detail/InFilePath.h"

#include "common/util/FileUtil.h"
#include "platform/win/ContainedPath.h"

namespace Morvik::IO::detail {

bool resolveInFilePath(const std::wstring& directory, const std::wstring& name, std::wstring& resolved)
{
    std::wstring relative = name;
    for (wchar_t& c : relative)
        if (c == L'\\') c = L'/';
    if (!::platform::win::isContainedRelativePath(relative)) return false;
    resolved = directory.empty() ? relative : Objects::FileUtil::Combine(directory, relative);
    return true;
}

} // namespace Morvik::IO::detail
