#pragma once
// The triangle mesh of the sculpting library. Vertices, triangles and edges
// live in reference-counted slot lists, so each element keeps a stable
// 32-bit ID until it is removed; freed IDs are reused (most recently freed
// first). Each vertex owns an adjacency record with its triangles and edges,
// each edge knows its two vertices and its triangles, and edges with more
// than two triangles are kept in a set.
//
// Invariants (checked by tests after every edit):
//  - refCount(v) = 1 + number of triangles of v, for every used vertex;
//  - a used triangle is listed by its three vertices and its three edges,
//    which exist; a used edge is listed by both its vertices and has at
//    least one triangle; an edge is non-manifold exactly when it has more
//    than two triangles.
//
// No lock: any number of threads may read a mesh nobody edits; every edit
// needs exclusive access.

#include "sculpt/libgeometry/base/ListPool.h"
#include "sculpt/libgeometry/base/MemoryPool.h"
#include "sculpt/libgeometry/base/PooledList.h"
#include "sculpt/libgeometry/base/RefCountedVector.h"
#include "sculpt/libgeometry/mesh/EdgeCollapseInfo.h"
#include "sculpt/libgeometry/mesh/EdgeSplitInfo.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh/ValidityFunction.h"

#include <cstdint>
#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace gsk {

class BinarySerializer;
class IDMap;

class VFTriangleMesh : public IMesh {
public:
    struct VertexData {
        PooledList<7> vTriangles;
        PooledList<7> vEdges;
    };

    struct Vertex {
        Vector3f vPosition;
        Vector3f vNormal;
        Vector2f vUV;
        Color4f vColor;
        VertexData* pData = nullptr;
        std::uint32_t nFlags = 0;
    };

    struct Triangle {
        unsigned nVertices[3];
        std::uint32_t nFlags = 0;
        std::uint32_t nGroupID = 0;
        unsigned nExtraID = InvalidID;
    };

    struct Edge {
        unsigned nVertices[2];
        PooledList<3> nTriangles;
    };

    enum GroupBoundaryType { GroupBoundary_None = 0, GroupBoundary_Edge = 1, GroupBoundary_Corner = 2 };

    // Visits the edges of a vertex (VisitVertexEdges).
    class IVertexEdgeVisitor {
    public:
        virtual ~IVertexEdgeVisitor() = default;
        virtual void Start(unsigned vID) = 0;
        virtual void Visit(unsigned eID) = 0;
        virtual bool Finish() = 0;
    };

    // Bit 1 of a vertex's flags caches whether it lies on the boundary.
    static constexpr std::uint32_t kBoundaryVertexFlag = 2;
    // Bit 3 of a triangle's flags marks triangles outside an editable set.
    static constexpr std::uint32_t kExcludedTriangleFlag = 8;

    VFTriangleMesh();
    VFTriangleMesh(const VFTriangleMesh& other);
    VFTriangleMesh& operator=(const VFTriangleMesh& other);
    ~VFTriangleMesh() override;

    // ---- IPointSet / IMesh accessors (callers pass used IDs) ----
    void GetVertex(unsigned vID, Vector3d& vPosition, Vector3d* pNormal = nullptr) const override;
    void GetVertex(unsigned vID, Vector3f& vPosition, Vector3f* pNormal = nullptr) const override;
    unsigned GetVertexCount() const override { return unsigned(m_vVertices.count()); }
    unsigned GetMaxVertexID() const override { return unsigned(m_vVertices.size()); }
    bool IsVertex(unsigned vID) const override { return vID != InvalidID && m_vVertices.isValid(vID); }
    void GetNormal(unsigned vID, Vector3f& vNormal) const override { vNormal = m_vVertices[vID].vNormal; }
    const unsigned* GetTriangle(unsigned tID) const override { return m_vTriangles[tID].nVertices; }
    void GetTriVertices(unsigned tID, Vector3d vTri[3], Vector3d* pNormals = nullptr) const override;
    void GetTriVertices(unsigned tID, Vector3f vTri[3], Vector3f* pNormals = nullptr) const override;
    void GetTriangle(unsigned tID, unsigned vTri[3]) const override;
    unsigned GetTriangleCount() const override { return unsigned(m_vTriangles.count()); }
    unsigned GetMaxTriangleID() const override { return unsigned(m_vTriangles.size()); }
    bool IsTriangle(unsigned tID) const override { return tID != InvalidID && m_vTriangles.isValid(tID); }
    void GetTriNeighbourTris(unsigned tID, std::vector<unsigned>& vNbrs) const override;

