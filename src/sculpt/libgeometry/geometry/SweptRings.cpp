#include "sculpt/libgeometry/geometry/SweptRings.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

VertexRing AppendRing(VFTriangleMesh& mesh, const std::vector<Vector3f>& vPoints)
{
    VertexRing ring;
    ring.reserve(vPoints.size());
    for (const Vector3f& p : vPoints)
        ring.push_back(mesh.AppendVertex(p));
    return ring;
}

void StitchBand(VFTriangleMesh& mesh, const VertexRing& P, const VertexRing& Q, std::size_t nQuads,
                std::uint32_t nGroupID)
{
    const std::size_t N = P.size();
    if (N == 0 || Q.size() != N)
        return;
    for (std::size_t k = 1; k <= nQuads; ++k) {
        const std::size_t a = k - 1, b = k % N;
        mesh.AppendTriangle(P[a], P[b], Q[b], nGroupID, IMesh::InvalidID);
        mesh.AppendTriangle(P[a], Q[b], Q[a], nGroupID, IMesh::InvalidID);
    }
}

void AppendFan(VFTriangleMesh& mesh, std::uint32_t nCenter, const VertexRing& ring, bool bReversed,
               std::uint32_t nGroupID)
{
    const std::size_t N = ring.size();
    for (std::size_t k = 0; k < N; ++k) {
        const std::uint32_t a = ring[k], b = ring[(k + 1) % N];
        if (bReversed)
            mesh.AppendTriangle(nCenter, b, a, nGroupID, IMesh::InvalidID);
        else
            mesh.AppendTriangle(nCenter, a, b, nGroupID, IMesh::InvalidID);
    }
}

} // namespace gsk
