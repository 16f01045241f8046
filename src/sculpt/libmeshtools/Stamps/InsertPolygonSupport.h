#pragma once
// Small pieces of polygon insertion: the flood-fill rule that stops at the
// inserted polygon's edges, closing the polygon's edge chain along a mesh
// boundary loop, whether two edges share a triangle, the box of the
// vertices' 2D coordinates and the centre form of a 2D segment.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/PairValidityFunction.h"

#include "platform/wildmagic4/Wm4/Wm4Segment2.h"

#include <set>
#include <utility>
#include <vector>

namespace gsk {

class VFTriangleMesh;

// A triangle flood fill crosses from tA to tB only when no edge they share
// is one of the polygon's edges.
class EdgeLoopCrossingFilter : public PairValidityFunction<unsigned int>
{
public:
    // The mesh edges joining consecutive polygon vertices (the last joined
    // to the first); pairs that are not mesh edges are skipped.
    EdgeLoopCrossingFilter(const VFTriangleMesh* pMesh, const std::vector<unsigned>& vPolygon);
    ~EdgeLoopCrossingFilter() override;
    bool IsValid(const unsigned int& tA, const unsigned int& tB) override;

private:
    const VFTriangleMesh* m_pMesh;
    std::set<unsigned int> m_Edges;
};

// A boundary edge (vEdgeA, vEdgeB) split by a polygon segment at vNew.
struct BoundaryEdgeSplit {
    unsigned vEdgeA = 0;
    unsigned vEdgeB = 0;
    unsigned vNew = 0;
    bool bStart = false;
};

// Closes the chain from the start split to the other one along the shorter
// arc of the boundary loop. An odd number of splits leaves the chain open.
void CloseChainAlongBoundary(const std::vector<BoundaryEdgeSplit>& splits, const std::vector<unsigned int>& loop,
                             VFTriangleMesh& mesh, std::vector<std::pair<unsigned int, unsigned int>>& chain);
// Both edges must be valid.
bool EdgesShareTriangle(VFTriangleMesh& mesh, unsigned int eA, unsigned int eB);
// Grown from the box (0, 0, 0, 0), so it always holds the origin.
Box2f GetVertexUVBounds(const VFTriangleMesh& mesh);
Wm4::Segment2<float> MakeSegment2(const float p0[2], const float p1[2]);

} // namespace gsk
