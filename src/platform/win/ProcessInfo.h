#pragma once

#include <string>

namespace platform::win {

// Full path of the running program's executable (UTF-8), read from
// /proc/self/exe; empty when it cannot be read.
std::string executablePath();

} // namespace platform::win
