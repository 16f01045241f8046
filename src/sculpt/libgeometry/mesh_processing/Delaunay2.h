#pragma once
// Constrained 2D Delaunay triangulation with holes: vertices are inserted
// one by one into a super-triangle (cavity insertion, A. Bowyer, "Computing
// Dirichlet tessellations", 1981, and D. F. Watson, 1981), constraint edges
// are forced in by re-triangulating the crossed region on both sides, hole
// seeds open the regions they lie in, and the outside can be removed.
// Predicates run on a normalised copy of the vertices through the kit's 2D
// query classes (plain floating point by default). One object serves one
// triangulation at a time; Clear resets it for the next.

#include "sculpt/libgeometry/base/ListPool.h"
#include "sculpt/libgeometry/base/MemoryPool.h"
#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh_processing/VEMesh.h"

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Wm4 {
template <class Real>
class Query2;
}

namespace gsk {

class VFTriangleMesh;

template <typename Real>
class Delaunay2
{
public:
    using Point = Wm4::Vector2<Real>;

    struct Options
    {
        Options();
        // Also remove everything reachable from the super-triangle without
        // crossing a constraint edge.
        bool RemoveOutside;
        // Uncertainty bound of the filtered predicate (2^-23 float, 2^-52
        // double); Compute refuses a negative value.
        Real Epsilon;
        // 0 64-bit integer, 1 multiword integer, 2 rational, 3 floating
        // point (default; also any other value), 4 filtered.
        int QueryType;
    };

    struct Triangle
    {
        // Counterclockwise vertex indices.
        int Vert[3];
        // A[j]: neighbour across Vert[j] -> Vert[(j+1) % 3], null outside.
        Triangle* A[3];
        int TestedVertex;
        bool InCavity;
        bool Queued;

        int Detach(int iAdj, Triangle* pkAdj);
        void DetachAll();
        bool IsInCavity(int i, Triangle* pkFrom, const Wm4::Query2<Real>& query, const int superVertices[3]);
    };

    // A directed edge From -> To of triangle Tri, in the list of From.
    struct HalfEdge
    {
        int From;
        int To;
        Triangle* Tri;
        bool operator==(const HalfEdge& o) const { return From == o.From && To == o.To; }
    };
    using HalfEdgeList = typename ListPool<HalfEdge>::Entry*;

    struct VertexInfo
    {
        int Tag = 0;
        HalfEdgeList pHalfEdges = nullptr;
    };

    struct HoleSeed
    {
        Real X;
        Real Y;
        Triangle* Tri = nullptr;
    };

    struct Vertex : public VEMesh::Vertex
    {
    };

    struct Edge : public VEMesh::Edge
    {
        // Slot of Neighbor's A[] that faced the removed triangle (-1 none).
        int NeighborSlot = -1;
        // The triangle outside the polygon edge.
        Triangle* Neighbor = nullptr;
    };

    Delaunay2();
    virtual ~Delaunay2();
    Delaunay2(const Delaunay2&) = delete;
    Delaunay2& operator=(const Delaunay2&) = delete;

    void Clear();
    void SetVertices(int n, const Point* pPoints);
    // Returns the new vertex's index (the number of vertices before it).
    int AddVertex(const Point& p, int nTag);
    // Stored as (smaller, larger); the indices are not checked.
    void AddConstraintEdge(int a, int b);
    void AddHoleSeed(const Point& p);
    void SetOptions(const Options& options) { m_kOptions = options; }
    void SetDebugCheck(bool b) { m_bDebugCheck = b; }
    void SetDebugDump(bool b) { m_bDebugDump = b; }
    int GetVertexTag(int i) const { return m_vVertexInfo[i].Tag; }

    // Status (when asked): 0 invalid input, 1 no triangle left, 2 success,
    // 3 a vertex insertion failed, 4 duplicate vertices, 5 a constraint edge
    // could not be inserted after its crossed triangles were removed (the
    // result would have a hole along it).
    bool Compute(int* pStatus = nullptr);

    // Appends one vertex per input vertex (zero except the two chosen
    // position components; the normal when given; the point as its UV),
    // then every result triangle.
    void ExtractMesh(VFTriangleMesh& mesh, const Vector3f* pNormal, int nAxisX, int nAxisY) const;
    // Result triangle containing the point, or -1.
    int LocateTriangleIndex(const Point& p);
    bool GetTriangleNeighbors(int t, int vAdjacent[3]) const;
    bool ComputeBarycentrics(int t, const Point& p, Real bary[3]) const;
    const int* GetAdjacencies() const { return m_pAdjacencies; }
    bool GetHullEdges(int& riEQuantity, int*& raiIndex) const;
    bool GetTriangleVertexIndices(int i, int aiIndex[3]) const;
    bool GetTriangleVertices(int i, Point akV[3]) const;
    const int* GetIndices() const { return m_pIndices; }
    const Point* GetVertices() const { return m_vVertices.data(); }
    int GetSimplexQuantity() const { return m_iSimplexQuantity; }
    int GetDistinctVertexQuantity() const { return m_iDistinctVertexQuantity; }
    const int* GetPath() const { return m_pPath; }
    int GetPathEnd() const { return m_iPathEnd; }
    int GetExitEdge(int& riV0, int& riV1, int& riVOpposite) const;