    // ---- element creation and attributes ----
    unsigned AppendVertex(const Vector3f& vPosition, const Vector3f* pNormal = nullptr) override;
    unsigned AppendVertexFrom(unsigned vSourceID, const VFTriangleMesh& source);
    bool InsertVertexAtID(unsigned vID, const Vector3f& vPosition, const Vector3f* pNormal = nullptr);
    void SetVertex(unsigned vID, const Vector3f& vPosition, const Vector3f* pNormal = nullptr) override;
    void SetNormal(unsigned vID, const Vector3f& vNormal) { m_vVertices[vID].vNormal = vNormal; }
    Color4f GetVertexColor(unsigned vID) const;
    void GetVertexColor(unsigned vID, Color4f& color) const { color = GetVertexColor(vID); }
    void SetVertexColor(unsigned vID, const Color4f& color);
    const Vector2f& GetVertexUV(unsigned vID) const { return m_vVertices[vID].vUV; }
    void SetVertexUV(unsigned vID, const Vector2f& vUV) { m_vVertices[vID].vUV = vUV; }
    std::uint32_t GetVertexFlags(unsigned vID) const { return m_vVertices[vID].nFlags; }
    void SetVertexFlags(unsigned vID, std::uint32_t nFlags) { m_vVertices[vID].nFlags = nFlags; }

    unsigned AppendTriangle(unsigned v1, unsigned v2, unsigned v3) override;
    unsigned AppendTriangle(unsigned v1, unsigned v2, unsigned v3, std::uint32_t nGroupID, unsigned nExtraID);
    bool InsertTriangleAtID(unsigned tID, unsigned v1, unsigned v2, unsigned v3);
    std::uint32_t GetTriangleGroup(unsigned tID) const { return m_vTriangles[tID].nGroupID; }
    // Keeps the group bound above every group in use.
    void SetTriangleGroup(unsigned tID, std::uint32_t nGroupID)
    {
        m_vTriangles[tID].nGroupID = nGroupID;
        if (nGroupID >= m_nNextGroupID)
            m_nNextGroupID = nGroupID + 1;
    }
    unsigned GetTriangleExtraID(unsigned tID) const { return m_vTriangles[tID].nExtraID; }
    void SetTriangleExtraID(unsigned tID, unsigned nExtraID) { m_vTriangles[tID].nExtraID = nExtraID; }
    std::uint32_t GetTriangleFlags(unsigned tID) const { return m_vTriangles[tID].nFlags; }
    void SetTriangleFlags(unsigned tID, std::uint32_t nFlags) { m_vTriangles[tID].nFlags = nFlags; }
    std::uint32_t GetNextGroupID() const { return m_nNextGroupID; }
    void SetNextGroupID(std::uint32_t nNext) { m_nNextGroupID = nNext; }
    // A group no triangle has yet: the current bound, which then moves on.
    std::uint32_t AllocateGroupID() { return m_nNextGroupID++; }

    void Clear(bool bKeepMemory = false) override;
    void Reserve(unsigned nVertices, unsigned nTriangles);

    bool RemoveTriangle(unsigned tID);
    void RemoveVertex(unsigned vID);
    void IncrementVertexRef(unsigned vID);
    void DecrementVertexRef(unsigned vID);

