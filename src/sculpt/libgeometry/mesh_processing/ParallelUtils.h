#pragma once
// Entry points of the parallel mesh jobs. Each builds its job on the stack,
// runs it with ParallelManager::ExecuteJobs and returns when every item is
// done. Jobs only read the mesh (or write their own per-vertex slots);
// spatial structures must be built before a run, as they are queried from
// several threads.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <set>
#include <vector>

namespace gsk {
class GSurface;
class IMeshOctree;
class IMeshSpatialDS;
class ISpatialTargetQuery;
class VFTriangleMesh;
struct ROIBoundaryLoop;
} // namespace gsk

namespace ParallelUtils {

// Normals of every used vertex (area-weighted), and of the listed vertices.
// True unless cancelled, which cannot happen without a progress callback.
bool EstimateNormals(gsk::VFTriangleMesh* pMesh);
void EstimateNormalsSubset(gsk::VFTriangleMesh* pMesh, const std::vector<unsigned>& vVertices);

// The edge-connected components of a triangle set, ordered by their smallest
// triangle ID, each ascending. Holds the process-wide job manager for the
// call and searches serially when that manager is serial.
void FindConnectedComponents(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& triangles,
                             std::vector<std::vector<unsigned>>& components);
// The serial search: components appended in walk order, not sorted. Uses
// triangle flag bit 8.
void FindConnectedComponentsSerial(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& triangles,
                                   std::vector<std::vector<unsigned>>& components);
// Traces the region's boundary loops and classifies them against the mesh
// boundary; true when the boundary could be traced.
bool FindROIBoundaryLoops(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& region,
                          std::vector<gsk::ROIBoundaryLoop>& loops);

// Boundary edges of the triangle region found in parallel, then traced into
// closed loops (appended); returns the trace's result.
bool TraceROIBoundary(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& roi,
                      std::vector<std::vector<unsigned>>& vLoops);

// Moves every used vertex to its nearest point on the target (boundary
// vertices stay with bSkipBoundary); a vertex with no answer stays.
void ProjectToTarget(gsk::VFTriangleMesh& mesh, gsk::IMeshSpatialDS& target, bool bSkipBoundary);
// Nearest target points of the listed vertices, into vOutPositions (grown to
// the list's length when shorter); the mesh is not changed.
void ProjectVertices(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertexIDs,
                     gsk::IMeshSpatialDS& target, std::vector<gsk::Vector3f>& vOutPositions);
// Nearest target points of free points.
void ProjectPoints(const std::vector<gsk::Vector3f>& vInput, gsk::IMeshSpatialDS& target,
                   std::vector<gsk::Vector3f>& vOutput);
void ProjectPoints(const std::vector<gsk::Vector3d>& vInput, gsk::IMeshSpatialDS& target,
                   std::vector<gsk::Vector3d>& vOutput);
void ProjectPoints(const std::vector<gsk::Vector3f>& vInput, gsk::ISpatialTargetQuery& target,
                   std::vector<gsk::Vector3f>& vOutput);
void ProjectPoints(const std::vector<gsk::Vector3d>& vInput, gsk::ISpatialTargetQuery& target,
                   std::vector<gsk::Vector3d>& vOutput);

// Vertex colours from the nearest point of another mesh (its octree is
// rebuilt first when empty) ...
void SampleVertexColors(gsk::VFTriangleMesh& mesh, const gsk::VFTriangleMesh& sourceMesh,
                        gsk::IMeshOctree& sourceOctree);
// ... or from the material texture of a surface, which needs a UV layer
// ("pSource->UVLayers().size() >= 1") and a material set
// ("pSource->GetMaterials() != MaterialSetPtr()").
void SampleVertexColorsFromSurface(gsk::VFTriangleMesh& mesh, gsk::GSurface& sourceSurface);

} // namespace ParallelUtils
