#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

// Looks up the texture coordinates of a triangle's corners.
class IUVSource
{
public:
    virtual ~IUVSource() = default;
    // Two capability flags whose meaning other sources may define; a UV
    // layer answers false to both.
    virtual bool UsesVertexUVs() const { return false; }
    virtual bool UsesUVSets() const { return false; }
    virtual bool HasTriangleUVs(unsigned tID) const = 0;
    // False, writing nothing, when there is no such triangle.
    virtual bool GetTriangleUVs(unsigned tID, Vector2f vUV[3]) const = 0;
};

} // namespace gsk