    void BeginMultipleVertexInsert();
    void EndMultipleVertexInsert();
    void BeginMultipleTriangleInsert();
    void EndMultipleTriangleInsert();

    // ---- per-element flag bits ----
    bool ReserveVertexFlagBit(unsigned nBit);
    void ReleaseVertexFlagBit(unsigned nBit);
    bool ReserveTriangleFlagBit(unsigned nBit);
    void ReleaseTriangleFlagBit(unsigned nBit);
    void ClearVertexFlagBit(unsigned nBit);
    void ClearTriangleFlagBit(unsigned nBit);
    void GetTriangleSlotBits(unsigned nFirstID, unsigned nEndID, std::vector<std::uint32_t>& vUsedBits,
                             std::vector<std::uint32_t>& vFreeBits) const;

    // ---- edges ----
    unsigned FindEdge(unsigned vA, unsigned vB) const;
    // As FindEdge without validity checks, walking the shorter edge list.
    unsigned FindEdgeFast(unsigned vA, unsigned vB) const
    {
        const VertexData* walk = m_vVertices[vA].pData;
        const VertexData* other = m_vVertices[vB].pData;
        unsigned target = vB;
        if (walk && other && other->vEdges.size() < walk->vEdges.size()) {
            walk = other;
            target = vA;
        }
        if (!walk)
            return InvalidID;
        // Every edge of the walked vertex ends at it, so its other end is
        // one XOR away and equals target exactly when target is an end.
        const unsigned walked = target ^ vA ^ vB;
        const EdgeLink* links = m_edgeLinks.data();
        return FirstListedEdge(walk->vEdges, [=](unsigned eID) { return (links[eID].nEndsXor ^ walked) == target; });
    }
    bool IsEdge(unsigned eID) const { return eID != InvalidID && m_vEdges.isValid(eID); }
    unsigned GetEdgeCount() const { return unsigned(m_vEdges.count()); }
    unsigned GetMaxEdgeID() const { return unsigned(m_vEdges.size()); }
    void GetEdge(unsigned eID, unsigned vEdge[2]) const;
    void GetEdge(unsigned eID, Vector3f vPos[2], Vector3f* pNormals = nullptr) const;
    void GetEdge(unsigned eID, unsigned vEdge[2], unsigned vTris[2]) const;
    void GetEdge(unsigned eID, unsigned vEdge[2], const PooledList<3>** ppTriangles) const;
    void GetEdgeTriPair(unsigned eID, unsigned vTris[2]) const;
    unsigned GetTriangleCount(unsigned vID) const;
    unsigned GetVertexEdgeCount(unsigned vID) const;
    const std::set<unsigned>& GetNonManifoldEdges() const { return m_nonManifoldEdges; }

    // ---- geometry ----
    void GetTriVertex(unsigned tID, int j, Vector3f& vPosition) const;
    unsigned GetTriVertexID(unsigned tID, int j) const { return m_vTriangles[tID].nVertices[j]; }
    void GetBounds(Box3f& box) const;
    Vector3f GetTriCentroid(unsigned tID) const;
    void GetTriCentroid(unsigned tID, Vector3f& vCentroid) const { vCentroid = GetTriCentroid(tID); }
    Vector3f GetTriNormal(unsigned tID) const;
    void GetTriNormal(unsigned tID, Vector3f& vNormal) const { vNormal = GetTriNormal(tID); }
    static void ComputePerpFrame(const Vector3f& w, Vector3f& u, Vector3f& v, bool bIsUnit = false);

