#include "sculpt/libgeometry/mesh/CompactMeshArrays.h"

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace gsk {

std::uint64_t CompactMeshArrays::GetByteSize() const
{
    return std::uint64_t(vPositions.size()) * sizeof(float) + std::uint64_t(vNormals.size()) * sizeof(float) +
           std::uint64_t(vColors.size()) * sizeof(float) + std::uint64_t(vTriangles.size()) * sizeof(Triangle);
}

void FillCompactMeshArrays(CompactMeshArrays& arrays, const VFTriangleMesh& mesh, bool bCompactVertices,
                           bool bCompactTriangles)
{
    // Slot of each vertex ID in the arrays.
    std::vector<unsigned> vSlot(mesh.GetMaxVertexID(), IMesh::InvalidID);
    unsigned nVertexSlots = 0;
    for (unsigned v : mesh.Vertices())
        vSlot[v] = bCompactVertices ? nVertexSlots++ : v;
    if (!bCompactVertices)
        nVertexSlots = mesh.GetMaxVertexID();

    arrays.vPositions.assign(std::size_t(nVertexSlots) * 3, 0.0f);
    arrays.vNormals.assign(std::size_t(nVertexSlots) * 3, 0.0f);
    arrays.vColors.assign(std::size_t(nVertexSlots) * 4, 0.0f);
    arrays.vertexBits.Resize(0);
    arrays.vertexBits.Resize(nVertexSlots);
    for (unsigned v : mesh.Vertices()) {
        const VFTriangleMesh::Vertex& record = mesh.GetVertexRecord(v);
        const std::size_t i = vSlot[v];
        for (int k = 0; k < 3; ++k) {
            arrays.vPositions[3 * i + k] = record.vPosition[k];
            arrays.vNormals[3 * i + k] = record.vNormal[k];
        }
        for (int k = 0; k < 4; ++k)
            arrays.vColors[4 * i + k] = record.vColor[k];
        arrays.vertexBits.Set(i);
    }

    const unsigned nTriangleSlots = bCompactTriangles ? mesh.GetTriangleCount() : mesh.GetMaxTriangleID();
    arrays.vTriangles.assign(nTriangleSlots, CompactMeshArrays::Triangle{{0, 0, 0}, 0, 0});
    arrays.triangleBits.Resize(0);
    arrays.triangleBits.Resize(nTriangleSlots);
    unsigned nNext = 0;
    for (unsigned t : mesh.Triangles()) {
        const VFTriangleMesh::Triangle& record = mesh.GetTriangleRecord(t);
        const unsigned j = bCompactTriangles ? nNext++ : t;
        CompactMeshArrays::Triangle& out = arrays.vTriangles[j];
        for (int k = 0; k < 3; ++k)
            out.nVertices[k] = vSlot[record.nVertices[k]];
        out.nGroupID = record.nGroupID;
        out.nFlags = record.nFlags;
        arrays.triangleBits.Set(j);
    }
}

} // namespace gsk
