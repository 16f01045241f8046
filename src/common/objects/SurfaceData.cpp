#include "common/objects/SurfaceData.h"

namespace Morvik::Objects {

SurfaceData::SurfaceData() : m_map(1, 1) {}

SurfaceData::SurfaceData(std::int32_t width, std::int32_t height) : m_map(width, height) {}

SurfaceData::SurfaceData(const SurfaceData& other) : m_map(other.m_map) {}

SurfaceData& SurfaceData::operator=(const SurfaceData& other)
{
    m_map = other.m_map;
    return *this;
}

SurfaceData::~SurfaceData() = default;

void SurfaceData::resize(std::int32_t width, std::int32_t height)
{
    m_map.resize(width, height);
}

GridAddress SurfaceData::computeGridAddress(float u, float v) const
{
    return m_map.computeGridAddress(u, v);
}

Vector2<float> SurfaceData::computeBarycentricCoordFromIndex(std::int32_t column, std::int32_t row) const
{
    return m_map.computeBarycentricCoordFromIndex(column, row);
}

const TexelData& SurfaceData::getTexelData(float u, float v) const
{
    return m_map.getTexelData(u, v);
}

const TexelData& SurfaceData::getTexelData(std::int32_t column, std::int32_t row) const
{
    return m_map.getTexelData(column, row);
}

void SurfaceData::setTexelData(float u, float v, const TexelData& texel)
{
    m_map.setTexelData(u, v, texel);
}

void SurfaceData::setTexelData(std::int32_t column, std::int32_t row, const TexelData& texel)
{
    m_map.setTexelData(column, row, texel);
}

const FaceData& SurfaceData::getFaceData() const
{
    return m_faceData;
}

void SurfaceData::setFaceData(const FaceData&) {}

} // namespace Morvik::Objects
