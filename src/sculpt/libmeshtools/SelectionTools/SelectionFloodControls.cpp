#include "sculpt/libmeshtools/SelectionTools/SelectionFloodControls.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <cmath>

namespace px {

CreaseAngleFloodControl::CreaseAngleFloodControl(const gsk::VFTriangleMesh* pMesh, float fDegrees)
    : m_pMesh(pMesh), m_fCosLimit(std::cos(3.14159265f / 180.0f * std::clamp(fDegrees, 0.0f, 90.0f)))
{
}

bool CreaseAngleFloodControl::AllowFlood(std::uint32_t tFrom, std::uint32_t tTo)
{
    if (tFrom != m_tFrom) {
        m_tFrom = tFrom;
        m_vFromNormal = m_pMesh->GetTriNormal(tFrom);
    }
    m_vToNormal = m_pMesh->GetTriNormal(tTo);
    return m_vFromNormal.Dot(m_vToNormal) > m_fCosLimit;
}

VertexColorFloodControl::VertexColorFloodControl(const gsk::VFTriangleMesh* pMesh, float fDistance,
                                                 const gsk::Color4f& seed)
    : m_pMesh(pMesh), m_fDistance(fDistance), m_Seed(seed)
{
}

bool VertexColorFloodControl::AllowFlood(std::uint32_t, std::uint32_t tTo)
{
    unsigned tri[3];
    m_pMesh->GetTriangle(tTo, tri);
    float r = 0, g = 0, b = 0;
    for (unsigned v : tri) {
        const gsk::Color4f c = m_pMesh->GetVertexColor(v);
        r += c.r, g += c.g, b += c.b;
    }
    const float dr = r * 0.33333334f - m_Seed.r, dg = g * 0.33333334f - m_Seed.g, db = b * 0.33333334f - m_Seed.b;
    return std::sqrt(dr * dr + dg * dg + db * db) < m_fDistance;
}

} // namespace px
