#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>

namespace gsk {

// A box of the given half sizes, each axis divided into cells; the outward
// normals assume a right-handed axis set. Always true.
class BlockGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    float m_fHalfExtent1, m_fHalfExtent2, m_fHalfExtent3;
    std::uint32_t m_nSteps1, m_nSteps2, m_nSteps3; // each at least 1
    Vector3f m_vCenter;
    Vector3f m_vAxis1, m_vAxis2, m_vAxis3;
    // Output: face group of all triangles.
    std::uint32_t m_nGroupID;
};

} // namespace gsk
