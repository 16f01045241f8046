#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>
#include <vector>

namespace gsk {

// A polygon (or open polyline) extruded along a direction, with planar caps;
// false with fewer than three points.
class ExtrudeGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;

    // Extrusion length in units of m_vDirection.
    float m_fHeight;
    // Segments per polygon edge when m_fSegmentLength is not positive.
    std::uint32_t m_nEdgeSegments;
    // Rings above the base ring.
    std::uint32_t m_nLayers;
    bool m_bBaseCap, m_bTopCap;
    // Orients the caps.
    Vector3f m_vPlaneNormal;
    // Reversed in place when clockwise about the direction.
    std::vector<Vector3f> m_vPolygon;
    bool m_bClosed;
    Vector3f m_vDirection;
    float m_fSegmentLength;

    // Outputs: ring 0 (the resampled polygon) and one ring per layer.
    std::vector<std::vector<std::uint32_t>> m_vRings;
    std::uint32_t m_nSideGroup;
    // InvalidID at the start of a run; the cap fills' groups are not recorded.
    std::uint32_t m_nBaseCapGroup, m_nTopCapGroup;
};

} // namespace gsk
