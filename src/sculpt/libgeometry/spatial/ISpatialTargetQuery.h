#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

// A target that sculpting operations pull points towards. Ask the capability
// flag before the query it guards (SupportsRayIntersection before
// FindRayIntersection, SupportsInsideTest before IsInside); HasNormals tells
// whether the normal outputs are filled.
class ISpatialTargetQuery
{
public:
    virtual ~ISpatialTargetQuery() = default;
    virtual void PrepareForQueries() {}
    virtual bool FindNearestPoint(const Vector3f& /*vPoint*/, Vector3f& /*vNearest*/, Vector3f* /*pNormal*/,
                                  unsigned /*nHint*/)
    {
        return false;
    }
    virtual bool HasNormals() { return false; }
    virtual bool SupportsInsideTest() { return false; }
    virtual bool IsInside(const Vector3f& /*vPoint*/) { return false; }
    virtual bool SupportsRayIntersection() { return false; }
    virtual bool FindRayIntersection(const Vector3f& /*vOrigin*/, const Vector3f& /*vDirection*/, Vector3f& /*vHit*/,
                                     Vector3f* /*pNormal*/)
    {
        return false;
    }
    // Two further slots whose meaning other targets may define; every target
    // of the library answers false.
    virtual bool HasFurtherCapability() { return false; }
    virtual bool FurtherQuery() { return false; }
};

} // namespace gsk
