// Caps of the polyline cut: after one side is removed, the openings along
// the prism walls are traced into planar polygons, one set per wall, and
// each wall's polygons are triangulated together in the wall's plane.
// Where a cap runs along the line through a curve corner, the long wall
// edge is subdivided once and shared by the two walls that meet there.

#include "sculpt/libgeometry/mesh_processing/MeshPolyLineCut.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/PlaneComplexTriangulation.h"

#include <algorithm>
#include <cmath>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/MeshPolyLineCut";
constexpr unsigned kInvalid = IMesh::InvalidID;

using CornerList = std::vector<std::pair<unsigned, double>>;

bool IsCornerClass(int c)
{
    return c >= 3 && c <= 6;
}

// Remeshes new cap triangles towards edge lengths in [L / 2, L], their
// border (shared with the cut mesh) fixed.
void RefineCapTriangles(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, float L)
{
    MeshRefinement refinement;
    refinement.SetMesh(&mesh, nullptr);
    refinement.SetROI(vTriangles, false);
    refinement.SetEdgeLengthRange(0.5f * L, L);
    refinement.SetFixedBoundary(true);
    refinement.SetPreserveROIBoundary(true);
    // Midpoint splits keep new vertices in the cap's plane.
    refinement.SetSplitPositionMode(0);
    for (int pass = 0; pass < 6; ++pass)
        refinement.RefineStep();
}

} // namespace

int MeshPolyLineCut::CurveIndexOf(unsigned vID) const
{
    const auto it = m_VertexCurveIndex.find(vID);
    return it == m_VertexCurveIndex.end() ? -1 : it->second;
}

int MeshPolyLineCut::CornerClassOf(unsigned vID) const
{
    const auto it = m_CornerClass.find(vID);
    return it == m_CornerClass.end() ? 0 : it->second;
}

int MeshPolyLineCut::LabelOf(unsigned vID) const
{
    return vID < m_vVertexLabels.size() ? m_vVertexLabels[vID] : 0;
}

double MeshPolyLineCut::VertexDepthOf(unsigned vID) const
{
    Vector3f p;
    m_pMesh->GetVertex(vID, p);
    return VertexDepth(p);
}

void MeshPolyLineCut::AddCornerVertex(unsigned vID, unsigned nCorner)
{
    CornerList*& pList = m_CornerVertices[nCorner];
    if (pList == nullptr)
        pList = new CornerList;
    pList->emplace_back(vID, VertexDepthOf(vID));
}

bool MeshPolyLineCut::CollectCornerVertices()
{
    for (unsigned v = 0; v < m_pMesh->GetMaxVertexID(); ++v)
        if (m_pMesh->IsVertex(v) && LabelOf(v) == 3)
            AddCornerVertex(v, unsigned(CurveIndexOf(v)));
    for (auto& entry : m_CornerVertices) {
        CornerList& list = *entry.second;
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        for (std::size_t i = 1; i < list.size(); ++i)
            if (!(list[i - 1].second < list[i].second)) {
                lgASSERT(false);
                return false;
            }
    }
    return true;
}

