#pragma once

#include <string>

namespace gsk {

// printf-style formatting into a new string (generated names, messages).
// Formats into a buffer owned by the call, so it is safe from any thread and
// never cuts long results.
std::string FormatString(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));

} // namespace gsk
