#pragma once

#include "platform/nvl/common/LMString.h"
#include "platform/nvl/common/UnitType.h"

namespace Norvel::Esmira::Common {

// The table of length units: scales, conversions, short names and the parser
// of unit names typed by users. Stateless; every function is thread-safe.
//
// A unit's scale is the number of that unit in one metre (millimetre 1000,
// metre 1, foot 3.2808...). Angular units, the "model's own unit" marker 0 and
// unknown codes have scale 1, so frames built from them stay in metres.
class LMUnitService {
public:
    static double getUnitScale(UnitType unit);

    // value × (scale(to) / scale(from))^power: power 1 for lengths, 2 for
    // areas, 3 for volumes.
    static double convertUnits(double value, UnitType from, UnitType to, int power = 1);

    // Short text of the unit ("mm", "ft"), with "²" or "³" for power 2 and 3;
    // empty for codes that are not units.
    static LMString getUnitDescription(UnitType unit, int power = 1);

    // Recognises "µm" (also written "um"), "mm", "cm", "dm", "m", "km", "in",
    // "ft", "yd", "mi", and a feet-and-inches length such as 0'-0" (the
    // feet-and-inches unit). Case matters. On success fills the unit and its
    // scale and returns true; otherwise leaves both and returns false.
    static bool findUnitScaleAndType(const LMString& name, double& scale, UnitType& unit);
};

} // namespace Norvel::Esmira::Common
