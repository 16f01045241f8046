#pragma once

#include <cstdint>

namespace Morvik::Objects {

// The six face directions of an octree cell. The axis of value v is v / 2
// (0 x, 1 y, 2 z); even values point to the high side.
enum ECellFaceDir : std::int32_t {
    PositiveX = 0,
    NegativeX = 1,
    PositiveY = 2,
    NegativeY = 3,
    PositiveZ = 4,
    NegativeZ = 5,
};

} // namespace Morvik::Objects
