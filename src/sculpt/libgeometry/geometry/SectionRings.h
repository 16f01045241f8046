#pragma once
// Shared by the tube and sweep generators: joins consecutive rings of
// vertices with triangles and closes a ring with a fan, winding so that the
// triangles face away from the tube's axis when the ring runs
// counter-clockwise about the direction from one ring to the next.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <vector>

namespace gsk {

class VFTriangleMesh;

namespace SectionRings {

using Ring = std::vector<std::uint32_t>;

// Side triangles between ring a and ring b (same length, closed rings);
// bReverse turns the winding around.
void JoinRings(VFTriangleMesh& mesh, const Ring& a, const Ring& b, bool bReverse, std::uint32_t nGroup);
// A fan around a new vertex at vCentre; bFacingBack faces it against the
// tube's direction (the start cap). Returns the centre vertex.
std::uint32_t CapRing(VFTriangleMesh& mesh, const Ring& ring, const Vector3f& vCentre, const Vector3f& vNormal,
                      bool bFacingBack, std::uint32_t nGroup);

} // namespace SectionRings
} // namespace gsk
