#include "sculpt/libmeshtools/Operators/OverhangTracker.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

void OctreeFaceGroupFilter::SetGroup(unsigned nGroup)
{
    if (nGroup >= m_nBits) {
        m_nBits = std::uint64_t(nGroup) + 1;
        m_vWords.resize((m_nBits + 31) / 32, 0u);
    }
    m_vWords[nGroup / 32] |= 1u << (nGroup % 32);
}

void OctreeFaceGroupFilter::SetGroups(const std::set<unsigned>& groups)
{
    for (unsigned g : groups)
        SetGroup(g);
}

bool OctreeFaceGroupFilter::AcceptTriangle(unsigned tID) const
{
    const unsigned g = m_pMesh->GetTriangleGroup(tID);
    if (g == IMesh::InvalidID || g >= m_nBits)
        return true;
    return ((m_vWords[g / 32] >> (g % 32)) & 1u) == 0;
}

} // namespace gsk
