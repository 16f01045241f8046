#pragma once
// One per-vertex UV set of a mesh: a sparse vector of 2D coordinates, with
// the copy into another set that the mesh copies use.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/base/spvector.h"

namespace gsk {

class IDMap;

class UVSet : public spvector<Vector2f>
{
public:
    // Copies every entry into the destination, each ID renamed through the
    // map when one is given (entries the map drops are skipped). An ID the
    // destination holds gets the new UV. The destination must already have
    // the buckets of the copied IDs; entries beyond them are not stored.
    void CopyTo(UVSet& destination, const IDMap* pIDMap) const;
};

} // namespace gsk
