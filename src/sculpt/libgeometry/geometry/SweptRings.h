#pragma once
// What the cylinder, extrusion and disc generators share: rings of vertices
// placed in order, the band of triangles between two rings, and fan caps.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

using VertexRing = std::vector<std::uint32_t>;

// One new vertex (no normal) per point.
VertexRing AppendRing(VFTriangleMesh& mesh, const std::vector<Vector3f>& vPoints);
// Triangles (P[k-1], P[k], Q[k]) and (P[k-1], Q[k], Q[k-1]) for k = 1 .. nQuads,
// indices modulo the ring size.
void StitchBand(VFTriangleMesh& mesh, const VertexRing& P, const VertexRing& Q, std::size_t nQuads,
                std::uint32_t nGroupID);
// Fan (centre, ring[k], ring[k+1]), or (centre, ring[k+1], ring[k]) with
// bReversed, for every k.
void AppendFan(VFTriangleMesh& mesh, std::uint32_t nCenter, const VertexRing& ring, bool bReversed,
               std::uint32_t nGroupID);

} // namespace gsk
