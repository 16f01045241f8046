#include "common/objects/SurfaceMap.h"

#include <cmath>

namespace Morvik::Objects {

SurfaceMap::SurfaceMap(std::int32_t width, std::int32_t height)
{
    resize(width, height);
}

SurfaceMap::~SurfaceMap() = default;

void SurfaceMap::resize(std::int32_t width, std::int32_t height)
{
    m_rows.resize(static_cast<std::size_t>(height));
    // Row lengths come from repeated float subtraction of the step, not from
    // a product, so that stored maps keep the row lengths they were made with.
    const float step = (1.0f / static_cast<float>(height)) / (1.0f / static_cast<float>(width));
    float rowLength = static_cast<float>(width);
    for (auto& row : m_rows) {
        row.resize(static_cast<std::size_t>(std::ceil(rowLength)));
        rowLength -= step;
    }
}

GridAddress SurfaceMap::computeGridAddress(float u, float v) const
{
    const float lastColumn = static_cast<float>(static_cast<std::uint64_t>(getWidth() - 1));
    const float lastRow = static_cast<float>(static_cast<std::uint64_t>(getHeight() - 1));
    return GridAddress(static_cast<std::int32_t>(lastColumn * u), static_cast<std::int32_t>(lastRow * v));
}

Vector2<float> SurfaceMap::computeBarycentricCoordFromIndex(std::int32_t column, std::int32_t row) const
{
    const float lastColumn = static_cast<float>(static_cast<std::uint64_t>(getWidth() - 1));
    const float lastRow = static_cast<float>(static_cast<std::uint64_t>(getHeight() - 1));
    return Vector2<float>(static_cast<float>(column) / lastColumn, static_cast<float>(row) / lastRow);
}

const TexelData& SurfaceMap::getTexelData(float u, float v) const
{
    const GridAddress address = computeGridAddress(u, v);
    return getTexelData(address.column, address.row);
}

const TexelData& SurfaceMap::getTexelData(std::int32_t column, std::int32_t row) const
{
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void SurfaceMap::setTexelData(float u, float v, const TexelData& texel)
{
    const GridAddress address = computeGridAddress(u, v);
    setTexelData(address.column, address.row, texel);
}

void SurfaceMap::setTexelData(std::int32_t column, std::int32_t row, const TexelData& texel)
{
    m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = texel;
}

std::size_t SurfaceMap::getWidth() const
{
    // An unsized map has no row 0; answer 0 rather than read past the end.
    return m_rows.empty() ? 0 : m_rows.front().size();
}

std::size_t SurfaceMap::getHeight() const
{
    return m_rows.size();
}

} // namespace Morvik::Objects
