#pragma once

namespace gsk {

// Predicate that limits a spatial query to some triangles.
class ITriangleFilter
{
public:
    virtual ~ITriangleFilter() = default;
    // True when the triangle takes part in the query.
    virtual bool AcceptTriangle(unsigned tID) const = 0;
};

} // namespace gsk