void MeshPolyLineCut::FindCutLoops()
{
    m_vLoops.clear();
    MeshUtils::FindBoundaryLoops(*m_pMesh, m_vLoops);
    const std::size_t nLoops = m_vLoops.size();
    m_CutLoopBits.Resize(0);
    m_CutLoopBits.Resize(nLoops);
    m_DoneLoopBits.Resize(0);
    m_DoneLoopBits.Resize(nLoops);
    for (std::size_t i = 0; i < nLoops; ++i)
        m_CutLoopBits.Set(i);
    m_VertexLoop.clear();
    for (std::size_t i = 0; i < nLoops; ++i) {
        bool bNotCut = false;
        for (unsigned c : m_vLoops[i]) {
            const auto it = m_VertexLoop.find(c);
            if (it != m_VertexLoop.end()) {
                m_CutLoopBits.Clear(it->second);
                bNotCut = true;
                continue;
            }
            m_VertexLoop[c] = unsigned(i);
            const int label = LabelOf(c);
            if (label != 2 && label != 3)
                bNotCut = true;
        }
        if (bNotCut)
            m_CutLoopBits.Clear(i);
    }
    for (std::size_t i = 0; i < nLoops; ++i) {
        if (!m_CutLoopBits.Test(i) || m_vLoops[i].empty())
            continue;
        for (unsigned j = 0; j < m_vLoops[i].size(); ++j) {
            const int cls = ClassifyCornerVertex(unsigned(i), j);
            if (cls == 7) {
                m_CutLoopBits.Clear(i);
                break;
            }
            m_CornerClass[m_vLoops[i][j]] = cls;
        }
    }
}

bool MeshPolyLineCut::IsSteeperTowardsNext(const Vector3d& vViewDir, unsigned vPrev, unsigned vID, unsigned vNext)
{
    Vector3d p, q, r;
    m_pMesh->GetVertex(vPrev, p);
    m_pMesh->GetVertex(vID, q);
    m_pMesh->GetVertex(vNext, r);
    Vector3d toNext = r - q, toPrev = p - q;
    const double ln = toNext.Length(), lp = toPrev.Length();
    if (ln > 0)
        toNext = toNext / ln;
    if (lp > 0)
        toPrev = toPrev / lp;
    return toNext.Dot(vViewDir) > toPrev.Dot(vViewDir);
}

int MeshPolyLineCut::ClassifyCornerVertex(unsigned nLoop, unsigned nPosition)
{
    const std::vector<unsigned>& L = m_vLoops[nLoop];
    const unsigned N = unsigned(L.size());
    const unsigned v = L[nPosition];
    if (LabelOf(v) != 3)
        return 0;
    const int a = CurveIndexOf(v);
    const int n = int(m_vPolygon2.size());
    auto wrap = [n](int i) { return ((i % n) + n) % n; };
    auto isCornerA = [&](unsigned pos) { return LabelOf(L[pos]) == 3 && CurveIndexOf(L[pos]) == a; };

    unsigned P = (nPosition + N - 1) % N;
    while (isCornerA(P)) {
        if (P == nPosition) {
            lgASSERT(false);
            return 7;
        }
        P = (P + N - 1) % N;
    }
    unsigned Q = (nPosition + 1) % N;
    while (isCornerA(Q)) {
        if (Q == nPosition) {
            lgASSERT(false);
            return 7;
        }
        Q = (Q + 1) % N;
    }
    // The segment a vertex outside the run lies on, seen from corner a.
    auto segmentOf = [&](unsigned pos) {
        const unsigned w = L[pos];
        if (LabelOf(w) == 3 && CurveIndexOf(w) == wrap(a + 1))
            return a;
        return CurveIndexOf(w);
    };
    const int u = segmentOf(P);
    const int w = segmentOf(Q);
    const unsigned first = (P + 1) % N, last = (Q + N - 1) % N;
    const bool bAtStart = nPosition == first, bAtEnd = nPosition == last;
    if (!bAtStart && !bAtEnd)
        return 1;
    const bool bForward = u == wrap(a - 1) && w == a;
    const bool bBackward = u == a && w == wrap(a - 1);
    const bool bSame = u == w;
    if (!bForward && !bBackward && !bSame) {
        lgASSERT(false);
        return 7;
    }
    if (first == last) {
        if (bForward)
            return 4;
        if (bBackward)
            return 3;
        const bool bUp = IsSteeperTowardsNext(m_vViewDir, L[P], v, L[Q]);
        if (u == a)
            return bUp ? 5 : 2;
        return bUp ? 1 : 6;
    }

    const bool bDeeper = VertexDepthOf(L[last]) > VertexDepthOf(L[first]);
    const auto itList = m_CornerVertices.find(unsigned(a));
    const bool bHasList = itList != m_CornerVertices.end() && itList->second != nullptr;
    lgASSERT(bHasList);
    if (!bHasList)
        return 7;
    // The corner list, read from the run's first vertex to its last, must
    // hold exactly the run.
    const CornerList& list = *itList->second;
    std::vector<unsigned> run;
    for (unsigned pos = first;; pos = (pos + 1) % N) {
        run.push_back(L[pos]);
        if (pos == last)
            break;
    }
    auto indexOf = [&](unsigned vID) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].first == vID)
                return int(i);
        return -1;
    };
    const int iFirst = indexOf(run.front()), iLast = indexOf(run.back());
    bool bMatches = iFirst >= 0 && iLast >= 0 && std::abs(iLast - iFirst) + 1 == int(run.size());
    const int step = iLast >= iFirst ? 1 : -1;
    for (std::size_t k = 0; bMatches && k < run.size(); ++k)
        bMatches = list[std::size_t(iFirst + step * int(k))].first == run[k];
    if (!bMatches) {
        lgASSERT(false);
        return 7;
    }
    if (bForward)
        return bDeeper ? (bAtStart ? 4 : 1) : (bAtStart ? 1 : 4);
    if (bBackward)
        return bDeeper ? (bAtStart ? 1 : 3) : (bAtStart ? 3 : 1);
    if (u == a)
        return bDeeper ? 2 : (bAtStart ? 3 : 4);
    return bDeeper ? (bAtStart ? 4 : 3) : 1;
}

