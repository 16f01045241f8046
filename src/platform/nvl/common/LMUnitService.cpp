#include "platform/nvl/common/LMUnitService.h"

#include <array>
#include <cmath>
#include <cwctype>
#include <string_view>

namespace Norvel::Esmira::Common {
namespace {

// Metres per unit as an exact fraction, so that conversions between two
// units round once (1 ft = 3048/10000 m gives exactly 304.8 mm).
struct UnitEntry {
    UnitType unit;
    double metresNumerator;
    double metresDenominator;
    const wchar_t* shortName;
};

constexpr std::array<UnitEntry, 11> kLinearUnits{{
    {UNIT_METER, 1, 1, L"m"},
    {UNIT_FOOT, 3048, 10000, L"ft"},
    {UNIT_INCH, 254, 10000, L"in"},
    {UNIT_CENTIMETER, 1, 100, L"cm"},
    {UNIT_KILOMETER, 1000, 1, L"km"},
    {UNIT_YARD, 9144, 10000, L"yd"},
    {UNIT_MILE, 1609344, 1000, L"mi"},
    {UNIT_DECIMETER, 1, 10, L"dm"},
    {UNIT_MILLIMETER, 1, 1000, L"mm"},
    {UNIT_MICROMETER, 1, 1000000, L"\u00B5m"},
    {UNIT_FEET_AND_INCHES, 3048, 10000, L"ft"},
}};

const UnitEntry* findEntry(UnitType unit)
{
    for (const auto& entry : kLinearUnits)
        if (entry.unit == unit) return &entry;
    return nullptr;
}

// Digits, at least one.
bool skipDigits(std::wstring_view& text)
{
    std::size_t count = 0;
    while (count < text.size() && text[count] >= L'0' && text[count] <= L'9') ++count;
    text.remove_prefix(count);
    return count > 0;
}

// A length written in feet and inches: <digits>'-<digits>[.<digits>]"
bool isFeetAndInchesLength(std::wstring_view text)
{
    if (!skipDigits(text) || text.size() < 2 || text[0] != L'\'' || text[1] != L'-') return false;
    text.remove_prefix(2);
    if (!skipDigits(text)) return false;
    if (!text.empty() && text[0] == L'.') {
        text.remove_prefix(1);
        if (!skipDigits(text)) return false;
    }
    return text == L"\"";
}

bool unitFromName(std::wstring_view name, UnitType& unit)
{
    struct Alias { std::wstring_view name; UnitType unit; };
    static constexpr Alias kAliases[] = {
        {L"\u00B5m", UNIT_MICROMETER}, {L"\u03BCm", UNIT_MICROMETER}, {L"um", UNIT_MICROMETER},
        {L"mm", UNIT_MILLIMETER},      {L"cm", UNIT_CENTIMETER},      {L"dm", UNIT_DECIMETER},
        {L"m", UNIT_METER},            {L"km", UNIT_KILOMETER},       {L"in", UNIT_INCH},
        {L"ft", UNIT_FOOT},            {L"yd", UNIT_YARD},            {L"mi", UNIT_MILE},
    };
    for (const auto& alias : kAliases) {
        if (alias.name == name) {
            unit = alias.unit;
            return true;
        }
    }
    if (isFeetAndInchesLength(name)) {
        unit = UNIT_FEET_AND_INCHES;
        return true;
    }
    return false;
}

} // namespace

double LMUnitService::getUnitScale(UnitType unit)
{
    const UnitEntry* entry = findEntry(unit);
    return entry != nullptr ? entry->metresDenominator / entry->metresNumerator : 1.0;
}

double LMUnitService::convertUnits(double value, UnitType from, UnitType to, int power)
{
    const UnitEntry* source = findEntry(from);
    const UnitEntry* target = findEntry(to);
    // Units outside the table count as metres, as their scale says.
    const double sourceNum = source ? source->metresNumerator : 1.0;
    const double sourceDen = source ? source->metresDenominator : 1.0;
    const double targetNum = target ? target->metresNumerator : 1.0;
    const double targetDen = target ? target->metresDenominator : 1.0;
    const double factor = (sourceNum * targetDen) / (sourceDen * targetNum);
    return value * std::pow(factor, power);
}

LMString LMUnitService::getUnitDescription(UnitType unit, int power)
{
    std::wstring text;
    if (const UnitEntry* entry = findEntry(unit)) {
        text = entry->shortName;
    } else if (unit == UNIT_DEGREE) {
        return LMString(L"\u00B0");
    } else if (unit == UNIT_GRAD) {
        return LMString(L"gon");
    } else {
        return LMString();
    }
    if (power == 2) text += L"\u00B2";
    if (power == 3) text += L"\u00B3";
    return LMString(std::move(text));
}

bool LMUnitService::findUnitScaleAndType(const LMString& name, double& scale, UnitType& unit)
{
    UnitType found = UNIT_NONE;
    if (!unitFromName(name.str(), found)) return false;
    unit = found;
    scale = getUnitScale(found);
    return true;
}

} // namespace Norvel::Esmira::Common
