#pragma once
// Locale-independent number texts (std::to_chars), shared by the writer and
// the string class so that every number form comes from one place.
#include <string>

namespace XmlNumberText {
// The C library's general format with the given significant digits ("%.17g").
std::string General(double value, int precision);
// Shortest text that reads back as the same double.
std::string Shortest(double value);
// Fixed notation with the given decimals ("%.6f").
std::string Fixed(double value, int decimals);
std::string Signed(long long value);
std::string Unsigned(unsigned long long value);
std::wstring Widen(const std::string& ascii);
}
