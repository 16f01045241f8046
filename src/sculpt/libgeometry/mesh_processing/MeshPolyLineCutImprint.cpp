// Imprint of one wall of the polyline cut: the plane through a segment of
// the projected curve that holds the view direction. Vertices near the wall
// are snapped onto it, crossed triangles are split so that a chain of edges
// lies on the wall, and very short edges between cut vertices collapse.

#include "sculpt/libgeometry/mesh_processing/MeshPolyLineCut.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/EdgeCollapseInfo.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/CutTolerance.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPolyLineCut";
constexpr unsigned kInvalid = IMesh::InvalidID;

Vector3d ToD(const Vector3f& v)
{
    return {double(v[0]), double(v[1]), double(v[2])};
}
Vector3f ToF(const Vector3d& v)
{
    return {float(v[0]), float(v[1]), float(v[2])};
}

// One wall, built for one snap or imprint call and dropped afterwards.
struct SegmentPlaneCut
{
    struct Crossing
    {
        Vector3f vPoint;
        unsigned vNew = kInvalid;
    };

    SegmentPlaneCut(VFTriangleMesh* pMesh, const Vector3f& vStart, const Vector3f& vNormal, const Vector3d& vViewDir,
                    const Vector3f& vDir, float fLo, float fHi)
        : m_vStartF(vStart), m_vStart(ToD(vStart)), m_vNormalF(vNormal), m_vNormal(ToD(vNormal)), m_vDirF(vDir),
          m_vDir(ToD(vDir)), m_fLo(fLo), m_fHi(fHi), m_vViewDir(vViewDir), m_pMesh(pMesh)
    {
        if (HasDirection()) {
            m_vLoPoint = m_vStart + m_vDir * double(fLo);
            m_vHiPoint = m_vStart + m_vDir * double(fHi);
        }
        Box3f bounds;
        pMesh->GetBounds(bounds);
        m_vBoundsCenterF = ToF(BoxCenterD(bounds));
        const Vector3f diag(bounds.Max[0] - bounds.Min[0], bounds.Max[1] - bounds.Min[1],
                            bounds.Max[2] - bounds.Min[2]);
        m_fBoundsDiagonal = diag.Length();
        m_fEpsilon = BoxEpsilon(bounds);
        m_fEpsilonSq = m_fEpsilon * m_fEpsilon;
    }

    bool HasDirection() const { return m_vDirF.SquaredLength() != 0.0f; }
    double Distance(const Vector3f& p) const { return (ToD(p) - m_vStart).Dot(m_vNormal); }
    double DistanceOf(unsigned vID) const
    {
        Vector3f p;
        m_pMesh->GetVertex(vID, p);
        return Distance(p);
    }
    bool IsTriangleOutsideROI(unsigned tID) const
    {
        return m_bUseROI && (m_pMesh->GetTriangleFlags(tID) & VFTriangleMesh::kExcludedTriangleFlag) != 0;
    }
    // No triangle, or every triangle outside the region.
    bool IsVertexOutsideROI(unsigned vID) const
    {
        std::vector<unsigned> vTris;
        m_pMesh->GetVtxTriangles(vID, vTris);
        if (vTris.empty())
            return true;
        for (unsigned t : vTris)
            if (!IsTriangleOutsideROI(t))
                return false;
        return true;
    }

    void SnapVertices();
    void SnapToPlane(unsigned vID, const Vector3f& p);
    void SnapToCornerLine(unsigned vID, const Vector3f& p, const Vector3d& vEnd);
    bool EdgeCrossing(unsigned eID, Vector3f& vPoint, bool* pInExtent) const;
    void AddVertexTriangles(unsigned vID);
    void FindCrossings();
    bool SplitTriangles();
    void SplitQuad(unsigned a, unsigned b, unsigned c, unsigned d, std::vector<unsigned>& vNew);
    void CollapseShortCutEdges();

    Vector3f m_vStartF;
    Vector3d m_vStart;
    Vector3f m_vNormalF;
    Vector3d m_vNormal;
    Vector3f m_vDirF;
    Vector3d m_vDir;
    Vector3f m_vBoundsCenterF;
    float m_fLo, m_fHi;
    float m_fBoundsDiagonal = 0;
    bool m_bUseROI = true;
    Vector3d m_vViewDir;
    Vector3d m_vLoPoint{0, 0, 0}, m_vHiPoint{0, 0, 0};
    VFTriangleMesh* m_pMesh;
    IMeshOctree* m_pOctree = nullptr;
    IDMap* m_pTriangleIDMap = nullptr;
    std::set<unsigned> m_CutVertices;
    float m_fEpsilon = 0, m_fEpsilonSq = 0;
    std::map<std::pair<unsigned, unsigned>, Crossing> m_Crossings;
    std::set<unsigned> m_SplitTriangles;
};

