#pragma once
// Bounding-volume tree over the triangles of one mesh; marked for rebuilding
// when bound and built on its next use.

#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libgeometry/spatial/MeshTriangleScan.h"

#include <cstdint>

namespace gsk {

class IMesh;

class IMeshBVTree : public IMeshSpatialDS
{
public:
    struct IMeshBVNode
    {
        std::uint32_t nID;
        Box3f box;
        IMeshBVNode* pLeft;
        IMeshBVNode* pRight;
        // Bit 31 set: a list node whose bits 0-30 index its first entry;
        // clear: a leaf holding that one triangle ID.
        std::uint32_t nPayload;
    };

    struct Entry
    {
        // Bits 12-31: owning node ID; bits 0-11: skip to the node's next entry.
        std::uint32_t nNodeAndSkip;
        std::uint32_t tID;
    };

    IMeshBVTree() = default;
    explicit IMeshBVTree(const IMesh* pMesh);
    ~IMeshBVTree() override = default;
    IMeshBVTree(const IMeshBVTree&) = delete;
    IMeshBVTree& operator=(const IMeshBVTree&) = delete;

    void SetMesh(const IMesh* pMesh);
    const IMesh* GetMesh() const { return m_pMesh; }
    bool IsBuilt() const { return m_scan.IsBuilt(); }

    void Rebuild();
    // Splits every list node until each leaf holds one triangle; expects a
    // tree in which no node has been split yet.
    void BuildFull();
    void GetBounds(Box3f& box);
    bool FindNearestVertex(const Vector3f& vPoint, unsigned& vID);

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
