#pragma once
// Stateless edits of a mesh that build bands of triangles between vertex
// loops. Outputs are appended to, never cleared.

#include <cstdint>
#include <utility>
#include <vector>

namespace gsk {
class VFTriangleMesh;
} // namespace gsk

namespace MeshEdits {

struct ConnectLoopsOptions
{
    gsk::VFTriangleMesh* pMesh = nullptr;
    // Entry i of loop B pairs with entry i of loop A (ring parameter 0 -> 1).
    const std::vector<unsigned>* pLoopA = nullptr;
    const std::vector<unsigned>* pLoopB = nullptr;
    bool bClosed = true;
    // Equal steps from A to B; 1 is one band without inner rings.
    std::int32_t nSegments = 1;
    // When positive, one extra ring this far from each loop.
    float fEndRingOffset = 0;
    std::vector<unsigned>* pNewVertices = nullptr;
    std::vector<unsigned>* pNewTriangles = nullptr;
    // 0xFFFFFFFF: the new triangles keep their default group.
    std::int32_t nGroupID = -1;
    // Band in UV space, as vertex positions (u, v, 0); its triangles carry
    // the IDs of the 3D triangles.
    gsk::VFTriangleMesh* pUVMesh = nullptr;
    float fUVScale = 1;
    // Receives the UV vertex IDs of the two outer rows.
    std::vector<std::vector<unsigned>>* pUVRows = nullptr;
    // (group, secondary ID) per edge index; before nGroupID.
    const std::vector<std::pair<std::int32_t, std::int32_t>>* pEdgeGroups = nullptr;
};

// Fills the space between two loops of equal length; false (mesh unchanged)
// for loops of different lengths or a segment count below 1.
bool ConnectLoops(const ConnectLoopsOptions& options);
bool ConnectClosedLoops(gsk::VFTriangleMesh* pMesh, const std::vector<unsigned>* pLoopA,
                        const std::vector<unsigned>* pLoopB, std::int32_t nSegments, float fEndRingOffset,
                        std::vector<unsigned>* pNewVertices, std::vector<unsigned>* pNewTriangles,
                        std::int32_t nGroupID, gsk::VFTriangleMesh* pUVMesh, float fUVScale,
                        std::vector<std::vector<unsigned>>* pUVRows,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>* pEdgeGroups);

// (a, b) is a directed side of the triangle.
bool HasOrientedEdge(const unsigned vTriangle[3], unsigned a, unsigned b);
// The corner that is neither a nor b; InvalidID (with an assertion) when a
// is not a corner.
unsigned ThirdVertex(const unsigned vTriangle[3], unsigned a, unsigned b);

} // namespace MeshEdits
