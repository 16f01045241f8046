#pragma once

#include "common/objects/Color3.h"
#include "platform/kpx/Kpx/Math.h"

#include <cstdint>

namespace Morvik::Objects {

// An RGBA colour of floats; default opaque black. Packs to and from a 32-bit
// word with alpha in the highest byte, then red, green, blue.
class Color4 {
public:
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    Color4() = default;
    Color4(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}
    Color4(const Color3& c, float a) : red(c.red), green(c.green), blue(c.blue), alpha(a) {}
    explicit Color4(unsigned int packed)
        : red(float((packed >> 16) & 0xFFu) / 255.0f), green(float((packed >> 8) & 0xFFu) / 255.0f),
          blue(float(packed & 0xFFu) / 255.0f), alpha(float(packed >> 24) / 255.0f) {}
    Color4(const Kpx::vec4<float>& v) : red(v.x), green(v.y), blue(v.z), alpha(v.w) {}
    Color4& operator=(const Kpx::vec4<float>& v)
    {
        red = v.x;
        green = v.y;
        blue = v.z;
        alpha = v.w;
        return *this;
    }
    operator Kpx::vec4<float>() const { return {red, green, blue, alpha}; }

    bool operator==(const Color4& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const Color4& o) const { return !(*this == o); }

    Color3 toColor3() const { return {red, green, blue}; }

    // Channels are scaled by 255 and truncated, not rounded or clamped: a
    // channel outside 0 to 1 spills into its neighbouring byte.
    unsigned int toUInt() const
    {
        auto channel = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v * 255.0f)); };
        return channel(blue) + 256u * channel(green) + 65536u * channel(red) + 16777216u * channel(alpha);
    }
};

} // namespace Morvik::Objects
