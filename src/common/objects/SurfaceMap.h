#pragma once
// A triangular grid of texels laid over one triangle. Row 0 has the full
// width and each following row is shorter, so that with width == height the
// texel (column, row) exists exactly when column + row < width, i.e. when its
// barycentric coordinates satisfy u + v <= 1.
//
// Addresses are not checked: callers keep columns and rows inside the grid.

#include "common/objects/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvik::Objects {

struct GridAddress {
    std::int32_t column = 0;
    std::int32_t row = 0;

    GridAddress() = default;
    GridAddress(std::int32_t columnIndex, std::int32_t rowIndex) : column(columnIndex), row(rowIndex) {}
};

// Four opaque 32-bit words per texel; copied bit for bit, never interpreted.
struct TexelData {
    std::uint32_t value0 = 0;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
};

// Per-face payload; carries nothing yet.
struct FaceData {
    FaceData() = default;
    FaceData(const FaceData&) = default;
    FaceData& operator=(const FaceData&) { return *this; }
    FaceData& operator=(FaceData&&) noexcept { return *this; }
};

struct SurfaceMap {
    SurfaceMap() = default;
    SurfaceMap(std::int32_t width, std::int32_t height);
    SurfaceMap(const SurfaceMap& other) = default;
    SurfaceMap& operator=(const SurfaceMap& other) = default;

    virtual ~SurfaceMap();
    virtual void resize(std::int32_t width, std::int32_t height);
    virtual GridAddress computeGridAddress(float u, float v) const;
    virtual Vector2<float> computeBarycentricCoordFromIndex(std::int32_t column, std::int32_t row) const;
    virtual const TexelData& getTexelData(float u, float v) const;
    virtual const TexelData& getTexelData(std::int32_t column, std::int32_t row) const;
    virtual void setTexelData(float u, float v, const TexelData& texel);
    virtual void setTexelData(std::int32_t column, std::int32_t row, const TexelData& texel);
    // Length of row 0 (0 for a map without rows).
    virtual std::size_t getWidth() const;
    virtual std::size_t getHeight() const;

private:
    std::vector<std::vector<TexelData>> m_rows;
};

} // namespace Morvik::Objects
