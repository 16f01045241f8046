#include "sculpt/libgeometry/mesh_processing/GraphSources.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

void MeshOneRingSource::GetNeighbours(unsigned int vID, std::vector<unsigned int>& vNeighbours)
{
    if (m_bOrdered)
        m_pMesh->GetVtxOneRingOrdered(vID, vNeighbours, nullptr);
    else
        m_pMesh->GetVtxOneRing(vID, vNeighbours, false);
}

unsigned int MeshOneRingSource::GetMaxID() { return m_pMesh->GetMaxVertexID(); }

void MeshPositionSource::GetPosition(unsigned int vID, Vector3f& vPosition, Vector3f* pNormal)
{
    const auto& v = m_pMesh->GetVertexRecord(vID);
    vPosition = v.vPosition;
    if (pNormal)
        *pNormal = v.vNormal;
}

unsigned int MeshPositionSource::GetMaxID() { return m_pMesh->GetMaxVertexID(); }

} // namespace gsk

bool MU_IsBoundaryEdge::IsValid(const unsigned int& eID) { return m_pMesh->IsBoundaryEdge(eID); }