    // ---- neighbourhoods ----
    bool GetVtxTriangles(unsigned vID, std::vector<unsigned>& vTris, bool bOrdered = false) const;
    using IMesh::GetVtxTriangles;
    bool GetVtxOneRing(unsigned vID, std::vector<unsigned>& vRing, bool bOrdered = false, bool* pClosed = nullptr) const;
    bool GetVtxOneRingOrdered(unsigned vID, std::vector<unsigned>& vRing, bool* pClosed = nullptr) const;
    void UpdateVertexBoundaryFlag(unsigned vID);
    void UpdateAllVertexBoundaryFlags();
    void MergeVertices(unsigned vKeep, unsigned vDiscard);
    bool WeldBoundaryEdges(unsigned a, unsigned b, unsigned c, unsigned d);

    // ---- adjacency queries ----
    void BeginVertexTriangles(VertexIteration& it) const override;
    unsigned NextVertexTriangle(VertexIteration& it) const override;
    bool IsBoundaryVertex(unsigned vID) const override;
    bool IsGroupBoundaryVertex(unsigned vID) const;
    bool HaveSameTriangleGroups(unsigned vA, unsigned vB) const;
    bool IsGroupBoundaryEdge(unsigned vA, unsigned vB) const;
    bool IsGroupBoundaryEdge(unsigned eID) const;
    bool IsBoundaryEdge(unsigned eID) const;
    bool IsBoundaryEdge(unsigned vA, unsigned vB) const;
    bool IsBoundaryTriangle(unsigned tID) const;
    bool IsBoundaryManifoldVertex(unsigned vID) const;
    // Walks run in every inner loop of the library; they are inline.
    void BeginVertexEdges(VertexIteration& it) const
    {
        const auto* slot = m_vVertices.usedEntry(it.vID);
        if (!slot) [[unlikely]] {
            ReportInvalidEdgeWalk(it);
            return;
        }
        const VertexData* data = slot->data.pData;
        it.cursor.Begin(data ? &data->vEdges : nullptr);
    }
    unsigned NextVertexEdge(VertexIteration& it) const { return it.cursor.Next(); }
    unsigned NextVertexNeighbour(VertexIteration& it) const
    {
        const unsigned eID = it.cursor.Next();
        if (eID == InvalidID)
            return InvalidID;
        return m_edgeLinks[eID].nEndsXor ^ it.vID;
    }
    bool VisitVertexEdges(unsigned vID, IVertexEdgeVisitor& visitor) const;
    bool IsConnected() const;
    bool IsCreaseEdge(unsigned eID, float fDotThreshold) const;
    void GetTriNeighbours(unsigned tID, unsigned vNbrs[3]) const;
    bool IsIsolatedVertex(unsigned vID) const;
    void GetEdgeTriangles(unsigned eID, std::vector<unsigned>& vTris) const;
    static unsigned GetEdgeFirstTriangle(const Edge& e);
    static unsigned GetEdgeSecondTriangle(const Edge& e);
    unsigned GetEdgeOpposingVertices(unsigned eID, unsigned vOpposing[2]) const;
    unsigned GetOtherVertex(unsigned tID, unsigned vA, unsigned vB) const;
    bool GetBoundaryEdgeVertices(unsigned eID, unsigned& a, unsigned& b) const;
    unsigned GetSharedEdges(unsigned tA, unsigned tB, unsigned vEdges[3]) const;
    unsigned FindTriangle(unsigned vA, unsigned vB, unsigned vC) const;
    unsigned FindTriangle(const unsigned vTri[3]) const { return FindTriangle(vTri[0], vTri[1], vTri[2]); }
    bool GetVtxEdges(unsigned vID, std::vector<unsigned>& vEdges, bool bOrdered = false, bool* pClosed = nullptr) const;
    GroupBoundaryType GetVertexGroupBoundaryType(unsigned vID) const;
    // The groups (and, when asked, the extra IDs) of the edge's first and
    // second triangle, InvalidID for a missing side; more than two
    // triangles is reported.
    void GetEdgeGroups(unsigned eID, unsigned vGroups[2], unsigned* pExtraIDs = nullptr) const;
    // Appends every used vertex ID, ascending, that the filter (if any) takes.
    void GetVertexIDs(std::vector<unsigned>& vIDs, ValidityFunction<unsigned>* pFilter = nullptr) const;
    // The listed vertices and their one-ring neighbours, sorted, each once.
    void ExpandToOneRing(std::vector<unsigned>& vVertices) const;

