#include "platform/nvl/spatialref/LMSpatialReferenceUtils.h"

#include "platform/nvl/spatialref/detail/CrsCatalogue.h"

namespace Norvel::Esmira::Utility {

Common::LMCode LMSpatialReferenceUtils::isValidCoordinateSystem(const Common::LMString& code)
{
    return Infrastructure::SpatialReference::detail::resolveCrs(code.str()) ? Common::LM_SUCCESS
                                                                            : Common::LM_FAILURE;
}

} // namespace Norvel::Esmira::Utility
