#pragma once
// The transform from a mesh's file coordinates into the scene's (and the
// scene's own transform) is the kernel's scaled frame in double precision:
// centre, row-major rotation, per-axis scale, translation and order flag.

#include "sculpt/libgeometry/geometry/ScaledFrame3.h"

namespace gsk {

using MeshFileTransform = ScaledFrame3<double>;

} // namespace gsk
