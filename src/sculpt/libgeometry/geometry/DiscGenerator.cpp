#include "sculpt/libgeometry/geometry/DiscGenerator.h"

#include "sculpt/libgeometry/geometry/SweptRings.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cmath>

namespace gsk {

bool DiscGenerator::Generate(VFTriangleMesh& mesh)
{
    m_nCenterVtx = mesh.AppendVertex(m_vCenter);
    m_vRing.clear();
    const float fStep = float(2 * M_PI) / float(m_nSlices);
    for (std::uint32_t k = 0; k < m_nSlices; ++k) {
        const float a = float(k) * fStep;
        const Vector3f p = m_vCenter + m_vAxisX * (std::cos(a) * m_fRadius) + m_vAxisY * (std::sin(a) * m_fRadius);
        m_vRing.push_back(mesh.AppendVertex(p, &m_vNormal));
    }
    m_nGroupID = mesh.AllocateGroupID();
    AppendFan(mesh, m_nCenterVtx, m_vRing, false, m_nGroupID);
    return true;
}

} // namespace gsk
