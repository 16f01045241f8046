#pragma once
// Axis-aligned boxes of every element type the geometry utilities take:
// minimum corner, then maximum corner. The float boxes are the kernel's
// (Box2f, Box3f); integer boxes use INT_MIN + 1 (not INT_MIN) as the empty
// maximum.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox2.h"

namespace gsk {

struct Box3d
{
    double Min[3];
    double Max[3];
};

struct Box3i
{
    int Min[3];
    int Max[3];
};

using Box2d = Wm4::AxisAlignedBox2<double>;
using Box2i = Wm4::AxisAlignedBox2<int>;

using Vector2d = Wm4::Vector2<double>;
using Vector2i = Wm4::Vector2<int>;
using Vector3i = Wm4::Vector3<int>;

} // namespace gsk
