#pragma once
// A list of boxes with their union, for quick point and box tests against a
// union of regions.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <vector>

namespace gsk {

class BoxSet3
{
public:
    BoxSet3();

    void Add(const Box3f& box);
    // Closed boxes.
    bool Contains(const Vector3f& p) const;
    bool Intersects(const Box3f& box) const;
    void Clear();

private:
    std::vector<Box3f> m_vBoxes;
    Box3f m_Bounds;
};

} // namespace gsk
