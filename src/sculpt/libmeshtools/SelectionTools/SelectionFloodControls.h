#pragma once
// The flood controls the face selection tool builds for one flood of its
// surface-area selection: across a crease angle, and by vertex colour.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"

#include <cstdint>

namespace gsk {
class VFTriangleMesh;
}

namespace px {

// Floods while the unit normals of the two triangles have a dot product
// above cos(angle), the angle clamped to [0, 90] degrees. The from
// triangle's normal is cached while it stays the same.
class CreaseAngleFloodControl : public gsk::SurfaceAreaSelection::IFloodControl
{
public:
    CreaseAngleFloodControl(const gsk::VFTriangleMesh* pMesh, float fDegrees);
    bool AllowFlood(std::uint32_t tFrom, std::uint32_t tTo) override;

private:
    const gsk::VFTriangleMesh* m_pMesh;
    float m_fCosLimit;
    gsk::Vector3f m_vFromNormal;
    std::uint32_t m_tFrom = 0xFFFFFFFFu;
    gsk::Vector3f m_vToNormal;
};

// Floods into a triangle while the mean colour of its vertices lies closer
// than the distance limit to the seed colour (red, green and blue only).
class VertexColorFloodControl : public gsk::SurfaceAreaSelection::IFloodControl
{
public:
    VertexColorFloodControl(const gsk::VFTriangleMesh* pMesh, float fDistance, const gsk::Color4f& seed);
    bool AllowFlood(std::uint32_t tFrom, std::uint32_t tTo) override;

private:
    const gsk::VFTriangleMesh* m_pMesh;
    float m_fDistance;
    gsk::Color4f m_Seed;
};

} // namespace px
