#pragma once

#include <cstdint>

namespace Norvel::Esmira::Common {

// Unit codes stored in models and passed between libraries. The numbers are
// fixed by stored files; 0 is the callers' "the model's own unit" marker and
// never a real unit.
enum UnitType : std::int32_t {
    UNIT_NONE = 0,
    UNIT_METER = 1,
    UNIT_FOOT = 4,
    UNIT_INCH = 6,
    UNIT_CENTIMETER = 7,
    UNIT_KILOMETER = 8,
    UNIT_YARD = 12,
    UNIT_MILE = 13,
    UNIT_DECIMETER = 18,
    UNIT_MILLIMETER = 19,
    UNIT_MICROMETER = 51,
    UNIT_FEET_AND_INCHES = 102,
    UNIT_DEGREE = 1001,
    UNIT_GRAD = 1002,
};

} // namespace Norvel::Esmira::Common
