#pragma once
// Builds the UV layer of a mesh made from pieces of another: whole source
// UV triangles are copied, and triangles split by a cut get their UVs
// interpolated on the cut UV edges (one new UV vertex per cut edge, shared).
// A source triangle without a UV triangle is skipped.

#include "sculpt/libgeometry/mesh/IDMap.h"

#include <map>
#include <utility>

namespace gsk {

class UVLayerMesh;
class VFTriangleMesh;

class UVLayerMeshBuilder
{
public:
    UVLayerMeshBuilder() = default;
    virtual ~UVLayerMeshBuilder() = default;

    // Starts a target layer (the map of copied UV vertices is emptied).
    void Initialize(UVLayerMesh* pTarget, VFTriangleMesh* pTargetMesh);
    void CopyTriangle(const UVLayerMesh& sourceLayer, unsigned tSource, unsigned tNew);
    // Kept corners vA, vB and the point at parameter t on the cut edge
    // (e0, e1), inserted as (vA, vB, cut point).
    void AddOneSplitTriangle(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer, unsigned tSource,
                             unsigned vA, unsigned vB, unsigned e0, unsigned e1, double t, unsigned tNew);
    // Kept corner vA and the points on two cut edges, inserted as (vA, first
    // cut point, second cut point).
    void AddTwoSplitTriangle(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer, unsigned tSource,
                             unsigned vA, unsigned e0, unsigned e1, double t0, unsigned f0, unsigned f1, double t1,
                             unsigned tNew);

    UVLayerMesh* m_pTarget = nullptr;
    IDMap m_VertexMap;
    // (lo, hi) source UV edge -> its interpolated target UV vertex.
    std::map<std::pair<unsigned, unsigned>, unsigned> m_SplitVertices;

private:
    unsigned MapLayerVertex(const UVLayerMesh& sourceLayer, unsigned u);
    // Target vertex of the layer corner that matches surface vertex v
    // (InvalidID when v is no corner of the source triangle).
    unsigned CornerVertex(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer, unsigned tSource,
                          unsigned v);
    // The shared interpolated vertex at parameter t from a towards b.
    unsigned CutVertex(const VFTriangleMesh& sourceMesh, const UVLayerMesh& sourceLayer, unsigned tSource,
                       unsigned a, unsigned b, double t);
    void InsertWithGroup(const UVLayerMesh& sourceLayer, unsigned tSource, unsigned tNew, unsigned v0, unsigned v1,
                         unsigned v2);
};

} // namespace gsk
