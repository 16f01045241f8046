#pragma once
// Turns the triangle soup of one STL solid (every triangle with its own three
// corners) into an indexed mesh: unwelded, by an exact weld (corners at one
// position become one vertex), or by a tolerance weld that grows one
// connected, consistently wound component at a time. Per-triangle colours
// become averaged vertex colours.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

struct STLTriangle
{
    std::uint32_t vCorners[3];
    Color4f color{1, 1, 1, 1};
};

// One ASCII solid or one binary block.
struct STLSolid
{
    std::vector<Vector3d> vPositions;
    std::vector<STLTriangle> vTriangles;
};

// Both builders expect an empty mesh and always return true. Triangles whose
// corners weld into fewer than three vertices are dropped. A soup without
// positions gives an empty mesh.
bool GenerateMesh_Exact(const STLSolid& soup, VFTriangleMesh& mesh, bool bWeld, bool bColors);
bool GenerateMesh_Tolerance(const STLSolid& soup, VFTriangleMesh& mesh, double dDistanceSquared, bool bColors);

// Boundary edges plus the edges the mesh records as non-manifold.
std::uint32_t CountOpenEdges(const VFTriangleMesh& mesh);

} // namespace gsk
