#include "sculpt/libgeometry/mesh_processing/ViewProjection.h"

#include <cmath>

namespace gsk {

// A point whose ray runs parallel to the projection plane has no image on
// it; it is taken where it is rather than becoming NaN.
Vector2f ViewProjection::Project(const Vector3f& vPoint) const
{
    Vector3f vImage = vPoint;
    const Vector3f vRay = bOrthographic ? vViewDirection : vPoint - vEye;
    const float fDenominator = vRay.Dot(vPlaneNormal);
    if (std::fabs(fDenominator) > 1e-12f) {
        if (bOrthographic)
            vImage = vPoint - vRay * ((vPoint - vPlanePoint).Dot(vPlaneNormal) / fDenominator);
        else
            vImage = vEye + vRay * ((vPlanePoint - vEye).Dot(vPlaneNormal) / fDenominator);
    }
    const Vector3f d = vImage - vOrigin;
    return Vector2f(d.Dot(vAxisX) / fScaleX, d.Dot(vAxisY) / fScaleY);
}

} // namespace gsk
