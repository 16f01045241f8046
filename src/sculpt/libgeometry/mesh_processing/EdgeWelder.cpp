// Zipping of two facing boundary loops or spans: vertices are paired as
// mutual nearest neighbours, and each pair of facing boundary edges whose
// ends pair up is merged (or bridged with new triangles).

#include "sculpt/libgeometry/mesh_processing/EdgeWelder.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>

namespace gsk {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/EdgeWelder";
constexpr unsigned kInvalid = IMesh::InvalidID;

Vector3f PositionOf(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}

// A loop along which every edge is an open edge of the mesh, turned to run
// the way the mesh's own boundary loops run (with the winding of the one
// triangle at each edge). False when some edge is not open.
bool OrientAsMeshBoundary(const VFTriangleMesh& mesh, std::vector<unsigned>& vLoop)
{
    const std::size_t n = vLoop.size();
    if (n < 3)
        return false;
    for (std::size_t k = 0; k < n; ++k)
        if (!mesh.IsBoundaryEdge(vLoop[k], vLoop[(k + 1) % n]))
            return false;
    unsigned tris[2];
    mesh.GetEdgeTriPair(mesh.FindEdge(vLoop[0], vLoop[1]), tris);
    if (!mesh.HasDirectedEdge(tris[0], vLoop[0], vLoop[1]))
        std::reverse(vLoop.begin(), vLoop.end());
    return true;
}

} // namespace

void EdgeWelder::Initialize(VFTriangleMesh* pMesh, MeshChangeTracker* pTracker)
{
    m_pMesh = pMesh;
    m_pChangeTracker = pTracker;
}

void EdgeWelder::SetHoleFilling(bool bFillHoles, int nMaxHoleSize)
{
    m_bFillHoles = bFillHoles;
    m_nMaxHoleSize = nMaxHoleSize;
}

int EdgeWelder::FindNearestVertex(const Vector3f& vPoint, const std::vector<unsigned>& vVertices) const
{
    int nBest = -1;
    float fBest = FLT_MAX;
    for (std::size_t i = 0; i < vVertices.size(); ++i) {
        const float d = (PositionOf(*m_pMesh, vVertices[i]) - vPoint).SquaredLength();
        if (nBest < 0 || d < fBest) {
            fBest = d;
            nBest = int(i);
        }
    }
    return nBest;
}

float EdgeWelder::FindClosestVertexPair(const std::vector<unsigned>& vA, const std::vector<unsigned>& vB,
                                        float& fDistance, int& nIndexA, int& nIndexB) const
{
    float fBest = FLT_MAX;
    int ia = -1, ib = -1;
    for (std::size_t i = 0; i < vA.size(); ++i) {
        const Vector3f p = PositionOf(*m_pMesh, vA[i]);
        for (std::size_t j = 0; j < vB.size(); ++j) {
            const float d = (PositionOf(*m_pMesh, vB[j]) - p).SquaredLength();
            if (d < fBest) {
                fBest = d;
                ia = int(i);
                ib = int(j);
            }
        }
    }
    fDistance = std::sqrt(fBest);
    if (ia >= 0) {
        nIndexA = ia;
        nIndexB = ib;
    }
    return fDistance;
}

bool EdgeWelder::DebugCheckEdgeSpan(const std::vector<unsigned>& vSpan, bool bClosed) const
{
    const std::size_t n = vSpan.size();
    const std::size_t nEdges = bClosed ? n : (n > 0 ? n - 1 : 0);
    if (nEdges == 0)
        return true;
    std::vector<float> vLengths(nEdges);
    double sum = 0;
    for (std::size_t i = 0; i < nEdges; ++i) {
        vLengths[i] = (PositionOf(*m_pMesh, vSpan[(i + 1) % n]) - PositionOf(*m_pMesh, vSpan[i])).Length();
        sum += vLengths[i];
    }
    const double mean = sum / double(n);
    bool bOK = true;
    for (std::size_t i = 0; i < nEdges; ++i)
        if (double(vLengths[i]) < 1e-5 * mean) {
            lgDebugPrint("[EdgeWelder::DebugCheckEdgeSpan] distance between %d and %d is %f\n", int(i),
                         int((i + 1) % n), double(vLengths[i]));
            bOK = false;
        }
    return bOK;
}

bool EdgeWelder::WeldLoops(const std::vector<unsigned>& vLoop1, const std::vector<unsigned>& vLoop2, bool bBridge,
                           bool bCorresponding)
{
    std::vector<unsigned> vReversed(vLoop2.rbegin(), vLoop2.rend());
    return Weld(vLoop1, vReversed, bBridge, bCorresponding);
}

