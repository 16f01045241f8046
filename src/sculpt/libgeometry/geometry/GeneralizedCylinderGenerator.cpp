#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"

#include "sculpt/libgeometry/geometry/SectionRings.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cmath>

namespace gsk {

bool GeneralizedCylinderGenerator::Generate(VFTriangleMesh& mesh)
{
    m_vRings.clear();
    m_nStartCenterVtx = m_nEndCenterVtx = IMesh::InvalidID;
    m_nSideGroup = m_nStartCapGroup = m_nEndCapGroup = IMesh::InvalidID;
    if (m_vSections.size() < 2 || m_nSlices < 3)
        return false;
    const float fStep = 2.0f * 3.14159265f / float(m_nSlices);
    const float fOffset = m_bHalfStepOffset ? 0.5f * fStep : 0.0f;
    for (const SectionFrame& s : m_vSections) {
        SectionRings::Ring ring;
        for (std::uint32_t i = 0; i < m_nSlices; ++i) {
            const float a = float(i) * fStep + fOffset;
            const Vector3f dir = s.vAxisX * std::cos(a) + s.vAxisY * std::sin(a);
            ring.push_back(mesh.AppendVertex(s.vOrigin + dir * s.fRadius, &dir));
        }
        m_vRings.push_back(std::move(ring));
    }
    // Rings run counter-clockwise about X x Y; the tube faces outwards when
    // it runs that way too.
    const SectionFrame& first = m_vSections.front();
    const SectionFrame& last = m_vSections.back();
    const Vector3f axis = first.vAxisX.Cross(first.vAxisY);
    const bool bReverse = axis.Dot(last.vOrigin - first.vOrigin) < 0;
    m_nSideGroup = mesh.AllocateGroupID();
    for (std::size_t k = 0; k + 1 < m_vRings.size(); ++k)
        SectionRings::JoinRings(mesh, m_vRings[k], m_vRings[k + 1], bReverse, m_nSideGroup);
    const Vector3f forward = bReverse ? -axis : axis;
    if (m_bStartCap) {
        m_nStartCapGroup = mesh.AllocateGroupID();
        m_nStartCenterVtx =
            SectionRings::CapRing(mesh, m_vRings.front(), first.vOrigin, -forward, !bReverse, m_nStartCapGroup);
    }
    if (m_bEndCap) {
        m_nEndCapGroup = mesh.AllocateGroupID();
        m_nEndCenterVtx = SectionRings::CapRing(mesh, m_vRings.back(), last.vOrigin, forward, bReverse, m_nEndCapGroup);
    }
    return true;
}

} // namespace gsk
