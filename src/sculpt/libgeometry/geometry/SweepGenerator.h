#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"
#include "sculpt/libgeometry/geometry/SectionFrame.h"

#include <cstdint>
#include <vector>

namespace gsk {

// A 2D profile placed at each frame and joined; false with fewer than two
// frames or three profile points.
class SweepGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    bool m_bStartCap = false;
    bool m_bEndCap = false;
    std::vector<Vector2f> m_vProfile{Vector2f(-1, -1), Vector2f(1, -1), Vector2f(1, 1), Vector2f(-1, 1)};
    std::vector<SectionFrame> m_vFrames;

    // Outputs.
    std::vector<std::vector<std::uint32_t>> m_vRings;
    std::uint32_t m_nStartCenterVtx;
    std::uint32_t m_nEndCenterVtx;
    std::uint32_t m_nSideGroup;
    std::uint32_t m_nStartCapGroup;
    std::uint32_t m_nEndCapGroup;
};

} // namespace gsk
