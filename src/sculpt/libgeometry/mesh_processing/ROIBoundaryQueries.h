#pragma once
// Where a region of interest (a set of triangle IDs) meets the rest of its
// mesh, beyond the loop finders of MeshUtils.h: the face groups on one side
// of its loops, the cut vertices and boundary vertex map of a sub-mesh
// copied out of a mesh, the band of triangles around a region, and an edit
// region that cuts its mesh open along loops.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {
class IDMap;
class IMesh;
class VFTriangleMesh;

// A region being edited in its own mesh. All pointers are the caller's and
// must outlive the calls.
class ROIEditRegion
{
public:
    const IMesh* m_pSourceMesh = nullptr;           // only its vertex ID bound is read
    const std::set<unsigned>* m_pROI = nullptr;     // triangles of the edit mesh
    const std::vector<bool>* m_pLoopFlags = nullptr;
    VFTriangleMesh* m_pEditMesh = nullptr;
    const std::vector<std::vector<unsigned>>* m_pOuterLoops = nullptr;
    std::vector<std::vector<unsigned>> m_vInnerLoops;
    std::vector<std::vector<unsigned>> m_vSeparatedLoops;

    // Gives the region's triangles (those without a second ID) their own
    // copies of every loop vertex. The outer loops, remapped, are appended to
    // vLoops and the inner ones to m_vSeparatedLoops; vertexMap maps old loop
    // vertices to their copies (other IDs to themselves). False, with nothing
    // changed, when every loop flag is set (or there is none) and there are
    // no inner loops, or when the region has no such triangle.
    bool SeparateLoops(std::vector<std::vector<unsigned>>& vLoops, IDMap& vertexMap);
};
} // namespace gsk

namespace MeshUtils {

using GroupPair = std::pair<std::uint32_t, std::uint32_t>;

// Per loop, per loop edge, the (group, second ID) of the edge's first
// triangle inside (bInside) or outside the region.
void GetBoundaryLoopGroupIDs(const std::vector<std::vector<unsigned>>& vLoops, const gsk::VFTriangleMesh& mesh,
                             const std::set<unsigned>& roi, std::vector<std::vector<GroupPair>>& vGroupIDs,
                             bool bInside);
// The sub-mesh vertices along the cut: for each sub-mesh triangle, the two
// vertices it shares with its first mesh neighbour that was not copied.
// Maps go from mesh IDs (old) to sub-mesh IDs (new).
void FindSubMeshCutVertices(const gsk::VFTriangleMesh& mesh, const gsk::VFTriangleMesh& subMesh,
                            const gsk::IDMap& triangleMap, const gsk::IDMap& vertexMap, std::set<unsigned>& vertices);
// boundaryMap (old = sub-mesh, new = mesh) maps each boundary vertex of the
// sub-mesh to its mesh vertex.
void GetBoundaryVertexMap(const gsk::VFTriangleMesh& mesh, const gsk::VFTriangleMesh& subMesh,
                          const gsk::IDMap& vertexMap, gsk::IDMap& boundaryMap);
// The triangles across the region's edges grown by nRings vertex rings
// outside the region (appended ascending), with the band's vertices on the
// region's side and on the far side when those lists are given.
void GetROIFrontRing(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                     std::vector<unsigned>& vFrontTriangles, int nRings, std::vector<unsigned>* pROISideVertices,
                     std::vector<unsigned>* pOuterSideVertices);

} // namespace MeshUtils
