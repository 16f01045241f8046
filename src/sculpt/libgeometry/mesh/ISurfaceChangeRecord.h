#pragma once
// Open record interface through which records of other parts of the library
// join a surface change list without the list knowing their type.

#include "sculpt/libgeometry/mesh/ChangeBounds.h"

#include <cstdint>

namespace gsk {

class GSurface;

// No virtual destructor: every record is owned through a shared pointer made
// with its concrete type, which destroys it correctly.
class ISurfaceChangeRecord
{
public:
    virtual std::uint64_t GetByteSize() = 0;
    // Applies the record (bForward) or reverts it; bUpdateSpatial asks it to
    // keep the surface's spatial structures current.
    virtual void Apply(GSurface* pSurface, bool bForward, bool bUpdateSpatial) = 0;
    // A record without geometry writes two empty boxes.
    virtual void GetBounds(ChangeBounds& bounds) = 0;

protected:
    ~ISurfaceChangeRecord() = default;
};

} // namespace gsk
