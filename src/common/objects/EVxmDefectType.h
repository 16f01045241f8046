#pragma once

#include <cstdint>

namespace Morvik::Objects {

// Kinds of mesh defects, one bit each so that filters can combine them.
enum EVxmDefectType : std::int32_t {
    Unknown = 1,
    Hole = 2,
    Spike = 4,
    Intersection = 8,
    Tunnel = 16,
    Island = 32,
    Print = 64,
};

} // namespace Morvik::Objects
