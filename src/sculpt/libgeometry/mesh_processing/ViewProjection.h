#pragma once
// The projection of a view onto its image plane, as the changed-region
// accumulators keep a copy of it: points are carried onto the projection
// plane (along the view direction when orthographic, else along the ray from
// the eye), expressed in the frame axes relative to the origin and divided
// by the scales. Copied member by member.

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

struct ViewProjection
{
    Vector3f vEye{0, 0, 0};
    Vector3f vViewDirection{0, 0, 1};
    // The image-plane axes.
    Vector3f vAxisX{1, 0, 0};
    Vector3f vAxisY{0, 1, 0};
    Vector3f vOrigin{0, 0, 0};
    float fScaleX = 1;
    float fScaleY = 1;
    // The projection plane: a point on it and its normal.
    Vector3f vPlanePoint{0, 0, 0};
    Vector3f vPlaneNormal{0, 0, 1};
    bool bOrthographic = false;

    Vector2f Project(const Vector3f& vPoint) const;
};

} // namespace gsk
