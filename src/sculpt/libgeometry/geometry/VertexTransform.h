#pragma once
// A placement of mesh vertices about a centre: rotation, per-axis scale and
// translation, with a flag that says whether the scale is applied before
// the rotation. Normals take the rotation with the scale removed and come
// out unit length.

#include "sculpt/libgeometry/base/MatrixTypes.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

class VertexTransform
{
public:
    Vector3d vCenter = Vector3d(0, 0, 0);
    Wm4::Matrix3d mRotation = Wm4::Matrix3d(false); // identity
    Vector3d vScale = Vector3d(1, 1, 1);
    Vector3d vTranslation = Vector3d(0, 0, 0);
    bool bScaleBeforeRotation = false;

    Vector3f TransformPoint(const Vector3f& vPoint) const;
    Vector3d TransformPoint(const Vector3d& vPoint) const;
    Vector3f TransformNormal(const Vector3f& vNormal) const;
};

} // namespace gsk
