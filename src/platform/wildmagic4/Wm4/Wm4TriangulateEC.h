#pragma once

#include "platform/wildmagic4/Wm4/Wm4Query.h"
#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <vector>

namespace Wm4 {

// Ear-clipping triangulation of a simple polygon (P[0], ..., P[n-1]) in
// either orientation. Writes three indices into the positions per triangle,
// each triangle counter-clockwise. Fewer than three points, a polygon without
// area (all points on one line) or one the clipping cannot handle gives an
// empty list instead of a failure.
template <class Real>
class TriangulateEC {
public:
    using Positions = std::vector<Vector2<Real>>;
    using Indices = std::vector<int>;

    TriangulateEC(const Positions& positions, Query::Type queryType, Real epsilon, Indices& triangles);
};

extern template class TriangulateEC<float>;
extern template class TriangulateEC<double>;

} // namespace Wm4
