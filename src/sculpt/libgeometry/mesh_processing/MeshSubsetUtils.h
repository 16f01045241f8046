#pragma once
// Batch operations of the mesh utilities on a subset of a mesh, given as an
// ordered set or a plain array of IDs (visited in container order).

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {
class MeshDisplacement;
class VFTriangleMesh;
} // namespace gsk

namespace MeshUtils {

// Sum of the vertex's triangle normals (area-weighted in mode 1, uniform in
// mode 0, nothing for other modes), normalised; zero without triangles.
gsk::Vector3f EstimateVertexNormal(const gsk::VFTriangleMesh& mesh, unsigned vID, int nMode);
gsk::Vector3f EstimateVertexNormal(const gsk::MeshDisplacement& overlay, unsigned vID, int nMode);
// alpha * normal(v) + (1 - alpha) * the normalised sum of its neighbours'
// normals (not normalised again).
gsk::Vector3f BlendedNeighbourNormal(const gsk::VFTriangleMesh& mesh, unsigned vID, float fAlpha);

// Normals of the listed vertices, into pOut (3 floats per written vertex,
// packed) or onto the mesh; boundary vertices are skipped with bSkipBoundary.
void EstimateNormals(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vVertices, int nMode, bool bSkipBoundary,
                     float* pOut = nullptr);
void EstimateNormals(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices, int nMode,
                     bool bSkipBoundary, float* pOut = nullptr);
void EstimateNormals(gsk::MeshDisplacement& overlay, const std::set<unsigned>& vVertices, int nMode,
                     bool bSkipBoundary, float* pOut = nullptr);
void EstimateNormals(gsk::MeshDisplacement& overlay, const std::vector<unsigned>& vVertices, int nMode,
                     bool bSkipBoundary, float* pOut = nullptr);

// Blended neighbour normals, all computed from the old normals before any is
// set.
void SmoothNormals(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vVertices,
                   std::vector<gsk::Vector3f>* pOut, float fAlpha);
void SmoothNormals(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices,
                   std::vector<gsk::Vector3f>* pOut, float fAlpha);

// Means of positions; (FLT_MAX, FLT_MAX, FLT_MAX) for nothing to average.
gsk::Vector3f GetCentroid(const gsk::VFTriangleMesh& mesh);
gsk::Vector3f GetTriangleCentroid(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vTriangles);
gsk::Vector3f GetTriangleCentroid(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles);
gsk::Vector3f GetVertexCentroid(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices);

// Copies each listed source triangle into target with three new vertices.
void AppendTriangles(gsk::VFTriangleMesh& target, const std::set<unsigned>& vTriangles,
                     const gsk::VFTriangleMesh& source);

// Chains of region edges that have more than two triangles, one loop of edge
// IDs per chain; per loop its vertices in walking order; vEdges gets every
// such edge once.
void TraceNonManifoldEdgeLoops(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vRegion,
                               std::vector<std::vector<unsigned>>& vLoops,
                               std::vector<std::vector<unsigned>>& vLoopVertices, std::vector<unsigned>& vEdges);

} // namespace MeshUtils

namespace gsk {

// The non-manifold edge loops of a triangle region, traced on construction.
class RegionEdgeLoops
{
public:
    RegionEdgeLoops(void* pCaller, const std::set<unsigned>* pRegion, void* pCaller2, const VFTriangleMesh* pMesh,
                    std::uintptr_t nCallerValue);

    const std::vector<std::vector<unsigned>>& Loops() const { return m_vLoops; }
    const std::vector<std::vector<unsigned>>& LoopData() const { return m_vLoopData; }
    const std::vector<unsigned>& Edges() const { return m_vEdges; }

private:
    void* m_pCaller;
    const std::set<unsigned>* m_pRegion;
    void* m_pCaller2;
    const VFTriangleMesh* m_pMesh;
    std::uintptr_t m_nCallerValue;
    std::vector<std::vector<unsigned>> m_vLoops;
    std::vector<unsigned> m_vEdges;
    std::uint64_t m_nReserved = 0;
    std::vector<std::vector<unsigned>> m_vLoopData;
    std::vector<unsigned> m_vFurther;
};

} // namespace gsk
