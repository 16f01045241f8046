#pragma once
// The vector value types of the sculpting library are the geometry kit's
// (one definition for the whole program); the library adds its colour and
// box records.

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"
#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

namespace gsk {

// Per-vertex colour: red, green, blue, alpha.
struct Color4f {
    float r = 0, g = 0, b = 0, a = 0;
    Color4f() = default;
    Color4f(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    float& operator[](int i) { return (&r)[i]; }
    float operator[](int i) const { return (&r)[i]; }
    bool operator==(const Color4f& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4f& o) const { return !(*this == o); }
};

// Float axis-aligned box: minimum corner, then maximum corner.
struct Box3f {
    float Min[3];
    float Max[3];
};

// Float axis-aligned 2D box (UV bounds).
struct Box2f {
    float Min[2];
    float Max[2];
};

using Vector2f = Wm4::Vector2f;
using Vector3f = Wm4::Vector3f;
using Vector3d = Wm4::Vector3d;
} // namespace gsk
