#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/IMeshGenerator.h"

#include <cstdint>

namespace gsk {

// A latitude-longitude sphere, or (m_bSubdivided) an icosahedron refined to
// the sphere, which expects an empty mesh. Always true.
class SphereGenerator : public IMeshGenerator
{
public:
    bool Generate(VFTriangleMesh& mesh) override;
    virtual bool GenerateSubdivided(VFTriangleMesh& mesh);

    float m_fRadius;
    // Latitude bands between the poles.
    std::int32_t m_nStacks;
    // Vertices around each latitude ring.
    std::uint32_t m_nSlices;
    Vector3f m_vCenter;
    // Equator axes: longitude 0 along X, 90 degrees along Y.
    Vector3f m_vAxisX, m_vAxisY;
    // Pole axis: the first pole is at centre + radius Z.
    Vector3f m_vAxisZ;
    bool m_bSubdivided;
    // Largest accepted gap between a triangle centroid and the sphere; a
    // negative value asks for one derived from m_nSlices (stored back).
    float m_fMaxError;
    // Output: face group of all triangles.
    std::uint32_t m_nGroupID;
};

} // namespace gsk
