// Uniform 1-to-4 subdivision with shared edge midpoints, and the resumable
// split of the most bent edges (largest end-normal deviation first).

#include "sculpt/libgeometry/mesh_processing/MeshSubdivider.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <algorithm>
#include <cmath>

namespace gsk {

MeshSubdivider::MeshSubdivider() = default;
MeshSubdivider::~MeshSubdivider() = default;

void MeshSubdivider::DoUniformSubdivide(VFTriangleMesh& mesh)
{
    m_pMesh = &mesh;
    if (m_vMidpointMaps.size() < mesh.GetMaxVertexID())
        m_vMidpointMaps.resize(mesh.GetMaxVertexID());
    // Only the triangles present at the start are split: a triangle appended
    // during the pass may reuse a freed ID, and must not be split again.
    std::vector<unsigned> triangles;
    const unsigned n = mesh.GetMaxTriangleID();
    for (unsigned t = 0; t < n; ++t) {
        if (mesh.IsTriangle(t))
            triangles.push_back(t);
    }
    for (unsigned t : triangles) {
        unsigned v[3];
        mesh.GetTriangle(t, v);
        const unsigned m0 = GetEdgeMidpointVertex(v[0], v[1]);
        const unsigned m1 = GetEdgeMidpointVertex(v[1], v[2]);
        const unsigned m2 = GetEdgeMidpointVertex(v[2], v[0]);
        // The new triangles go in first, so that a corner used by no other
        // triangle is not removed together with the old one.
        mesh.AppendTriangle(v[0], m0, m2);
        mesh.AppendTriangle(v[1], m1, m0);
        mesh.AppendTriangle(v[2], m2, m1);
        mesh.AppendTriangle(m0, m1, m2);
        mesh.RemoveTriangle(t);
    }
}

unsigned MeshSubdivider::GetEdgeMidpointVertex(unsigned vA, unsigned vB)
{
    const unsigned lo = std::min(vA, vB), hi = std::max(vA, vB);
    if (lo >= m_vMidpointMaps.size())
        m_vMidpointMaps.resize(std::size_t(lo) + 1);
    auto found = m_vMidpointMaps[lo].find(hi);
    if (found != m_vMidpointMaps[lo].end())
        return found->second;
    Vector3f pLo, pHi, nLo, nHi;
    m_pMesh->GetVertex(lo, pLo, &nLo);
    m_pMesh->GetVertex(hi, pHi, &nHi);
    Vector3f p = (pLo + pHi) * 0.5f;
    Vector3f normal = (nLo + nHi) * 0.5f;
    if (m_fProjectionRadius > 0) {
        const float length = float(std::sqrt(double(p.SquaredLength())));
        p = p * (m_fProjectionRadius / length);
    }
    normal.Normalize();
    const unsigned vNew = m_pMesh->AppendVertex(p, &normal);
    m_vNewVertices.push_back(vNew);
    m_vMidpointMaps[lo][hi] = vNew;
    return vNew;
}

void MeshSubdivider::BeginIterativeSubdivide()
{
    m_nIterativeState = 1;
    m_vNewVertices.clear();
}

bool MeshSubdivider::DoIterativeSubdivide(VFTriangleMesh& mesh, IControl& control)
{
    auto stopped = [this](int status) {
        if (status == 2)
            m_nIterativeState = 0;
        return false;
    };
    if (const int status = control.CheckStatus())
        return stopped(status);
    if (m_nIterativeState == 1) {
        m_EdgeQueue.clear();
        m_nEdgeScanPosition = 0;
        m_nIterativeState = 2;
    }
    if (m_nIterativeState == 2) {
        while (m_nEdgeScanPosition < mesh.GetMaxEdgeID()) {
            if (const int status = control.CheckStatus())
                return stopped(status);
            const unsigned e = m_nEdgeScanPosition++;
            if (!mesh.IsEdge(e))
                continue;
            if (m_bSkipBoundaryEdges && mesh.IsBoundaryEdge(e))
                continue;
            std::vector<unsigned> tris;
            unsigned ends[2];
            mesh.GetEdgeVerticesAndTriangleList(e, ends, tris);
            if (tris.size() > 2)
                continue;
            Vector3f pa, pb, na, nb;
            mesh.GetVertex(ends[0], pa, &na);
            mesh.GetVertex(ends[1], pb, &nb);
            m_EdgeQueue.insert(EdgeCandidate{e, 1.0f - na.Dot(nb)});
        }
        m_nIterativeState = 3;
    }
    if (m_nIterativeState != 3)
        return true;
    for (;;) {
        if (const int status = control.CheckStatus())
            return stopped(status);
        if (m_EdgeQueue.empty() || m_EdgeQueue.begin()->fDeviation < m_fDeviationThreshold) {
            m_nIterativeState = 0;
            return true;
        }
        const unsigned e = m_EdgeQueue.begin()->eID;
        m_EdgeQueue.erase(m_EdgeQueue.begin());
        SplitQueuedEdge(mesh, e);
    }
}

void MeshSubdivider::SplitQueuedEdge(VFTriangleMesh& mesh, unsigned e)
{
    if (!mesh.IsEdge(e))
        return;
    unsigned ends[2];
    std::vector<unsigned> tris;
    mesh.GetEdgeVerticesAndTriangleList(e, ends, tris);
    if (tris.size() > 2) {
        lgDebugPrint("WARNING: MeshSubdivider::DoIterativeSubdivide: Non-manifold edge encountered.\n");
        return;
    }
    if (tris.size() < 2) {
        lgDebugPrint("WARNING: MeshSubdivider::DoIterativeSubdivide: Boundary edge encountered.\n");
        return;
    }
    const unsigned a = ends[0], b = ends[1];
    Vector3f pa, pb, na, nb;
    mesh.GetVertex(a, pa, &na);
    mesh.GetVertex(b, pb, &nb);
    Vector3f normal = (na + nb) * 0.5f;
    normal.Normalize();
    const unsigned h = mesh.AppendVertex((pa + pb) * 0.5f, &normal);
    if (m_bInterpolateUVs) {
        Vector2f uvA(0, 0), uvB(0, 0);
        const bool haveA = mesh.GetUV(a, 0, uvA);
        const bool haveB = mesh.GetUV(b, 0, uvB);
        if (!haveA || !haveB)
            lgRaiseDevelError();
        mesh.SetUV(h, 0, (uvA + uvB) * 0.5f);
    }
    unsigned t0[3], t1[3];
    mesh.GetTriangle(tris[0], t0);
    mesh.GetTriangle(tris[1], t1);
    auto replaced = [](const unsigned v[3], unsigned from, unsigned to, unsigned out[3]) {
        for (int c = 0; c < 3; ++c)
            out[c] = v[c] == from ? to : v[c];
    };
    unsigned r[3];
    replaced(t0, a, h, r);
    mesh.SetTriangle(tris[0], r[0], r[1], r[2]);
    replaced(t1, a, h, r);
    mesh.SetTriangle(tris[1], r[0], r[1], r[2]);
    replaced(t0, b, h, r);
    mesh.AppendTriangle(r[0], r[1], r[2]);
    replaced(t1, b, h, r);
    mesh.AppendTriangle(r[0], r[1], r[2]);
    m_vNewVertices.push_back(h);
}

} // namespace gsk
