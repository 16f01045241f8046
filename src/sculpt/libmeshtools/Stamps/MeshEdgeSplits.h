#pragma once
// Face and edge splits that keep a mesh, the UV layers linked to its
// triangles and its optional triangle octree consistent: a point on a
// triangle's edge, one edge, and the chain of edges a polygon side crosses.

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <vector>

namespace gsk {

class IMeshOctree;
class UVLayerMesh;
class VFTriangleMesh;
struct EdgeSplitInfo;

// One mesh edge a polygon side crosses.
struct PolygonEdgeCrossing {
    unsigned edgeID = 0xFFFFFFFFu;
    unsigned vEdge[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    unsigned tEdge[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    // Distance from the edge's first vertex over the edge length (in UV).
    float fEdgeT = 0;
    // Distance from the side's first point over the side length.
    float fSideT = 0;
    // The side's first point was inserted and its second was not.
    bool bLeavesMesh = false;
};

// A boundary edge that a chain split: its two vertices and the new vertex.
struct BoundaryCrossing {
    unsigned vEdge[2];
    unsigned vNew;
    bool bLeavesMesh;
};

// Splits the mesh edge and the matching UV edges of every layer; false for a
// non-manifold edge or a split the mesh refuses.
bool SplitEdge(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, unsigned eID, bool bAllowBoundary,
               EdgeSplitInfo* pInfo, std::vector<EdgeSplitInfo>* pLayerRecords);

// A point of triangle tID whose barycentric coordinate is below 0.001 lies on
// the opposite edge, which is split there; the new vertex or InvalidID.
unsigned FaceSplitDegenerate(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, IMeshOctree* pOctree,
                             unsigned tID, const Wm4::Vector2<float>& vPoint, const float bary[3]);

// Splits the crossed edges in order; the new vertices in crossing order.
std::vector<unsigned> SplitEdgeChain(const std::vector<PolygonEdgeCrossing>& vCrossings, VFTriangleMesh& mesh,
                                     std::vector<UVLayerMesh*>& vLayers, std::vector<BoundaryCrossing>& vBoundary,
                                     IMeshOctree* pOctree);

} // namespace gsk
