#pragma once
// The per-face data of a raw mesh: a surface map over the face and the face's
// own record. Every map operation forwards to the map's virtual operation.

#include "common/objects/SurfaceMap.h"

namespace Morvik::Objects {

class SurfaceData {
public:
    // A 1 by 1 map holding one zero texel.
    SurfaceData();
    SurfaceData(std::int32_t width, std::int32_t height);
    SurfaceData(const SurfaceData& other);
    SurfaceData& operator=(const SurfaceData& other);

    virtual ~SurfaceData();
    virtual void resize(std::int32_t width, std::int32_t height);
    virtual GridAddress computeGridAddress(float u, float v) const;
    virtual Vector2<float> computeBarycentricCoordFromIndex(std::int32_t column, std::int32_t row) const;
    virtual const TexelData& getTexelData(float u, float v) const;
    virtual const TexelData& getTexelData(std::int32_t column, std::int32_t row) const;
    virtual void setTexelData(float u, float v, const TexelData& texel);
    virtual void setTexelData(std::int32_t column, std::int32_t row, const TexelData& texel);
    virtual const FaceData& getFaceData() const;
    // Face data carries nothing yet, so there is nothing to store.
    virtual void setFaceData(const FaceData& faceData);

    std::size_t getWidth() const { return m_map.getWidth(); }
    std::size_t getHeight() const { return m_map.getHeight(); }

private:
    SurfaceMap m_map;
    FaceData m_faceData;
};

} // namespace Morvik::Objects
