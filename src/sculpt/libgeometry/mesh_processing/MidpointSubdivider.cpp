#include "sculpt/libgeometry/mesh_processing/MidpointSubdivider.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <vector>

namespace gsk {

unsigned MidpointSubdivider::Midpoint(VFTriangleMesh& mesh, unsigned a, unsigned b)
{
    const std::pair<unsigned, unsigned> key(std::min(a, b), std::max(a, b));
    const auto found = m_Midpoints.find(key);
    if (found != m_Midpoints.end())
        return found->second;
    const auto& va = mesh.GetVertexRecord(a);
    const auto& vb = mesh.GetVertexRecord(b);
    Vector3f p = (va.vPosition + vb.vPosition) * 0.5f;
    if (m_fProjectionRadius > 0) {
        const float fLength = p.Length();
        if (fLength > 0)
            p = p * (m_fProjectionRadius / fLength);
    }
    Vector3f n = (va.vNormal + vb.vNormal) * 0.5f;
    n.Normalize();
    const unsigned vID = mesh.AppendVertex(p, &n);
    m_Midpoints.emplace(key, vID);
    return vID;
}

void MidpointSubdivider::Subdivide(VFTriangleMesh& mesh)
{
    // Midpoints are cached per pass: after the pass the old edges are gone.
    m_Midpoints.clear();
    // The triangles of the pass are fixed up front: new triangles may land
    // in freed slots below the ID bound and must not be split again.
    std::vector<unsigned> vTriangles;
    for (unsigned tID : mesh.Triangles())
        vTriangles.push_back(tID);
    for (unsigned tID : vTriangles) {
        unsigned tri[3];
        mesh.GetTriangle(tID, tri);
        const unsigned a = tri[0], b = tri[1], c = tri[2];
        const unsigned ab = Midpoint(mesh, a, b), bc = Midpoint(mesh, b, c), ca = Midpoint(mesh, c, a);
        // The four new triangles go in before the old one leaves, so that
        // no corner is dropped as unused in between.
        mesh.AppendTriangle(a, ab, ca, 0, IMesh::InvalidID);
        mesh.AppendTriangle(b, bc, ab, 0, IMesh::InvalidID);
        mesh.AppendTriangle(c, ca, bc, 0, IMesh::InvalidID);
        mesh.AppendTriangle(ab, bc, ca, 0, IMesh::InvalidID);
        mesh.RemoveTriangle(tID);
    }
}

} // namespace gsk
