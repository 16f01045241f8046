// Stamping a closed polygon, given in the mesh's per-vertex UV plane, into
// the mesh: points become vertices, sides become chains of split edges, and
// the regions the loop cuts out get new face groups.

#include "sculpt/libmeshtools/Stamps/InsertPolygon.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libmeshtools/Stamps/MeshEdgeSplits.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Stamps/InsertPolygon";
constexpr unsigned kInvalid = IMesh::InvalidID;
using Vec2 = Wm4::Vector2<float>;
using Chain = std::vector<std::pair<unsigned, unsigned>>;

// Crossing rule: a horizontal ray from p crosses the boundary an odd number
// of times.
bool ContainsPoint(const Vec2 vTri[3], const Vec2& p)
{
    bool bInside = false;
    for (int i = 0, j = 2; i < 3; j = i++) {
        const Vec2& a = vTri[i];
        const Vec2& b = vTri[j];
        if ((a.Y() > p.Y()) != (b.Y() > p.Y()) &&
            p.X() < (b.X() - a.X()) * (p.Y() - a.Y()) / (b.Y() - a.Y()) + a.X())
            bInside = !bInside;
    }
    return bInside;
}

// Barycentric coordinates relative to the third corner; a degenerate
// triangle falls back to its longest edge, or to the centre.
void Barycentrics(const Vec2 v[3], const Vec2& p, float bary[3])
{
    Vec2 e0 = v[0] - v[2], e1 = v[1] - v[2], q = p - v[2];
    const float fMax = std::max({std::fabs(e0.X()), std::fabs(e0.Y()), std::fabs(e1.X()), std::fabs(e1.Y())});
    if (fMax > 1.0f) {
        e0 = e0 / fMax, e1 = e1 / fMax, q = q / fMax;
    }
    const float fDet = e0.X() * e1.Y() - e0.Y() * e1.X();
    if (std::fabs(fDet) > 1e-6f) {
        bary[0] = (q.X() * e1.Y() - q.Y() * e1.X()) / fDet;
        bary[1] = (e0.X() * q.Y() - e0.Y() * q.X()) / fDet;
        bary[2] = 1.0f - bary[0] - bary[1];
        return;
    }
    int nLongest = -1;
    float fLongest = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const float fLength = (v[(i + 1) % 3] - v[i]).Length();
        if (fLength > fLongest)
            fLongest = fLength, nLongest = i;
    }
    if (nLongest < 0) {
        bary[0] = bary[1] = bary[2] = 1.0f / 3.0f;
        return;
    }
    const Vec2& a = v[nLongest];
    const Vec2 d = v[(nLongest + 1) % 3] - a;
    const float t = std::clamp((p - a).Dot(d) / d.SquaredLength(), 0.0f, 1.0f);
    bary[0] = bary[1] = bary[2] = 0.0f;
    bary[nLongest] = 1.0f - t;
    bary[(nLongest + 1) % 3] = t;
}

// The single intersection point of two segments, when they meet in one.
bool IntersectSegments(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1, Vec2& x)
{
    const Vec2 r = a1 - a0, s = b1 - b0;
    const float fDenom = r.X() * s.Y() - r.Y() * s.X();
    if (std::fabs(fDenom) <= 1e-12f)
        return false;
    const Vec2 w = b0 - a0;
    const float t = (w.X() * s.Y() - w.Y() * s.X()) / fDenom;
    const float u = (w.X() * r.Y() - w.Y() * r.X()) / fDenom;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    x = a0 + t * r;
    return true;
}

Vector3f To3D(const PlanarPolygon& polygon, const Vec2& p)
{
    // The plane of the frame's X and Y axes (normal axis 2).
    return polygon.frame.Origin + p.X() * polygon.frame.Axes[0] + p.Y() * polygon.frame.Axes[1];
}

void TriangleUVs(const VFTriangleMesh& mesh, unsigned tID, Vec2 vUV[3])
{
    unsigned tri[3];
    mesh.GetTriangle(tID, tri);
    for (int i = 0; i < 3; ++i)
        vUV[i] = mesh.GetVertexUV(tri[i]);
}

class PolygonInserter
{
public:
    PolygonInserter(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLayers, IMeshOctree* pOctree,
                    const PlanarPolygon& polygon, std::map<std::uint64_t, unsigned>& vertexMap,
                    std::map<PlanarPolygon::Edge, std::vector<unsigned>>& mEdgeSplitNewVertices)
        : m_mesh(mesh), m_vLayers(vLayers), m_pOctree(pOctree), m_polygon(polygon), m_vertexMap(vertexMap),
          m_mEdgeSplits(mEdgeSplitNewVertices)
    {
    }

