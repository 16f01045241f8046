#pragma once
// A UV layer of a surface: a triangle mesh in the UV plane whose triangles
// carry the IDs and corner order of the surface triangles they stand for.
// Vertex positions are (u, v, 0). Where the surface is cut open in UV space
// (a seam) one surface vertex has several UV vertices. A surface triangle
// without a UV triangle of the same ID has no texture coordinates here.
//
// Every operation that renumbers or edits surface triangles must do the same
// here: copy, append and compaction take the surface's triangle ID map, and
// the edit-following operations repeat the surface's collapses, flips and
// splits on the UV edges that stand for the surface edge.

#include "sculpt/libgeometry/mesh/IUVSource.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <set>
#include <vector>

namespace gsk {

struct EdgeFlipInfo;

class UVLayerMesh : public VFTriangleMesh, public IUVSource
{
public:
    UVLayerMesh() = default;
    UVLayerMesh(const UVLayerMesh& other);
    UVLayerMesh& operator=(const UVLayerMesh&) = delete;
    ~UVLayerMesh() override = default;

    void SetSurfaceMesh(VFTriangleMesh* pMesh) { m_pSurfaceMesh = pMesh; }
    VFTriangleMesh* GetSurfaceMesh() const { return m_pSurfaceMesh; }

    // Used vertices are exactly 0..n-1 and each is a corner of some UV
    // triangle; triangle IDs may have gaps (they follow the surface).
    bool IsCompact() const override;

    // Rebuilds the layer from source (usually another layer), placing each
    // triangle under the ID the triangle map gives.
    virtual void InitializeFromMesh(const VFTriangleMesh& source, IDMap& vertexMap, const IDMap& triangleMap,
                                    bool bCompactVertices);
    // Adds source's UV triangles under the surface's new triangle IDs.
    virtual bool AppendLayer(const UVLayerMesh& source, const IDMap& triangleMap, IDMap& vertexMap,
                             const IDMap* pPrescribedVertexMap, const IDMap* pGroupMap);
    // Dense vertex and edge IDs; triangles move to the IDs the map gives.
    // Returns whether anything moved.
    bool CompactLayer(IDMap& vertexMap, const IDMap& triangleMap, bool bDropUnusedVertices);

    // One UV vertex per used surface vertex (no seams).
    void InitializeFromVertexUVs(const VFTriangleMesh& source, std::uint32_t nGroupID);
    void InitializeFromUVArray(const VFTriangleMesh& source, const std::vector<Vector2f>& vUVs,
                               std::uint32_t nGroupID);

    // IUVSource
    bool HasTriangleUVs(unsigned tID) const override { return IsTriangle(tID); }
    bool GetTriangleUVs(unsigned tID, Vector2f vUV[3]) const override;

    // ---- following the surface's edits ----
    // UV edges standing for the surface edge (a, b) of triangles t0 and t1
    // (t1 InvalidID on a boundary): 0, 1 or 2.
    unsigned GetUVEdges(unsigned t0, unsigned t1, unsigned a, unsigned b, unsigned uvEdges[2]) const;
    bool FindSharedEdge(unsigned t0, unsigned t1, unsigned& vA, unsigned& vB) const;
    std::size_t GetUVVertices(unsigned vSurface, std::set<unsigned>& vUVVertices) const;

    bool PrepareEdgeCollapse(const EdgeCollapseInfo& collapseInfo, std::vector<unsigned>& vUVEdges) const;
    void CollapseUVEdges(const EdgeCollapseInfo& collapseInfo, const std::vector<unsigned>& vUVEdges);
    bool FollowEdgeFlip(const EdgeFlipInfo& flipInfo);
    bool FollowEdgeSplit(const EdgeSplitInfo& splitInfo, unsigned nCount, const unsigned uvEdges[2],
                         EdgeSplitInfo* pSplitInfo);

    // Whether the surface edge (a, b) of triangle t joins two UV boundary
    // vertices without being a UV boundary edge itself.
    static bool IsUVSeamBridge(const VFTriangleMesh& surface, const UVLayerMesh& layer, unsigned t, unsigned a,
                               unsigned b);
    bool IsConsistentWithSurface() const;

private:
    unsigned UVCornerEdge(unsigned tID, unsigned nCornerA, unsigned nCornerB) const;

    VFTriangleMesh* m_pSurfaceMesh = nullptr;
};

} // namespace gsk
