#pragma once
// Per-vertex record of the discrete exponential map.

#include <cstdint>

namespace gsk {

class DEMVertex
{
public:
    enum State : std::int32_t
    {
        Frozen = 0,
        Active = 1,
        Inactive = 2
    };

    DEMVertex();
    virtual ~DEMVertex();
    // Distance 0, no vertex, inactive, (u, v) = (0, 0), weight 0; the normal
    // stays.
    virtual void Reset();

    // Sum of the estimate weights in (u, v); -1 marks (u, v) copied from a
    // coincident vertex.
    double dWeightSum = 0;
    float vNormal[3] = {0, 0, 1};
    // Geodesic distance from the seed; DBL_MAX while unreached.
    double dDistance = 0;
    double u = 0, v = 0;
    std::uint32_t vID = 0xFFFFFFFFu;
    std::int32_t eState = Inactive;
    // Position in the propagation queue, or -1.
    std::int64_t nQueueEntry = -1;
};

} // namespace gsk