    // ---- flips, splits and rewiring ----
    bool SetTriangle(unsigned tID, unsigned v1, unsigned v2, unsigned v3) override;
    bool GetEdgeFlipInfo(unsigned eID, EdgeFlipInfo& info) const;
    bool GetEdgeFlipInfo(unsigned vA, unsigned vB, EdgeFlipInfo& info) const override;
    bool FlipEdge(unsigned eID, EdgeFlipInfo* pInfo = nullptr);
    bool FlipEdge(unsigned vA, unsigned vB, EdgeFlipInfo* pInfo = nullptr) override;
    bool SplitEdge(unsigned vA, unsigned vB, EdgeSplitInfo* pInfo, bool bAllowBoundary,
                   const unsigned* pNewTriangleIDs = nullptr);
    bool SplitEdge(unsigned eID, EdgeSplitInfo* pInfo = nullptr, bool bAllowBoundary = true,
                   const unsigned* pNewTriangleIDs = nullptr);
    unsigned AppendInterpolatedVertex(unsigned vA, unsigned vB, float t);
    void PokeTriangle(unsigned tID, const float bary[3], const unsigned* pUseTriangleIDs = nullptr,
                      unsigned* pNewTriangleIDs = nullptr);
    bool JoinBoundaryEdges(unsigned a, unsigned b, unsigned c, unsigned d);
    // Gives every listed vertex a twin and moves the region's triangles over to
    // the twins; twins[i] is the twin of vertices[i]. Marks the listed vertices
    // and their twins with vertex flag bit 1 (boundary). Always true.
    bool SplitVertices(const std::vector<unsigned>& vertices, const std::set<unsigned>& region,
                       std::vector<unsigned>& twins);
    void ReverseOrientation(bool bFlipNormals);
    void ReverseTriangle(unsigned tID);

    // ---- edge collapse ----
    bool CanCollapseEdge(unsigned eID, const EdgeCollapseInfo* pInfo, bool bAllowBoundary) const;
    void CollapseEdge(unsigned eID, unsigned* pErased = nullptr, unsigned* pKept = nullptr, int nUnused = 0,
                      const EdgeCollapseInfo* pInfo = nullptr);
    void CollapseBoundaryEdge(unsigned eID, unsigned* pErased, unsigned* pKept, const EdgeCollapseInfo* pInfo);
    void CollapseInteriorEdge(unsigned eID, unsigned* pErased, unsigned* pKept, const EdgeCollapseInfo* pInfo);
    bool CanCollapseBoundaryEdge(unsigned eID) const;
    bool CanCollapseInteriorEdge(const std::vector<unsigned>& vEdgeTriangles, unsigned vKeep, unsigned vErase) const;
    bool GetEdgeCollapseInfo(unsigned eID, EdgeCollapseInfo& info, bool bGroupAware, unsigned vKeepHint) const;

    // ---- copying, appending, compaction ----
    virtual void Copy(const VFTriangleMesh& source, IDMap& vertexMap, IDMap* pTriangleMap, bool bCompact);
    virtual void Copy(const VFTriangleMesh& source, bool bCompact);
    virtual void CopyVertexAttributes(const VFTriangleMesh& source, const IDMap& map);
    virtual void CopyVertexAttributes(const VFTriangleMesh& source);
    virtual bool AppendMesh(const VFTriangleMesh& source, IDMap& vertexMap, IDMap* pTriangleMap,
                            const IDMap* pVertexAssignment, IDMap* pGroupMap, IDMap* pExtraIDMap, bool bSetupMaps);
    virtual bool AppendMesh(const VFTriangleMesh& source, std::vector<unsigned>& vertexMap, std::uint32_t nGroupID);
    virtual bool IsCompact() const;
    bool Compact(IDMap& vertexMap, IDMap& triangleMap, bool bDropIsolatedVertices);
    bool CheckTriangleVertices() const;

