#pragma once

#include <cstdint>

namespace Morvik::Objects {

// 32-bit pixel layouts, channels stored in the order the name spells.
struct VXM_ARGB {
    std::uint8_t alpha;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

struct VXM_BGRA {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t alpha;
};

struct VXM_RGBA {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

static_assert(sizeof(VXM_ARGB) == 4 && sizeof(VXM_BGRA) == 4 && sizeof(VXM_RGBA) == 4,
              "pixel records are four bytes");

} // namespace Morvik::Objects
