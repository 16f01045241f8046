#pragma once
// Everything the command line decides about one conversion: the values
// handed to the conversion library in one call.

#include "platform/nvl/common/UnitType.h"

#include <array>
#include <string>

namespace Converter {

struct ConversionRequest {
    std::wstring format;
    std::wstring input;
    std::wstring cameras;
    std::wstring output;
    Norvel::Esmira::Common::UnitType unitType = Norvel::Esmira::Common::UNIT_METER;
    // Millimetres per coordinate unit.
    float scale = 1.0f;
    std::array<float, 3> upVector{0.0f, 0.0f, 1.0f};
    std::array<double, 3> origin{0.0, 0.0, 0.0};
    std::wstring targetCS;
    bool cloudRecon = false;
};

} // namespace Converter
