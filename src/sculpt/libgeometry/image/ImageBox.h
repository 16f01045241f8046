#pragma once

// The Wild Magic 4 box type comes from the platform layer; until that layer
// carries it, a compatible definition stands in.
#if __has_include("platform/wildmagic4/Wm4AxisAlignedBox2.h")
#include "platform/wildmagic4/Wm4AxisAlignedBox2.h"
#else
namespace Wm4 {

template <typename Real>
class AxisAlignedBox2 {
public:
    AxisAlignedBox2() = default;
    AxisAlignedBox2(Real fXMin, Real fXMax, Real fYMin, Real fYMax)
    {
        Min[0] = fXMin;
        Max[0] = fXMax;
        Min[1] = fYMin;
        Max[1] = fYMax;
    }
    Real Min[2]{};
    Real Max[2]{};
};

} // namespace Wm4
#endif

namespace gsk {

// Pixel rectangle: Min is the left and top, Max the exclusive right and
// bottom.
using ImageBox = Wm4::AxisAlignedBox2<int>;

// The empty box: Min = (2147483647, 2147483647), Max = (-2147483647, -2147483647).
ImageBox EmptyImageBox();
// Grows box by other (smaller Min, larger Max per axis).
void BoxUnion(ImageBox& box, const ImageBox& other);
bool IsEmptyBox(const ImageBox& box);

} // namespace gsk