    bool InsertVertices()
    {
        bool bAll = true;
        for (const auto& edge : m_polygon.edges) {
            for (std::uint64_t i : {edge.first, edge.second}) {
                if (m_vertexMap.count(i))
                    continue;
                const unsigned v = InsertPoint(m_polygon.points[i]);
                if (v == kInvalid) {
                    DebugPrintf("WARNING: InsertPolygon: Polygon point not found inside any triangle\n");
                    bAll = false;
                } else {
                    m_vertexMap[i] = v;
                }
            }
        }
        return bAll;
    }

    bool InsertEdges(Chain& chain)
    {
        bool bAll = true;
        for (const auto& edge : m_polygon.edges)
            bAll = InsertEdge(edge, chain) && bAll;
        for (const BoundaryCrossing& crossing : m_vBoundary) {
            if (m_mesh.FindEdge(crossing.vNew, crossing.vEdge[0]) == kInvalid ||
                m_mesh.FindEdge(crossing.vNew, crossing.vEdge[1]) == kInvalid) {
                DebugPrintf("Polygon edge split: edge not found\n");
                return false;
            }
        }
        return bAll;
    }

    const std::vector<BoundaryCrossing>& BoundaryCrossings() const { return m_vBoundary; }

private:
    unsigned FindContainingTriangle(const Vec2& p) const
    {
        Vec2 vUV[3];
        if (m_pOctree) {
            Vector3f vNearest;
            unsigned tID = kInvalid;
            if (!m_pOctree->FindNearestTriangle(To3D(m_polygon, p), vNearest, tID) || !m_mesh.IsTriangle(tID))
                return kInvalid;
            TriangleUVs(m_mesh, tID, vUV);
            return ContainsPoint(vUV, p) ? tID : kInvalid;
        }
        for (unsigned t = 0; t < m_mesh.GetMaxTriangleID(); ++t) {
            if (!m_mesh.IsTriangle(t))
                continue;
            TriangleUVs(m_mesh, t, vUV);
            if (ContainsPoint(vUV, p))
                return t;
        }
        return kInvalid;
    }

    unsigned InsertPoint(const Vec2& p)
    {
        const unsigned tID = FindContainingTriangle(p);
        if (tID == kInvalid)
            return kInvalid;
        Vec2 vUV[3];
        TriangleUVs(m_mesh, tID, vUV);
        float bary[3];
        Barycentrics(vUV, p, bary);
        if (bary[0] < 0.001f || bary[1] < 0.001f || bary[2] < 0.001f)
            return FaceSplitDegenerate(m_mesh, m_vLayers, m_pOctree, tID, p, bary);
        unsigned vNewTris[3];
        m_mesh.PokeTriangle(tID, bary, nullptr, vNewTris);
        for (UVLayerMesh* pLayer : m_vLayers)
            if (pLayer->HasTriangleUVs(tID))
                pLayer->PokeTriangle(tID, bary, vNewTris, nullptr);
        if (m_pOctree) {
            const std::vector<unsigned> vTris(vNewTris, vNewTris + 3);
            if (std::find(vTris.begin(), vTris.end(), tID) == vTris.end())
                m_pOctree->RemoveTriangles({tID});
            m_pOctree->UpdateTriangles(vTris);
        }
        unsigned tri[3];
        m_mesh.GetTriangle(vNewTris[0], tri);
        return tri[0];
    }

    void CollectEdgesAt(unsigned v, std::set<unsigned>& excluded) const
    {
        std::vector<unsigned> vEdges;
        m_mesh.GetVtxEdges(v, vEdges);
        excluded.insert(vEdges.begin(), vEdges.end());
    }

