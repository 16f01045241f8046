#pragma once
// Queries about the open boundary of a mesh beside the loop finder of
// MeshUtils.h: boundary vertices, edges, bounds and edge lengths, the spans
// of loops that lie in a vertex list, the loops of a sub-mesh along its cut,
// and the vertex-by-vertex correspondence of coincident loops. None of them
// changes the mesh; outputs are appended to.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace gsk {
class IDMap;
class VFTriangleMesh;

// One loop of mesh A matched to a loop of mesh B: vLoopB[k] is the vertex of
// B that lies at vLoopA[k].
struct BoundaryLoopMap
{
    std::uint32_t nLoopA = 0;
    std::uint32_t nLoopB = 0;
    std::vector<unsigned> vLoopA;
    std::vector<unsigned> vLoopB;
};
} // namespace gsk

namespace MeshUtils {

// Every boundary vertex, ascending and once.
void FindBoundaryVertices(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vVertices);
// One (first, second) vertex pair per boundary edge, in edge-ID order and the
// edge's stored vertex order.
void FindBoundaryEdges(const gsk::VFTriangleMesh& mesh, std::vector<std::pair<unsigned, unsigned>>& vEdges);
// Loops whose every vertex is in the list go to wholeLoops; every maximal
// run of listed vertices of the other loops goes to spans, in order of its
// first position (the run through position 0 last).
void FindBoundarySpans(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertexList,
                       std::vector<std::vector<unsigned>>& vSpans, std::vector<std::vector<unsigned>>& vWholeLoops);
// The boundary loops of the sub-mesh (in its own IDs) with a vertex whose
// base-mesh counterpart (vertexMap old = base, new = sub) is markID or not a
// boundary vertex of the base mesh.
void FindCutBoundaryLoops(const gsk::VFTriangleMesh& baseMesh, const gsk::VFTriangleMesh& subMesh,
                          const gsk::IDMap& vertexMap, std::vector<std::vector<unsigned>>& vLoops, unsigned markID);
// Bounds of the boundary vertices; the box is untouched when there is none.
void GetBoundaryBounds(const gsk::VFTriangleMesh& mesh, gsk::Box3f& box);
// Minimum, maximum and mean boundary edge length; returns the mean (NaN
// without boundary edges).
float GetBoundaryEdgeLengthStats(const gsk::VFTriangleMesh& mesh, float& fMin, float& fMax, float& fMean);
// One record per pair of loops of equal length that coincide within the
// tolerance (strictly); on one mesh a loop is never paired with itself.
void GetBoundaryLoopMaps(const gsk::VFTriangleMesh& meshA, const std::vector<std::vector<unsigned>>& vLoopsA,
                         const gsk::VFTriangleMesh& meshB, const std::vector<std::vector<unsigned>>& vLoopsB,
                         std::vector<gsk::BoundaryLoopMap>& vMaps, float fTolerance);

} // namespace MeshUtils
