#pragma once

#include "common/objects/Vector3.h"
#include "common/objects/Vector4.h"

namespace Morvik::Objects {

// The parts of a transformation M = P · T · Q · H · S: a point is scaled,
// sheared, rotated, translated and finally given the perspective.
template <class T>
struct DecomposedTransformationResult {
    Vector3<T> scale;
    Vector3<T> shear;       // xy, xz, yz
    Vector4<T> rotation;    // quaternion (x, y, z, w)
    Vector3<T> translation;
    Vector4<T> perspective; // (0, 0, 0, 1) without perspective
};

} // namespace Morvik::Objects