bool EdgeWelder::WeldSpans(const std::vector<unsigned>& vSpan1, const std::vector<unsigned>& vSpan2,
                           bool bCorresponding)
{
    std::vector<unsigned> vSecond = vSpan2;
    if (!bCorresponding && !vSpan1.empty() && !vSpan2.empty()) {
        const Vector3f p = PositionOf(*m_pMesh, vSpan1.front());
        if ((PositionOf(*m_pMesh, vSpan2.front()) - p).Length() > (PositionOf(*m_pMesh, vSpan2.back()) - p).Length())
            std::reverse(vSecond.begin(), vSecond.end());
    }
    return Weld(vSpan1, vSecond, false, bCorresponding);
}

bool EdgeWelder::Weld(const std::vector<unsigned>& L1, const std::vector<unsigned>& R, bool bBridge,
                      bool bCorresponding)
{
    std::set<unsigned> S;
    if (m_bFillHoles) {
        MeshIndexUtil::VerticesToTriangles(*m_pMesh, L1, S);
        MeshIndexUtil::VerticesToTriangles(*m_pMesh, R, S);
    }
    const std::size_t N1 = L1.size(), N2 = R.size();
    if (N1 == 0 || N2 == 0)
        return false;
    std::vector<int> M1(N1), M2(N2);
    if (bCorresponding) {
        const std::size_t nCount1 = N1, nCount2 = N2;
        lgASSERT(nCount1 == nCount2);
        // Unequal counts leave no pairing to follow.
        if (nCount1 != nCount2)
            return false;
        for (std::size_t i = 0; i < N1; ++i)
            M1[i] = M2[i] = int(i);
    } else {
        for (std::size_t i = 0; i < N1; ++i)
            M1[i] = FindNearestVertex(PositionOf(*m_pMesh, L1[i]), R);
        for (std::size_t j = 0; j < N2; ++j)
            M2[j] = FindNearestVertex(PositionOf(*m_pMesh, R[j]), L1);
    }
    std::vector<char> agree(N1, 0), weldable(N1, 0);
    int nFailures = 0;
    for (std::size_t i = 0; i < N1; ++i) {
        const std::size_t i1 = (i + 1) % N1;
        const std::size_t k = (std::size_t(M1[i]) + 1) % N2;
        agree[i] = M2[std::size_t(M1[i])] == int(i);
        weldable[i] = agree[i] && int(k) == M1[i1] && M2[k] == int(i1);
        nFailures += weldable[i] ? 0 : 1;
    }
    if (nFailures > 0) {
        lgDebugPrint("Failed to agree on weld at %d of %d points\n", nFailures, int(N1));
        for (std::size_t i = 0; i < N1; ++i)
            lgDebugPrint("[%3d] v1: %3d   v2: %3d   agree: %d   congit: %d\n", int(i), M1[i],
                         i < N2 ? M2[i] : -1, int(agree[i]), int(weldable[i]));
    }

    std::unordered_map<unsigned, unsigned> merged;
    auto map = [&merged](unsigned v) {
        const auto it = merged.find(v);
        return it == merged.end() ? v : it->second;
    };
    for (std::size_t i = 0; i < N1; ++i) {
        if (!weldable[i])
            continue;
        const std::size_t i1 = (i + 1) % N1;
        const unsigned a = map(L1[i]), b = map(L1[i1]);
        const unsigned c = map(R[std::size_t(M1[i])]), d = map(R[std::size_t(M1[i1])]);
        if (!m_pMesh->IsBoundaryEdge(a, b))
            continue;
        if (m_pChangeTracker)
            // Merging re-points the triangles of c and d, so those are
            // recorded with the vertices.
            for (unsigned v : {a, b, c, d}) {
                m_pChangeTracker->SaveVertex(v);
                m_pChangeTracker->SaveVertexOneRing(v);
            }
        if (bBridge) {
            m_pMesh->JoinBoundaryEdges(a, b, c, d);
            continue;
        }
        const bool bOK = m_pMesh->WeldBoundaryEdges(a, b, c, d);
        lgASSERT(bOK);
        merged[c] = a;
        merged[d] = b;
        for (auto& [from, to] : merged) {
            if (to == c)
                to = a;
            if (to == d)
                to = b;
        }
    }

    if (nFailures > 0 && m_bFillHoles && !bBridge) {
        for (auto it = S.begin(); it != S.end();)
            it = m_pMesh->IsTriangle(*it) ? std::next(it) : S.erase(it);
        std::vector<std::vector<unsigned>> vLoops;
        MeshUtils::FindROIBoundaryLoops(*m_pMesh, S, vLoops);
        SimpleHoleFiller filler;
        filler.SetMesh(m_pMesh);
        SimpleHoleFiller::FillOptions options;
        options.bRefine = false;
        options.fDensity = 1.0f;
        options.nRefinePasses = 10;
        options.fSmoothStep = 0;
        options.bProjectToSurface = false;
        for (auto& loop : vLoops) {
            if (int(loop.size()) >= m_nMaxHoleSize)
                continue;
            // Only holes of the mesh itself: a loop across triangles would
            // give its edges a third triangle.
            if (!OrientAsMeshBoundary(*m_pMesh, loop))
                continue;
            filler.FillHole(loop, options);
        }
    }
    return true;
}

} // namespace gsk
