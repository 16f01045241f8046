#pragma once

#include "platform/nvl/common/LMCode.h"
#include "platform/nvl/common/LMString.h"

namespace Norvel::Esmira::Utility {

class LMSpatialReferenceUtils {
public:
    // LM_SUCCESS (100) when the code names a coordinate system of the
    // catalogue (see CoordinateReferenceSystemDefinition), LM_FAILURE (0)
    // otherwise; never another value.
    static Common::LMCode isValidCoordinateSystem(const Common::LMString& code);
};

} // namespace Norvel::Esmira::Utility