    std::vector<unsigned> CandidateEdges(const Vec2& a, const Vec2& b) const
    {
        std::vector<unsigned> vEdges;
        if (!m_pOctree) {
            for (unsigned e = 0; e < m_mesh.GetMaxEdgeID(); ++e)
                vEdges.push_back(e);
            return vEdges;
        }
        const Vector3f p = To3D(m_polygon, a), q = To3D(m_polygon, b);
        Box3f box;
        float fDiagonal2 = 0;
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(p[k], q[k]);
            box.Max[k] = std::max(p[k], q[k]);
            fDiagonal2 += (box.Max[k] - box.Min[k]) * (box.Max[k] - box.Min[k]);
        }
        const float fGrow = 0.1f * std::sqrt(fDiagonal2);
        for (int k = 0; k < 3; ++k) {
            box.Min[k] -= fGrow;
            box.Max[k] += fGrow;
        }
        std::vector<std::uint32_t> vTris;
        m_pOctree->CollectTrianglesInBox(box, vTris);
        std::set<unsigned> edges;
        for (unsigned t : vTris) {
            if (!m_mesh.IsTriangle(t))
                continue;
            unsigned tri[3];
            m_mesh.GetTriangle(t, tri);
            for (int k = 0; k < 3; ++k)
                edges.insert(m_mesh.FindEdge(tri[k], tri[(k + 1) % 3]));
        }
        return std::vector<unsigned>(edges.begin(), edges.end());
    }

    bool InsertEdge(const PlanarPolygon::Edge& edge, Chain& chain)
    {
        lgASSERT(m_mEdgeSplits.count(edge) == 0);
        const auto iMapped = m_vertexMap.find(edge.first);
        const auto jMapped = m_vertexMap.find(edge.second);
        const bool bI = iMapped != m_vertexMap.end(), bJ = jMapped != m_vertexMap.end();
        std::set<unsigned> excluded;
        if (bI)
            CollectEdgesAt(iMapped->second, excluded);
        if (bI && bJ) {
            if (m_mesh.FindEdge(iMapped->second, jMapped->second) != kInvalid) {
                chain.emplace_back(iMapped->second, jMapped->second);
                return true;
            }
            CollectEdgesAt(jMapped->second, excluded);
        }
        const Vec2 a = m_polygon.points[edge.first], b = m_polygon.points[edge.second];
        const float fSideLength = (b - a).Length();
        std::vector<PolygonEdgeCrossing> vCrossings;
        for (unsigned e : CandidateEdges(a, b)) {
            if (!m_mesh.IsEdge(e) || excluded.count(e))
                continue;
            std::vector<unsigned> vTris;
            m_mesh.GetEdgeTriangles(e, vTris);
            if (vTris.size() > 2)
                continue;
            PolygonEdgeCrossing crossing;
            crossing.edgeID = e;
            m_mesh.GetEdge(e, crossing.vEdge, crossing.tEdge);
            const Vec2 u0 = m_mesh.GetVertexUV(crossing.vEdge[0]), u1 = m_mesh.GetVertexUV(crossing.vEdge[1]);
            Vec2 x;
            if (!IntersectSegments(a, b, u0, u1, x))
                continue;
            const float fEdgeLength = (u1 - u0).Length();
            crossing.fEdgeT = fEdgeLength > 0 ? (x - u0).Length() / fEdgeLength : 0.0f;
            crossing.fSideT = fSideLength > 0 ? (x - a).Length() / fSideLength : 0.0f;
            crossing.bLeavesMesh = bI && !bJ;
            vCrossings.push_back(crossing);
        }
        if (vCrossings.empty()) {
            DebugPrintf("WARNING: No edge split found for this polygon segment (and no edge exists between polygon "
                        "vertices)\n");
            return false;
        }
        const std::size_t nBefore = m_vBoundary.size();
        unsigned u = kInvalid;
        std::size_t nSplit = 0;
        for (const auto& group : GroupCrossings(vCrossings)) {
            const std::vector<unsigned> vNew = SplitEdgeChain(group, m_mesh, m_vLayers, m_vBoundary, m_pOctree);
            nSplit += vNew.size();
            if (bI)
                u = iMapped->second;
            for (unsigned v : vNew) {
                if (u != kInvalid)
                    chain.emplace_back(u, v);
                m_mEdgeSplits[edge].push_back(v);
                u = v;
            }
        }
        (void)nBefore;
        if (u != kInvalid && bJ)
            chain.emplace_back(u, jMapped->second);
        return nSplit == vCrossings.size();
    }

    // Orders the crossings of one side into chains through neighbouring
    // triangles.
    std::vector<std::vector<PolygonEdgeCrossing>> GroupCrossings(std::vector<PolygonEdgeCrossing> vRemaining) const
    {
        if (vRemaining.size() == 1)
            return {vRemaining};
        std::set<unsigned> twice;
        for (const PolygonEdgeCrossing& split : vRemaining) {
            lgASSERT(!IsNonManifold(split.edgeID));
            for (unsigned t : split.tEdge) {
                if (t == kInvalid)
                    continue;
                int nOn = 0;
                for (const PolygonEdgeCrossing& other : vRemaining)
                    nOn += (other.tEdge[0] == t || other.tEdge[1] == t);
                if (nOn >= 2)
                    twice.insert(t);
            }
        }
        auto twiceCount = [&twice](const PolygonEdgeCrossing& c) {
            return int(twice.count(c.tEdge[0]) != 0) + int(c.tEdge[1] != kInvalid && twice.count(c.tEdge[1]) != 0);
        };
        auto shareTriangle = [](const PolygonEdgeCrossing& a, const PolygonEdgeCrossing& b) {
            for (unsigned t : a.tEdge)
                if (t != kInvalid && (t == b.tEdge[0] || t == b.tEdge[1]))
                    return true;
            return false;
        };
        std::vector<std::vector<PolygonEdgeCrossing>> vGroups;
        while (!vRemaining.empty()) {
            int nStart = -1;
            float fBest = 1e30f;
            for (std::size_t i = 0; i < vRemaining.size(); ++i)
                if (twiceCount(vRemaining[i]) == 1 && vRemaining[i].fSideT < fBest)
                    fBest = vRemaining[i].fSideT, nStart = int(i);
            if (nStart < 0) {
                vGroups.push_back({vRemaining.back()});
                vRemaining.pop_back();
                continue;
            }
            std::vector<PolygonEdgeCrossing> group{vRemaining[std::size_t(nStart)]};
            vRemaining.erase(vRemaining.begin() + nStart);
            for (bool bFound = true; bFound;) {
                bFound = false;
                for (std::size_t i = 0; i < vRemaining.size(); ++i) {
                    if (vRemaining[i].edgeID != group.back().edgeID && shareTriangle(vRemaining[i], group.back())) {
                        group.push_back(vRemaining[i]);
                        vRemaining.erase(vRemaining.begin() + long(i));
                        bFound = true;
                        break;
                    }
                }
            }
            vGroups.push_back(group);
        }
        return vGroups;
    }

    bool IsNonManifold(unsigned eID) const
    {
        std::vector<unsigned> vTris;
        if (m_mesh.IsEdge(eID))
            m_mesh.GetEdgeTriangles(eID, vTris);
        return vTris.size() > 2;
    }

    VFTriangleMesh& m_mesh;
    std::vector<UVLayerMesh*>& m_vLayers;
    IMeshOctree* m_pOctree;
    const PlanarPolygon& m_polygon;
    std::map<std::uint64_t, unsigned>& m_vertexMap;
    std::map<PlanarPolygon::Edge, std::vector<unsigned>>& m_mEdgeSplits;
    std::vector<BoundaryCrossing> m_vBoundary;
};