void SegmentPlaneCut::SnapVertices()
{
    const double eps = m_fEpsilon;
    for (unsigned vID : m_pMesh->Vertices()) {
        if (m_bUseROI && IsVertexOutsideROI(vID))
            continue;
        Vector3f p;
        m_pMesh->GetVertex(vID, p);
        if (!(std::fabs(Distance(p)) < eps))
            continue;
        if (!HasDirection()) {
            SnapToPlane(vID, p);
            continue;
        }
        const double t = (ToD(p) - m_vStart).Dot(m_vDir);
        if (t < m_fLo - eps)
            continue;
        if (t < m_fLo + eps)
            SnapToCornerLine(vID, p, m_vLoPoint);
        else if (t < m_fHi - eps)
            SnapToPlane(vID, p);
        else if (t < m_fHi + eps)
            SnapToCornerLine(vID, p, m_vHiPoint);
    }
}

void SegmentPlaneCut::SnapToPlane(unsigned vID, const Vector3f& p)
{
    const double d = (ToD(p) - m_vStart).Dot(m_vNormal);
    Vector3f q = p;
    for (int i = 0; i < 3; ++i)
        q[i] -= float(d * m_vNormal[i]);
    m_pMesh->SetVertex(vID, q);
}

void SegmentPlaneCut::SnapToCornerLine(unsigned vID, const Vector3f& p, const Vector3d& vEnd)
{
    const Vector3d q = vEnd + m_vViewDir * (ToD(p) - vEnd).Dot(m_vViewDir);
    m_pMesh->SetVertex(vID, ToF(q));
}

bool SegmentPlaneCut::EdgeCrossing(unsigned eID, Vector3f& vPoint, bool* pInExtent) const
{
    Vector3f ends[2];
    m_pMesh->GetEdge(eID, ends);
    const double dA = Distance(ends[0]);
    const double dB = Distance(ends[1]);
    if ((dA > 0) == (dB > 0))
        return false;
    const double fSum = std::fabs(dA) + std::fabs(dB);
    vPoint = ToF(ToD(ends[0]) * (std::fabs(dB) / fSum) + ToD(ends[1]) * (std::fabs(dA) / fSum));
    if (pInExtent) {
        if (!HasDirection()) {
            *pInExtent = true;
        } else {
            const float t = (vPoint - m_vStartF).Dot(m_vDirF);
            *pInExtent = m_fLo - m_fEpsilon <= t && t <= m_fHi + m_fEpsilon;
        }
    }
    return true;
}

void SegmentPlaneCut::AddVertexTriangles(unsigned vID)
{
    std::vector<unsigned> vTris;
    m_pMesh->GetVtxTriangles(vID, vTris);
    m_SplitTriangles.insert(vTris.begin(), vTris.end());
}

