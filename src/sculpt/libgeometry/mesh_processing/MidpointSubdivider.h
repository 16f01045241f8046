#pragma once
// One-to-four midpoint refinement of every triangle of a mesh, optionally
// pushing the new edge midpoints out to a sphere about the origin.

#include <cstdint>
#include <map>
#include <utility>

namespace gsk {

class VFTriangleMesh;

class MidpointSubdivider
{
public:
    // Radius midpoints are pushed to; not positive means no projection.
    float m_fProjectionRadius = -1;

    // Replaces every triangle in use at the start of the pass, (a, b, c), by
    // (a, m_ab, m_ca), (b, m_bc, m_ab), (c, m_ca, m_bc), (m_ab, m_bc, m_ca)
    // in face group 0. Each edge gets one midpoint, shared by both sides,
    // with the normalised mean of its end normals.
    void Subdivide(VFTriangleMesh& mesh);

private:
    unsigned Midpoint(VFTriangleMesh& mesh, unsigned a, unsigned b);

    std::map<std::pair<unsigned, unsigned>, unsigned> m_Midpoints;
};

} // namespace gsk
