#include "sculpt/libgeometry/geometry/PlaneGenerator.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <vector>

namespace gsk {

bool PlaneGenerator::Generate(VFTriangleMesh& mesh)
{
    m_nGroupID = mesh.AllocateGroupID();
    const float h1 = m_fHalfExtent1, h2 = m_fHalfExtent2;
    const float s1 = float(m_nSteps1), s2 = float(m_nSteps2);
    const Vector3f origin = m_vCenter - m_vAxis1 * h1 - m_vAxis2 * h2;
    std::vector<unsigned> previous, row;
    for (std::uint32_t r = 0; r <= m_nSteps2; ++r) {
        row.clear();
        for (std::uint32_t c = 0; c <= m_nSteps1; ++c) {
            const Vector3f p = origin + m_vAxis2 * (float(r) / s2 * 2 * h2) + m_vAxis1 * (float(c) / s1 * 2 * h1);
            row.push_back(mesh.AppendVertex(p, &m_vNormal));
        }
        if (r >= 1) {
            for (std::uint32_t c = 0; c < m_nSteps1; ++c) {
                mesh.AppendTriangle(previous[c], row[c + 1], row[c], m_nGroupID, IMesh::InvalidID);
                mesh.AppendTriangle(previous[c], previous[c + 1], row[c + 1], m_nGroupID, IMesh::InvalidID);
            }
        }
        previous.swap(row);
    }
    return true;
}

} // namespace gsk
