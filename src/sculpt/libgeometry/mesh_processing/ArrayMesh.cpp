#include "sculpt/libgeometry/mesh_processing/ArrayMesh.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <type_traits>

namespace gsk {
namespace {

template <typename S>
void ReadPosition(const VFTriangleMesh& mesh, unsigned v, S* pOut)
{
    if constexpr (std::is_same_v<S, double>) {
        Vector3d p;
        mesh.GetVertex(v, p);
        pOut[0] = p.X(), pOut[1] = p.Y(), pOut[2] = p.Z();
    } else {
        Vector3f p;
        mesh.GetVertex(v, p);
        pOut[0] = p.X(), pOut[1] = p.Y(), pOut[2] = p.Z();
    }
}

} // namespace

template <typename S>
void ArrayMesh<S>::Initialize(const VFTriangleMesh& mesh, bool bCompactVertices, bool bCompactTriangles)
{
    const unsigned nVertices = bCompactVertices ? mesh.GetVertexCount() : mesh.GetMaxVertexID();
    m_vPositions.resize(3 * std::size_t(nVertices));
    m_vNormals.resize(3 * std::size_t(nVertices));
    m_vColors.resize(4 * std::size_t(nVertices));
    m_UsedVertices.Resize(0);
    m_UsedVertices.Resize(nVertices);
    // Compacted vertex numbers by mesh ID; only the compacting form needs it.
    std::vector<std::uint32_t> vRenumber;
    if (bCompactVertices)
        vRenumber.assign(mesh.GetMaxVertexID(), IMesh::InvalidID);
    unsigned k = 0;
    for (unsigned v : mesh.Vertices()) {
        const unsigned i = bCompactVertices ? k : v;
        ReadPosition(mesh, v, &m_vPositions[3 * std::size_t(i)]);
        Vector3f n;
        mesh.GetNormal(v, n);
        const Color4f c = mesh.GetVertexColor(v);
        for (int j = 0; j < 3; ++j)
            m_vNormals[3 * std::size_t(i) + j] = S(n[j]);
        for (int j = 0; j < 4; ++j)
            m_vColors[4 * std::size_t(i) + j] = S(c[j]);
        m_UsedVertices.Set(i);
        if (bCompactVertices)
            vRenumber[v] = k;
        ++k;
    }

    const unsigned nTriangles = bCompactTriangles ? mesh.GetTriangleCount() : mesh.GetMaxTriangleID();
    m_vTriangleEntries.resize(nTriangles);
    m_UsedTriangles.Resize(0);
    m_UsedTriangles.Resize(nTriangles);
    k = 0;
    for (unsigned t : mesh.Triangles()) {
        const unsigned i = bCompactTriangles ? k++ : t;
        TriangleEntry& e = m_vTriangleEntries[i];
        const unsigned* c = mesh.GetTriangle(t);
        for (int j = 0; j < 3; ++j)
            // Corners follow the vertex form: renumbered only where the
            // vertices were compacted.
            e.nVertices[j] = bCompactVertices ? vRenumber[c[j]] : c[j];
        e.nGroupID = mesh.GetTriangleGroup(t);
        e.nSecondID = mesh.GetTriangleExtraID(t);
        m_UsedTriangles.Set(i);
    }
}

template <typename S>
void ArrayMesh<S>::Clear(bool)
{
    m_vPositions.clear();
    m_vNormals.clear();
    m_vColors.clear();
    m_vTriangleEntries.clear();
}

template <typename S>
Vector3f ArrayMesh<S>::GetVertex(unsigned i) const
{
    const S* p = &m_vPositions[3 * std::size_t(i)];
    return Vector3f(float(p[0]), float(p[1]), float(p[2]));
}

template <typename S>
void ArrayMesh<S>::GetVertex(unsigned i, Vector3f& vPosition, Vector3f* pNormal) const
{
    vPosition = GetVertex(i);
    if (pNormal) {
        const S* n = &m_vNormals[3 * std::size_t(i)];
        *pNormal = Vector3f(float(n[0]), float(n[1]), float(n[2]));
    }
}

template <typename S>
Color4f ArrayMesh<S>::GetVertexColor(unsigned i) const
{
    const S* c = &m_vColors[4 * std::size_t(i)];
    return Color4f(float(c[0]), float(c[1]), float(c[2]), float(c[3]));
}

template <typename S>
void ArrayMesh<S>::GetTriangle(unsigned i, unsigned vTri[3]) const
{
    for (int j = 0; j < 3; ++j)
        vTri[j] = m_vTriangleEntries[i].nVertices[j];
}

template <typename S>
std::size_t ArrayMesh<S>::GetByteSize() const
{
    // Counted by entries: three scalars a position or normal, four a colour.
    const std::size_t nP = m_vPositions.size() / 3, nN = m_vNormals.size() / 3, nC = m_vColors.size() / 4;
    return 20 * m_vTriangleEntries.size() + 3 * sizeof(S) * (nP + nN) + 4 * sizeof(S) * nC;
}

template class ArrayMesh<float>;
template class ArrayMesh<double>;

} // namespace gsk
