#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

// A section of a generalized cylinder or sweep: point (x, y) of a section or
// profile lies at vOrigin + x vAxisX + y vAxisY.
struct SectionFrame
{
    // The generalized cylinder's circle radius; ignored by the sweep.
    float fRadius;
    Vector3f vOrigin;
    Vector3f vAxisX;
    Vector3f vAxisY;
};

} // namespace gsk
