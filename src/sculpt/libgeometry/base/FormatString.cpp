#include "sculpt/libgeometry/base/FormatString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace gsk {

std::string FormatString(const char* pFormat, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, pFormat);
    va_list again;
    va_copy(again, args);
    const int nLength = std::vsnprintf(buffer, sizeof(buffer), pFormat, args);
    va_end(args);
    std::string result;
    if (nLength < 0) {
        va_end(again);
        return result;
    }
    if (std::size_t(nLength) < sizeof(buffer)) {
        result.assign(buffer, std::size_t(nLength));
    } else {
        std::vector<char> large(std::size_t(nLength) + 1);
        std::vsnprintf(large.data(), large.size(), pFormat, again);
        result.assign(large.data(), std::size_t(nLength));
    }
    va_end(again);
    return result;
}

} // namespace gsk
