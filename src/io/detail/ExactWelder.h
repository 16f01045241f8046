#pragma once
// Welds corners with bit-identical positions (0 and -0 count as equal) into
// shared vertices. Vertices are numbered in the order in which their first
// corner appears, so the result does not depend on how the work is split.
//
// The corners are partitioned by the high bits of a position hash; each
// partition is welded in its own hash table in parallel, and a prefix count
// over the "first corner" marks numbers the vertices. No lock, no ordered
// map, no allocation per corner.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvik::IO::detail {

struct PositionBits {
    std::uint32_t x, y, z;
    bool operator==(const PositionBits& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct WeldResult {
    // For each corner its vertex index.
    std::vector<std::uint32_t> cornerVertex;
    // For each vertex the corner that first named it.
    std::vector<std::uint32_t> vertexFirstCorner;
};

// The source of corner positions, read from any thread.
class CornerPositions {
public:
    virtual ~CornerPositions() = default;
    virtual std::size_t count() const = 0;
    virtual PositionBits at(std::size_t corner) const = 0;
};

// Precondition: fewer than 2^32 - 1 corners.
WeldResult weldExactPositions(const CornerPositions& corners);

} // namespace Morvik::IO::detail
