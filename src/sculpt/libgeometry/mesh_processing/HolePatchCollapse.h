#pragma once
// Reduces a remeshed hole patch again: interior vertices are removed in the
// order of a curvature priority with their one-rings retriangulated, short
// interior edges collapsed, remaining interior vertices collapsed into their
// nearest neighbours, with flattening flips and the fold-removing flip
// search in between. Patch boundary vertices never move and never go.
// Vertex normal arrays are indexed by vertex ID and may be shorter than the
// mesh's vertex IDs (they cover the hole's own vertices only).

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

class VFTriangleMesh;

namespace HolePatch {

// The whole reduction; with bFast only the nearest-neighbour collapses, the
// flattening flips and the flip search run.
void CollapsePatch(VFTriangleMesh& mesh, const std::vector<Vector3f>* pNormals, bool bFast);
// Removes interior vertices cheapest first until the edges met grow beyond
// three times the longest edge at the start; fT receives the largest
// squared edge length met. True when a vertex was removed.
bool CurvatureOrderedCollapsePass(VFTriangleMesh& mesh, float& fT, std::vector<float>& vPriorities,
                                  const std::vector<Vector3f>* pNormals);
// Flatness and turning of the vertex's edges as one number (smaller goes
// first; valence-3 vertices far first); raises fT to the longest squared
// edge met.
float VertexCollapsePriority(const VFTriangleMesh& mesh, const std::vector<Vector3f>& vTriangleNormals, unsigned vID,
                             float& fT);
// Removes the interior vertex and fills its one-ring again (minimax next to
// the patch boundary when normals are given, else ear cutting). False, with
// the mesh unchanged, when the ring cannot be filled.
bool RemoveVertexAndRetriangulate(VFTriangleMesh& mesh, unsigned vID, std::vector<Vector3f>& vTriangleNormals,
                                  const std::vector<Vector3f>* pNormals);
// The ear at ring vertex a around centre P: the dot product of the two fan
// triangle normals at a; false when the ear would cover another ring
// vertex or the two triangles are coplanar.
bool EarPriority(const VFTriangleMesh& mesh, unsigned a, const std::vector<unsigned>& vRing, const Vector3f& vCentre,
                 float& fPriority);
// Collapses interior edges shorter than sqrt(fT) that do not touch the
// vertices next to the boundary; true when one collapsed.
bool CollapseShortInteriorEdges(VFTriangleMesh& mesh, float fT);
// Collapses each listed vertex into its nearest neighbour where the kernel
// allows it. True when the list was empty or something changed.
bool CollapseToNearestNeighbour(VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, bool& bChanged);
// The one-ring of an interior vertex in the winding order of its triangles;
// false for a vertex whose ring is not closed.
bool OrderedOneRing(const VFTriangleMesh& mesh, unsigned vID, std::vector<unsigned>* pRing,
                    std::vector<unsigned>* pEdges, std::vector<unsigned>* pTriangles);

} // namespace HolePatch
} // namespace gsk
