#pragma once
// The welding key of the topology conversions and the partitioned decimation:
// a position with an optional texture coordinate, ordered exactly (no
// tolerance), so that vertices agreeing bit for bit (−0 equal to +0) weld,
// and NaN coordinates weld only with NaN coordinates.

#include "common/objects/Vector2.h"
#include "common/objects/Vector3.h"

namespace Morvik::Objects {

struct vxmvertex {
    Vector3<float> position;
    Vector2<float> texCoord;
    bool hasTexCoord = false;

    bool operator<(const vxmvertex& other) const
    {
        const float mine[3] = {position.x, position.y, position.z};
        const float theirs[3] = {other.position.x, other.position.y, other.position.z};
        for (int i = 0; i < 3; ++i)
            if (const int order = compare(mine[i], theirs[i])) return order < 0;
        if (hasTexCoord != other.hasTexCoord) return !hasTexCoord;
        if (const int order = compare(texCoord.x, other.texCoord.x)) return order < 0;
        return compare(texCoord.y, other.texCoord.y) < 0;
    }

private:
    // Floats in their exact order, with every NaN after all numbers and equal
    // to every other NaN. Compared as plain floats, a NaN would be equal to
    // everything, which is no ordering at all for a map: a NaN position
    // welded with whichever vertex the lookup met first.
    static int compare(float a, float b)
    {
        const bool aIsNaN = a != a, bIsNaN = b != b;
        if (aIsNaN || bIsNaN) return int(aIsNaN) - int(bIsNaN);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
};

} // namespace Morvik::Objects
