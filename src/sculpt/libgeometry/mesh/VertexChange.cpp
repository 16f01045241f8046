#include "sculpt/libgeometry/mesh/VertexChange.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>

namespace gsk {

namespace {

VertexRecord ReadVertex(const VFTriangleMesh& mesh, unsigned vID)
{
    const VFTriangleMesh::Vertex& v = mesh.GetVertexRecord(vID);
    return VertexRecord{v.vPosition, v.vNormal, v.vColor};
}

// The box covers the triangles whose shape a moved vertex changes.
void GrowByOneRing(Box3f& box, const VFTriangleMesh& mesh, unsigned vID)
{
    if (!mesh.IsVertex(vID))
        return;
    IMesh::VertexIteration it;
    it.vID = vID;
    mesh.BeginVertexEdges(it);
    for (unsigned n = mesh.NextVertexNeighbour(it); n != IMesh::InvalidID; n = mesh.NextVertexNeighbour(it))
        BoxContain(box, mesh.GetVertexRecord(n).vPosition);
}

} // namespace

VertexChange::VertexChange()
{
    EmptyBox3(m_Bounds);
}

VertexChange::~VertexChange() = default;

void VertexChange::RecordVertex(const VFTriangleMesh& mesh, std::uint32_t vID, const Vector3f& vOldPosition,
                                const Vector3f& vOldNormal, const Color4f& cOldColor, const Vector3f& vNewPosition,
                                const Vector3f& vNewNormal, const Color4f& cNewColor)
{
    m_vVertices.push_back(vID);
    m_vOld.push_back(VertexRecord{vOldPosition, vOldNormal, cOldColor});
    m_vNew.push_back(VertexRecord{vNewPosition, vNewNormal, cNewColor});
    AddVertexBounds(mesh, vID, vOldPosition, vNewPosition);
}

void VertexChange::RecordFromMeshes(const VFTriangleMesh& editedMesh, const VFTriangleMesh& sourceMesh,
                                    const IDMap& vertexMap)
{
    m_vVertices.clear();
    m_vOld.resize(sourceMesh.GetMaxVertexID());
    m_vNew.resize(sourceMesh.GetMaxVertexID());
    EmptyBox3(m_Bounds);
    for (unsigned a : sourceMesh.Vertices()) {
        const unsigned e = vertexMap.GetInverseMapping(a);
        const std::size_t k = m_vVertices.size();
        m_vVertices.push_back(e);
        m_vOld[k] = ReadVertex(editedMesh, e);
        m_vNew[k] = ReadVertex(sourceMesh, a);
        AddVertexBounds(editedMesh, e, m_vOld[k].vPosition, m_vNew[k].vPosition);
    }
}

void VertexChange::AddVertexBounds(const VFTriangleMesh& mesh, std::uint32_t vID, const Vector3f& vFirst,
                                   const Vector3f& vSecond)
{
    BoxContain(m_Bounds, vFirst);
    BoxContain(m_Bounds, vSecond);
    GrowByOneRing(m_Bounds, mesh, vID);
}

void VertexChange::Reserve(std::size_t n)
{
    m_vVertices.reserve(n);
    m_vOld.reserve(n);
    m_vNew.reserve(n);
}

void VertexChange::Apply(VFTriangleMesh& mesh, bool bForward, IMeshOctree* pOctree) const
{
    const std::vector<VertexRecord>& records = bForward ? m_vNew : m_vOld;
    for (std::size_t i = 0; i < m_vVertices.size(); ++i) {
        const unsigned v = m_vVertices[i];
        mesh.SetVertex(v, records[i].vPosition, &records[i].vNormal);
        mesh.SetVertexColor(v, records[i].cColor);
    }
    if (!pOctree)
        return;
    std::vector<unsigned> vTriangles, vAround;
    for (unsigned v : m_vVertices) {
        vAround.clear();
        if (mesh.IsVertex(v) && mesh.GetVtxTriangles(v, vAround))
            vTriangles.insert(vTriangles.end(), vAround.begin(), vAround.end());
    }
    std::sort(vTriangles.begin(), vTriangles.end());
    vTriangles.erase(std::unique(vTriangles.begin(), vTriangles.end()), vTriangles.end());
    pOctree->RemoveTriangles(vTriangles);
    pOctree->UpdateTriangles(vTriangles);
}

void VertexChange::GetBounds(ChangeBounds& bounds) const
{
    bounds = ChangeBounds();
    bounds.NewRegion = m_Bounds;
}

std::uint64_t VertexChange::GetByteSize() const
{
    return 40 * std::uint64_t(m_vOld.size() + m_vNew.size()) + 4 * std::uint64_t(m_vVertices.size());
}

} // namespace gsk
