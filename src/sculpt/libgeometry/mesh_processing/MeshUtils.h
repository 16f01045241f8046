#pragma once
// Mesh-processing utilities of the sculpting library, as free functions in
// namespace MeshUtils. Each takes the mesh by reference; topology edits run
// on the calling thread and the caller must not touch the mesh meanwhile.
// Outputs are appended to unless a function says otherwise. Subsets,
// normals of vertex lists and sub-meshes declare their functions in this
// namespace in headers of their own (MeshSubsetUtils.h, MeshSubMesh.h).
//
// Components, boundary loops and ROI loops borrow flag bit 8 of the mesh
// (triangles or vertices) for the duration of a call: two of them must not
// run on one mesh at the same time.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/ROIBoundaryLoop.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {
class BitSet;
class IDMap;
class IMesh;
class MeshChangeTracker;
class MeshDisplacement;
class VFTriangleMesh;
class VertexTransform;
} // namespace gsk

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

// ---- boundary loops --------------------------------------------------------
// A loop lists vertex IDs in walking order (first not repeated at the end),
// along the winding of the triangles on its edges.

// Every boundary edge traced into closed loops. False when the trace failed
// (an open chain of boundary edges, a dead end): nothing is added then.
bool FindBoundaryLoops(const gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vLoops);

// True when the edge's stored vertex order is a directed edge of its
// triangle (the first, or the second when the first is missing) ...
bool IsEdgeInTriangleOrder(const gsk::VFTriangleMesh& mesh, unsigned eID);
// ... or of its triangle that lies in the ROI.
bool IsEdgeInROITriangleOrder(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi, unsigned eID);

// ---- components --------------------------------------------------------

// Edge-connected components of all used triangles (reserves triangle flag
// bit 8; "bAllocatedBit1" when it is taken).
void FindConnectedComponents(gsk::VFTriangleMesh& mesh, std::vector<std::vector<unsigned>>& vComponents);
// Components of a triangle set only (the parallel component job, or a
// serial flood when jobs run serially).
void FindConnectedComponents(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<std::vector<unsigned>>& vComponents);
// Components of the set whose triangles all carry the face group of the
// component's first triangle; with bVertexConnected triangles sharing only
// a vertex connect too.
void FindGroupComponents(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                         std::vector<std::vector<unsigned>>& vComponents, bool bVertexConnected);
// Edges of the set's triangles all of whose triangles lie in the set,
// ascending.
void FindInteriorEdges(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                       std::vector<unsigned>& vEdges);

// ---- normals and local vertex geometry ---------------------------------
// Mode 0 sums unit triangle normals, mode 1 weights them by area.

// Normal of every used vertex, into pOutNormals (indexed by vertex ID, at
// least GetMaxVertexID entries) or onto the mesh; boundary vertices are
// skipped with bSkipBoundary. Mode 1 without flag and array runs in parallel.
void EstimateNormals(gsk::VFTriangleMesh& mesh, int nMode, bool bSkipBoundary, gsk::Vector3f* pOutNormals);

// The vertex normal computed from the overlay's displaced positions; the
// mesh form first checks that the overlay belongs to the mesh
// ("&mesh == pDisplace->GetMesh()").
gsk::Vector3f EstimateDisplacedVertexNormal(const gsk::MeshDisplacement& displacement, unsigned vID, int nMode);
gsk::Vector3f EstimateDisplacedVertexNormal(const gsk::VFTriangleMesh& mesh, const gsk::MeshDisplacement& displacement,
                                            unsigned vID, int nMode);

// Triangle normal at a point: barycentric blend of the vertex normals,
// normalised.
gsk::Vector3f GetInterpolatedTriangleNormal(const gsk::VFTriangleMesh& mesh, unsigned tID,
                                            const gsk::Vector3f& vPoint);
// Mean of the stored normals of the vertex's edge neighbours, normalised.
gsk::Vector3f GetNeighbourNormalAverage(const gsk::VFTriangleMesh& mesh, unsigned vID);
// alpha * own normal + (1 - alpha) * the normalised sum of the neighbours'
// normals (zero for a sum not longer than 1e-6); not normalised again.
gsk::Vector3f GetBlendedNormal(const gsk::VFTriangleMesh& mesh, unsigned vID, float fAlpha);

// True when moving a and b to vNewPosition would turn over (or degenerate)
// one of a's triangles; the mesh is not changed.
bool CollapseFlipsTriangle(const gsk::VFTriangleMesh& mesh, unsigned vA, unsigned vB,
                           const gsk::Vector3f& vNewPosition);

// ---- one-ring weights and centroids --------------------------------------
// Weight lists are parallel to vNeighbours and resized to it; bNormalize
// divides every weight by the weights' sum.

void GetCotanWeights(const gsk::VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                     std::vector<float>& vWeights, bool bNormalize);
void GetUniformWeights(const gsk::VFTriangleMesh& mesh, unsigned vID, const std::vector<unsigned>& vNeighbours,
                       std::vector<float>& vWeights, bool bNormalize);

