#pragma once

#include <cstdint>
#include <string>

namespace Morvik::GIS::detail {

// A real in general notation with 20 significant digits (1.5, 1e+20,
// 0.10000000000000000555), independent of the process locale.
std::string formatReal(double value);

// Lenient readers of attribute texts: leading white space and an optional
// sign, then the number; trailing characters are ignored ("12.7" reads as the
// integer 12). A null, empty or unreadable text, or an integer out of range,
// reads as 0.
std::int32_t parseInteger(const char* text);
double parseReal(const char* text);
// "true", "false", or an integer (non-zero is true).
bool parseBoolean(const char* text);

} // namespace Morvik::GIS::detail
