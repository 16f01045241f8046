#pragma once
// Number parsing and name clean-up for the words of text mesh files.

#include <string>

namespace gsk {

// Accepts a decimal comma and thousands separators; callers narrow the
// result to float.
double ParseNumber(const std::string& sText);
// Without leading and trailing blanks.
std::string TrimBlanks(const std::string& sText);
// The text between a leading and a trailing double quote, else a copy; a
// lone double quote gives the empty string.
std::string StripQuotes(const std::string& sText);

} // namespace gsk
