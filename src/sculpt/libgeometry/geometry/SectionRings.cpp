#include "sculpt/libgeometry/geometry/SectionRings.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {
namespace SectionRings {

void JoinRings(VFTriangleMesh& mesh, const Ring& a, const Ring& b, bool bReverse, std::uint32_t nGroup)
{
    const std::size_t n = a.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (bReverse) {
            mesh.AppendTriangle(a[i], b[j], a[j], nGroup, IMesh::InvalidID);
            mesh.AppendTriangle(a[i], b[i], b[j], nGroup, IMesh::InvalidID);
        } else {
            mesh.AppendTriangle(a[i], a[j], b[j], nGroup, IMesh::InvalidID);
            mesh.AppendTriangle(a[i], b[j], b[i], nGroup, IMesh::InvalidID);
        }
    }
}

std::uint32_t CapRing(VFTriangleMesh& mesh, const Ring& ring, const Vector3f& vCentre, const Vector3f& vNormal,
                      bool bFacingBack, std::uint32_t nGroup)
{
    const std::uint32_t c = mesh.AppendVertex(vCentre, &vNormal);
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (bFacingBack)
            mesh.AppendTriangle(c, ring[j], ring[i], nGroup, IMesh::InvalidID);
        else
            mesh.AppendTriangle(c, ring[i], ring[j], nGroup, IMesh::InvalidID);
    }
    return c;
}

} // namespace SectionRings
} // namespace gsk