bool MeshPolyLineCut::NextOnCornerLine(unsigned vID, unsigned nCorner, bool bShallower, unsigned& vNext)
{
    const auto itList = m_CornerVertices.find(nCorner);
    if (itList == m_CornerVertices.end() || itList->second == nullptr) {
        lgASSERT(false);
        return false;
    }
    const CornerList& list = *itList->second;
    const double depth = VertexDepthOf(vID);
    const auto range = std::equal_range(list.begin(), list.end(), std::make_pair(0u, depth),
                                        [](const auto& x, const auto& y) { return x.second < y.second; });
    if (range.second - range.first != 1 || range.first->first != vID)
        return false;
    if (bShallower) {
        if (range.first == list.begin())
            return false;
        vNext = (range.first - 1)->first;
        const int c = CornerClassOf(vNext);
        return c == 3 || c == 5 || c == 6;
    }
    if (range.second == list.end())
        return false;
    vNext = range.second->first;
    const int c = CornerClassOf(vNext);
    return c == 4 || c == 5 || c == 6;
}

bool MeshPolyLineCut::BuildCapGroups()
{
    for (unsigned i = 0; i < m_vLoops.size(); ++i)
        BuildCapGroup(i);
    return true;
}

bool MeshPolyLineCut::BuildCapGroup(unsigned nLoop)
{
    if (!m_CutLoopBits.Test(nLoop) || m_DoneLoopBits.Test(nLoop))
        return true;
    std::set<unsigned> groupLoops{nLoop};
    std::vector<unsigned> queue{nLoop};
    std::set<unsigned> visited;
    m_CurPolygons.clear();
    bool bOk = true;
    for (std::size_t qi = 0; bOk && qi < queue.size(); ++qi) {
        const unsigned L = queue[qi];
        if (m_DoneLoopBits.Test(L)) {
            lgASSERT(false);
            bOk = false;
            break;
        }
        if (!m_CutLoopBits.Test(L)) {
            bOk = false;
            break;
        }
        for (unsigned j = 0; bOk && j < m_vLoops[L].size(); ++j) {
            const unsigned v = m_vLoops[L][j];
            const int c = CornerClassOf(v);
            if (visited.count(v) != 0 || c == 1 || c == 5 || c == 6)
                continue;
            bOk = TraceCapPolygon(L, j, groupLoops, queue, visited);
        }
    }
    if (!bOk) {
        for (unsigned L : queue)
            m_CutLoopBits.Clear(L);
        m_CurPolygons.clear();
        return false;
    }
    for (unsigned L : queue)
        m_DoneLoopBits.Set(L);
    CapGroup group;
    group.vLoops = queue;
    group.vPolygons.swap(m_CurPolygons);
    m_CapGroups.push_back(std::move(group));
    return true;
}

