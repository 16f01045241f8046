#pragma once

#include <cstdint>

namespace Morvik::Objects {

template <class T>
struct Box2;

// An integer rectangle: minimum x, minimum y, maximum x, maximum y; all zero
// by default. Its meaning is given by its users (the texture-map packer).
template <>
struct Box2<int> {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;
};

static_assert(sizeof(Box2<int>) == 16, "Box2<int> holds four 32-bit integers");

} // namespace Morvik::Objects
