#pragma once
// The view volume of a camera as selection and culling need it: maps world
// points to pixels, gives the pick ray through a point, narrows itself to a
// pixel rectangle and classifies points and boxes against its five planes (a
// near plane and four sides; no far plane). Perspective or orthographic. A
// plain value: copied member by member, readable from several threads.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/BoxTypes.h"

#include <cstdint>

namespace Wm4 {
template <class Real>
class Box2;
}

namespace gsk {

// Octant codes of the five plane normals, then their complements (code ^ 7).
// A code picks a box corner: bit 0 set takes max x, likewise y and z.
struct FrustumVertexCodes
{
    std::int32_t nCodes[10];
};

// A plane n . p - d = 0 whose normal points out of the volume.
struct FrustumPlane
{
    float nx, ny, nz, d;
};

class Frustum
{
public:
    Frustum() = default;
    // Half-angles in radians; viewport in pixels.
    Frustum(const Vector3f& vOrigin, const Vector3f& vDirection, const Vector3f& vHorizontal,
            const Vector3f& vVertical, float fNear, float fHalfAngleH, float fHalfAngleU, std::int32_t nWidth,
            std::int32_t nHeight, bool bOrthographic);

    void UpdatePlanes();
    // A copy of the source whose near-plane rectangle is the pixel rectangle.
    static void SubFrustum(const Frustum& source, float x0, float y0, float x1, float y1, Frustum& out);
    void ProjectToPixel(const Vector3f& p, float& x, float& y) const;
    void PickRay(const Vector3f& p, Vector3f& vRayOrigin, Vector3f& vRayDirection) const;
    double ProjectedRadius(const Box3f& box, Vector3f& vPoint, float& fRadius) const;
    // Inside all five planes.
    bool Contains(const Vector3f& p) const;
    // Inside the four side planes.
    bool ContainsSides(const Vector3f& p) const;
    void ComputeVertexCodes(FrustumVertexCodes& codes) const;
    // -1 entirely outside, 1 crossing, 0 entirely inside.
    int ClassifyBox(const Box3f& box, const FrustumVertexCodes& codes) const;

    Vector3f m_vOrigin;
    Vector3f m_vDirection;
    // Pixel y grows along +U, pixel x along -H.
    Vector3f m_vUp;
    Vector3f m_vHorizontal;
    double m_dPixelWidth = 0;
    double m_dPixelHeight = 0;
    Vector3f m_vNearCenter;
    // Pixels (0, 0), (width, 0), (0, height), (width, height).
    Vector3f m_vCorners[4];
    FrustumPlane m_Planes[5];
    bool m_bOrthographic = false;
};

// The same three results against one plane.
int ClassifyBoxPlane(const FrustumPlane& plane, const Box3f& box, int nCode, int nComplement);
// The point where the line meets the plane; returns its line parameter.
float IntersectPlaneLine(const FrustumPlane& plane, const Vector3f& vOrigin, const Vector3f& vDirection,
                         Vector3f& vPoint);
// The point lies within the box's extent along at least one of its axes.
bool Box2AxisBandTest(const Wm4::Box2<float>& box, const Vector2f& p);
bool Box2AxisBandTest(const Wm4::Box2<double>& box, const Vector2d& p);

} // namespace gsk
