#pragma once
// The view frustum a camera fills: the kernel's frustum with the camera's
// position, axes, pixel sizes and near-plane corners.

#include "sculpt/libgeometry/spatial/Frustum.h"

namespace gsk {

class CameraFrustum : public Frustum
{
};

} // namespace gsk
