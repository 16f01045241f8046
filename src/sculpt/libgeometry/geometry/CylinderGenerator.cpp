#include "sculpt/libgeometry/geometry/CylinderGenerator.h"

#include "sculpt/libgeometry/geometry/PlanarCapFill.h"
#include "sculpt/libgeometry/geometry/SweptRings.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

// N vertices around the circle, or one apex vertex named N times when the
// radius is exactly 0.
VertexRing CircleRing(VFTriangleMesh& mesh, std::uint32_t N, float r, const Vector3f& C, const Vector3f& X,
                      const Vector3f& Y)
{
    if (r == 0)
        return VertexRing(N, mesh.AppendVertex(C));
    VertexRing ring;
    ring.reserve(N);
    const float fStep = float(2 * M_PI) / float(N);
    for (std::uint32_t k = 0; k < N; ++k) {
        const float a = float(k) * fStep;
        ring.push_back(mesh.AppendVertex(C + X * (std::cos(a) * r) + Y * (std::sin(a) * r)));
    }
    return ring;
}

// The band between two rings; a collapsed ring (an apex) makes no
// repeated-vertex triangles.
void StitchCylinderBand(VFTriangleMesh& mesh, const VertexRing& P, const VertexRing& Q, std::uint32_t nGroupID)
{
    const std::size_t N = P.size();
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t k1 = (k + 1) % N;
        if (P[k] != P[k1])
            mesh.AppendTriangle(P[k], Q[k1], P[k1], nGroupID, IMesh::InvalidID);
        if (Q[k] != Q[k1])
            mesh.AppendTriangle(P[k], Q[k], Q[k1], nGroupID, IMesh::InvalidID);
    }
}

} // namespace

bool CylinderGenerator::Generate(VFTriangleMesh& mesh)
{
    const std::uint32_t N = m_nSlices, S = m_nStacks;
    m_nBaseCapGroup = m_nTopCapGroup = IMesh::InvalidID;
    m_nBaseCenterVtx = mesh.AppendVertex(m_vBaseCenter);
    m_vBaseRing = CircleRing(mesh, N, m_fBaseRadius, m_vBaseCenter, m_vBaseAxisX, m_vBaseAxisY);
    if (m_bBaseCap && !m_bFillCaps) {
        m_nBaseCapGroup = mesh.AllocateGroupID();
        AppendFan(mesh, m_nBaseCenterVtx, m_vBaseRing, false, m_nBaseCapGroup);
    }
    m_nTopCenterVtx = m_bTopCap ? mesh.AppendVertex(m_vTopCenter) : IMesh::InvalidID;
    m_vTopRing = CircleRing(mesh, N, m_fTopRadius, m_vTopCenter, m_vTopAxisX, m_vTopAxisY);
    if (m_bTopCap && !m_bFillCaps) {
        m_nTopCapGroup = mesh.AllocateGroupID();
        AppendFan(mesh, m_nTopCenterVtx, m_vTopRing, true, m_nTopCapGroup);
    }
    m_nSideGroup = mesh.AllocateGroupID();
    if (m_bKeepInnerRings)
        m_vInnerRings.assign(S > 0 ? S - 1 : 0, {});
    VertexRing previous = m_vBaseRing;
    for (std::uint32_t m = 1; m <= S; ++m) {
        const float t = float(m) / float(S);
        VertexRing Q;
        if (m < S) {
            Q.reserve(N);
            for (std::uint32_t k = 0; k < N; ++k) {
                const Vector3f a = mesh.GetVertexRecord(m_vBaseRing[k]).vPosition;
                const Vector3f b = mesh.GetVertexRecord(m_vTopRing[k]).vPosition;
                Q.push_back(mesh.AppendVertex(a * (1 - t) + b * t));
            }
            if (m_bKeepInnerRings)
                m_vInnerRings[m - 1] = {t, Q};
        } else {
            Q = m_vTopRing;
        }
        StitchCylinderBand(mesh, previous, Q, m_nSideGroup);
        previous = std::move(Q);
    }
    if (m_bFillCaps) {
        const float L = float(std::sin(M_PI / double(N)) * 2 * double(std::max(m_fBaseRadius, m_fTopRadius)));
        // The fill assumes the default arrangement: base below top along +Y.
        if (m_bBaseCap && m_fBaseRadius != 0) {
            m_nBaseCapGroup = mesh.AllocateGroupID();
            FillPlanarCap(mesh, m_vBaseRing, Vector3f(0, 1, 0), L, m_nBaseCapGroup);
        }
        if (m_bTopCap && m_fTopRadius != 0) {
            m_nTopCapGroup = mesh.AllocateGroupID();
            FillPlanarCap(mesh, m_vTopRing, Vector3f(0, -1, 0), L, m_nTopCapGroup);
        }
    }
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    return true;
}

} // namespace gsk
