#pragma once
// Read-only measurements of the mesh utilities that MeshUtils.h does not
// declare: vertex-subset and transformed bounds, UV bounds of the boundary,
// selection and open-path edge statistics, loop lengths, closedness and edge
// neighbourhoods. Lengths come from float positions with the square root
// taken in double; statistics start the minimum at the largest float and the
// maximum at 0, and give a NaN mean when nothing was measured.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {
class MeshSelection;
class VFTriangleMesh;
class VertexTransform;
} // namespace gsk

namespace MeshUtils {

// Boxes of vertex positions (repeated IDs allowed), from the empty box.
gsk::Box3f GetVertexBounds(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vertexSet);
gsk::Box3f GetVertexBounds(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices);
// Every used vertex position after the transform's point mapping.
gsk::Box3f GetTransformedBounds(const gsk::VFTriangleMesh& mesh, const gsk::VertexTransform& transform);
// Grows box by the UV of every used boundary vertex that has one in uvSet;
// the first such UV replaces the box. Nothing found: box unchanged.
void GetBoundaryUVBounds(const gsk::VFTriangleMesh& mesh, gsk::Box2f& box, unsigned nUVSet);

// Every used edge whose two ends are selected vertices; mean = sum / count.
void GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const gsk::MeshSelection& selection, float& fMin,
                        float& fMax, float& fMean);
// Edges joining consecutive path vertices, without the closing pair.
void GetPathEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vPath, float& fMin,
                            float& fMax, float& fMean);

// Length of the closed loop through the positions (0 below two vertices).
float GetLoopLength(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop);
// The same over the UVs of uvSet; -1 as soon as a vertex has none there.
float GetUVLoopLength(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, unsigned nUVSet);

// True when no used edge is a boundary edge (an empty mesh is closed).
bool IsClosed(const gsk::VFTriangleMesh& mesh);

// Inserts the edges of both ends of eID, then erases eID itself.
void GetEdgeOneRing(unsigned eID, std::set<unsigned>& edges, const gsk::VFTriangleMesh& mesh);
// How many edges of eID's one-ring are in edgeSet.
int CountEdgeOneRingInSet(unsigned eID, const std::set<unsigned>& edgeSet, const gsk::VFTriangleMesh& mesh);

} // namespace MeshUtils
