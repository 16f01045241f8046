#pragma once
// Loose octree over the triangles of one mesh. Every node is a cube cell of
// an integer grid below a root cube around the mesh; a triangle descends by
// its centroid into the child cell holding it for as long as it does not
// reach too far across the child's splitting planes. Node boxes start as
// their cells and grow by every triangle inserted through them, so queries
// prune by node boxes. A per-triangle table names each triangle's node, so
// that triangles are removed and re-inserted by ID as the mesh changes.
// Built lazily: a query on an octree without a root builds it first, so
// callers that query from several threads build it before they start.

#include "sculpt/libgeometry/base/MemoryPool.h"
#include "sculpt/libgeometry/base/dvector.h"
#include "sculpt/libgeometry/spatial/Frustum.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"

#include <boost/signals2/signal.hpp>

#include "platform/wildmagic4/Wm4/Wm4Segment3.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace gsk {

class IDMap;
class IMesh;
class ITriangleFilter;
class MeshDisplacement;
class VFTriangleMesh;
struct RayHitEntry;

// Per-level figures of an octree (IMeshOctree::GetStats).
struct OctreeStats
{
    std::vector<std::int32_t> nodesPerLevel;
    std::vector<std::int32_t> trianglesPerLevel;
    std::vector<std::int32_t> emptyPerLevel;
};

class IMeshOctree : public IMeshSpatialDS
{
public:
    // One cube cell of the loose octree.
    struct OctreeNode
    {
        std::int16_t nLevel;
        std::int16_t x, y, z;
        // Starts as the cell and grows by every triangle inserted through the
        // node; never shrinks.
        Box3f box;
        // Child index = x bit + 2 y bit + 4 z bit (1 for the upper half).
        OctreeNode* pChildren[8];
        // InvalidID marks an entry removed but not yet flushed.
        std::vector<std::uint32_t> vTriangles;
        std::vector<std::uint32_t> vDisplacedTriangles;
        std::uint64_t nSubtreeTriangles;
        bool bDirty;
        bool bModified;
        bool bDisplacedModified;
    };

    // Where each triangle is stored.
    struct TriInfo
    {
        OctreeNode* pNode;
        OctreeNode* pDisplacedNode;
    };

    // Visitor of TraverseNodes. The bool is free for subclasses.
    class ITraversal
    {
    public:
        virtual ~ITraversal() = default;
        virtual void Begin() {}
        // Whether to enter the node.
        virtual bool NextNode(const OctreeNode* /*pNode*/, const OctreeNode* /*pParent*/) { return true; }
        virtual void NextTriangle(std::uint32_t /*tID*/) {}
        virtual void End() {}

        bool m_bFlag = false;
    };

    // Visitor of TraverseTriangleIntersections: nodes whose boxes miss the
    // query triangle are skipped with their subtrees.
    class ITriangleTraversal
    {
    public:
        virtual ~ITriangleTraversal() = default;
        virtual void Begin() {}
        virtual bool NextNode(const OctreeNode* /*pNode*/) { return true; }
        virtual void NextTriangle(std::uint32_t /*tID*/) {}
        virtual void End() {}

        Vector3d m_vTriangle[3];
    };

    // Visitor of IntersectTrees: pairs of overlapping nodes of two octrees.
    class IIntersectionTraversal
    {
    public:
        virtual ~IIntersectionTraversal() = default;
        virtual void Begin() {}
        virtual bool NextNodePair(const OctreeNode* /*pNodeA*/, const OctreeNode* /*pNodeB*/) { return true; }
        virtual void End() {}
    };

    // Visitor of TraverseFrustum: cells outside the frustum are skipped, the
    // sub-cells of a cell entirely inside are no longer tested.
    class IFrustumTraversal
    {
    public:
        virtual ~IFrustumTraversal() = default;
        virtual void Begin() {}
        virtual bool NextNode(const OctreeNode* /*pNode*/, bool /*bInside*/) { return true; }
        virtual void NextTriangle(std::uint32_t /*tID*/) {}
        virtual void End() {}

        Frustum m_Frustum;
        FrustumVertexCodes m_Codes;
    };

    IMeshOctree();
    explicit IMeshOctree(IMesh* pMesh);
    ~IMeshOctree() override;
    IMeshOctree(const IMeshOctree&) = delete;
    IMeshOctree& operator=(const IMeshOctree&) = delete;