bool MeshPolyLineCut::TraceCapPolygon(unsigned nLoop, unsigned nPosition, std::set<unsigned>& groupLoops,
                                      std::vector<unsigned>& groupQueue, std::set<unsigned>& visited)
{
    const int n = int(m_vPolygon2.size());
    const unsigned b = m_vLoops[nLoop][nPosition];
    const int d = CurveIndexOf(b);
    visited.insert(b);
    std::vector<unsigned> polygon{b};
    bool bLastWasJump = false;
    unsigned curLoop = nLoop, curPos = nPosition;

    // Every step visits a loop vertex, and a closed polygon visits each at
    // most once, so more steps than loop vertices means the walk is stuck in
    // a cycle that never reaches the start: that ends the cut with an error.
    std::size_t nStepLimit = 1;
    for (const auto& loop : m_vLoops)
        nStepLimit += loop.size();

    for (std::size_t nStep = 0;; ++nStep) {
        if (nStep > nStepLimit) {
            lgASSERT(nStep <= nStepLimit);
            m_eStatus = CapFillFailed;
            return false;
        }
        const unsigned v = m_vLoops[curLoop][curPos];
        const int f = CornerClassOf(v);
        const int g = CurveIndexOf(v);
        if (f == 7) {
            lgASSERT(false);
            return false;
        }
        enum { Walk, JumpShallower, JumpDeeper } action = Walk;
        if (g == d) {
            if (f == 4 || f == 6 || (f == 5 && !bLastWasJump))
                action = JumpShallower;
        } else {
            if (f == 3 || f == 5 || (f == 6 && !bLastWasJump))
                action = JumpDeeper;
        }
        unsigned next = kInvalid;
        if (action == Walk) {
            const unsigned N = unsigned(m_vLoops[curLoop].size());
            curPos = (curPos + N - 1) % N;
            next = m_vLoops[curLoop][curPos];
            bLastWasJump = false;
        } else {
            if (g < 0 || !NextOnCornerLine(v, unsigned(g), action == JumpShallower, next))
                return false;
            bLastWasJump = true;
            const auto itLoop = m_VertexLoop.find(next);
            if (itLoop == m_VertexLoop.end() || !m_CutLoopBits.Test(itLoop->second))
                return false;
            const unsigned nextLoop = itLoop->second;
            if (m_DoneLoopBits.Test(nextLoop)) {
                lgASSERT(false);
                return false;
            }
            const auto& loop = m_vLoops[nextLoop];
            const auto itPos = std::find(loop.begin(), loop.end(), next);
            if (itPos == loop.end()) {
                lgASSERT(false);
                return false;
            }
            if (groupLoops.insert(nextLoop).second)
                groupQueue.push_back(nextLoop);
            curLoop = nextLoop;
            curPos = unsigned(itPos - loop.begin());
        }

        if (next == kInvalid) {
            lgASSERT(next != kInvalid);
            return false;
        }
        if (next == b) {
            m_CurPolygons.push_back({d, polygon});
            return true;
        }
        polygon.push_back(next);
        const int gn = CurveIndexOf(next);
        const int fn = CornerClassOf(next);
        if (gn == d) {
            if (fn != 5 && fn != 6 && visited.count(next) != 0) {
                lgASSERT(false);
                return false;
            }
            visited.insert(next);
        } else if (fn == 0 || fn == 2) {
            lgASSERT(false);
            return false;
        } else if (gn != (d + 1) % n) {
            return false;
        }
    }
}