    // ---- clean-up passes ----
    void DisconnectNonmanifoldBoundaryVertices();
    void RemoveDuplicateTriangles();
    void RemoveAllDuplicatedTriangles();
    void RemoveDanglingTriangles();
    void SetExcludedTriangles(const std::set<unsigned>* pEditable);
    void PermuteAxes(unsigned i, unsigned j, unsigned k);

    // ---- interpolation and statistics ----
    Vector3f GetInterpolatedNormal(unsigned tID, const Vector3f& vPoint) const;
    void GetInterpolatedFrame(unsigned tID, const Vector3f& vPoint, Vector3f& u, Vector3f& v, Vector3f& n) const;
    Color4f GetInterpolatedColor(unsigned tID, const Vector3f& vPoint) const;
    void GetVertexFrame(unsigned vID, Vector3f& u, Vector3f& v, Vector3f& vNormal, unsigned nbr = InvalidID) const;
    Vector3f GetGroupVertexNormal(unsigned vID, unsigned tID) const;
    Vector3f GetEdgeNormal(unsigned eID) const;
    Vector3f GetEdgeVertexNormal(unsigned eID) const;
    void GetBoundsAndCentroid(Box3f& box, Vector3f& vCentroid) const;
    void GetTriangleBounds(Box3f& box) const;
    void GetUVBounds(Box2f& box) const;
    std::size_t GetMemoryUsage() const;

    // ---- binary record ("VFMesh 1.3"; reads 1.0 to 1.3) ----
    void Store(BinarySerializer& s) const;
    bool Restore(BinarySerializer& s);

    // ---- OBJ text ----
    bool WriteOBJ(std::ostream& out, std::string& sError);
    bool ReadOBJ(std::istream& in);

    // ---- element iterator back end ----
    IterCursor VtxIterClone(IterCursor c) const override;
    IterCursor VtxIterCreate(bool bBegin) const override;
    void VtxIterAssign(IterCursor to, IterCursor from) const override;
    void VtxIterFree(IterCursor c) const override;
    void VtxIterAdvance(IterCursor c) const override;
    bool VtxIterEqual(IterCursor a, IterCursor b) const override;
    unsigned VtxIterCurrent(IterCursor c) const override;
    IterCursor TriIterClone(IterCursor c) const override;
    IterCursor TriIterCreate(bool bBegin) const override;
    void TriIterAssign(IterCursor to, IterCursor from) const override;
    void TriIterFree(IterCursor c) const override;
    void TriIterAdvance(IterCursor c) const override;
    bool TriIterEqual(IterCursor a, IterCursor b) const override;
    unsigned TriIterCurrent(IterCursor c) const override;

