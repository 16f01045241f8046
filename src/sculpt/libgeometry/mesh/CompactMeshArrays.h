#pragma once
// A flat copy of a mesh indexed by the mesh's own IDs: the compact form in
// which a mesh change record keeps the part it removed or added, and the
// mesh snapshot that a geometry buffer shows.

#include "sculpt/libgeometry/base/BitSet.h"

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

struct CompactMeshArrays
{
    struct Triangle
    {
        std::uint32_t nVertices[3];
        std::uint32_t nGroupID;
        std::uint32_t nFlags;
    };

    // 12 bytes a position and a normal, 16 a colour, 20 a triangle; the bit
    // sets are not counted.
    std::uint64_t GetByteSize() const;

    std::vector<float> vPositions; // x, y, z per vertex ID
    std::vector<float> vNormals;   // x, y, z per vertex ID
    std::vector<float> vColors;    // r, g, b, a per vertex ID
    std::vector<Triangle> vTriangles;
    // Bit i set when vertex (triangle) ID i is in use.
    BitSet vertexBits;
    BitSet triangleBits;
};

// Fills the arrays and the two bit sets from the mesh. With both options
// off the arrays are indexed by the mesh's own IDs and sized to its ID
// bounds (free slots hold zeros and clear bits); bCompactVertices numbers
// the used vertices 0, 1, ... in ID order, bCompactTriangles likewise the
// triangles (whose corners follow the vertex numbering).
void FillCompactMeshArrays(CompactMeshArrays& arrays, const VFTriangleMesh& mesh, bool bCompactVertices,
                           bool bCompactTriangles);

} // namespace gsk
