#include "platform/win/ProcessInfo.h"

#include <unistd.h>

#include <vector>

namespace platform::win {

std::string executablePath()
{
    // readlink does not say whether it truncated, so grow until the answer
    // is shorter than the buffer.
    for (std::size_t size = 512; size <= 65536; size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    }
    return {};
}

} // namespace platform::win
