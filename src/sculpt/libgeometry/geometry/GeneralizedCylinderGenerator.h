#pragma once

#include "sculpt/libgeometry/geometry/IMeshGenerator.h"
#include "sculpt/libgeometry/geometry/SectionFrame.h"

#include <cstdint>
#include <vector>

namespace gsk {

// A tube of circular sections, one ring per section; false with fewer than
// two sections.
class GeneralizedCylinderGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    std::uint32_t m_nSlices;
    // Rotate every ring by half a slice step.
    bool m_bHalfStepOffset;
    bool m_bStartCap;
    bool m_bEndCap;
    std::vector<SectionFrame> m_vSections;

    // Outputs.
    std::vector<std::vector<std::uint32_t>> m_vRings;
    std::uint32_t m_nStartCenterVtx;
    std::uint32_t m_nEndCenterVtx;
    std::uint32_t m_nSideGroup;
    std::uint32_t m_nStartCapGroup;
    std::uint32_t m_nEndCapGroup;
};

} // namespace gsk
