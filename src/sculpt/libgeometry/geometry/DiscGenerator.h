#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>
#include <vector>

namespace gsk {

// A disc: a fan of triangles around a centre vertex.
class DiscGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    float m_fRadius;
    std::uint32_t m_nSlices;
    Vector3f m_vCenter;
    Vector3f m_vAxisX, m_vAxisY;
    Vector3f m_vNormal;

    // Outputs.
    std::uint32_t m_nCenterVtx;
    std::vector<std::uint32_t> m_vRing;
    std::uint32_t m_nGroupID;
};

} // namespace gsk
