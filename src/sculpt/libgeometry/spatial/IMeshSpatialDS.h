#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

// Interface of the spatial structures over the triangles of one mesh (the
// octree and the bounding-volume tree).
class IMeshSpatialDS
{
public:
    virtual ~IMeshSpatialDS() = default;
    virtual void Clear() = 0;
    virtual Box3f GetBounds() = 0;
    // First triangle hit along the ray (origin, unit direction).
    virtual bool FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                        unsigned& tID) = 0;
    virtual bool FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID) = 0;
    virtual void RemoveTriangles(const std::vector<unsigned>& vTriangles) = 0;
    virtual void UpdateTriangles(const std::vector<unsigned>& vTriangles) = 0;
};

} // namespace gsk