    // Empties the index, binds the mesh and removes the triangle filter.
    void SetMesh(const IMesh* pMesh);
    const IMesh* GetMesh() const { return m_pMesh; }
    // True once a root exists (after a build, until the next clear).
    bool IsBuilt() const { return m_pRoot != nullptr; }
    void Rebuild();
    // Builds now when the next query would: call before parallel queries.
    void EnsureBuilt();
    void Compact(bool bVerbose);
    // Rewrites the stored triangle IDs through the map (old to new).
    void ApplyTriangleIDMap(const IDMap& triangleMap);
    void RemapTriangles(const IDMap& triangleMap) { ApplyTriangleIDMap(triangleMap); }
    void SetTriangleFilter(const ITriangleFilter* pFilter) { m_pTriFilter = pFilter; }
    const ITriangleFilter* GetTriangleFilter() const { return m_pTriFilter; }
    const OctreeNode* GetRoot() const { return m_pRoot; }
    int GetMaxDepth() const { return m_nMaxDepth; }
    float GetRootSize() const { return m_fRootSize; }
    // The node that stores the triangle, or null.
    const OctreeNode* GetTriangleNode(std::uint32_t tID) const;

    // ---- IMeshSpatialDS ----
    void Clear() override;
    Box3f GetBounds() override;
    bool FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                unsigned& tID) override;
    bool FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID) override;
    void RemoveTriangles(const std::vector<unsigned>& vTriangles) override;
    void UpdateTriangles(const std::vector<unsigned>& vTriangles) override;

    // ---- queries and tests that subclasses may replace ----
    virtual bool FindHitTriangleWithin(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                       unsigned& tID, float fLimit);
    virtual bool FindNearestTriangleToTriangle(const Vector3f vTriangle[3], Vector3f& vOnQuery,
                                               Vector3f& vOnTriangle, unsigned& tID);
    virtual bool FindNearestTriangleToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment,
                                              Vector3f& vOnTriangle, unsigned& tID);
    virtual bool FindNearestTriangleWithin(const Vector3f& vPoint, float fLimit, Vector3f& vNearest, unsigned& tID);
    virtual bool FindNearestVertex(const Vector3f& vPoint, unsigned& vID);
    virtual bool FindNearestEdgeToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment,
                                          Vector3f& vOnEdge, unsigned& eID);
    virtual bool FindNearestTriangleToRay(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vNearest,
                                          unsigned& tID);
    virtual bool NodeIntersectsBox(const OctreeNode* pNode, const Box3f& box);
    virtual bool IntersectsBox(const Box3f& box);
    virtual bool IntersectsMesh(const VFTriangleMesh& mesh, bool bBuildOctree);
    virtual bool IntersectsOctree(IMeshOctree& other);
    // Pairs of (ID in the other mesh, ID in this octree's mesh).
    virtual void FindIntersectingTriangles(const VFTriangleMesh& mesh,
                                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& vPairs);
    virtual bool FindAllHitTriangles(const Vector3f& vOrigin, const Vector3f& vDirection,
                                     std::vector<RayHitEntry>& vHits, bool bSort);
    virtual bool FindAllAxisHitTriangles(const Vector3f& vPoint, int nAxis, std::vector<RayHitEntry>& vHits,
                                         bool bSort);
    virtual bool CollectNodeTrianglesInBox(const OctreeNode* pNode, const Box3f& box,
                                           std::vector<std::uint32_t>& vOut);
    // True when triangles were appended (entries the list held before do not
    // count).
    virtual bool CollectTrianglesInBox(const Box3f& box, std::vector<std::uint32_t>& vOut);
    // Votes of nRays rays cast from the point. Mode 0: odd hit count; 1: the
    // nearest hit triangle faces away; 2: signed crossings along random rays;
    // 3: signed crossings along the axes (at most 3 rays).
    virtual bool IsInside(const Vector3f& vPoint, unsigned nRays, int nMode);
    virtual void UpdateTriangles(const std::set<std::uint32_t>& triangles);
    virtual void BuildFromTriangles(const std::vector<std::uint32_t>& vTriangles);
    virtual void BuildFromTriangles(const std::set<std::uint32_t>& triangles);
    virtual Box3f GetRootBounds();
    virtual bool CollectSubtreeTriangles(const OctreeNode* pNode, std::vector<std::uint32_t>& vOut);
    virtual void AccumulateLookupCost(const OctreeNode* pNode, std::vector<std::uint32_t>& vPath);

    // ---- settings and building ----
    void SetRootBoxScale(float fScale) { m_fRootScale = fScale; }
    void SetMaxDepth(int nMaxDepth) { m_nMaxDepth = nMaxDepth; }
    // Root scale 1.1, depth max(3, floor(log2(n)) + 1).
    void ConfigureForTriangleCount(unsigned nTriangles);
    static void SetSizeBasedInsertion(bool bEnable, float fFactor);
    bool IsEmpty() const { return m_pRoot == nullptr; }
    void MarkTrianglesRemoved(const std::vector<std::uint32_t>& vTriangles);
    void FlushModifiedNodes();
    // False when the centroid is not finite.
    bool InsertTriangle_MaxDepth(std::uint32_t tID, bool bIsDisplacedTriangle);
    bool InsertTriangle_Split(std::uint32_t tID, bool bIsDisplacedTriangle);
    // Empty tree with a root cell around that mesh.
    void InitializeFromMesh(const IMesh& mesh);

    // ---- ray queries from a node ----
    bool FindNearestHitTriangleFromNode(const OctreeNode* pStart, const Vector3f& vOrigin,
                                        const Vector3f& vDirection, Vector3f& vHit, unsigned& tID);

    // ---- traversals ----
    void TraverseNodes(ITraversal& traversal, const OctreeNode* pStart = nullptr);
    void TraverseTriangleIntersections(ITriangleTraversal& traversal, const OctreeNode* pStart = nullptr);
    void IntersectTrees(IIntersectionTraversal& traversal, IMeshOctree& other);
    void TraverseFrustum(IFrustumTraversal& traversal, const OctreeNode* pStart = nullptr);

    // ---- compaction, displacement and statistics ----
    void PartialCompact(int nRootChild, bool bVerbose);
    bool CompactSubtree(OctreeNode* pNode, std::int32_t& nCounter);
    void SetTrackDirtyNodes(bool bTrack);
    void CompactDirtyNodes(std::int32_t& nCounter);
    void SetDisplacement(MeshDisplacement* pDisplacement);
    void ClearDisplacement();
    void InsertDisplacedTriangles(const std::vector<std::uint32_t>& vTriangles);
    void MarkDisplacedTrianglesRemoved(const std::vector<std::uint32_t>& vTriangles);
    void RemoveDisplacedTriangles(const std::vector<std::uint32_t>& vTriangles);
    void CheckNoDisplacement();
    void GetStats(OctreeStats& stats, bool bVerbose);
    std::uint64_t GetMemoryUsage() const;
    std::uint32_t GetAverageLookupCost();
    std::uint64_t CountTriangleEntries(const OctreeNode* pNode) const;

    // Raised with a node just before it goes back to the pool.
    boost::signals2::signal<void(const OctreeNode*)> m_NodeReleased;

