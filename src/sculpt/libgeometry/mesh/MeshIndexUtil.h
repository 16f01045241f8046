#pragma once

#include "sculpt/libgeometry/mesh/PairValidityFunction.h"

#include <vector>

namespace gsk {

class VFTriangleMesh;

namespace MeshIndexUtil {

// The vertices of the listed triangles that exist, each once, ascending.
// The two trailing arguments are reserved; callers pass null.
void TrianglesToVertices(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                         std::vector<unsigned>& vVertices, const void* pReserved0 = nullptr,
                         const void* pReserved1 = nullptr);

// Appends the seed and every triangle reachable from it across edges, one
// step at a time, where the predicate accepts (current, neighbour). The
// output is not emptied first. Uses a reserved triangle flag bit.
void FloodFillTriangles(VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vOut,
                        PairValidityFunction<unsigned int>& predicate);

} // namespace MeshIndexUtil
} // namespace gsk
