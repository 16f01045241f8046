#pragma once
// Discrete exponential map: a local (u, v) parameterisation of a mesh's
// surface around a seed frame. Vertices are finished in order of growing
// geodesic distance; each takes the weighted average of the estimates of its
// finished neighbours, so that the length of (u, v) is the geodesic distance
// from the seed and distances along the surface are kept as far as it allows.

#include "sculpt/libgeometry/base/MemoryPool.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/DEMVertex.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh/IMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gsk {

class VFTriangleMesh;

class MeshExpMap
{
public:
    MeshExpMap();
    ~MeshExpMap();
    MeshExpMap(const MeshExpMap&) = delete;
    MeshExpMap& operator=(const MeshExpMap&) = delete;

    // Binds the mesh, sizes the record table to its vertex bound and resets
    // the pool.
    void SetMesh(const VFTriangleMesh* pMesh);
    // Drops every record; the seed record and frame stay.
    void Clear();
    // Callers Clear first and pass mode 0.
    void Compute(const Frame3<float>& seedFrame, std::uint32_t tSeed, float fRadius, int nMode);
    // Interpolated (u, v) for the vertices just outside the reached region.
    void FillBoundary();

    // Each writes the (u, v) of every reached vertex with a finite distance.
    void StoreToMesh(VFTriangleMesh& mesh) const;
    void StoreToUVSet(IMesh::UVSet& uvSet) const;
    void GetUVs(std::vector<std::uint32_t>& vIDs, std::vector<Wm4::Vector2<float>>& vUVs) const;
    // Triangles whose vertices all lie within the radius (no limit for 0 or
    // less).
    void GetTrianglesWithin(std::vector<std::uint32_t>& vTriangles, float fRadius) const;
    bool HasUV(std::uint32_t vID) const;
    bool IsAllocated(std::uint32_t vID) const;
    void DebugPrint() const;

private:
    struct Queue;

    Vector3d Position(std::uint32_t vID) const;
    // The vertex's record, made on first use.
    DEMVertex* GetRecord(std::uint32_t vID);
    const DEMVertex* FindRecord(std::uint32_t vID) const;
    void SetUpSeed(const Frame3<float>& frame, std::uint32_t tSeed);
    void Propagate(float fRadius, int nMinExpansions, int nMode);
    void PushEstimate(const DEMVertex& from);
    bool CarriesFront(unsigned eID);
    // The offset of q in the tangent plane of a finished record, turned
    // into the seed frame's orientation.
    void LocalOffset(const DEMVertex& from, const Vector3d& q, double& a, double& b) const;
    // (u, v) of a vertex from its own record or its finished neighbours;
    // with bStore a vertex without one gets a record at distance 1.
    bool Interpolate(std::uint32_t vID, Wm4::Vector2<double>& uv, bool bStore);
    template <typename Visit>
    void ForEachEdge(std::uint32_t vID, Visit visit) const;

    const VFTriangleMesh* m_pMesh = nullptr;
    bool m_bSquareBound = false;
    bool m_bPreserveProjectedLengths = true;
    bool m_bFixedFrame = false;
    float m_fRadius = 0;
    std::vector<DEMVertex*> m_vVertices;
    std::vector<std::uint32_t> m_vAllocatedIDs;
    MemoryPool<DEMVertex> m_VertexPool;
    std::unique_ptr<DEMVertex> m_pSeedVertex;
    Frame3<float> m_SeedFrame;
    std::vector<std::uint32_t> m_vSeedVertices;
    std::vector<DEMVertex*> m_vReached;
    std::vector<unsigned> m_vEdgeTriangles;
};

} // namespace gsk
