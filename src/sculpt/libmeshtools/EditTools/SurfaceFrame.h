#pragma once
// Where a point sits on a surface: the triangle under it and its local frame
// (origin at the point, axes its orientation there).

#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh/IMesh.h"

namespace px {

struct SurfaceFrame {
    unsigned tID = gsk::IMesh::InvalidID;
    gsk::Frame3<float> frame;
};

} // namespace px
