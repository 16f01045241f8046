#include "sculpt/libgeometry/geometry/ExtrudeGenerator.h"

#include "sculpt/libgeometry/geometry/PlanarCapFill.h"
#include "sculpt/libgeometry/geometry/SweptRings.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <algorithm>

namespace gsk {

namespace {

struct Resampled
{
    std::vector<Vector3f> vPoints;
    std::uint32_t nSegments = 0;
    float fLength = 0;
};

// Every edge cut into segments of about the target length (or into the given
// count); an edge of length 0 is skipped.
Resampled Resample(const std::vector<Vector3f>& vPolygon, bool bClosed, float fSegmentLength,
                   std::uint32_t nEdgeSegments)
{
    Resampled r;
    const std::size_t n = vPolygon.size();
    const std::size_t nEdges = bClosed ? n : n - 1;
    for (std::size_t i = 0; i < nEdges; ++i) {
        const Vector3f& a = vPolygon[i];
        const Vector3f edge = vPolygon[(i + 1) % n] - a;
        const float len = edge.Length();
        if (len == 0)
            continue;
        const std::uint32_t c = fSegmentLength > 0 ? std::uint32_t(len / fSegmentLength + 0.5f) : nEdgeSegments;
        r.vPoints.push_back(a);
        for (std::uint32_t j = 1; j < c; ++j)
            r.vPoints.push_back(a + edge * (float(j) / float(c)));
        r.nSegments += c;
        r.fLength += len;
    }
    if (!bClosed)
        r.vPoints.push_back(vPolygon.back());
    return r;
}

} // namespace

bool ExtrudeGenerator::Generate(VFTriangleMesh& mesh)
{
    if (m_vPolygon.size() < 3)
        return false;
    if (IsPolygonClockwise(m_vPolygon, m_vDirection))
        std::reverse(m_vPolygon.begin(), m_vPolygon.end());
    m_nBaseCapGroup = m_nTopCapGroup = IMesh::InvalidID;
    const Resampled base = Resample(m_vPolygon, m_bClosed, m_fSegmentLength, m_nEdgeSegments);
    m_vRings.assign(std::size_t(m_nLayers) + 1, {});
    m_vRings[0] = AppendRing(mesh, base.vPoints);
    m_nSideGroup = mesh.AllocateGroupID();
    const std::size_t N = base.vPoints.size();
    const std::size_t nQuads = m_bClosed ? N : (N > 0 ? N - 1 : 0);
    for (std::uint32_t m = 1; m <= m_nLayers; ++m) {
        const Vector3f vShift = m_vDirection * (m_fHeight / float(m_nLayers) * float(m));
        std::vector<Vector3f> vLayer;
        vLayer.reserve(N);
        for (const Vector3f& p : base.vPoints)
            vLayer.push_back(p + vShift);
        m_vRings[m] = AppendRing(mesh, vLayer);
        StitchBand(mesh, m_vRings[m - 1], m_vRings[m], nQuads, m_nSideGroup);
    }
    // No edge got a segment: there is no mean segment length to aim for.
    const float fCapEdge = base.nSegments > 0 ? base.fLength / float(base.nSegments) : base.fLength;
    const float fFacing = m_vPlaneNormal.Dot(m_vDirection);
    if (m_bBaseCap) {
        const std::uint32_t nGroup = mesh.AllocateGroupID();
        const Vector3f d = fFacing > 0 ? m_vPlaneNormal : -m_vPlaneNormal;
        if (!FillPlanarCap(mesh, m_vRings.front(), d, fCapEdge, nGroup))
            return false;
    }
    if (m_bTopCap) {
        const std::uint32_t nGroup = mesh.AllocateGroupID();
        const Vector3f d = fFacing < 0 ? m_vPlaneNormal : -m_vPlaneNormal;
        if (!FillPlanarCap(mesh, m_vRings.back(), d, fCapEdge, nGroup))
            return false;
    }
    MeshUtils::EstimateNormals(mesh, 1, false, nullptr);
    return true;
}

} // namespace gsk
