#include "sculpt/libmeshtools/Stamps/InsertPolygonSupport.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace gsk {

EdgeLoopCrossingFilter::EdgeLoopCrossingFilter(const VFTriangleMesh* pMesh, const std::vector<unsigned>& vPolygon)
    : m_pMesh(pMesh)
{
    const std::size_t n = vPolygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned e = pMesh->FindEdge(vPolygon[k], vPolygon[(k + 1) % n]);
        if (e != IMesh::InvalidID)
            m_Edges.insert(e);
    }
}

EdgeLoopCrossingFilter::~EdgeLoopCrossingFilter() = default;

bool EdgeLoopCrossingFilter::IsValid(const unsigned int& tA, const unsigned int& tB)
{
    if (!m_pMesh->IsTriangle(tA) || !m_pMesh->IsTriangle(tB))
        return true;
    const unsigned* a = m_pMesh->GetTriangle(tA);
    const unsigned* b = m_pMesh->GetTriangle(tB);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const unsigned a0 = a[i], a1 = a[(i + 1) % 3];
            const unsigned b0 = b[j], b1 = b[(j + 1) % 3];
            if ((a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0)) {
                const unsigned e = m_pMesh->FindEdge(a0, a1);
                if (m_Edges.count(e))
                    return false;
            }
        }
    return true;
}

namespace {

// Walks the loop from a position; stops after one full turn.
struct LoopWalk {
    const std::vector<unsigned>& loop;
    std::size_t nPosition;
    std::size_t nSteps = 0;
    unsigned At() const { return loop[nPosition]; }
    bool Step()
    {
        nPosition = (nPosition + 1) % loop.size();
        return ++nSteps <= 2 * loop.size();
    }
};

} // namespace

void CloseChainAlongBoundary(const std::vector<BoundaryEdgeSplit>& splits, const std::vector<unsigned int>& loop,
                             VFTriangleMesh&, std::vector<std::pair<unsigned int, unsigned int>>& chain)
{
    if (splits.size() % 2 == 1) {
        std::cerr << " @@@@@@@ odd number of boundary edge splits " << std::endl;
        return;
    }
    if (splits.empty() || loop.empty())
        return;
    const BoundaryEdgeSplit& S = splits[0].bStart ? splits[0] : splits[1];
    const BoundaryEdgeSplit& E = splits[0].bStart ? splits[1] : splits[0];
    const auto first = std::find(loop.begin(), loop.end(), S.vEdgeA);
    if (first == loop.end())
        return;
    auto isEnd = [&E](unsigned v) { return v == E.vEdgeA || v == E.vEdgeB; };
    auto isStart = [&S](unsigned v) { return v == S.vEdgeA || v == S.vEdgeB; };
    LoopWalk walk{loop, std::size_t(first - loop.begin())};
    std::vector<unsigned> P{walk.At()};
    bool bOK = walk.Step();
    if (walk.At() == S.vEdgeB) {
        P[0] = walk.At();
        bOK = walk.Step();
    }
    while (bOK && !isEnd(walk.At())) {
        P.push_back(walk.At());
        bOK = walk.Step();
    }
    if (!bOK)
        return;
    P.push_back(walk.At());
    std::vector<unsigned> Q{walk.At()};
    while (bOK && isEnd(walk.At())) {
        Q[0] = walk.At();
        bOK = walk.Step();
    }
    while (bOK && !isStart(walk.At())) {
        Q.push_back(walk.At());
        bOK = walk.Step();
    }
    if (!bOK)
        return;
    Q.push_back(walk.At());
    const std::vector<unsigned>& T = P.size() < Q.size() ? P : Q;
    chain.emplace_back(S.vNew, T.front());
    for (std::size_t k = 0; k + 1 < T.size(); ++k)
        chain.emplace_back(T[k], T[k + 1]);
    chain.emplace_back(T.back(), E.vNew);
}

bool EdgesShareTriangle(VFTriangleMesh& mesh, unsigned int eA, unsigned int eB)
{
    std::vector<unsigned> vA, vB;
    mesh.GetEdgeTriangles(eA, vA);
    mesh.GetEdgeTriangles(eB, vB);
    for (unsigned t : vA)
        if (std::find(vB.begin(), vB.end(), t) != vB.end())
            return true;
    return false;
}

Box2f GetVertexUVBounds(const VFTriangleMesh& mesh)
{
    Box2f box{{0, 0}, {0, 0}};
    for (unsigned v : mesh.Vertices()) {
        const Vector2f& uv = mesh.GetVertexUV(v);
        for (int k = 0; k < 2; ++k) {
            box.Min[k] = std::min(box.Min[k], uv[k]);
            box.Max[k] = std::max(box.Max[k], uv[k]);
        }
    }
    return box;
}

Wm4::Segment2<float> MakeSegment2(const float p0[2], const float p1[2])
{
    const Wm4::Vector2<float> centre((p0[0] + p1[0]) * 0.5f, (p0[1] + p1[1]) * 0.5f);
    const double dx = double(p1[0]) - p0[0], dy = double(p1[1]) - p0[1];
    const float fLength = float(std::sqrt(dx * dx + dy * dy));
    if (fLength > 1e-6f)
        return Wm4::Segment2<float>(centre, Wm4::Vector2<float>(float(dx) / fLength, float(dy) / fLength),
                                    fLength * 0.5f);
    return Wm4::Segment2<float>(centre, Wm4::Vector2<float>(0, 0), 0.0f);
}

} // namespace gsk
