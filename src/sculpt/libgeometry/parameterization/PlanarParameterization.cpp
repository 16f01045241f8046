#include "sculpt/libgeometry/parameterization/PlanarParameterization.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace gsk {

std::vector<unsigned> PlanarParameterization::LongestBoundaryLoop() const
{
    // Boundary edges oriented along their triangle's winding.
    std::map<unsigned, unsigned> next;
    for (unsigned t : m_pMesh->Triangles()) {
        const unsigned* p = m_pMesh->GetTriangle(t);
        for (int j = 0; j < 3; ++j) {
            const unsigned a = p[j], b = p[(j + 1) % 3];
            const unsigned e = m_pMesh->FindEdge(a, b);
            if (e != IMesh::InvalidID && m_pMesh->IsBoundaryEdge(e))
                next.emplace(a, b);
        }
    }
    std::vector<unsigned> best;
    std::map<unsigned, bool> used;
    for (const auto& [start, unused] : next) {
        if (used[start])
            continue;
        std::vector<unsigned> loop;
        unsigned v = start;
        while (!used[v]) {
            used[v] = true;
            loop.push_back(v);
            auto it = next.find(v);
            if (it == next.end())
                break;
            v = it->second;
        }
        if (loop.size() > best.size())
            best = loop;
    }
    return best;
}

bool PlanarParameterization::Parameterize()
{
    if (m_pMesh == nullptr || m_nMethod < 0 || m_nMethod > 8 || m_pMesh->GetTriangleCount() == 0)
        return false;
    const std::vector<unsigned> loop = LongestBoundaryLoop();
    if (loop.size() < 3)
        return false;
    const unsigned nMax = m_pMesh->GetMaxVertexID();
    m_vVertexUVs.assign(nMax, Vector2f(0, 0));
    std::vector<int> unknown(nMax, -1);
    std::vector<bool> fixed(nMax, false);

    // Boundary on the unit circle by arc length.
    std::vector<double> arc(loop.size() + 1, 0.0);
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vector3f d = m_pMesh->GetVertexRecord(loop[(i + 1) % loop.size()]).vPosition -
                           m_pMesh->GetVertexRecord(loop[i]).vPosition;
        arc[i + 1] = arc[i] + std::max(double(d.Length()), 1e-12);
    }
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const double a = 2 * std::numbers::pi * arc[i] / arc.back();
        m_vVertexUVs[loop[i]] = Vector2f(float(std::cos(a)), float(std::sin(a)));
        fixed[loop[i]] = true;
    }
    std::vector<unsigned> free;
    for (unsigned v : m_pMesh->Vertices())
        if (!fixed[v] && m_pMesh->GetTriangleCount(v) > 0) {
            unknown[v] = int(free.size());
            free.push_back(v);
        }

    // Laplacian rows of the free vertices: deg * x_v - sum x_n = fixed terms.
    std::vector<std::vector<unsigned>> ring(free.size());
    for (std::size_t i = 0; i < free.size(); ++i)
        m_pMesh->GetVtxOneRing(free[i], ring[i], false);
    for (int c = 0; c < 2; ++c) {
        const std::size_t n = free.size();
        std::vector<double> x(n, 0.0), b(n, 0.0), r(n), p(n), Ap(n);
        for (std::size_t i = 0; i < n; ++i)
            for (unsigned nb : ring[i])
                if (fixed[nb])
                    b[i] += m_vVertexUVs[nb][c];
        auto multiply = [&](const std::vector<double>& in, std::vector<double>& out) {
            for (std::size_t i = 0; i < n; ++i) {
                double s = double(ring[i].size()) * in[i];
                for (unsigned nb : ring[i])
                    if (unknown[nb] >= 0)
                        s -= in[std::size_t(unknown[nb])];
                out[i] = s;
            }
        };
        multiply(x, Ap);
        double rr = 0;
        for (std::size_t i = 0; i < n; ++i) {
            r[i] = b[i] - Ap[i];
            p[i] = r[i];
            rr += r[i] * r[i];
        }
        for (std::size_t it = 0; it < 10 * n + 10 && rr > 1e-24; ++it) {
            multiply(p, Ap);
            double pAp = 0;
            for (std::size_t i = 0; i < n; ++i)
                pAp += p[i] * Ap[i];
            if (!(pAp > 0))
                break;
            const double alpha = rr / pAp;
            double rrNew = 0;
            for (std::size_t i = 0; i < n; ++i) {
                x[i] += alpha * p[i];
                r[i] -= alpha * Ap[i];
                rrNew += r[i] * r[i];
            }
            for (std::size_t i = 0; i < n; ++i)
                p[i] = r[i] + (rrNew / rr) * p[i];
            rr = rrNew;
        }
        for (std::size_t i = 0; i < n; ++i)
            m_vVertexUVs[free[i]][c] = float(x[i]);
    }

    // Normalise: larger extent to the target size, box centred on the origin.
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (unsigned v : m_pMesh->Vertices())
        if (m_pMesh->GetTriangleCount(v) > 0)
            for (int c = 0; c < 2; ++c) {
                lo[c] = std::min(lo[c], m_vVertexUVs[v][c]);
                hi[c] = std::max(hi[c], m_vVertexUVs[v][c]);
            }
    const float extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    const float scale = (m_bNormalizeScale && extent > 0) ? m_fScaleSize / extent : 1.0f;
    if (m_nOutputMode == 0)
        while (!m_pMesh->HasUVSet(0))
            m_pMesh->AppendUVSet();
    const float centre[2] = {m_bCenterUVs ? (lo[0] + hi[0]) / 2 : 0.0f, m_bCenterUVs ? (lo[1] + hi[1]) / 2 : 0.0f};
    for (unsigned v : m_pMesh->Vertices()) {
        if (m_pMesh->GetTriangleCount(v) == 0)
            continue;
        Vector2f& uv = m_vVertexUVs[v];
        uv = Vector2f((uv[0] - centre[0]) * scale, (uv[1] - centre[1]) * scale);
        if (m_nOutputMode == 0)
            m_pMesh->SetUVGrow(v, 0, uv);
        else if (m_nOutputMode == 1)
            m_pMesh->SetVertexUV(v, uv);
    }
    return true;
}

bool PlanarParameterization::GetUV(unsigned vID, Vector2f& vUV) const
{
    if (vID >= m_vVertexUVs.size())
        return false;
    vUV = m_vVertexUVs[vID];
    return true;
}

} // namespace gsk