// Joins the two boundary crossings along the shorter boundary arc between
// their split edges.
bool CloseAlongBoundary(const std::vector<BoundaryCrossing>& vCrossings, const std::vector<unsigned>& vLoop,
                        Chain& chain)
{
    if (vCrossings.empty())
        return true;
    if (vCrossings.size() % 2 != 0) {
        std::cerr << " @@@@@@@ odd number of boundary edge splits " << std::endl;
        return false;
    }
    const BoundaryCrossing& exit = vCrossings[0].bLeavesMesh ? vCrossings[0] : vCrossings[1];
    const BoundaryCrossing& other = vCrossings[0].bLeavesMesh ? vCrossings[1] : vCrossings[0];
    const std::size_t n = vLoop.size();
    // The index i with {loop[i], loop[i + 1]} the split edge.
    auto edgeIndex = [&](const unsigned vEdge[2]) -> long {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned a = vLoop[i], b = vLoop[(i + 1) % n];
            if ((a == vEdge[0] && b == vEdge[1]) || (a == vEdge[1] && b == vEdge[0]))
                return long(i);
        }
        return -1;
    };
    const long iA = edgeIndex(exit.vEdge), iC = edgeIndex(other.vEdge);
    if (iA < 0 || iC < 0)
        return false;
    // Forward arc: from after the exit edge to the start of the other edge;
    // backward arc: from the exit edge's start back to after the other edge.
    std::vector<unsigned> vForward, vBackward;
    for (std::size_t i = std::size_t(iA + 1) % n;; i = (i + 1) % n) {
        vForward.push_back(vLoop[i]);
        if (long(i) == iC)
            break;
    }
    for (std::size_t i = std::size_t(iA);; i = (i + n - 1) % n) {
        vBackward.push_back(vLoop[i]);
        if (long(i) == (iC + 1) % long(n))
            break;
    }
    const std::vector<unsigned>& vArc = vForward.size() < vBackward.size() ? vForward : vBackward;
    unsigned u = exit.vNew;
    for (unsigned v : vArc) {
        chain.emplace_back(u, v);
        u = v;
    }
    chain.emplace_back(u, other.vNew);
    return true;
}

