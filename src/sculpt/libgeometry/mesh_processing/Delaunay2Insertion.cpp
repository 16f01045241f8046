// Incremental (cavity) vertex insertion and constrained edge insertion of
// the triangulator. A constraint edge removes the triangles it crosses; the
// boundary of the removed region is cut at the edge's two ends into two
// loops, each filled with constrained Delaunay triangles (the pseudo-polygon
// fill of M. V. Anglada, "An improved incremental algorithm for constructing
// restricted Delaunay triangulations", 1997), and the two fills are joined
// across the edge.

#include "sculpt/libgeometry/mesh_processing/Delaunay2.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh_processing/SegmentPredicates.h"

#include "platform/wildmagic4/Wm4/Wm4Query2.h"

#include <algorithm>
#include <cstdlib>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/Delaunay2D";
}

// ---- vertex insertion --------------------------------------------------------

template <typename Real>
bool Delaunay2<Real>::Triangle::IsInCavity(int i, Triangle* pkFrom, const Wm4::Query2<Real>& query,
                                           const int superVertices[3])
{
    if (TestedVertex == i)
        return InCavity;
    TestedVertex = i;
    int superCount = 0;
    int lastSuperSlot = -1;
    for (int k = 0; k < 3; ++k) {
        for (int s = 0; s < 3; ++s) {
            if (Vert[k] == superVertices[s]) {
                ++superCount;
                lastSuperSlot = k;
            }
        }
    }
    int r = 1;
    if (superCount == 1) {
        // The super-vertex stands for a point at infinity: the circle through
        // it and the real edge is the half-plane on its side of that edge.
        // The finite circle would also take in points just inside the edge
        // and cut the hull triangle there away.
        const int g = Vert[(lastSuperSlot + 1) % 3];
        const int h = Vert[(lastSuperSlot + 2) % 3];
        r = query.ToLine(i, g, h);
        // On the edge's line: inside the cavity only between g and h, where
        // the finite circle (through the chord g-h) has it strictly inside.
        if (r == 0)
            r = query.ToCircumcircle(i, Vert[0], Vert[1], Vert[2]);
    } else if (superCount == 0) {
        r = query.ToCircumcircle(i, Vert[0], Vert[1], Vert[2]);
    } else {
        r = query.ToCircumcircle(i, Vert[0], Vert[1], Vert[2]);
        for (int j = 0; j < 3; ++j) {
            if (A[j] && A[j] != pkFrom) {
                r = std::min(r, query.ToLine(i, Vert[j], Vert[(j + 1) % 3]));
                break;
            }
        }
    }
    InCavity = r < 0;
    return InCavity;
}

template <typename Real>
bool Delaunay2<Real>::InsertVertex(int i)
{
    Triangle* start = LocateTriangle(i);
    if (!start)
        return false;
    VEMesh kPolygon(m_spVertexCreator, m_spEdgeCreator);
    std::vector<Triangle*> stack{start};
    start->Queued = true;
    while (!stack.empty()) {
        Triangle* tri = stack.back();
        stack.pop_back();
        tri->Queued = false;
        for (int j = 0; j < 3; ++j) {
            const int a = tri->Vert[j];
            const int b = tri->Vert[(j + 1) % 3];
            Triangle* neighbour = tri->A[j];
            if (neighbour) {
                const int slot = tri->Detach(j, neighbour);
                if (neighbour->IsInCavity(i, tri, *m_pQuery, m_iSuperVertex)) {
                    if (!neighbour->Queued) {
                        neighbour->Queued = true;
                        stack.push_back(neighbour);
                    }
                    continue;
                }
                auto* edge = static_cast<Edge*>(kPolygon.AppendEdge(a, b));
                if (!edge)
                    return false;
                edge->NeighborSlot = slot;
                edge->Neighbor = neighbour;
            } else if (IsSuperVertex(a) && IsSuperVertex(b)) {
                auto* edge = static_cast<Edge*>(kPolygon.AppendEdge(a, b));
                if (!edge)
                    return false;
                edge->NeighborSlot = -1;
                edge->Neighbor = nullptr;
            }
        }
        RemoveTriangle(tri);
    }
    const VEMesh::EdgeMap& rkEMap = kPolygon.GetEdgeMap();
    lgASSERT(rkEMap.size() >= 3 && kPolygon.IsClosed());

    for (const auto& entry : rkEMap) {
        auto* edge = static_cast<Edge*>(entry.second);
        Triangle* tri = CreateTriangle(i, edge->Verts[0], edge->Verts[1]);
        tri->A[1] = edge->Neighbor;
        if (edge->Neighbor && edge->NeighborSlot >= 0)
            edge->Neighbor->A[edge->NeighborSlot] = tri;
        edge->Neighbor = tri;
    }
    for (const auto& entry : rkEMap) {
        auto* edge = static_cast<Edge*>(entry.second);
        Triangle* tri = edge->Neighbor;
        auto* before = static_cast<Edge*>(edge->Adj[0]);
        auto* after = static_cast<Edge*>(edge->Adj[1]);
        tri->A[0] = before ? before->Neighbor : nullptr;
        tri->A[2] = after ? after->Neighbor : nullptr;
    }
    return true;
}

