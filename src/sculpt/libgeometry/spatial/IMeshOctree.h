#pragma once
// Spatial index over the triangles of one mesh, built lazily: a query on an
// index that has not been built since it was bound builds it first. This
// form keeps the mesh's triangles with their boxes and answers queries by a
// box-culled scan; the same interface carries the cell-tree form.

#include "sculpt/libgeometry/spatial/Frustum.h"
#include "sculpt/libgeometry/spatial/IMeshSpatialDS.h"
#include "sculpt/libgeometry/spatial/MeshTriangleScan.h"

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

    IMeshOctree() = default;
    explicit IMeshOctree(IMesh* pMesh);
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

    // ---- settings and building ----
    void SetRootBoxScale(float fScale);
    void SetMaxDepth(int nMaxDepth);
    // Root scale 1.1, depth max(3, floor(log2(n)) + 1).
    void ConfigureForTriangleCount(unsigned nTriangles);
    static void SetSizeBasedInsertion(bool bEnable, float fFactor);
    bool IsEmpty() const;
    void BuildFromTriangles(const std::vector<std::uint32_t>& vTriangles);
    void BuildFromTriangles(const std::set<std::uint32_t>& triangles);
    void UpdateTriangles(const std::set<std::uint32_t>& triangles);
    void MarkTrianglesRemoved(const std::vector<std::uint32_t>& vTriangles);
    void FlushModifiedNodes();
    // False when the centroid is not finite.
    bool InsertTriangle_MaxDepth(std::uint32_t tID, bool bIsDisplacedTriangle);
    bool InsertTriangle_Split(std::uint32_t tID, bool bIsDisplacedTriangle);
    // Empty tree with a root cell around that mesh.
    void InitializeFromMesh(const IMesh& mesh);

    // ---- nearest-element and ray queries (build first when empty) ----
    Box3f GetRootBounds();
    bool FindHitTriangleWithin(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                               unsigned& tID, float fLimit);
    bool FindNearestHitTriangleFromNode(const OctreeNode* pStart, const Vector3f& vOrigin,
                                        const Vector3f& vDirection, Vector3f& vHit, unsigned& tID);
    bool FindAllHitTriangles(const Vector3f& vOrigin, const Vector3f& vDirection, std::vector<RayHitEntry>& vHits,
                             bool bSort);
    bool FindAllAxisHitTriangles(const Vector3f& vPoint, int nAxis, std::vector<RayHitEntry>& vHits, bool bSort);
    bool FindNearestTriangleWithin(const Vector3f& vPoint, float fLimit, Vector3f& vNearest, unsigned& tID);
    bool FindNearestVertex(const Vector3f& vPoint, unsigned& vID);
    bool FindNearestTriangleToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment,
                                      Vector3f& vOnTriangle, unsigned& tID);
    bool FindNearestTriangleToTriangle(const Vector3f vTriangle[3], Vector3f& vOnQuery, Vector3f& vOnTriangle,
                                       unsigned& tID);
    bool FindNearestEdgeToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment, Vector3f& vOnEdge,
                                  unsigned& eID);
    bool FindNearestTriangleToRay(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vNearest,
                                  unsigned& tID);

    // ---- traversals and intersection tests ----
    void TraverseNodes(ITraversal& traversal, const OctreeNode* pStart = nullptr);
    void TraverseTriangleIntersections(ITriangleTraversal& traversal, const OctreeNode* pStart = nullptr);
    void IntersectTrees(IIntersectionTraversal& traversal, IMeshOctree& other);
    void TraverseFrustum(IFrustumTraversal& traversal, const OctreeNode* pStart = nullptr);
    bool NodeIntersectsBox(const OctreeNode* pNode, const Box3f& box);
    bool IntersectsBox(const Box3f& box);
    bool CollectNodeTrianglesInBox(const OctreeNode* pNode, const Box3f& box, std::vector<std::uint32_t>& vOut);
    bool CollectTrianglesInBox(const Box3f& box, std::vector<std::uint32_t>& vOut);
    bool CollectSubtreeTriangles(const OctreeNode* pNode, std::vector<std::uint32_t>& vOut);
    bool IntersectsOctree(IMeshOctree& other);
    bool IntersectsMesh(const VFTriangleMesh& mesh, bool bBuildOctree);
    // Pairs of (ID in the other mesh, ID in this octree's mesh).
    void FindIntersectingTriangles(const VFTriangleMesh& mesh,
                                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& vPairs);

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
    void AccumulateLookupCost(const OctreeNode* pNode, std::vector<std::uint32_t>& vPath);
    std::uint32_t GetAverageLookupCost();
    std::uint64_t CountTriangleEntries(const OctreeNode* pNode) const;

private:
    const IMesh* m_pMesh = nullptr;
    const ITriangleFilter* m_pTriFilter = nullptr;
    MeshTriangleScan m_scan;
};

} // namespace gsk