protected:
    void ClearTree();
    void Initialize();
    void CreateRoot();
    OctreeNode* AllocateNode();
    OctreeNode* GetOrCreateChild(OctreeNode* pNode, int nChild);
    Box3f GetCellBox(int nLevel, int x, int y, int z) const;
    OctreeNode* FindParent(const OctreeNode* pNode) const;
    void ExpandRoot();

private:
    struct TrianglePlacement;
    bool ComputePlacement(std::uint32_t tID, bool bIsDisplacedTriangle, TrianglePlacement& placement) const;
    bool ContainCentroidInRoot(const Vector3f& vCentroid, const char* pOperation);
    void StoreTriangle(OctreeNode* pNode, std::uint32_t tID, bool bIsDisplacedTriangle);
    void MarkModified(OctreeNode* pNode);
    void MarkDirty(OctreeNode* pNode);
    // Back to the pool; the node must have no children left.
    void ReleaseNode(OctreeNode* pNode);
    void EnsureTableSize(std::size_t nSize);

    const IMesh* m_pMesh = nullptr;
    Box3f m_bounds;
    float m_fRootScale = 4.0f;
    std::int32_t m_nMaxDepth = 12;
    Box3f m_rootBox;
    float m_fRootSize = 0.0f;
    MeshDisplacement* m_pDisplacement = nullptr;
    const ITriangleFilter* m_pTriFilter = nullptr;
    MemoryPool<OctreeNode> m_NodePool;
    OctreeNode* m_pRoot = nullptr;
    dvector<TriInfo> m_vTriToNode;
    bool m_bTrackDirty = false;
    std::vector<std::vector<OctreeNode*>> m_vDirtyByLevel;
    std::vector<OctreeNode*> m_vModifiedNodes;
    std::vector<OctreeNode*> m_vModifiedDisplacedNodes;
    std::uint64_t m_nLookupCost = 0;
};

} // namespace gsk
