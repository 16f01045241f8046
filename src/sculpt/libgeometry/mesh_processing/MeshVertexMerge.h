#pragma once
// Vertex fusing of the mesh utilities: short interior edges collapsed one
// non-interfering batch per call, coincident boundary loops zipped together,
// and vertices fused pairwise. All change the mesh in place.

#include <vector>

namespace gsk {
class MeshSelection;
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Collapses interior edges shorter than the tolerance (strictly; squared
// lengths scaled by the mean of the end weights when weights are given;
// both ends selected when a selection is given). Edges whose neighbouring
// triangles share a vertex with an edge already chosen wait for the next
// call; non-manifold edges and edges joining two boundary vertices are left
// alone. True when at least one edge was collapsed.
bool MergeVertices(gsk::VFTriangleMesh& mesh, float fTolerance, const std::vector<float>* pWeights,
                   const gsk::MeshSelection* pSelection);

// Repeatedly fuses the first of two boundary loops that coincide within the
// tolerance onto the second (whose matched vertex list is appended to
// pKeptLoops when given), recomputing the loops after every zip. Stops when
// no pair matches or a zip leaves as many boundary loops as before.
void ZipBoundaryLoops(gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>* pKeptLoops, float fTolerance);

// Fuses vDiscard[i] into vKeep[i] for every i of vDiscard; vKeep must be at
// least as long.
void MergeVertexPairs(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vDiscard,
                      const std::vector<unsigned>& vKeep);

} // namespace MeshUtils
