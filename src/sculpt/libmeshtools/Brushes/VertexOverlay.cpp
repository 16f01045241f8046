#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace px {

VertexOverlay::VertexOverlay(const gsk::VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

void VertexOverlay::NextStamp() { ++m_nStamp; }

const VertexOverlay::Record* VertexOverlay::FindCurrent(unsigned nVertex) const
{
    const std::size_t nBlock = nVertex / m_nBlockSize;
    if (nBlock >= m_vBlocks.size() || !m_vBlocks[nBlock])
        return nullptr;
    const Record& record = m_vBlocks[nBlock][nVertex % m_nBlockSize];
    return record.nStamp == m_nStamp ? &record : nullptr;
}

bool VertexOverlay::IsCurrent(unsigned nVertex) const { return FindCurrent(nVertex) != nullptr; }

gsk::Vector3f VertexOverlay::GetPosition(unsigned nVertex) const
{
    if (const Record* pRecord = FindCurrent(nVertex))
        return pRecord->vPosition;
    gsk::Vector3f vPosition(0, 0, 0);
    if (m_pMesh)
        m_pMesh->GetVertex(nVertex, vPosition);
    return vPosition;
}

VertexOverlay::Record& VertexOverlay::Touch(unsigned nVertex)
{
    const std::size_t nBlock = nVertex / m_nBlockSize;
    if (nBlock >= m_vBlocks.size())
        m_vBlocks.resize(nBlock + 1);
    if (!m_vBlocks[nBlock])
        m_vBlocks[nBlock].reset(new Record[m_nBlockSize]());
    Record& record = m_vBlocks[nBlock][nVertex % m_nBlockSize];
    if (record.nStamp != m_nStamp && m_pMesh)
        m_pMesh->GetNormal(nVertex, record.vNormal);
    record.nStamp = m_nStamp;
    if (m_bTracking)
        m_sTracked.insert(nVertex);
    return record;
}

void VertexOverlay::SetPosition(unsigned nVertex, const gsk::Vector3f& vPosition)
{
    Record& record = Touch(nVertex);
    record.vBase = record.vPosition = vPosition;
}

void VertexOverlay::SetRecord(unsigned nVertex, const gsk::Vector3f& vPosition, const gsk::Vector3f& vNormal)
{
    Record& record = Touch(nVertex);
    record.vBase = record.vPosition = vPosition;
    record.vNormal = vNormal;
}

void VertexOverlay::SetTracking(bool bTrack) { m_bTracking = bTrack; }

} // namespace px
