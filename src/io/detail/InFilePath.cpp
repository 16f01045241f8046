#include "io/detail/InFilePath.h"

#include "common/util/FileUtil.h"

namespace Morvik::IO::detail {

bool resolveInFilePath(const std::wstring& directory, const std::wstring& name, std::wstring& resolved)
{
    if (name.empty()) return false;
    std::wstring relative = name;
    for (wchar_t& c : relative)
        if (c == L'\\') c = L'/';
    if (relative.front() == L'/') return false;
    if (relative.size() >= 2 && relative[1] == L':') return false;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find(L'/', start);
        if (end == std::wstring::npos) end = relative.size();
        if (relative.compare(start, end - start, L"..") == 0) return false;
        start = end + 1;
    }
    resolved = directory.empty() ? relative : Objects::FileUtil::Combine(directory, relative);
    return true;
}

} // namespace Morvik::IO::detail
