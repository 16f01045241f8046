#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gsk {

// A capped cylinder or cone between two circles (a radius of 0 makes an
// apex).
class CylinderGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    std::uint32_t m_nSlices = 16;
    std::uint32_t m_nStacks = 8;
    bool m_bBaseCap = true;
    float m_fBaseRadius = 1;
    Vector3f m_vBaseCenter{0, 0, 0};
    Vector3f m_vBaseAxisX{1, 0, 0}, m_vBaseAxisY{0, 0, 1};
    bool m_bTopCap = true;
    float m_fTopRadius = 1;
    Vector3f m_vTopCenter{0, 1, 0};
    Vector3f m_vTopAxisX{1, 0, 0}, m_vTopAxisY{0, 0, 1};
    // Close the caps with the planar cap fill instead of fans.
    bool m_bFillCaps = false;

    // Outputs.
    std::uint32_t m_nBaseCenterVtx;
    std::vector<std::uint32_t> m_vBaseRing;
    std::uint32_t m_nBaseCapGroup;
    std::uint32_t m_nSideGroup;
    std::uint32_t m_nTopCenterVtx;
    std::vector<std::uint32_t> m_vTopRing;
    std::uint32_t m_nTopCapGroup;
    // The rings between base and top with their parameter t.
    std::vector<std::pair<float, std::vector<std::uint32_t>>> m_vInnerRings;
    bool m_bKeepInnerRings = false;
};

} // namespace gsk
