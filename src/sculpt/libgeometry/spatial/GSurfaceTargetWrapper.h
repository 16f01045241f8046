#pragma once

#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

namespace gsk {

class GSurface;

// A surface as a target: queries go to its octree and mesh. The surface is
// not owned and must outlive the wrapper and stay unchanged while queries run.
class GSurfaceTargetWrapper : public ISpatialTargetQuery
{
public:
    explicit GSurfaceTargetWrapper(GSurface* pSurface) : m_pSurface(pSurface) {}

    // Builds the octree now, so that parallel queries only read it.
    void PrepareForQueries() override;
    bool FindNearestPoint(const Vector3f& vPoint, Vector3f& vNearest, Vector3f* pNormal, unsigned nHint) override;
    bool HasNormals() override { return true; }
    bool SupportsInsideTest() override { return true; }
    bool IsInside(const Vector3f& vPoint) override;
    bool SupportsRayIntersection() override { return true; }
    bool FindRayIntersection(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                             Vector3f* pNormal) override;

private:
    GSurface* m_pSurface;
};

} // namespace gsk
