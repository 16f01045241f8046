#include "fbx/core/math/FbxSystemUnit.h"

#include <cmath>

namespace didido {
namespace {

constexpr double kTiny = 2.220446049250313e-16;  // 2^-52

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6; }

// A numerator that would make a conversion factor vanish or blow up is
// replaced by the smallest step of its sign.
double SafeNumerator(double value)
{
    if (std::fabs(value) <= kTiny)
        return value > 0.0 ? kTiny : -kTiny;
    return value;
}

struct UnitName {
    const FbxSystemUnit* unit;
    const char* longName;
    const char* shortName;
    const char* plural;
};

const UnitName kNames[] = {
    {&FbxSystemUnit::mm, "millimeter", "mm", "Millimeters"},
    {&FbxSystemUnit::cm, "centimeter", "cm", "Centimeters"},
    {&FbxSystemUnit::m, "meter", "m", "Meters"},
    {&FbxSystemUnit::km, "kilometer", "km", "Kilometers"},
    {&FbxSystemUnit::Inch, "inch", "in", "Inches"},
    {&FbxSystemUnit::Foot, "foot", "ft", "Feet"},
    {&FbxSystemUnit::Yard, "yard", "yd", "Yards"},
    {&FbxSystemUnit::Mile, "mile", "mi", "Miles"},
    {&FbxSystemUnit::dm, "decimeter", "dm", "Decimeters"},
};

const UnitName* FindName(const FbxSystemUnit& unit)
{
    for (const UnitName& name : kNames)
        if (name.unit->Equals(unit))
            return &name;
    return nullptr;
}

} // namespace

const FbxSystemUnit FbxSystemUnit::mm(0.1);
const FbxSystemUnit FbxSystemUnit::dm(10.0);
const FbxSystemUnit FbxSystemUnit::cm(1.0);
const FbxSystemUnit FbxSystemUnit::m(100.0);
const FbxSystemUnit FbxSystemUnit::km(100000.0);
const FbxSystemUnit FbxSystemUnit::Inch(2.54);
const FbxSystemUnit FbxSystemUnit::Foot(30.48);
const FbxSystemUnit FbxSystemUnit::Mile(160934.4);
const FbxSystemUnit FbxSystemUnit::Yard(91.44);
const FbxSystemUnit* const FbxSystemUnit::sPredefinedUnits[9] = {&mm, &cm, &dm, &m, &km, &Inch, &Foot, &Yard, &Mile};
const FbxSystemUnit::ConversionOptions FbxSystemUnit::DefaultConversionOptions{};

bool FbxSystemUnit::Equals(const FbxSystemUnit& other) const
{
    return Near(mScaleFactor, other.mScaleFactor) && Near(mMultiplier, other.mMultiplier);
}

FbxString FbxSystemUnit::GetScaleFactorAsString(bool abbreviated) const
{
    const UnitName* name = FindName(*this);
    if (!name)
        return FbxString("custom unit");
    return FbxString(abbreviated ? name->shortName : name->longName);
}

FbxString FbxSystemUnit::GetScaleFactorAsStringPlural() const
{
    const UnitName* name = FindName(*this);
    return FbxString(name ? name->plural : "Custom unit");
}

double FbxSystemUnit::GetConversionFactorTo(const FbxSystemUnit& target) const
{
    return SafeNumerator(mScaleFactor) / target.mScaleFactor;
}

double FbxSystemUnit::GetConversionFactorFrom(const FbxSystemUnit& source) const
{
    return SafeNumerator(source.mScaleFactor) / mScaleFactor;
}

double FbxSystemUnit::ScaleRatioTo(const FbxSystemUnit& target) const
{
    return mScaleFactor / target.mScaleFactor;
}

} // namespace didido
