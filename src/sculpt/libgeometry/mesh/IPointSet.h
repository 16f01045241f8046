#pragma once

#include "sculpt/libgeometry/base/VectorTypes.h"

namespace gsk {

// A set of points addressed by 32-bit IDs.
class IPointSet {
public:
    virtual ~IPointSet() = default;
    virtual void GetVertex(unsigned vID, Vector3d& vPosition, Vector3d* pNormal = nullptr) const = 0;
    virtual void GetVertex(unsigned vID, Vector3f& vPosition, Vector3f* pNormal = nullptr) const = 0;
    virtual unsigned GetVertexCount() const = 0;
    virtual unsigned GetMaxVertexID() const = 0;
    virtual bool IsVertex(unsigned vID) const = 0;
};

} // namespace gsk
