#pragma once
// Length unit codes of the sculpting tools: 0 none, 1 centimeters,
// 2 inches, 3 millimeters. Any other code behaves like 0.

#include <string>

namespace px {

// "centimeters", "inches", "millimeters"; "??" for any other code.
const std::string& UnitName(int nUnit);
// "cm", "in", "mm"; "??" for any other code.
const std::string& UnitAbbreviation(int nUnit);
// The exact, case-sensitive name or abbreviation; 0 for anything else.
int ParseUnit(const std::string& sText);
// The length of one source unit in target units (2.54 for centimeters from
// inches); 1.0 for equal codes and codes outside 1 to 3.
double UnitConversionFactor(int nTargetUnit, int nSourceUnit);
double InverseUnitConversionFactor(int nTargetUnit, int nSourceUnit);

} // namespace px
