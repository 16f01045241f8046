#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"

namespace gsk {

MeshSelection::MeshSelection(const VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

MeshSelection::~MeshSelection() = default;

void MeshSelection::SetTriangleFilter(boost::function<bool(unsigned)> filter) { m_TriangleFilter = std::move(filter); }

void MeshSelection::SetVertexFilter(boost::function<bool(unsigned)> filter) { m_VertexFilter = std::move(filter); }

void MeshSelection::Clear()
{
    m_Triangles.clear();
    m_Vertices.clear();
    m_Front.clear();
}

void MeshSelection::SelectTriangle(unsigned tID)
{
    if (!m_TriangleFilter || m_TriangleFilter(tID))
        m_Triangles.insert(tID);
}

void MeshSelection::SelectVertex(unsigned vID)
{
    if (!m_VertexFilter || m_VertexFilter(vID))
        m_Vertices.insert(vID);
}

} // namespace gsk