void MeshPolyLineCut::SumLoopEdgeLengths(unsigned nLoop, double& fSum, int& nCount)
{
    const auto& loop = m_vLoops[nLoop];
    for (std::size_t i = 0; i < loop.size(); ++i) {
        Vector3f a, b;
        m_pMesh->GetVertex(loop[i], a);
        m_pMesh->GetVertex(loop[(i + 1) % loop.size()], b);
        fSum += double(float((a - b).Length()));
        ++nCount;
    }
}

bool MeshPolyLineCut::IsWallEdge(unsigned vA, unsigned vB, int nFace, unsigned& nCorner)
{
    const int ca = CornerClassOf(vA), cb = CornerClassOf(vB);
    if (!IsCornerClass(ca) || !IsCornerClass(cb))
        return false;
    const int ia = CurveIndexOf(vA), ib = CurveIndexOf(vB);
    if (ia != ib)
        return false;
    nCorner = unsigned(ia);
    if (ia == nFace)
        return ca != 3 && cb != 4;
    return ca != 4 && cb != 3;
}

void MeshPolyLineCut::AppendWallVertices(unsigned vKey, bool bForward,
                                         const std::map<unsigned, WallEdgeSubdivision>& records,
                                         std::vector<unsigned>& vVertices)
{
    const auto it = records.find(vKey);
    if (it == records.end()) {
        lgASSERT(it != records.end());
        return;
    }
    const std::vector<unsigned>& vNew = it->second.vNew;
    if (bForward)
        vVertices.insert(vVertices.end(), vNew.begin(), vNew.end());
    else
        vVertices.insert(vVertices.end(), vNew.rbegin(), vNew.rend());
}

bool MeshPolyLineCut::FillCaps()
{
    const Vector3f V{float(m_vViewDir[0]), float(m_vViewDir[1]), float(m_vViewDir[2])};
    std::map<unsigned, WallEdgeSubdivision> records;
    // All wall edges are subdivided first, so that a face finds the records
    // of its end corner whichever group made them.
    for (const CapGroup& group : m_CapGroups) {
        double fSum = 0;
        int nCount = 0;
        for (unsigned L : group.vLoops)
            SumLoopEdgeLengths(L, fSum, nCount);
        const double fMean = nCount > 0 ? fSum / nCount : 0.0;
        for (const CapPolygon& poly : group.vPolygons) {
            const std::size_t m = poly.vVertices.size();
            for (std::size_t i = 0; i < m; ++i) {
                const unsigned h = poly.vVertices[i], l = poly.vVertices[(i + 1) % m];
                const int ch = CornerClassOf(h), cl = CornerClassOf(l);
                if (!IsCornerClass(ch) || !IsCornerClass(cl) || CurveIndexOf(h) != poly.nFace ||
                    CurveIndexOf(l) != poly.nFace || ch == 3 || cl == 4)
                    continue;
                WallEdgeSubdivision record;
                record.vFirst = h;
                record.vSecond = l;
                Vector3f ph, pl;
                m_pMesh->GetVertex(h, ph);
                m_pMesh->GetVertex(l, pl);
                const float Y = (ph - pl).Length();
                int k = fMean > 0 ? int(double(Y) / fMean) : 0;
                if (k > 0)
                    --k;
                // Along the corner line towards the second vertex.
                const Vector3f step = (pl - ph).Dot(V) >= 0 ? V : V * -1.0f;
                for (int j = 1; j <= k; ++j)
                    record.vNew.push_back(m_pMesh->AppendVertex(ph + step * (Y / float(k + 1) * float(j))));
                records[h] = std::move(record);
            }
        }
    }

    std::map<int, std::vector<CapPolygon>> faces;
    for (CapGroup& group : m_CapGroups) {
        for (CapPolygon& poly : group.vPolygons) {
            std::vector<unsigned> rebuilt;
            const std::size_t m = poly.vVertices.size();
            for (std::size_t i = 0; i < m; ++i) {
                const unsigned a = poly.vVertices[i], b = poly.vVertices[(i + 1) % m];
                rebuilt.push_back(a);
                unsigned nCorner = 0;
                if (!IsWallEdge(a, b, poly.nFace, nCorner))
                    continue;
                if (int(nCorner) == poly.nFace)
                    AppendWallVertices(a, true, records, rebuilt);
                else
                    AppendWallVertices(b, false, records, rebuilt);
            }
            poly.vVertices = rebuilt;
            faces[poly.nFace].push_back(poly);
        }
    }
    for (const auto& face : faces) {
        if (!FillCapFace(face.first, face.second)) {
            m_eStatus = CapFillFailed;
            return false;
        }
    }
    return true;
}