    // --- the names under which the topology interface, the SDK and the
    // later sculpting tools reach the operations above, and the few
    // element questions only they ask.
    bool AllocateBitT(unsigned nBit) { return ReserveTriangleFlagBit(nBit); }
    // One bit (modulo 32) of one triangle's flag word; an ID that is not a
    // used triangle is reported.
    void SetTriangleFlag(unsigned tID, unsigned nBit);
    void ClearTriangleFlag(unsigned tID, unsigned nBit);
    void BeginVtxEdges(VertexIteration& it) const { BeginVertexEdges(it); }
    unsigned NextVtxEdge(VertexIteration& it) const { return NextVertexEdge(it); }
    unsigned NextVtxNeighbour(VertexIteration& it) const { return NextVertexNeighbour(it); }
    void BeginVtxTriangles(VertexIteration& it) const { BeginVertexTriangles(it); }
    unsigned NextVtxTriangle(VertexIteration& it) const { return NextVertexTriangle(it); }
    void GetEdgeVertices(unsigned eID, unsigned vEdge[2]) const { GetEdge(eID, vEdge); }
    void GetEdgeV(unsigned eID, unsigned vEdge[2]) const { GetEdge(eID, vEdge); }
    unsigned GetVertexTriangleCount(unsigned vID) const { return GetTriangleCount(vID); }
    void GetEdgePositions(unsigned eID, Vector3f vPos[2], Vector3f* pNormals = nullptr) const
    {
        GetEdge(eID, vPos, pNormals);
    }
    void GetEdgeTriangles(unsigned eID, unsigned vTris[2]) const { GetEdgeTriPair(eID, vTris); }
    // The edge's ends and its whole triangle list (more than two entries on
    // a non-manifold edge).
    void GetEdgeVerticesAndTriangleList(unsigned eID, unsigned vEdge[2], std::vector<unsigned>& vTris) const;
    // True when moving the vertex to the position would leave one of its
    // triangles without a unit normal or turn its normal against the
    // current one.
    bool IsVertexMoveInvalid(unsigned vID, const Vector3f& vPosition) const;
    // How much flipping edge e0-e1 to o0-o1 lowers the sum of the four
    // vertices' distances from their ideal valence (4 on the boundary, 6
    // inside); 0 when the flip does not lower it.
    float GetFlipValenceGain(unsigned e0, unsigned e1, unsigned o0, unsigned o1) const;
    bool IsNonManifold(unsigned eID) const { return IsEdge(eID) && m_vEdges[eID].nTriangles.size() > 2; }
    bool IsBoundaryManifold(unsigned vID) const { return IsBoundaryManifoldVertex(vID); }
    // Appends the distinct group IDs of the used triangles, ascending.
    void GetGroupIDs(std::vector<unsigned>& vGroups) const;
    // Appends the used triangles of one group, ascending.
    void GetGroupTriangles(unsigned nGroupID, std::vector<unsigned>& vTris) const;
    // The edges of the sides (c0, c1), (c1, c2), (c2, c0); true when all exist.
    bool GetTriEdges(unsigned tID, unsigned vEdges[3]) const;
    void GetTriNbrTris(unsigned tID, unsigned vNbrs[3]) const { GetTriNeighbours(tID, vNbrs); }
    // True when a is followed by b in the triangle's winding.
    bool HasDirectedEdge(unsigned tID, unsigned vA, unsigned vB) const;
    void GetTriColor(unsigned tID, const Vector3f& vPoint, Color4f& color) const
    {
        color = GetInterpolatedColor(tID, vPoint);
    }
    unsigned GetTriangleVertex(unsigned tID, int j) const { return GetTriVertexID(tID, j); }
    void GetTriangleVertexPosition(unsigned tID, int j, Vector3f& vPosition) const { GetTriVertex(tID, j, vPosition); }
    void GetVertexNormal(unsigned vID, Vector3f& vNormal) const { GetNormal(vID, vNormal); }
    void SetVertexNormal(unsigned vID, const Vector3f& vNormal) { SetNormal(vID, vNormal); }

    // ---- ranges over used IDs (ascending) ----
    const RefCountedVector<Vertex>& Vertices() const { return m_vVertices; }
    const RefCountedVector<Triangle>& Triangles() const { return m_vTriangles; }
    const RefCountedVector<Edge>& Edges() const { return m_vEdges; }

