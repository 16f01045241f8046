#pragma once

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox2.h"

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
