#pragma once
// Bounding-volume tree over the triangles of one mesh; marked for rebuilding
// when bound and built on its next use.

#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libgeometry/spatial/MeshTriangleScan.h"

namespace gsk {

class IMesh;

class IMeshBVTree : public IMeshSpatialDS
{
public:
    IMeshBVTree() = default;
    ~IMeshBVTree() override = default;
    IMeshBVTree(const IMeshBVTree&) = delete;
    IMeshBVTree& operator=(const IMeshBVTree&) = delete;

    void SetMesh(const IMesh* pMesh);
    const IMesh* GetMesh() const { return m_pMesh; }
    bool IsBuilt() const { return m_scan.IsBuilt(); }

    void Clear() override;
    Box3f GetBounds() override;
    bool FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                unsigned& tID) override;
    bool FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID) override;
    void RemoveTriangles(const std::vector<unsigned>& vTriangles) override;
    void UpdateTriangles(const std::vector<unsigned>& vTriangles) override;

private:
    void EnsureBuilt();

    const IMesh* m_pMesh = nullptr;
    MeshTriangleScan m_scan;
};

} // namespace gsk
