// Placement of the boundary loops for the fixed-boundary methods, and the
// two pinned vertices of the free-boundary method.

#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/parameterization/ParameterizationSolveHelpers.h"

#include <cmath>
#include <numbers>

namespace gsk {
namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/parameterization/PlanarParameterization";
}

float PlanarParameterization::LoopEdgeLength(const BoundaryLoop& loop, std::size_t i) const
{
    Vector3f a, b;
    GetVertexPosition(loop.vVertices[i], a);
    GetVertexPosition(loop.vVertices[(i + 1) % loop.vVertices.size()], b);
    return float(std::sqrt(double((b - a).SquaredLength())));
}

bool PlanarParameterization::ComputeBoundaryUVs()
{
    std::vector<BoundaryLoop>& loops = m_boundaryInfo.vBoundaryLoops;
    if (loops.empty()) {
        ParamDebugPrint("[PlanarParameterization::ComputeBoundaryUVs] the mesh has no boundary loop\n");
        return false;
    }
    const int m = m_nBoundaryMode;
    if (loops.front().mCachedUVs.count(m)) {
        RestoreBoundaryCache(m);
        return true;
    }
    bool ok = false;
    if (m >= BoundaryModeProjectXZ && m <= BoundaryModeSquare) {
        if (loops.size() != 1)
            return false;
        if (m == BoundaryModeProjectXZ)
            ok = BoundaryProjectXZ(loops.front());
        else if (m == BoundaryModeCircle)
            ok = BoundaryCircle(loops.front());
        else
            ok = BoundarySquare(loops.front());
    } else if (m == BoundaryModeNatural) {
        ok = BoundaryNatural();
    }
    if (!ok)
        return false;
    StoreBoundaryCache(m);
    return true;
}

void PlanarParameterization::StoreBoundaryCache(int nMode)
{
    for (BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops)
        loop.mCachedUVs[nMode] = loop.vUVs;
}

void PlanarParameterization::RestoreBoundaryCache(int nMode)
{
    for (BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops)
        loop.vUVs = loop.mCachedUVs[nMode];
}

bool PlanarParameterization::BoundaryProjectXZ(BoundaryLoop& loop) const
{
    loop.vUVs.resize(loop.vVertices.size(), Vector2f(0, 0));
    for (std::size_t j = 0; j < loop.vVertices.size(); ++j) {
        Vector3f p;
        GetVertexPosition(loop.vVertices[j], p);
        loop.vUVs[j] = Vector2f(p.X(), p.Z());
    }
    return true;
}

bool PlanarParameterization::BoundaryCircle(BoundaryLoop& loop) const
{
    const std::size_t k = loop.vVertices.size();
    float L = 0;
    for (std::size_t i = 0; i < k; ++i)
        L += LoopEdgeLength(loop, i);
    if (!(L > 0))
        return false; // every loop vertex in one point: no circle to space them on
    const float r = L / (2 * std::numbers::pi_v<float>);
    loop.vUVs.resize(k, Vector2f(0, 0));
    float s = 0;
    for (std::size_t i = 0; i < k; ++i) {
        const float theta = s * (1 / L) * 2 * std::numbers::pi_v<float>;
        loop.vUVs[i] = Vector2f(r * std::cos(theta), r * std::sin(theta));
        s += LoopEdgeLength(loop, i);
    }
    return true;
}

bool PlanarParameterization::BoundarySquare(BoundaryLoop& loop) const
{
    static const float kStart[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const float kDir[4][2] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};
    const std::size_t k = loop.vVertices.size();
    float L = 0;
    for (std::size_t i = 0; i < k; ++i)
        L += LoopEdgeLength(loop, i);
    if (!(L > 0))
        return false;
    std::vector<std::size_t> sides[4];
    int side = 0;
    float run = 0;
    for (std::size_t i = 0; i < k; ++i) {
        sides[side].push_back(i);
        run += LoopEdgeLength(loop, i);
        if (run > 0.25f * L) {
            if (side == 3)
                lgRaiseDevelError(); // a fourth split: rounding; stay on the last side
            else
                ++side;
            sides[side].push_back(i);
            run = 0;
        }
    }
    sides[3].push_back(0);
    loop.vUVs.resize(k, Vector2f(0, 0));
    for (int s = 0; s < 4; ++s) {
        const std::vector<std::size_t>& idx = sides[s];
        if (idx.size() < 2)
            continue;
        std::vector<float> lengths(idx.size() - 1);
        float T = 0;
        for (std::size_t j = 0; j + 1 < idx.size(); ++j) {
            Vector3f a, b;
            GetVertexPosition(loop.vVertices[idx[j]], a);
            GetVertexPosition(loop.vVertices[idx[j + 1]], b);
            lengths[j] = (b - a).Length();
            T += lengths[j];
        }
        float c = 0;
        for (std::size_t j = 0; j + 1 < idx.size(); ++j) {
            const float t = T > 0 ? c / T : 0.0f;
            loop.vUVs[idx[j]] = Vector2f(kStart[s][0] + kDir[s][0] * t, kStart[s][1] + kDir[s][1] * t);
            c += lengths[j];
        }
    }
    return true;
}

bool PlanarParameterization::BoundaryNatural()
{
    const int nMethod = m_nMethod;
    m_nMethod = 7;
    const bool ok = Parameterize_Cotangent();
    m_nMethod = nMethod;
    // Without a free solve the loop vertices have no place.
    if (!ok)
        return false;
    for (BoundaryLoop& loop : m_boundaryInfo.vBoundaryLoops) {
        loop.vUVs.resize(loop.vVertices.size(), Vector2f(0, 0));
        for (std::size_t j = 0; j < loop.vVertices.size(); ++j)
            loop.vUVs[j] = m_vVertexUVs[loop.vVertices[j]];
    }
    return true;
}

bool PlanarParameterization::ChoosePinnedVertices(std::vector<PointConstraint>& vPins) const
{
    const std::vector<BoundaryLoop>& loops = m_boundaryInfo.vBoundaryLoops;
    lgASSERT(m_boundaryInfo.vBoundaryLoops.size() != 0);
    if (loops.empty())
        return false;
    const std::vector<unsigned>& loop = loops.front().vVertices;
    if (loop.size() < 2)
        return false;
    const unsigned b = loop[0];
    Vector3f pb;
    GetVertexPosition(b, pb);
    float best = 0;
    std::size_t kept = 0;
    for (std::size_t i = 1; i < loop.size(); ++i) {
        Vector3f pi;
        GetVertexPosition(loop[i], pi);
        const float d = (pi - pb).SquaredLength();
        if (d > best) {
            best = d;
            kept = i;
        }
    }
    if (kept == 0)
        return false;
    const unsigned c = loop[kept];
    vPins.push_back({b, Vector2f(0, 0)});
    vPins.push_back({c, Vector2f(1, 0)});
    return m_pMesh->IsBoundaryVertex(b) && m_pMesh->IsBoundaryVertex(c);
}

} // namespace gsk
