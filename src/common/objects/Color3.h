#pragma once

#include "platform/kpx/Kpx/Math.h"

namespace Morvik::Objects {

// An RGB colour of floats, nominally 0 to 1. Colours compare exactly.
class Color3 {
public:
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    constexpr Color3() = default;
    constexpr Color3(float r, float g, float b) : red(r), green(g), blue(b) {}
    Color3(const Kpx::vec3<float>& v) : red(v.x), green(v.y), blue(v.z) {}
    Color3& operator=(const Kpx::vec3<float>& v)
    {
        red = v.x;
        green = v.y;
        blue = v.z;
        return *this;
    }
    operator Kpx::vec3<float>() const { return {red, green, blue}; }

    bool operator==(const Color3& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const Color3& o) const { return !(*this == o); }

    static Color3 Black;
    static Color3 White;
};

} // namespace Morvik::Objects
