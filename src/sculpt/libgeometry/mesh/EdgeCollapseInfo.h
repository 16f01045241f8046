#pragma once

#include <cstdint>
#include <vector>

namespace gsk {

// Which end of an edge survives a collapse. GetEdgeCollapseInfo fills it;
// CanCollapseEdge and CollapseEdge read the positions of the kept and erased
// vertex in the edge's lowest-ID triangle. Positions start at 999 (not set).
struct EdgeCollapseInfo {
    std::vector<unsigned> vIncidentTriangles;
    std::uint8_t bAllowBoundary = 0;
    std::uint16_t nKeep0 = 999;
    std::uint16_t nErase0 = 999;
    std::uint16_t nKeep1 = 999;
    std::uint16_t nErase1 = 999;
    std::uint8_t bKeepFixed = 0;
};

} // namespace gsk
