#pragma once
// World-unit codes as the scene stores them: 0 none, 1 centimeters,
// 2 inches, 3 millimeters.

#include <string>

namespace px::SceneUnits {

// "centimeters", "inches", "millimeters"; "??" for any other code.
std::string Name(int nUnits);
// The unit code of a stored name or abbreviation; 0 for anything else.
int Parse(const std::string& sText);
// The length of one nTo unit measured in nFrom units (2.54 from
// centimeters to inches); 1.0 when either code is not a length unit.
double ConversionFactor(int nFrom, int nTo);

} // namespace px::SceneUnits
