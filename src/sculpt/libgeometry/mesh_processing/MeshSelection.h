#pragma once
// Sets of selected triangles and vertices of a mesh, grown and filled
// through filters: an ID enters a set only when its filter accepts it.

#include <boost/function.hpp>

#include <set>
#include <vector>

namespace gsk {

class BitSet;
class VFTriangleMesh;

class MeshSelection
{
public:
    explicit MeshSelection(const VFTriangleMesh* pMesh);
    virtual ~MeshSelection();

    void SetTriangleFilter(boost::function<bool(unsigned)> filter);
    void SetVertexFilter(boost::function<bool(unsigned)> filter);
    void Clear();
    void SelectTriangle(unsigned tID);
    void SelectVertex(unsigned vID);
    void SelectVertexOneRing(unsigned vID);
    void SelectVertexOneRings(const std::vector<unsigned>& vVertices);
    void SelectAllTriangles();
    void SelectTrianglesFromBitSet(const BitSet& bits);
    void SelectTrianglesFromVertices(bool bRequireAllCorners);
    void SelectVerticesOfTriangle(unsigned tID);
    void SelectTriangleVertices();
    void FloodFillVertices(unsigned vSeed);
    void GrowVertices(bool bCollectFront, int nRings);
    void GrowTriangles(bool bCollectFront);
    void ExtractMesh(VFTriangleMesh& output, bool bOption1, bool bOption2) const;
    void GetVertexBitSet(BitSet& bits) const;
    bool IsTriangleSelected(unsigned tID) const { return m_Triangles.count(tID) != 0; }
    bool IsVertexSelected(unsigned vID) const { return m_Vertices.count(vID) != 0; }

    const std::set<unsigned>& Triangles() const { return m_Triangles; }
    const std::set<unsigned>& Vertices() const { return m_Vertices; }
    const std::set<unsigned>& Front() const { return m_Front; }

private:
    std::set<unsigned> m_Triangles;
    std::set<unsigned> m_Vertices;
    std::set<unsigned> m_Front;
    boost::function<bool(unsigned)> m_TriangleFilter;
    boost::function<bool(unsigned)> m_VertexFilter;
    const VFTriangleMesh* m_pMesh;
};

} // namespace gsk
