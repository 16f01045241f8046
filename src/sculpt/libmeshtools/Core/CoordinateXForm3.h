#pragma once
// Mapping between a tool's own space and scene space, for points, vectors,
// point pairs and lengths.

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <utility>

namespace gsk {

template <typename Real>
class ICoordinateXForm3
{
public:
    using Vector = Wm4::Vector3<Real>;
    using PointPair = std::pair<Vector, Vector>;

    virtual Vector ToScenePoint(const Vector& p) const = 0;
    virtual Vector FromScenePoint(const Vector& p) const = 0;
    virtual Vector ToSceneVector(const Vector& v) const = 0;
    virtual Vector FromSceneVector(const Vector& v) const = 0;
    virtual PointPair ToScenePointPair(const PointPair& points) const
    {
        return {ToScenePoint(points.first), ToScenePoint(points.second)};
    }
    // The length of ToSceneVector of (length, 0, 0).
    virtual Real ToSceneLength(Real fLength) const { return ToSceneVector(Vector(fLength, 0, 0)).Length(); }
    virtual PointPair FromScenePointPair(const PointPair& points) const
    {
        return {FromScenePoint(points.first), FromScenePoint(points.second)};
    }
    virtual Real FromSceneLength(Real fLength) const { return FromSceneVector(Vector(fLength, 0, 0)).Length(); }
    virtual ~ICoordinateXForm3() = default;
};

} // namespace gsk
