#include "kernel/core/DebugOutput.h"

#include <unistd.h>

namespace Morvik::Core {

void DebugOutput::WriteLogCopy(const std::string& utf8Message)
{
    const std::string line = "[VXM_LOG] " + utf8Message + "\n";
    // One write per line, so that lines of parallel loggers do not mix.
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0)
            return; // nobody listens: the copy is best effort
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace Morvik::Core
