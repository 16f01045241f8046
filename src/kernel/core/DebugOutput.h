#pragma once

#include <string>

namespace Morvik::Core {

// The debugger output channel of this platform: the process's standard error.
class DebugOutput {
public:
    // Writes "[VXM_LOG] <message>\n" (UTF-8) in one piece.
    static void WriteLogCopy(const std::string& utf8Message);
};

} // namespace Morvik::Core