    // Read access to records for checkers and serialization.
    const Vertex& GetVertexRecord(unsigned vID) const { return m_vVertices[vID]; }
    const Triangle& GetTriangleRecord(unsigned tID) const { return m_vTriangles[tID]; }
    const Edge& GetEdgeRecord(unsigned eID) const { return m_vEdges[eID]; }
    int GetVertexRefCount(unsigned vID) const { return m_vVertices.refCount(vID); }
    int GetTriangleRefCount(unsigned tID) const { return m_vTriangles.refCount(tID); }
    int GetEdgeRefCount(unsigned eID) const { return m_vEdges.refCount(eID); }

private:
    // What the walks over a vertex's edges need of each edge, kept densely
    // beside the edge slots (indexed by edge ID, 8 bytes an edge): the XOR of
    // its two ends (seen from one end, the other end is one XOR away) and
    // its triangle count. One-ring walks, edge searches and boundary tests
    // read only this array instead of the 40-byte edge slots in their
    // blocks. Written wherever an edge is created, gains or loses a
    // triangle, or is moved; entries of free edge slots are stale.
    struct EdgeLink {
        std::uint32_t nEndsXor = 0;
        std::uint32_t nTriangles = 0;
    };
    void SetEdgeLink(unsigned eID, unsigned a, unsigned b, unsigned nTriangles);
    // First edge of a vertex's edge list for which pred holds, or InvalidID:
    // a plain scan of the inline IDs, then of the overflow chain.
    template <typename Pred>
    static unsigned FirstListedEdge(const PooledList<7>& list, Pred&& pred)
    {
        const std::uint32_t nInline = list.m_size < 7 ? list.m_size : 7;
        for (std::uint32_t i = 0; i < nInline; ++i)
            if (pred(list.inlineValues[i]))
                return list.inlineValues[i];
        for (const IDListPool::Entry* e = list.pOverflow; e; e = e->next)
            if (pred(e->value))
                return e->value;
        return InvalidID;
    }
    // A collapse re-points triangles before it removes the edge's own, so an
    // edge may hold three triangles for a moment. Between these two calls
    // edges whose triangle count crosses two are only noted, and the
    // non-manifold set is brought up to date once at the end.
    void DeferNonManifoldEdgeUpdates();
    void ApplyNonManifoldEdgeUpdates();
    void RebuildEdgeLinks();

    void AddTriangleToEdge(unsigned tID, unsigned a, unsigned b, unsigned eHint = InvalidID);
    bool RemoveTriangleFromEdge(unsigned tID, unsigned eID, unsigned a, unsigned b);
    void ReportInvalidEdgeWalk(VertexIteration& it) const;
    VertexData* AttachVertexData(unsigned vID, VertexData* pPrevious);
    VertexData* FreeSlotData(unsigned vID) const;
    void LinkNewTriangle(unsigned tID, unsigned v1, unsigned v2, unsigned v3, const unsigned* pEdgeHints = nullptr);
    void DetachTriangle(unsigned tID);
    void DetachTriangle(unsigned tID, const unsigned vEdges[3]);
    void ChooseCollapseVertices(unsigned tLowest, unsigned eID, const EdgeCollapseInfo* pInfo, unsigned& vKeep,
                                unsigned& vErase) const;
    bool CanCollapseInteriorEdge(const unsigned* pTris, std::size_t nTris, unsigned vKeep, unsigned vErase) const;
    void MoveToEdgeMidpoint(unsigned vKeep, unsigned vErase);
    bool IsFixedVertex(unsigned vID, bool bGroupAware) const;
    std::vector<unsigned> EdgeTriangleVector(unsigned eID) const;

    IDListPool m_listPool;
    MemoryPool<VertexData> m_vertexDataPool;
    RefCountedVector<Vertex> m_vVertices;
    bool m_bInMultipleVertexInsert = false;
    RefCountedVector<Triangle> m_vTriangles;
    bool m_bInMultipleTriangleInsert = false;
    std::uint32_t m_nNextGroupID = 1;
    std::uint32_t m_nReservedVertexFlags = 0;
    std::uint32_t m_nReservedTriangleFlags = 0;
    RefCountedVector<Edge> m_vEdges;
    std::vector<EdgeLink> m_edgeLinks;
    std::set<unsigned> m_nonManifoldEdges;
    bool m_bDeferNonManifoldEdges = false;
    std::vector<unsigned> m_nonManifoldCandidates;
};

} // namespace gsk