// The region at the first boundary vertex keeps its groups; every other
// region cut out by the loop gets a new group.
bool AssignRegionGroups(VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop, const std::set<unsigned>& loopEdges,
                        std::vector<unsigned>& newGroups)
{
    auto crosses = [&](unsigned tA, unsigned tB) {
        unsigned ta[3], tb[3];
        mesh.GetTriangle(tA, ta);
        mesh.GetTriangle(tB, tb);
        auto has = [&tb](unsigned v) { return v == tb[0] || v == tb[1] || v == tb[2]; };
        for (int i = 0; i < 3; ++i)
            if (has(ta[i]) && has(ta[(i + 1) % 3]) && loopEdges.count(mesh.FindEdge(ta[i], ta[(i + 1) % 3])))
                return true;
        return false;
    };
    std::vector<bool> visited(mesh.GetMaxTriangleID(), false);
    auto flood = [&](unsigned tSeed, std::uint32_t* pGroup) {
        std::vector<unsigned> stack{tSeed}, vNbrs;
        visited[tSeed] = true;
        while (!stack.empty()) {
            const unsigned t = stack.back();
            stack.pop_back();
            if (pGroup)
                mesh.SetTriangleGroup(t, *pGroup);
            vNbrs.clear();
            mesh.GetTriNeighbourTris(t, vNbrs);
            for (unsigned u : vNbrs)
                if (u != kInvalid && !visited[u] && !crosses(t, u)) {
                    visited[u] = true;
                    stack.push_back(u);
                }
        }
    };
    unsigned tSeed = kInvalid;
    if (!vLoop.empty()) {
        std::vector<unsigned> vTris;
        mesh.GetVtxTriangles(vLoop.front(), vTris);
        for (unsigned t : vTris)
            if (mesh.IsTriangle(t)) {
                tSeed = t;
                break;
            }
    }
    if (tSeed == kInvalid)
        return false;
    flood(tSeed, nullptr);
    std::uint32_t g = mesh.GetNextGroupID();
    mesh.SetNextGroupID(g + 1);
    for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
        if (!mesh.IsTriangle(t) || visited[t])
            continue;
        newGroups.push_back(g);
        flood(t, &g);
        g = mesh.GetNextGroupID();
        mesh.SetNextGroupID(g + 1);
    }
    return true;
}

} // namespace

PlanarPolygon::PlanarPolygon(const std::vector<Wm4::Vector2<float>>& vPoints) : points(vPoints)
{
    for (std::size_t i = 0; i < vPoints.size(); ++i)
        edges.emplace_back(i, (i + 1) % vPoints.size());
}

// Reports failure when a point could not be placed, a side left a gap or a
// split failed, the loop could not be closed along the boundary, or the
// regions could not be seeded; the mesh then holds what was inserted.
bool InsertPolygon(VFTriangleMesh& mesh, std::vector<UVLayerMesh*>& vLinkedLayers, IMeshOctree* pOctree,
                   const PlanarPolygon& polygon, const float*, const std::vector<unsigned>& vBoundaryLoop,
                   std::map<std::uint64_t, unsigned>& vertexMap,
                   std::map<PlanarPolygon::Edge, std::vector<unsigned>>& mEdgeSplitNewVertices,
                   std::vector<unsigned>& newGroups)
{
    vertexMap.clear();
    mEdgeSplitNewVertices.clear();
    PolygonInserter inserter(mesh, vLinkedLayers, pOctree, polygon, vertexMap, mEdgeSplitNewVertices);
    bool bOK = inserter.InsertVertices();
    Chain chain;
    const bool bEdges = inserter.InsertEdges(chain);
    bOK = bEdges && bOK;
    if (bEdges)
        bOK = CloseAlongBoundary(inserter.BoundaryCrossings(), vBoundaryLoop, chain) && bOK;
    std::set<unsigned> loopEdges;
    for (const auto& [a, b] : chain) {
        const unsigned e = mesh.FindEdge(a, b);
        if (mesh.IsEdge(e))
            loopEdges.insert(e);
    }
    return AssignRegionGroups(mesh, vBoundaryLoop, loopEdges, newGroups) && bOK;
}

} // namespace gsk
