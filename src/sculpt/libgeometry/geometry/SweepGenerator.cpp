#include "sculpt/libgeometry/geometry/SweepGenerator.h"

#include "sculpt/libgeometry/geometry/SectionRings.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

bool SweepGenerator::Generate(VFTriangleMesh& mesh)
{
    m_vRings.clear();
    m_nStartCenterVtx = m_nEndCenterVtx = IMesh::InvalidID;
    m_nSideGroup = m_nStartCapGroup = m_nEndCapGroup = IMesh::InvalidID;
    if (m_vFrames.size() < 2 || m_vProfile.size() < 3)
        return false;
    // Twice the profile's signed area: positive when it runs
    // counter-clockwise in its plane.
    float fArea2 = 0;
    Vector2f centroid(0, 0);
    for (std::size_t i = 0; i < m_vProfile.size(); ++i) {
        const Vector2f& p = m_vProfile[i];
        const Vector2f& q = m_vProfile[(i + 1) % m_vProfile.size()];
        fArea2 += p.X() * q.Y() - q.X() * p.Y();
        centroid += p;
    }
    centroid = centroid * (1.0f / float(m_vProfile.size()));
    for (const SectionFrame& f : m_vFrames) {
        SectionRings::Ring ring;
        for (const Vector2f& p : m_vProfile)
            ring.push_back(mesh.AppendVertex(f.vOrigin + f.vAxisX * p.X() + f.vAxisY * p.Y()));
        m_vRings.push_back(std::move(ring));
    }
    const SectionFrame& first = m_vFrames.front();
    const SectionFrame& last = m_vFrames.back();
    const Vector3f axis = first.vAxisX.Cross(first.vAxisY);
    const bool bAlong = axis.Dot(last.vOrigin - first.vOrigin) >= 0;
    const bool bReverse = bAlong != (fArea2 >= 0);
    m_nSideGroup = mesh.AllocateGroupID();
    for (std::size_t k = 0; k + 1 < m_vRings.size(); ++k)
        SectionRings::JoinRings(mesh, m_vRings[k], m_vRings[k + 1], bReverse, m_nSideGroup);
    const Vector3f forward = bAlong ? axis : -axis;
    auto centreOf = [&](const SectionFrame& f) { return f.vOrigin + f.vAxisX * centroid.X() + f.vAxisY * centroid.Y(); };
    if (m_bStartCap) {
        m_nStartCapGroup = mesh.AllocateGroupID();
        m_nStartCenterVtx =
            SectionRings::CapRing(mesh, m_vRings.front(), centreOf(first), -forward, !bReverse, m_nStartCapGroup);
    }
    if (m_bEndCap) {
        m_nEndCapGroup = mesh.AllocateGroupID();
        m_nEndCenterVtx =
            SectionRings::CapRing(mesh, m_vRings.back(), centreOf(last), forward, bReverse, m_nEndCapGroup);
    }
    return true;
}

} // namespace gsk
