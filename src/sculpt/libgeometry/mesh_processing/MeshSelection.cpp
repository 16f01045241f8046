#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <map>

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

namespace gsk {

void MeshSelection::SelectVertexOneRing(unsigned vID)
{
    std::vector<unsigned> vTriangles;
    m_pMesh->GetVtxTriangles(vID, vTriangles);
    for (unsigned t : vTriangles)
        SelectTriangle(t);
}

void MeshSelection::SelectVertexOneRings(const std::vector<unsigned>& vVertices)
{
    for (unsigned v : vVertices)
        SelectVertexOneRing(v);
}

void MeshSelection::SelectAllTriangles()
{
    for (unsigned t : m_pMesh->Triangles())
        SelectTriangle(t);
}

void MeshSelection::SelectTrianglesFromBitSet(const BitSet& bits)
{
    for (std::size_t i = 0; i < bits.Size(); ++i)
        if (bits.Test(i))
            SelectTriangle(unsigned(i));
}

void MeshSelection::SelectTrianglesFromVertices(bool bRequireAllCorners)
{
    for (unsigned t : m_pMesh->Triangles()) {
        const unsigned* c = m_pMesh->GetTriangle(t);
        int nIn = 0;
        for (int k = 0; k < 3; ++k)
            nIn += m_Vertices.count(c[k]) ? 1 : 0;
        if (bRequireAllCorners ? nIn == 3 : nIn > 0)
            SelectTriangle(t);
    }
}

void MeshSelection::SelectVerticesOfTriangle(unsigned tID)
{
    const unsigned* c = m_pMesh->GetTriangle(tID);
    for (int k = 0; k < 3; ++k)
        SelectVertex(c[k]);
}

void MeshSelection::SelectTriangleVertices()
{
    const std::vector<unsigned> vTriangles(m_Triangles.begin(), m_Triangles.end());
    for (unsigned t : vTriangles)
        SelectVerticesOfTriangle(t);
}

void MeshSelection::FloodFillVertices(unsigned vSeed)
{
    std::vector<unsigned> vStack{vSeed};
    std::vector<unsigned> vRing;
    while (!vStack.empty()) {
        const unsigned c = vStack.back();
        vStack.pop_back();
        SelectVertex(c);
        vRing.clear();
        m_pMesh->GetVtxOneRing(c, vRing);
        for (unsigned f : vRing)
            if (!m_Vertices.count(f) && (!m_VertexFilter || m_VertexFilter(f)))
                vStack.push_back(f);
    }
}

void MeshSelection::GrowVertices(bool bCollectFront, int nRings)
{
    if (bCollectFront)
        m_Front.clear();
    std::vector<unsigned> vRing;
    for (int r = 0; r < nRings; ++r) {
        const std::set<unsigned> before = m_Vertices;
        for (unsigned v : before) {
            vRing.clear();
            m_pMesh->GetVtxOneRing(v, vRing);
            for (unsigned h : vRing) {
                if (bCollectFront && !before.count(h))
                    m_Front.insert(h);
                SelectVertex(h);
            }
        }
    }
}

void MeshSelection::GrowTriangles(bool bCollectFront)
{
    const std::vector<unsigned> vTriangles(m_Triangles.begin(), m_Triangles.end());
    std::set<unsigned> corners;
    if (bCollectFront)
        for (unsigned t : vTriangles) {
            const unsigned* c = m_pMesh->GetTriangle(t);
            corners.insert(c, c + 3);
        }
    for (unsigned t : vTriangles) {
        const unsigned* c = m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            SelectVertexOneRing(c[k]);
    }
    if (bCollectFront)
        for (unsigned t : m_Triangles) {
            const unsigned* c = m_pMesh->GetTriangle(t);
            for (int k = 0; k < 3; ++k)
                if (!corners.count(c[k]))
                    m_Front.insert(c[k]);
        }
}

void MeshSelection::ExtractMesh(VFTriangleMesh& output, bool bOption1, bool bOption2) const
{
    output.Clear(bOption1);
    (void)bOption2;
    std::set<unsigned> corners;
    for (unsigned t : m_Triangles) {
        const unsigned* c = m_pMesh->GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            if (!m_VertexFilter || m_VertexFilter(c[k]))
                corners.insert(c[k]);
    }
    std::map<unsigned, unsigned> newIDs;
    for (unsigned v : corners) {
        Vector3f p, n;
        m_pMesh->GetVertex(v, p, &n);
        newIDs[v] = output.AppendVertex(p, &n);
    }
    auto mapped = [&newIDs](unsigned v) {
        auto it = newIDs.find(v);
        return it == newIDs.end() ? 0u : it->second;
    };
    for (unsigned t : m_Triangles) {
        const unsigned* c = m_pMesh->GetTriangle(t);
        output.AppendTriangle(mapped(c[0]), mapped(c[1]), mapped(c[2]));
    }
}

void MeshSelection::GetVertexBitSet(BitSet& bits) const
{
    bits.Resize(0);
    bits.Resize(m_pMesh->GetMaxVertexID());
    for (unsigned v : m_Vertices)
        if (v < bits.Size())
            bits.Set(v);
}

} // namespace gsk
