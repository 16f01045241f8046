#include "sculpt/libgeometry/geometry/VertexTransform.h"

namespace gsk {

namespace {

Vector3d Scaled(const Vector3d& v, const Vector3d& s) { return Vector3d(v[0] * s[0], v[1] * s[1], v[2] * s[2]); }

} // namespace

Vector3d VertexTransform::TransformPoint(const Vector3d& vPoint) const
{
    const Vector3d local = vPoint - vCenter;
    const Vector3d moved =
        bScaleBeforeRotation ? mRotation * Scaled(local, vScale) : Scaled(mRotation * local, vScale);
    return moved + vCenter + vTranslation;
}

Vector3f VertexTransform::TransformPoint(const Vector3f& vPoint) const
{
    const Vector3d p = TransformPoint(Vector3d(vPoint[0], vPoint[1], vPoint[2]));
    return Vector3f(float(p[0]), float(p[1]), float(p[2]));
}

Vector3f VertexTransform::TransformNormal(const Vector3f& vNormal) const
{
    // Normals take the inverse scale so that they stay perpendicular to the
    // scaled surface; a zero scale axis leaves that component alone.
    Vector3d inverse;
    for (int i = 0; i < 3; ++i)
        inverse[i] = vScale[i] != 0 ? 1.0 / vScale[i] : 1.0;
    const Vector3d n(vNormal[0], vNormal[1], vNormal[2]);
    Vector3d moved = bScaleBeforeRotation ? mRotation * Scaled(n, inverse) : Scaled(mRotation * n, inverse);
    moved.Normalize();
    return Vector3f(float(moved[0]), float(moved[1]), float(moved[2]));
}

} // namespace gsk