// ---- constrained edges -------------------------------------------------------

template <typename Real>
bool Delaunay2<Real>::HasHalfEdge(int a, int b) const
{
    for (HalfEdgeList entry = m_vVertexInfo[a].pHalfEdges; entry; entry = entry->next) {
        if (entry->value.From == a && entry->value.To == b)
            return true;
    }
    return false;
}

template <typename Real>
bool Delaunay2<Real>::HasTriangleEdge(int a, int b) const
{
    for (const Triangle* tri : m_kTriangle) {
        for (int j = 0; j < 3; ++j) {
            const int u = tri->Vert[j], v = tri->Vert[(j + 1) % 3];
            if ((u == a && v == b) || (u == b && v == a))
                return true;
        }
    }
    return false;
}

template <typename Real>
bool Delaunay2<Real>::InsertConstrainedEdge(int i0, int i1)
{
    m_kConstrainedEdges.insert(std::make_pair(std::min(i0, i1), std::max(i0, i1)));
    if (HasHalfEdge(i0, i1) || HasHalfEdge(i1, i0))
        return true;

    // Crossed triangles, in the order of the live set.
    std::vector<Triangle*> crossed;
    for (Triangle* tri : m_kTriangle) {
        if (IsCrossedBy(tri, i0, i1))
            crossed.push_back(tri);
    }
    const std::set<Triangle*> crossedSet(crossed.begin(), crossed.end());
    Triangle* start0 = nullptr;
    Triangle* start1 = nullptr;
    for (Triangle* tri : crossed) {
        for (int v : tri->Vert) {
            if (v == i0 && !start0)
                start0 = tri;
            if (v == i1 && !start1)
                start1 = tri;
        }
    }
    if (!start0 || !start1)
        return false;

    VEMesh kPolygon(m_spVertexCreator, m_spEdgeCreator);
    RemoveCrossedRegion(start0, start1, crossedSet, kPolygon);
    if (m_bDebugDump)
        DebugDump("insert_removed");
    if (m_bDebugCheck)
        DebugCheckTriangles();

    std::vector<Edge*> vEdgeLoop1, vEdgeLoop2;
    if (!SplitPolygonAtEdge(kPolygon, i0, i1, vEdgeLoop1, vEdgeLoop2)) {
        if (m_bDebugCheck)
            lgRaiseDevelError();
        lgDebugPrint("[Delaunay2D::InsertConstrainedEdge] the region crossed by edge %d %d is not one simple "
                     "polygon; its triangles are removed\n",
                     i0, i1);
        m_bConstraintLeftHole = true;
        return false;
    }
    lgASSERT(vEdgeLoop1.size() > 0 && vEdgeLoop2.size() > 0);
    std::vector<Triangle*> fan1, fan2;
    Triangle* last1 = FanTriangulate(vEdgeLoop1, fan1);
    if (m_bDebugCheck)
        DebugCheckTriangles();
    Triangle* last2 = FanTriangulate(vEdgeLoop2, fan2);
    if (m_bDebugCheck)
        DebugCheckTriangles();

    int nNull1 = -1, nNull2 = -1;
    for (int j = 0; j < 3; ++j) {
        if (last1 && !last1->A[j])
            nNull1 = j;
        if (last2 && !last2->A[j])
            nNull2 = j;
    }
    lgASSERT(nNull1 != -1 && nNull2 != -1);
    if (nNull1 == -1 || nNull2 == -1) {
        m_bConstraintLeftHole = true;
        return false;
    }
    last1->A[nNull1] = last2;
    last2->A[nNull2] = last1;
    if (m_bDebugCheck)
        DebugCheckTriangles();
    return true;
}

