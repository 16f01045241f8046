#pragma once
// Edge-collapse reduction of a mesh to a triangle count, an error bound or
// a minimum edge length. Costs are quadric errors (M. Garland and
// P. S. Heckbert, "Surface simplification using quadric error metrics",
// 1997) or edge lengths; the queue is ordered by cost, then length, stamp
// and vertex IDs. Triangles outside an ROI (triangle flag bit 3) stay.
// The reducer owns none of the mesh, layers, tracker or monitor.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace gsk {

class MeshChangeTracker;
class ProgressMonitor;
class RefinementConstraint;
class UVLayerMesh;
class VFTriangleMesh;

class MeshReducer
{
public:
    struct EdgeCostEntry
    {
        unsigned nLowVertex;
        unsigned nHighVertex;
        std::uint32_t nStamp;
        Vector3f vMidpoint;
        float fLength;
        float fCost;
        // Cost, length, stamp, then lower and higher vertex ID. Inline: the
        // queue compares millions of entries per reduction.
        bool operator<(const EdgeCostEntry& o) const
        {
            // Written out as a lexicographic tuple compare (equal when
            // neither is less), so that even NaN costs order as before.
            if (fCost < o.fCost)
                return true;
            if (o.fCost < fCost)
                return false;
            if (fLength < o.fLength)
                return true;
            if (o.fLength < fLength)
                return false;
            if (nStamp != o.nStamp)
                return nStamp < o.nStamp;
            if (nLowVertex != o.nLowVertex)
                return nLowVertex < o.nLowVertex;
            return nHighVertex < o.nHighVertex;
        }
    };

    struct CollapseRequest
    {
        unsigned eID;
        unsigned vA;
        unsigned vB;
        unsigned tA;
        unsigned tB;
        float fWeight;
        unsigned vKept;
        unsigned vRemoved;
    };

    enum CollapseResult : int { RefusedGeometric = 1, RefusedPreserved = 2, Collapsed = 3 };

    MeshReducer();
    virtual ~MeshReducer();
    MeshReducer(const MeshReducer&) = delete;
    MeshReducer& operator=(const MeshReducer&) = delete;

    // Empties the UV-layer list and the ROI; call before any reduction.
    void SetMesh(VFTriangleMesh* pMesh);
    void AddUVLayer(UVLayerMesh* pLayer);
    void AddUVLayers(const std::vector<UVLayerMesh*>& vLayers);
    void SetROI(const std::set<unsigned>& vTriangles, bool bMarkTriangles);
    // Boundary edges are never collapsed and boundary vertices stay.
    void SetPreserveBoundaries(bool b);
    void SetPreserveGroupBoundaries(bool b);
    void SetPreserveSharpEdges(bool b);
    // 0 quadric error, 1 edge length.
    void SetCostMode(int eMode);
    void SetChangeTracker(MeshChangeTracker* pTracker);
    void SetEmitCollapseSignal(bool b);
    // Position (3 floats) then normal (3 floats).
    void SetVertex(unsigned vID, const float vPositionNormal[6]);

    // Progress monitors may be null.
    void ReduceToTriangleCount(unsigned nTarget, ProgressMonitor* pMonitor);
    void ReduceToMaxError(float fMaxError, ProgressMonitor* pMonitor);
    void ReduceToMinEdgeLength(float fMinLength, ProgressMonitor* pMonitor);

    // Attaches a constraint whose vertices collapses keep in place and whose
    // edges follow every collapse.
    void AddConstraint(const std::shared_ptr<RefinementConstraint>& pConstraint);

