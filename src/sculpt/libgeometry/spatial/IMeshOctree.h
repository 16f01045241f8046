#pragma once
// Spatial index over the triangles of one mesh, built lazily: a query on an
// index that has not been built since it was bound builds it first. This
// form keeps the mesh's triangles with their boxes and answers queries by a
// box-culled scan; the same interface carries the cell-tree form.

#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libgeometry/spatial/MeshTriangleScan.h"

namespace gsk {

class IDMap;
class IMesh;
class ITriangleFilter;

class IMeshOctree : public IMeshSpatialDS
{
public:
    IMeshOctree() = default;
    ~IMeshOctree() override = default;
    IMeshOctree(const IMeshOctree&) = delete;
    IMeshOctree& operator=(const IMeshOctree&) = delete;

    // Empties the index, binds the mesh and removes the triangle filter.
    void SetMesh(const IMesh* pMesh);
    const IMesh* GetMesh() const { return m_pMesh; }
    bool IsBuilt() const { return m_scan.IsBuilt(); }
    void Rebuild();
    // Builds now when the next query would: call before parallel queries.
    void EnsureBuilt();
    void Compact(bool bVerbose);
    // Rewrites the stored triangle IDs through the map (old to new) when built.
    void RemapTriangles(const IDMap& triangleMap);
    void ApplyTriangleIDMap(const IDMap& triangleMap) { RemapTriangles(triangleMap); }
    void SetTriangleFilter(const ITriangleFilter* pFilter) { m_pTriFilter = pFilter; }
    const ITriangleFilter* GetTriangleFilter() const { return m_pTriFilter; }

    // Inside test by ray parity: each of nRays random rays votes "inside"
    // when it crosses the mesh an odd number of times; true when more than
    // half vote so. Mode 0 is the only mode.
    bool IsInside(const Vector3f& vPoint, int nRays, int nMode);

    // IMeshSpatialDS
    void Clear() override;
    Box3f GetBounds() override;
    bool FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                unsigned& tID) override;
    bool FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID) override;
    void RemoveTriangles(const std::vector<unsigned>& vTriangles) override;
    void UpdateTriangles(const std::vector<unsigned>& vTriangles) override;

private:
    const IMesh* m_pMesh = nullptr;
    const ITriangleFilter* m_pTriFilter = nullptr;
    MeshTriangleScan m_scan;
};

} // namespace gsk
