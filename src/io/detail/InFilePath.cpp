#include "io/detail/InFilePath.h"

#include "common/util/FileUtil.h"
#include "platform/win/ContainedPath.h"

namespace Morvik::IO::detail {

namespace {

// The name with '\' read as '/', and "." and empty elements dropped, so that
// ".\tex.png" and "tex.png" name the same file by the same path.
std::wstring cleanRelativeName(const std::wstring& name)
{
    std::wstring clean;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(L"/\\", start);
        if (end == std::wstring::npos) end = name.size();
        const std::wstring element = name.substr(start, end - start);
        if (!element.empty() && element != L".") {
            if (!clean.empty()) clean.push_back(L'/');
            clean += element;
        }
        start = end + 1;
    }
    return clean;
}

} // namespace

bool resolveInFilePath(const std::wstring& directory, const std::wstring& name, std::wstring& resolved)
{
    if (name.empty() || name.front() == L'/' || name.front() == L'\\') return false;
    const std::wstring relative = cleanRelativeName(name);
    if (!::platform::win::isContainedRelativePath(relative)) return false;
    resolved = directory.empty() ? relative : Objects::FileUtil::Combine(directory, relative);
    return true;
}

} // namespace Morvik::IO::detail