// Centroids give (FLT_MAX, FLT_MAX, FLT_MAX) when there is nothing to
// average, unless said otherwise.
gsk::Vector3f GetOneRingCentroid(const gsk::VFTriangleMesh& mesh, unsigned vID);
gsk::Vector3f GetOneRingCentroid(const gsk::MeshDisplacement& displacement, unsigned vID);
// Normalised mean-value weights; (0, 0, 0) without neighbours.
gsk::Vector3f GetMeanValueCentroid(const gsk::VFTriangleMesh& mesh, unsigned vID);
gsk::Vector3f GetMeanValueCentroid(const gsk::MeshDisplacement& displacement, unsigned vID);
// Mean of the neighbours on the boundary (judged by vertex flag bit 1 with
// bUseFlag); the vertex's own position when none (the overlay form gives
// the unset vector then).
gsk::Vector3f GetBoundaryNbrCentroid(const gsk::VFTriangleMesh& mesh, unsigned vID, bool bUseFlag);
gsk::Vector3f GetBoundaryNbrCentroid(const gsk::MeshDisplacement& displacement, unsigned vID, bool bUseFlag);
// Mean of the far ends of the vertex's face-group border edges; its own
// position when none.
gsk::Vector3f GetGroupBoundaryNbrCentroid(const gsk::VFTriangleMesh& mesh, unsigned vID);

// ---- areas ---------------------------------------------------------------

// Mixed Voronoi area of a vertex.
double GetMixedArea(const gsk::VFTriangleMesh& mesh, unsigned vID);
double GetTrianglesArea(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles);
double GetMeshArea(const gsk::VFTriangleMesh& mesh);
// Area of the triangles laid out by the UVs stored in the vertices.
double GetVertexUVArea(const gsk::VFTriangleMesh& mesh);

// ---- ROI boundaries ------------------------------------------------------

// Boundary loops of a triangle region, traced in parallel.
bool FindROIBoundaryLoops(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<std::vector<unsigned>>& vLoops);
// The same, each loop classified into a record (roiLoops is overwritten).
bool FindROIBoundaryLoops(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<gsk::ROIBoundaryLoop>& roiLoops);
// Paths along the non-manifold edges of a triangle set: per path its
// vertices, the (group, second ID) pair of each step, and whether it closes.
void FindNonManifoldEdgePaths(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                              std::vector<std::vector<unsigned>>& vPaths,
                              std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>>& vGroupIDs,
                              std::vector<bool>& vClosed);
// Classifies already traced loops (taken by value); reserves vertex flag
// bit 8.
bool FindROIBoundaryLoops(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                          std::vector<std::vector<unsigned>> vLoops, std::vector<gsk::ROIBoundaryLoop>& roiLoops);

// ---- measurements --------------------------------------------------------
// Bounds start from the empty box; statistics start the minimum at the
// largest float and give a NaN mean when nothing was measured.

gsk::Box3f GetBounds(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet);
gsk::Box3f GetBounds(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles);

// The three edges of every listed triangle (a shared edge counts once per
// triangle); the mean is the mean of the per-triangle mean edge lengths.
void GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet, float& fMin,
                        float& fMax, float& fMean);
void GetEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, float& fMin,
                        float& fMax, float& fMean);
// Whole mesh through the triangle iterator; the maximum starts at the
// smallest normal float.
void GetEdgeLengthStats(const gsk::IMesh& mesh, float& fMin, float& fMax, float& fMean);
// Along a closed vertex loop: the mesh edges joining consecutive vertices
// (the closing pair included); pairs without an edge are skipped.
void GetLoopEdgeLengthStats(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, float& fMin,
                            float& fMax, float& fMean);

// Appends every used triangle ID, ascending.
void GetTriangleIDs(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vTriangles);

// ---- whole-mesh and vertex-list edits --------------------------------------

void Translate(gsk::VFTriangleMesh& mesh, const gsk::Vector3f& vOffset);
void Translate(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, const gsk::Vector3f& vOffset);
// (p - centre) * scale + centre per axis.
void Scale(gsk::VFTriangleMesh& mesh, const gsk::Vector3f& vScale, const gsk::Vector3f& vCenter);
void Scale(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, const gsk::Vector3f& vScale,
           const gsk::Vector3f& vCenter);
// Points through the transform's point mapping, normals through its normal
// mapping and normalised again.
void Transform(gsk::VFTriangleMesh& mesh, const gsk::VertexTransform& transform);

// Removes the listed triangles that are in use (with bKeepListed: every used
// triangle not listed), saving each in the tracker first when one is given,
// and collects the vertices of removed triangles.
void RemoveTriangles(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vTriangles,
                     std::set<unsigned>& touchedVertices, bool bKeepListed, gsk::MeshChangeTracker* pTracker);
void RemoveTriangles(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                     std::set<unsigned>& touchedVertices, bool bKeepListed, gsk::MeshChangeTracker* pTracker);

// The triangles given as the set bits of a bit set (bit i = triangle i);
// otherwise as the list form in MeshSubMesh.h.
void GetSubMesh(const gsk::VFTriangleMesh& source, gsk::VFTriangleMesh& target, const gsk::BitSet& triangleBits,
                gsk::IDMap* pVertexMap, gsk::IDMap* pTriangleMap, bool bCopyUVSets);

// ---- UV sets -------------------------------------------------------------

// UV set transfer over identical vertex IDs (only boundary vertices with
// bBoundaryOnly) ...
void CopyUVSet(const gsk::VFTriangleMesh& source, gsk::IMesh& destination, unsigned nSourceSet,
               unsigned nDestinationSet, bool bBoundaryOnly);
// ... or through a vertex map (source -> destination).
void CopyUVSetMapped(const gsk::VFTriangleMesh& source, gsk::IMesh& destination, unsigned nSourceSet,
                     unsigned nDestinationSet, const gsk::IDMap& vertexMap, bool bBoundaryOnly);

} // namespace MeshUtils