template <typename Real>
bool Delaunay2<Real>::IsCrossedBy(const Triangle* tri, int i0, int i1) const
{
    bool candidate = false;
    for (int v : tri->Vert) {
        if (!IsSuperVertex(v) && ProjectionInsideSegment(*m_pQuery, v, i0, i1) == 1) {
            candidate = true;
            break;
        }
    }
    if (!candidate)
        return false;
    int s[3];
    for (int k = 0; k < 3; ++k) {
        const int v = tri->Vert[k];
        s[k] = (v == i0 || v == i1) ? 0 : m_pQuery->ToLine(v, i0, i1);
        if (m_bDebugCheck && v != i0 && v != i1 && s[k] == 0)
            lgASSERT(false);
    }
    if (std::abs(s[0]) + std::abs(s[1]) + std::abs(s[2]) == std::abs(s[0] + s[1] + s[2]))
        return false;
    for (int k = 0; k < 3; ++k) {
        const int k1 = (k + 1) % 3;
        if (s[k] * s[k1] == -1 && SegmentsIntersect(*m_pQuery, i0, i1, tri->Vert[k], tri->Vert[k1]) == 1)
            return true;
    }
    return false;
}

template <typename Real>
void Delaunay2<Real>::RemoveCrossedRegion(Triangle* start0, Triangle* start1, const std::set<Triangle*>& crossed,
                                          VEMesh& kPolygon)
{
    std::vector<Triangle*> stack{start0};
    start0->Queued = true;
    if (!start1->Queued) {
        stack.push_back(start1);
        start1->Queued = true;
    }
    while (!stack.empty()) {
        Triangle* tri = stack.back();
        stack.pop_back();
        tri->Queued = false;
        for (int j = 0; j < 3; ++j) {
            const int a = tri->Vert[j];
            const int b = tri->Vert[(j + 1) % 3];
            Triangle* neighbour = tri->A[j];
            if (neighbour) {
                const int slot = tri->Detach(j, neighbour);
                if (crossed.count(neighbour)) {
                    if (!neighbour->Queued) {
                        neighbour->Queued = true;
                        stack.push_back(neighbour);
                    }
                    continue;
                }
                if (auto* edge = static_cast<Edge*>(kPolygon.AppendEdge(a, b))) {
                    edge->NeighborSlot = slot;
                    edge->Neighbor = neighbour;
                }
            } else if (IsSuperVertex(a) && IsSuperVertex(b)) {
                if (auto* edge = static_cast<Edge*>(kPolygon.AppendEdge(a, b))) {
                    edge->NeighborSlot = -1;
                    edge->Neighbor = nullptr;
                }
            }
        }
        RemoveTriangle(tri);
        if (m_bDebugCheck)
            DebugCheckTriangles();
    }
}

// Cuts the closed polygon at i0 and i1: the first loop runs from i0 to the
// edge that begins at i1, the second from there back to the start. A walk
// longer than there are vertices means the polygon is not one simple loop.
template <typename Real>
bool Delaunay2<Real>::SplitPolygonAtEdge(const VEMesh& kPolygon, int i0, int i1, std::vector<Edge*>& vEdgeLoop1,
                                         std::vector<Edge*>& vEdgeLoop2) const
{
    const VEMesh::VertexMap& vertices = kPolygon.GetVertexMap();
    auto v0 = vertices.find(i0);
    if (v0 == vertices.end() || vertices.find(i1) == vertices.end())
        return false;
    VEMesh::Edge* const* edges = v0->second->Edges;
    Edge* start = static_cast<Edge*>((edges[0] && edges[0]->Verts[0] == i0) ? edges[0] : edges[1]);
    if (!start)
        return false;
    const std::size_t limit = static_cast<std::size_t>(std::max(m_iVertexQuantity, 0));
    Edge* current = start;
    for (;;) {
        vEdgeLoop1.push_back(current);
        current = static_cast<Edge*>(current->Adj[1]);
        if (!current || vEdgeLoop1.size() > limit)
            return false;
        if (current->Verts[0] == i1)
            break;
    }
    for (;;) {
        vEdgeLoop2.push_back(current);
        current = static_cast<Edge*>(current->Adj[1]);
        if (!current || vEdgeLoop2.size() > limit)
            return false;
        if (current == start)
            break;
    }
    return true;
}

