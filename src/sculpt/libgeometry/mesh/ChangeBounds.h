#pragma once
// The two regions every undo record reports: where the change was before it
// was applied and where it is afterwards. Viewers redraw them and spatial
// structures are refreshed over them.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cfloat>

namespace gsk {

struct ChangeBounds
{
    Box3f OldRegion;
    Box3f NewRegion;

    // Both regions start empty (minimum +FLT_MAX, maximum -FLT_MAX), so the
    // first box united into either one replaces it.
    ChangeBounds()
    {
        for (int k = 0; k < 3; ++k) {
            OldRegion.Min[k] = NewRegion.Min[k] = FLT_MAX;
            OldRegion.Max[k] = NewRegion.Max[k] = -FLT_MAX;
        }
    }
};

} // namespace gsk
