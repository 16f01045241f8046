#pragma once
// Mesh-processing utilities of the sculpting library, as free functions in
// namespace MeshUtils. Each takes the mesh by reference; topology edits run
// on the calling thread and the caller must not touch the mesh meanwhile.
// Further utilities (subsets, normals, sub-meshes) declare their functions
// in this namespace in headers of their own.

namespace gsk {
class VFTriangleMesh;
}

namespace MeshUtils {

// Collapses, for every triangle whose smallest interior angle is below
// fMinAngleDeg, its shortest interior edge. True when anything collapsed.
bool CollapseSlivers(gsk::VFTriangleMesh& mesh, float fMinAngleDeg);

// Removes interior vertices with exactly two edges (fins), repeating passes
// while bRepeat and something was removed.
bool RemoveValence2Vertices(gsk::VFTriangleMesh& mesh, bool bRepeat);

// Replaces the three-triangle fan of an interior vertex with three edges by
// one triangle over its neighbours.
bool RemoveValence3Vertices(gsk::VFTriangleMesh& mesh, bool bRepeat);

// Counts interior vertices with exactly two edges.
bool HasFins(const gsk::VFTriangleMesh& mesh);

// Cross-checks IDs between vertices, triangles and edges, rejects
// near-zero-area triangles and, with bCheckValence, interior vertices with
// fewer than three triangles or edges.
bool ValidateMesh(const gsk::VFTriangleMesh& mesh, bool bCheckValence);

// Minimum, maximum and mean length over the three edges of every triangle
// (shared edges count twice). Returns the mean.
float GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, float& fMin, float& fMax, float& fMean);

} // namespace MeshUtils
