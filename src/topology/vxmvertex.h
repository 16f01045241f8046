#pragma once
// The welding key of the topology conversions and the partitioned decimation:
// a position with an optional texture coordinate, ordered exactly (no
// tolerance), so that vertices agreeing bit for bit (−0 equal to +0) weld.

#include "common/objects/Vector2.h"
#include "common/objects/Vector3.h"

namespace Morvik::Objects {

struct vxmvertex {
    Vector3<float> position;
    Vector2<float> texCoord;
    bool hasTexCoord = false;

    bool operator<(const vxmvertex& other) const
    {
        if (position < other.position) return true;
        if (other.position < position) return false;
        if (hasTexCoord != other.hasTexCoord) return !hasTexCoord;
        return texCoord < other.texCoord;
    }
};

} // namespace Morvik::Objects
