#pragma once
// Flat arrays of a mesh's vertices and triangles, taken at one moment: in
// the compacting form renumbered 0 .. n-1, in the ID-keeping form indexed by
// the mesh's own IDs with bit sets telling which entries are in use. The
// object does not follow later changes of the mesh.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

template <typename S>
class ArrayMesh
{
public:
    struct TriangleEntry
    {
        std::uint32_t nVertices[3];
        std::uint32_t nGroupID;
        std::uint32_t nSecondID;
    };

    // Callers pass both flags equal: true compacts, false keeps IDs.
    void Initialize(const VFTriangleMesh& mesh, bool bCompactVertices, bool bCompactTriangles);
    // Empties the four arrays (keeping storage); the bit sets stay.
    void Clear(bool bFreeMemory);

    Vector3f GetVertex(unsigned i) const;
    void GetVertex(unsigned i, Vector3f& vPosition, Vector3f* pNormal) const;
    Color4f GetVertexColor(unsigned i) const;
    void GetTriangle(unsigned i, unsigned vTri[3]) const;
    std::uint32_t GetTriangleGroup(unsigned i) const { return m_vTriangleEntries[i].nGroupID; }
    std::uint32_t GetTriangleSecondID(unsigned i) const { return m_vTriangleEntries[i].nSecondID; }
    bool IsVertex(unsigned i) const { return m_UsedVertices.Test(i); }
    bool IsTriangle(unsigned i) const { return m_UsedTriangles.Test(i); }

    const std::vector<S>& GetPositions() const { return m_vPositions; }
    std::vector<S>& GetPositions() { return m_vPositions; }
    const std::vector<S>& GetNormals() const { return m_vNormals; }
    std::vector<S>& GetNormals() { return m_vNormals; }
    const std::vector<S>& GetColors() const { return m_vColors; }
    std::vector<S>& GetColors() { return m_vColors; }
    const std::vector<TriangleEntry>& GetTriangles() const { return m_vTriangleEntries; }
    std::vector<TriangleEntry>& GetTriangles() { return m_vTriangleEntries; }
    std::size_t GetByteSize() const;

private:
    // 3 scalars a position and normal, 4 a colour.
    std::vector<S> m_vPositions;
    std::vector<S> m_vNormals;
    std::vector<S> m_vColors;
    std::vector<TriangleEntry> m_vTriangleEntries;
    BitSet m_UsedVertices;
    BitSet m_UsedTriangles;
};

extern template class ArrayMesh<float>;
extern template class ArrayMesh<double>;

} // namespace gsk