bool MeshPolyLineCut::FillCapFace(int nFace, const std::vector<CapPolygon>& vPolygons)
{
    const int n = int(m_ProjCurve.GetPointCount());
    const Vector3d& Ps = m_ProjCurve.GetPoint(unsigned(nFace));
    const Vector3d& Pt = m_ProjCurve.GetPoint(unsigned((nFace + 1) % n));
    const Vector3f V{float(m_vViewDir[0]), float(m_vViewDir[1]), float(m_vViewDir[2])};
    const Vector3f s(float(Pt[0] - Ps[0]), float(Pt[1] - Ps[1]), float(Pt[2] - Ps[2]));
    Vector3f normal = V.Cross(s);
    normal.Normalize();
    const Vector3f origin{float(Ps[0]), float(Ps[1]), float(Ps[2])};
    const Frame3f frame(origin, normal);

    std::vector<Polygon2d> vPlanePolygons;
    std::vector<std::vector<unsigned>> vMapping;
    double fWeightedLength = 0;
    double fWeight = 0;
    for (const CapPolygon& poly : vPolygons) {
        Polygon2d plane;
        for (unsigned vID : poly.vVertices) {
            Vector3f p;
            m_pMesh->GetVertex(vID, p);
            const Vector3f q = p - origin;
            plane.AppendVertex(Wm4::Vector2<double>(q.Dot(frame.X()), q.Dot(frame.Y())));
        }
        vPlanePolygons.push_back(plane);
        vMapping.push_back(poly.vVertices);
        if (m_bRefineCaps) {
            float fMin = 0, fMax = 0, fMean = 0;
            MeshUtils::GetLoopEdgeLengthStats(*m_pMesh, poly.vVertices, fMin, fMax, fMean);
            fWeightedLength += double(fMean) * double(poly.vVertices.size());
            fWeight += double(poly.vVertices.size());
        }
    }
    std::vector<unsigned> vNewTriangles;
    if (!TriangulatePlaneComplex(vPlanePolygons, vMapping, *m_pMesh, &vNewTriangles))
        return false;

    std::uint32_t nGroup = 0;
    switch (m_nCapGroupMode) {
    case 0:
        nGroup = 0;
        break;
    case 1:
        if (m_nCapGroupID == kInvalid)
            m_nCapGroupID = std::uint32_t(m_nNextGroupID++);
        nGroup = m_nCapGroupID;
        break;
    case 2:
        nGroup = std::uint32_t(m_nNextGroupID++);
        break;
    default:
        // No cap group made yet: the default group, never the invalid ID
        // (which would wrap the mesh's group counter).
        nGroup = m_nCapGroupID == kInvalid ? 0 : m_nCapGroupID;
        break;
    }
    for (unsigned t : vNewTriangles)
        m_pMesh->SetTriangleGroup(t, nGroup);
    if (m_bRefineCaps && fWeight > 0 && !vNewTriangles.empty())
        RefineCapTriangles(*m_pMesh, vNewTriangles, float(2.0 * fWeightedLength / fWeight));
    return true;
}

} // namespace gsk