void SegmentPlaneCut::FindCrossings()
{
    std::set<unsigned> candidates;
    if (!HasDirection()) {
        for (unsigned t : m_pMesh->Triangles())
            candidates.insert(t);
    } else {
        for (unsigned eID : m_pMesh->Edges()) {
            Vector3f p;
            bool bInExtent = false;
            if (EdgeCrossing(eID, p, &bInExtent) && bInExtent) {
                std::vector<unsigned> vTris;
                m_pMesh->GetEdgeTriangles(eID, vTris);
                candidates.insert(vTris.begin(), vTris.end());
            }
        }
    }
    if (m_pOctree) {
        // A ray down the middle of the wall also catches triangles whose
        // edges all miss the wall's extent.
        const Vector3f V = ToF(m_vViewDir);
        const Vector3f M = m_vStartF + m_vDirF * ((m_fLo + m_fHi) * 0.5f);
        const float C = (M - m_vBoundsCenterF).Dot(V) + m_fBoundsDiagonal;
        std::vector<RayHitEntry> vHits;
        m_pOctree->FindAllHitTriangles(M - V * C, V, vHits, true);
        for (const RayHitEntry& hit : vHits) {
            const unsigned t = m_pTriangleIDMap ? m_pTriangleIDMap->GetMapping(hit.nID) : hit.nID;
            if (t != kInvalid)
                candidates.insert(t);
        }
    }

    std::set<unsigned> edges;
    for (unsigned t : candidates) {
        if (!m_pMesh->IsTriangle(t) || IsTriangleOutsideROI(t))
            continue;
        const unsigned* c = m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            edges.insert(m_pMesh->FindEdge(c[k], c[(k + 1) % 3]));
    }
    edges.erase(kInvalid);
    const double eps = m_fEpsilon;
    for (unsigned eID : edges) {
        unsigned ab[2];
        m_pMesh->GetEdgeV(eID, ab);
        const bool bAOn = std::fabs(DistanceOf(ab[0])) < eps;
        const bool bBOn = std::fabs(DistanceOf(ab[1])) < eps;
        if (bAOn) {
            m_CutVertices.insert(ab[0]);
            AddVertexTriangles(ab[0]);
        }
        if (bBOn) {
            m_CutVertices.insert(ab[1]);
            AddVertexTriangles(ab[1]);
        }
        Vector3f p;
        if (!bAOn && !bBOn && EdgeCrossing(eID, p, nullptr)) {
            m_Crossings[{std::min(ab[0], ab[1]), std::max(ab[0], ab[1])}] = Crossing{p, kInvalid};
            std::vector<unsigned> vTris;
            m_pMesh->GetEdgeTriangles(eID, vTris);
            m_SplitTriangles.insert(vTris.begin(), vTris.end());
        }
    }
    m_SplitTriangles.erase(kInvalid);
}

bool SegmentPlaneCut::SplitTriangles()
{
    for (auto& entry : m_Crossings) {
        entry.second.vNew = m_pMesh->AppendVertex(entry.second.vPoint);
        m_CutVertices.insert(entry.second.vNew);
    }
    for (unsigned t : m_SplitTriangles) {
        if (!m_pMesh->IsTriangle(t))
            continue;
        unsigned c[3];
        m_pMesh->GetTriangle(t, c);
        std::vector<unsigned> L;
        bool bSplit[3];
        for (int k = 0; k < 3; ++k) {
            L.push_back(c[k]);
            const unsigned a = c[k], b = c[(k + 1) % 3];
            const auto it = m_Crossings.find({std::min(a, b), std::max(a, b)});
            bSplit[k] = it != m_Crossings.end();
            if (bSplit[k])
                L.push_back(it->second.vNew);
        }
        if (L.size() == 6) {
            lgASSERT(false);
            return false;
        }
        if (L.size() == 3)
            continue;
        for (unsigned v : L)
            m_pMesh->IncrementVertexRef(v);
        const std::uint32_t nGroup = m_pMesh->GetTriangleGroup(t);
        const unsigned nExtra = m_pMesh->GetTriangleExtraID(t);
        const std::uint32_t nFlags = m_pMesh->GetTriangleFlags(t);
        m_pMesh->RemoveTriangle(t);
        std::vector<unsigned> vNew;
        if (L.size() == 4) {
            int i = 0;
            while (i < 3 && !bSplit[i])
                ++i;
            lgASSERT(i < 3);
            vNew.push_back(m_pMesh->AppendTriangle(L[(i + 1) % 4], L[(i + 2) % 4], L[(i + 3) % 4]));
            vNew.push_back(m_pMesh->AppendTriangle(L[(i + 3) % 4], L[i % 4], L[(i + 1) % 4]));
        } else {
            int g = 0;
            while (g < 3 && bSplit[g])
                ++g;
            lgASSERT(g < 3);
            const int h = 2 * g;
            vNew.push_back(m_pMesh->AppendTriangle(L[(h + 2) % 5], L[(h + 3) % 5], L[(h + 4) % 5]));
            SplitQuad(L[h % 5], L[(h + 1) % 5], L[(h + 2) % 5], L[(h + 4) % 5], vNew);
        }
        for (unsigned tNew : vNew) {
            m_pMesh->SetTriangleGroup(tNew, nGroup);
            m_pMesh->SetTriangleExtraID(tNew, nExtra);
            m_pMesh->SetTriangleFlags(tNew, nFlags);
        }
        for (unsigned v : L)
            m_pMesh->DecrementVertexRef(v);
    }
    return true;
}

