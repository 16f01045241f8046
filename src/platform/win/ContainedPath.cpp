#include "platform/win/ContainedPath.h"

#include <algorithm>

namespace platform::win {

bool isContainedRelativePath(std::wstring_view name)
{
    if (name.empty() || name.front() == L'/' || (name.size() >= 2 && name[1] == L':'))
        return false;
    if (name.find(L'\0') != std::wstring_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(L'/', start), name.size());
        if (name.substr(start, end - start) == L"..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace platform::win
