#pragma once
// Which patch, patch-edge and patch-vertex IDs a rebuild of a surface's patch
// topology removed, kept or added, so that a caller can update whatever it
// attached to them.

#include <cstdint>
#include <set>

namespace gsk {

struct PatchTopologyChangeReport
{
    std::set<std::uint32_t> RemovedPatches;
    std::set<std::uint32_t> KeptPatches;
    std::set<std::uint32_t> AddedPatches;
    std::set<std::uint32_t> RemovedEdges;
    std::set<std::uint32_t> KeptEdges;
    std::set<std::uint32_t> AddedEdges;
    std::set<std::uint32_t> RemovedVertices;
    std::set<std::uint32_t> KeptVertices;
    std::set<std::uint32_t> AddedVertices;
};

} // namespace gsk