void SegmentPlaneCut::SplitQuad(unsigned a, unsigned b, unsigned c, unsigned d, std::vector<unsigned>& vNew)
{
    Vector3f pa, pb, pc, pd;
    m_pMesh->GetVertex(a, pa);
    m_pMesh->GetVertex(b, pb);
    m_pMesh->GetVertex(c, pc);
    m_pMesh->GetVertex(d, pd);
    const float fAC = std::max(TriangleAspectRatio(pa, pb, pc), TriangleAspectRatio(pa, pc, pd));
    const float fBD = std::max(TriangleAspectRatio(pb, pc, pd), TriangleAspectRatio(pb, pd, pa));
    if (fAC > fBD) {
        vNew.push_back(m_pMesh->AppendTriangle(b, c, d));
        vNew.push_back(m_pMesh->AppendTriangle(b, d, a));
    } else {
        vNew.push_back(m_pMesh->AppendTriangle(a, b, c));
        vNew.push_back(m_pMesh->AppendTriangle(a, c, d));
    }
}

void SegmentPlaneCut::CollapseShortCutEdges()
{
    // The set shrinks while it is walked: step by value, not by iterator.
    auto it = m_CutVertices.begin();
    while (it != m_CutVertices.end()) {
        const unsigned c = *it;
        std::vector<unsigned> vRing;
        if (m_pMesh->IsVertex(c))
            m_pMesh->GetVtxOneRing(c, vRing, false);
        for (unsigned d : vRing) {
            if (!m_pMesh->IsVertex(c))
                break;
            if (!m_pMesh->IsVertex(d) || m_CutVertices.count(d) == 0)
                continue;
            Vector3f pc, pd;
            m_pMesh->GetVertex(c, pc);
            m_pMesh->GetVertex(d, pd);
            if (!((pc - pd).SquaredLength() < m_fEpsilonSq))
                continue;
            const unsigned e = m_pMesh->FindEdge(c, d);
            if (e == kInvalid)
                continue;
            EdgeCollapseInfo info;
            m_pMesh->GetEdgeCollapseInfo(e, info, false, c);
            if (!m_pMesh->CanCollapseEdge(e, &info, true))
                continue;
            bool bPinned = false;
            if (HasDirection()) {
                const float A = (pc - m_vStartF).Dot(m_vDirF);
                const float C = (pd - m_vStartF).Dot(m_vDirF);
                const float aLo = std::fabs(A - m_fLo), cLo = std::fabs(C - m_fLo);
                const float aHi = std::fabs(A - m_fHi), cHi = std::fabs(C - m_fHi);
                bPinned = ((m_fEpsilon > aLo || m_fEpsilon > cLo) && aLo < cLo) ||
                          ((m_fEpsilon > aHi || m_fEpsilon > cHi) && aHi < cHi);
            }
            unsigned vErased = kInvalid, vKept = kInvalid;
            m_pMesh->CollapseEdge(e, &vErased, &vKept, 0, &info);
            if (bPinned && vKept == c)
                m_pMesh->SetVertex(c, pc);
            // The mesh may keep d instead of c: the removed one leaves the set.
            m_CutVertices.erase(vErased == kInvalid ? d : vErased);
        }
        it = m_CutVertices.upper_bound(c);
    }
}

SegmentPlaneCut MakeSegmentCut(VFTriangleMesh* pMesh, const PolyLine3<double>& curve, unsigned i,
                               const Vector3d& vViewDir)
{
    const unsigned n = curve.GetPointCount();
    const Vector3d P = curve.GetPoint(i);
    const Vector3d Q = curve.GetPoint((i + 1) % n);
    Vector3d s = Q - P;
    const double L = s.Length();
    Vector3dNormalize(s);
    const Vector3d N = s.Cross(vViewDir);
    SegmentPlaneCut cut(pMesh, ToF(P), ToF(N), vViewDir, ToF(s), 0.0f, float(L));
    cut.m_bUseROI = true;
    return cut;
}

} // namespace

bool MeshPolyLineCut::SnapToSegment(unsigned nSegment)
{
    SegmentPlaneCut cut = MakeSegmentCut(m_pMesh, m_ProjCurve, nSegment, m_vViewDir);
    cut.SnapVertices();
    return true;
}

bool MeshPolyLineCut::ImprintSegment(unsigned nSegment)
{
    SegmentPlaneCut cut = MakeSegmentCut(m_pMesh, m_ProjCurve, nSegment, m_vViewDir);
    if (nSegment == 0) {
        cut.m_pOctree = m_pOctree;
        cut.m_pTriangleIDMap = m_pTriangleIDMap;
    }
    cut.FindCrossings();
    cut.SplitTriangles();
    cut.CollapseShortCutEdges();
    return true;
}

} // namespace gsk