    void DebugCheckTriangles();
    void DebugCheckBoundary();
    void DebugCheckConstraints();
    void DebugDump(const std::string& sStage);

private:
    Triangle* CreateTriangle(int a, int b, int c);
    void AddHalfEdge(int from, int to, Triangle* pTri);
    void BuildHalfEdges();
    Triangle* LocateTriangle(const Point& p);
    Triangle* LocateTriangle(int i);
    bool InsertVertex(int i);
    bool InsertConstrainedEdge(int i0, int i1);
    bool IsConstrainedEdge(int a, int b) const;
    bool HasHalfEdge(int a, int b) const;
    bool HasTriangleEdge(int a, int b) const;
    // Fills the polygon of the loop and its closing edge with constrained
    // Delaunay triangles (listed in vOut); returns the triangle on the
    // closing edge (slot 2 faces it), null for a loop of fewer than two edges.
    Triangle* FanTriangulate(const std::vector<Edge*>& vLoop, std::vector<Triangle*>& vOut);
    // A triangle and the slot of its A[] that faces a given edge.
    struct Link
    {
        Triangle* Tri;
        int Slot;
    };
    Link FillChain(const std::vector<Edge*>& vLoop, const std::vector<int>& chain, int lo, int hi,
                   std::vector<Triangle*>& vOut);
    void LinkSlot(Triangle* tri, int slot, const Link& other);
    // Steps of InsertConstrainedEdge.
    bool IsCrossedBy(const Triangle* tri, int i0, int i1) const;
    void RemoveCrossedRegion(Triangle* start0, Triangle* start1, const std::set<Triangle*>& crossed,
                             VEMesh& kPolygon);
    bool SplitPolygonAtEdge(const VEMesh& kPolygon, int i0, int i1, std::vector<Edge*>& vEdgeLoop1,
                            std::vector<Edge*>& vEdgeLoop2) const;
    bool IsSuperVertex(int v) const;
    void RemoveTriangle(Triangle* pTri);
    void RemoveHalfEdge(int a, int b);
    // False, with nothing removed, when the region reaches the
    // super-triangle (it is not closed by constraint edges).
    bool OpenHole(Triangle* pSeed);
    void RemoveTriangles(bool bFlood);

    // Steps of Compute.
    void SetUpWorkVertices();
    // The first vertex whose insertion failed, or -1.
    int InsertAllVertices();
    bool InsertAllConstraints();
    void OpenAllHoles();
    void PublishResult();
    // Fills the temporary debug mesh with the input vertices and the live
    // triangles that touch no super-vertex.
    void BuildDebugMesh(VFTriangleMesh& mesh) const;

    int m_iQueryTypeInUse = 3;
    int m_iVertexQuantity = 0;
    int m_iSimplexQuantity = 0;
    int* m_pIndices = nullptr;
    int* m_pAdjacencies = nullptr;
    Real m_rEpsilonInUse = 0;
    Options m_kOptions;
    boost::shared_ptr<VEMesh::VertexSource> m_spVertexCreator;
    boost::shared_ptr<VEMesh::EdgeSource> m_spEdgeCreator;
    MemoryPool<Triangle> m_kTrianglePool;
    bool m_bHalfEdges = false;
    bool m_bDebugCheck = false;
    bool m_bDebugDump = false;
    std::vector<Point> m_vVertices;
    // min x, min y, max x, max y.
    Real m_kBounds[4];
    std::vector<VertexInfo> m_vVertexInfo;
    ListPool<HalfEdge> m_kHalfEdges;
    int m_iDistinctVertexQuantity = 0;
    Point* m_pWorkVertices = nullptr;
    Wm4::Query2<Real>* m_pQuery = nullptr;
    Point m_kOffset;
    Real m_rScale = 1;
    int m_iSuperVertex[3] = {-1, -1, -1};
    std::set<Triangle*> m_kTriangle;
    std::vector<std::pair<int, int>> m_vConstraintEdges;
    std::set<std::pair<int, int>> m_kConstrainedEdges;
    std::vector<HoleSeed> m_vHoleSeeds;
    int m_iPathEnd = -1;
    int* m_pPath = nullptr;
    int m_iExitEdgeV0 = -1;
    int m_iExitEdgeV1 = -1;
    int m_iExitOpposite = -1;
    int m_iExitOppositeSlot = -1;
    // Set by InsertConstrainedEdge when it fails after removing triangles.
    bool m_bConstraintLeftHole = false;
};

// The triangulator's pooled polygon sources (2048 vertices, 1365 edges a
// block); the pools are emptied by the triangulator's Clear.
template <typename Real>
class PooledVCreator : public VEMesh::VertexSource
{
public:
    PooledVCreator();
    VEMesh::Vertex* Create(int nIndex) override;
    void Free(VEMesh::Vertex* pVertex) override;
    void Clear();

private:
    MemoryPool<typename Delaunay2<Real>::Vertex> m_kPool;
};

template <typename Real>
class PooledECreator : public VEMesh::EdgeSource
{
public:
    PooledECreator();
    VEMesh::Edge* Create(int a, int b) override;
    void Free(VEMesh::Edge* pEdge) override;
    void Clear();

private:
    MemoryPool<typename Delaunay2<Real>::Edge> m_kPool;
};

extern template class Delaunay2<float>;
extern template class Delaunay2<double>;

} // namespace gsk
