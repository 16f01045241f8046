#pragma once

#include <cstdint>

namespace Morvik::Objects {

// The three corner indices of one triangle, first to third.
template <class T>
struct MeshTriangle {
    T corners[3];

    MeshTriangle(T first, T second, T third) : corners{first, second, third} {}
    MeshTriangle(const MeshTriangle&) = default;
    MeshTriangle& operator=(const MeshTriangle&) = default;
    MeshTriangle& operator=(MeshTriangle&&) = default;
};

extern template struct MeshTriangle<std::uint16_t>;
extern template struct MeshTriangle<std::uint32_t>;

} // namespace Morvik::Objects
