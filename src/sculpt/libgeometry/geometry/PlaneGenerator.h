#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>

namespace gsk {

// A rectangle of m_nSteps1 x m_nSteps2 cells around a centre; always true.
class PlaneGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    float m_fHalfExtent1;
    float m_fHalfExtent2;
    std::uint32_t m_nSteps1; // at least 1
    std::uint32_t m_nSteps2; // at least 1
    Vector3f m_vCenter;
    Vector3f m_vAxis1;
    Vector3f m_vAxis2;
    // Given to every vertex.
    Vector3f m_vNormal;
    // Output: face group of all triangles.
    std::uint32_t m_nGroupID;
};

} // namespace gsk
