#include "sculpt/libmeshtools/Core/LengthUnits.h"

namespace px {
namespace {

const std::string kUnknown = "??";
const std::string kNames[] = {"centimeters", "inches", "millimeters"};
const std::string kAbbreviations[] = {"cm", "in", "mm"};

bool IsKnownUnit(int nUnit) { return nUnit >= 1 && nUnit <= 3; }

// Rows target, columns source (cm, in, mm). The inch factors are the stored
// ten-digit decimals, not exact reciprocals.
constexpr double kFactors[3][3] = {
    {1.0, 2.54, 0.1},
    {0.3937007874, 1.0, 0.03937007874},
    {10.0, 25.4, 1.0},
};

} // namespace

const std::string& UnitName(int nUnit) { return IsKnownUnit(nUnit) ? kNames[nUnit - 1] : kUnknown; }

const std::string& UnitAbbreviation(int nUnit)
{
    return IsKnownUnit(nUnit) ? kAbbreviations[nUnit - 1] : kUnknown;
}

int ParseUnit(const std::string& sText)
{
    if (sText == "centimeters" || sText == "cm")
        return 1;
    if (sText == "millimeters" || sText == "mm")
        return 3;
    if (sText == "inches" || sText == "in")
        return 2;
    return 0;
}

double UnitConversionFactor(int nTargetUnit, int nSourceUnit)
{
    if (!IsKnownUnit(nTargetUnit) || !IsKnownUnit(nSourceUnit))
        return 1.0;
    return kFactors[nTargetUnit - 1][nSourceUnit - 1];
}

double InverseUnitConversionFactor(int nTargetUnit, int nSourceUnit)
{
    return 1.0 / UnitConversionFactor(nTargetUnit, nSourceUnit);
}

} // namespace px
