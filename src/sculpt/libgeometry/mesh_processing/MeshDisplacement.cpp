#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

MeshDisplacement::MeshDisplacement(VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

bool MeshDisplacement::IsDisplaced(unsigned vID) const
{
    return vID < m_vRecords.size() && m_vRecords[vID].nStamp == m_nStamp;
}

Vector3f MeshDisplacement::GetPosition(unsigned vID) const
{
    return IsDisplaced(vID) ? m_vRecords[vID].vCurrent : m_pMesh->GetVertexRecord(vID).vPosition;
}

Vector3f MeshDisplacement::GetNormal(unsigned vID) const
{
    return IsDisplaced(vID) ? m_vRecords[vID].vNormal : m_pMesh->GetVertexRecord(vID).vNormal;
}

MeshDisplacement::Record& MeshDisplacement::Touch(unsigned vID)
{
    if (vID >= m_vRecords.size()) {
        const std::size_t nOld = m_vRecords.size();
        m_vRecords.resize(std::size_t(vID) + 1);
        for (std::size_t i = nOld; i <= vID; ++i)
            m_vRecords[i] = Record{};
    }
    return m_vRecords[vID];
}

void MeshDisplacement::SetPosition(unsigned vID, const Vector3f& vPosition)
{
    Record& r = Touch(vID);
    if (r.nStamp != m_nStamp)
        r.vNormal = m_pMesh->GetVertexRecord(vID).vNormal;
    r.vBase = m_pMesh->GetVertexRecord(vID).vPosition;
    r.vCurrent = vPosition;
    r.nStamp = m_nStamp;
    if (m_bTrackChanges)
        m_Changed.insert(vID);
}

void MeshDisplacement::SetNormal(unsigned vID, const Vector3f& vNormal)
{
    Record& r = Touch(vID);
    if (r.nStamp != m_nStamp)
        r.vBase = r.vCurrent = m_pMesh->GetVertexRecord(vID).vPosition;
    r.vNormal = vNormal;
    r.nStamp = m_nStamp;
    if (m_bTrackChanges)
        m_Changed.insert(vID);
}

void MeshDisplacement::GetDisplacedTriangle(unsigned tID, Vector3f vPositions[3], Vector3f* pNormals) const
{
    unsigned v[3];
    m_pMesh->GetTriangle(tID, v);
    for (int k = 0; k < 3; ++k) {
        if (IsDisplaced(v[k])) {
            vPositions[k] = m_vRecords[v[k]].vCurrent;
            if (pNormals != nullptr)
                pNormals[k] = m_vRecords[v[k]].vNormal;
        } else {
            const auto& vertex = m_pMesh->GetVertexRecord(v[k]);
            vPositions[k] = vertex.vPosition;
            if (pNormals != nullptr)
                pNormals[k] = vertex.vNormal;
        }
    }
}

} // namespace gsk
