#pragma once
// Bounding-volume tree over the triangles of one mesh, refined lazily: a
// build makes one root listing every triangle, and a list node is split in
// two (at the mean centroid along its longest axis) the first time a query
// reaches it, so a query pays only for the part of the hierarchy it needs.
// Queries refine the tree, so one thread at a time uses a tree. The tree does
// not follow mesh edits: Rebuild, or Clear and any query, catch up.

#include "sculpt/libgeometry/base/MemoryPool.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"

#include <cstdint>
#include <vector>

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

    // One triangle of a list node's chain. The node ID has a whole word, so
    // that refinements past a million nodes still match their entries.
    struct Entry
    {
        std::uint32_t nNode;
        // Distance to the node's next entry, 1 to 4095; 4095 means "at least
        // that far: scan forward from there".
        std::uint32_t nSkip;
        std::uint32_t tID;
    };

    IMeshBVTree();
    explicit IMeshBVTree(const IMesh* pMesh);
    ~IMeshBVTree() override;
    IMeshBVTree(const IMeshBVTree&) = delete;
    IMeshBVTree& operator=(const IMeshBVTree&) = delete;

    void SetMesh(const IMesh* pMesh);
    const IMesh* GetMesh() const { return m_pMesh; }
    bool IsBuilt() const { return m_pRoot != nullptr; }
    const IMeshBVNode* GetRoot() const { return m_pRoot; }
    // Distance found by the last nearest-triangle or nearest-vertex query
    // (FLT_MAX when it found nothing).
    float GetLastQueryDistance() const { return m_fLastQueryDistance; }

    void Rebuild();
    // Splits every list node until each leaf holds one triangle.
    void BuildFull();
    // Writes the root's box; leaves the box alone without a root.
    void GetBounds(Box3f& box);
    bool FindNearestVertex(const Vector3f& vPoint, unsigned& vID);

    void Clear() override;
    Box3f GetBounds() override;
    bool FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                unsigned& tID) override;
    bool FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID) override;
    // Not supported: the tree is rebuilt instead. Raise the development error.
    void RemoveTriangles(const std::vector<unsigned>& vTriangles) override;
    void UpdateTriangles(const std::vector<unsigned>& vTriangles) override;

private:
    struct NearestQuery;
    struct HitQuery;

    IMeshBVNode* AllocNode();
    void UpdateNodeBox(IMeshBVNode* pNode);
    void SplitNode(IMeshBVNode* pNode);
    // Index of the entry after nIndex in the chain of node nNode, or the
    // entry count when the chain ends.
    std::uint32_t NextEntry(std::uint32_t nIndex, std::uint32_t nNode) const;
    bool FindNearestInNode(IMeshBVNode* pNode, NearestQuery& query);
    bool FindHitInNode(IMeshBVNode* pNode, HitQuery& query);
    void SplitAll(IMeshBVNode* pNode);
    Vector3f Centroid(std::uint32_t tID) const;

    const IMesh* m_pMesh = nullptr;
    float m_fLastQueryDistance;
    MemoryPool<IMeshBVNode> m_NodePool;
    IMeshBVNode* m_pRoot = nullptr;
    std::uint32_t m_nNextNodeID = 1;
    std::vector<Entry> m_vEntries;
    std::uint32_t m_nEntries = 0;
};

} // namespace gsk