// Fills the polygon that the loop edges and the closing edge (from the last
// loop vertex back to the first) bound. The polygon lies on one side of the
// constraint edge; each step takes the vertex whose circle with the current
// base edge holds no other vertex of the sub-chain, so the fill is the
// constrained Delaunay triangulation of the polygon and never overlaps
// itself (a plain fan from the first vertex does when the loop is not
// star-shaped as seen from it). Returns the triangle on the closing edge,
// whose slot 2 faces that edge.
template <typename Real>
typename Delaunay2<Real>::Triangle* Delaunay2<Real>::FanTriangulate(const std::vector<Edge*>& vLoop,
                                                                    std::vector<Triangle*>& vOut)
{
    vOut.clear();
    if (vLoop.size() < 2)
        return nullptr;
    std::vector<int> chain;
    for (const Edge* edge : vLoop)
        chain.push_back(edge->Verts[0]);
    chain.push_back(vLoop.back()->Verts[1]);
    const Link base = FillChain(vLoop, chain, 0, static_cast<int>(chain.size()) - 1, vOut);
    return base.Tri;
}

template <typename Real>
typename Delaunay2<Real>::Link Delaunay2<Real>::FillChain(const std::vector<Edge*>& vLoop,
                                                          const std::vector<int>& chain, int lo, int hi,
                                                          std::vector<Triangle*>& vOut)
{
    if (hi - lo == 1)
        return Link{vLoop[lo]->Neighbor, vLoop[lo]->NeighborSlot};
    int c = lo + 1;
    for (int k = lo + 2; k < hi; ++k) {
        if (m_pQuery->ToCircumcircle(chain[k], chain[lo], chain[c], chain[hi]) < 0)
            c = k;
    }
    const Link left = FillChain(vLoop, chain, lo, c, vOut);
    const Link right = FillChain(vLoop, chain, c, hi, vOut);
    Triangle* tri = CreateTriangle(chain[lo], chain[c], chain[hi]);
    vOut.push_back(tri);
    LinkSlot(tri, 0, left);
    LinkSlot(tri, 1, right);
    return Link{tri, 2};
}

template <typename Real>
void Delaunay2<Real>::LinkSlot(Triangle* tri, int slot, const Link& other)
{
    tri->A[slot] = other.Tri;
    if (other.Tri && other.Slot >= 0 && other.Slot < 3)
        other.Tri->A[other.Slot] = tri;
}

#define GSK_DELAUNAY2_INSERTION(Real)                                                                              \
    template bool Delaunay2<Real>::Triangle::IsInCavity(int, Triangle*, const Wm4::Query2<Real>&, const int[3]);    \
    template bool Delaunay2<Real>::InsertVertex(int);                                                             \
    template bool Delaunay2<Real>::HasHalfEdge(int, int) const;                                                   \
    template bool Delaunay2<Real>::HasTriangleEdge(int, int) const;                                               \
    template bool Delaunay2<Real>::InsertConstrainedEdge(int, int);                                               \
    template bool Delaunay2<Real>::IsCrossedBy(const Triangle*, int, int) const;                                  \
    template void Delaunay2<Real>::RemoveCrossedRegion(Triangle*, Triangle*, const std::set<Triangle*>&, VEMesh&); \
    template bool Delaunay2<Real>::SplitPolygonAtEdge(const VEMesh&, int, int, std::vector<Edge*>&,                \
                                                      std::vector<Edge*>&) const;                                 \
    template typename Delaunay2<Real>::Triangle* Delaunay2<Real>::FanTriangulate(const std::vector<Edge*>&,    \
                                                                                 std::vector<Triangle*>&);    \
    template typename Delaunay2<Real>::Link Delaunay2<Real>::FillChain(const std::vector<Edge*>&,              \
                                                                      const std::vector<int>&, int, int,      \
                                                                      std::vector<Triangle*>&);               \
    template void Delaunay2<Real>::LinkSlot(Triangle*, int, const Link&);

GSK_DELAUNAY2_INSERTION(float)
GSK_DELAUNAY2_INSERTION(double)
#undef GSK_DELAUNAY2_INSERTION

} // namespace gsk