    // ---- the steps of the reductions ----
    void InitializeQuadrics();
    // Mode 0: quadric error at the midpoint; mode 1: edge length.
    EdgeCostEntry ComputeEdgeCost(unsigned eID, int eMode) const;
    void BuildQueue(int eMode);
    // Pops entries until one collapse succeeds (true) or the queue is empty.
    bool CollapseNextEdge(int eMode, float fMaxCost);
    CollapseResult TryCollapseEdge(CollapseRequest& request);
    // Where the kept vertex goes: onto the one boundary (or group-boundary)
    // end, else the midpoint.
    void ComputeCollapseTarget(unsigned v0, unsigned v1, Vector3f& vPosition, Vector3f& vNormal) const;
    // Moving a (and b) to the target badly distorts a pinned triangle of a.
    bool CheckPinnedTriangleDistortion(unsigned a, unsigned b, const Vector3f& vTarget) const;
    // A UV layer forbids collapsing the edge v0-v1 of triangles t0, t1.
    bool CheckUVLayers(unsigned t0, unsigned t1, unsigned v0, unsigned v1) const;
    bool IsEdgeUnlocked(unsigned eID) const;
    bool IsUnlockedVertex(unsigned vID) const;
    bool IsPinnedVertex(unsigned vID) const;
    bool IsPinnedTriangle(unsigned tID) const;
    bool IsGroupBoundaryEdge(unsigned eID) const;
    bool IsGroupBoundaryVertex(unsigned vID) const;
    bool IsConstrainedVertex(unsigned vID) const;

    // (kept vertex, removed vertex) after each collapse while enabled.
    boost::signals2::signal<void(unsigned, unsigned)> OnEdgeCollapsed;

    VFTriangleMesh* m_pMesh = nullptr;
    std::vector<UVLayerMesh*> m_vUVLayers;
    bool m_bHaveUVLayers = false;
    MeshChangeTracker* m_pChangeTracker = nullptr;
    bool m_bEmitCollapseSignal = false;
    bool m_bPreserveBoundaries = true;
    bool m_bPreserveGroupBoundaries = false;
    bool m_bPreserveSharpEdges = false;
    bool m_bCheckUVBoundaries = true;
    int m_eCostMode = 0;
    // Constrained edges that collapses keep and re-attach.
    std::vector<std::shared_ptr<RefinementConstraint>> m_vConstraints;
    std::set<EdgeCostEntry> m_vQueue;
    std::uint32_t m_nCollapseStamp = 0;

    using QueuePosition = std::set<EdgeCostEntry>::iterator;

    // Open-addressing hash table from (lower << 32 | higher) to the edge's
    // queue entry. A reduction looks up a dozen edges per collapse in a
    // table of millions; one probe in a flat array misses the cache far
    // less often than a chain of nodes would.
    class EdgeItrMap
    {
    public:
        std::size_t size() const { return m_nSize; }
        bool empty() const { return m_nSize == 0; }
        void clear();
        void reserve(std::size_t nCount);
        // Null when the key is absent.
        QueuePosition* find(std::uint64_t key);
        // False when the key is present already (the table is unchanged).
        bool emplace(std::uint64_t key, QueuePosition position);
        // The number of entries removed, 0 or 1.
        std::size_t erase(std::uint64_t key);

    private:
        struct Slot
        {
            std::uint64_t key;
            QueuePosition position;
        };
        // No edge has this key: its lower ID would equal its higher one.
        static constexpr std::uint64_t kEmptyKey = ~std::uint64_t(0);
        std::size_t Home(std::uint64_t key) const;
        void Rehash(std::size_t nSlots);
        std::vector<Slot> m_vSlots;
        std::size_t m_nSize = 0;
    };
    EdgeItrMap m_vEdgeItrMap2;

    struct VertexQuadric
    {
        float Q[16];
        std::uint32_t nStamp;
    };
    std::vector<VertexQuadric> m_vQuadrics;
    unsigned m_nOutsideROITriangles = 0;
    bool m_bHaveROI = false;
    BitSet m_LockedVertices;

private:
    // Queue and map change together: one map entry per queue entry.
    void InsertQueueEntry(const EdgeCostEntry& entry);
    void EraseQueueEntry(std::uint64_t key);
};

} // namespace gsk
