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

// Extends every listed edge (a boundary edge between two vertices of the
// source ring S, ordered loop by loop) out to the target vertices paired
// with its ends (G[x] with S[x]), ring by ring as ConnectLoops does; the
// triangles of edge y take edge-group pair y. With a UV mesh each source
// loop gets its own UV band (scale per loop), and the per-loop lists take
// the triangles loop by loop (without a UV mesh all go to the first list).
// Always true; edges off the ring or without a triangle get no band.
bool ConnectRings(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vSourceRing,
                  const std::vector<unsigned>& vTargets, const std::vector<unsigned>& vEdges,
                  const std::vector<std::vector<unsigned>>& vSourceLoops,
                  const std::vector<std::vector<unsigned>>& vTargetLoops, std::int32_t nSegments, float fEndRingOffset,
                  std::vector<unsigned>* pNewTriangles, const std::vector<std::vector<unsigned>*>& vLoopTriangles,
                  gsk::VFTriangleMesh* pUVMesh, const std::vector<float>& vUVScales,
                  const std::vector<std::pair<std::int32_t, std::int32_t>>& vEdgeGroups);

// Splits every spoke of the closed loop (an edge from a loop vertex to a
// neighbour that is neither its predecessor nor its successor) and moves the
// new vertex to fOffset from the loop vertex along the spoke, making an edge
// loop on each side. False, with the mesh unchanged, when a loop edge is a
// boundary edge. Spokes the mesh cannot split (on the border, or chords met
// again from their other end) are skipped.
bool InsertOffsetLoops(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float fOffset,
                       std::vector<unsigned>* pNewVertices, std::vector<unsigned>* pNewTriangles);

// (a, b) is a directed side of the triangle.
bool HasOrientedEdge(const unsigned vTriangle[3], unsigned a, unsigned b);
// The corner that is neither a nor b; InvalidID (with an assertion) when a
// is not a corner.
unsigned ThirdVertex(const unsigned vTriangle[3], unsigned a, unsigned b);

} // namespace MeshEdits
