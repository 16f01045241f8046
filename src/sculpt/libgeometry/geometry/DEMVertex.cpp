#include "sculpt/libgeometry/geometry/DEMVertex.h"

namespace gsk {

DEMVertex::DEMVertex() = default;

DEMVertex::~DEMVertex() = default;

void DEMVertex::Reset()
{
    dDistance = 0;
    vID = 0xFFFFFFFFu;
    eState = Inactive;
    u = v = 0;
    dWeightSum = 0;
}

} // namespace gsk
