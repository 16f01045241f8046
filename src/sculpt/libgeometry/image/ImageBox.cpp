#include "sculpt/libgeometry/image/ImageBox.h"

#include <algorithm>

namespace gsk {

ImageBox EmptyImageBox()
{
    ImageBox box;
    box.Min[0] = box.Min[1] = 2147483647;
    box.Max[0] = box.Max[1] = -2147483647;
    return box;
}

void BoxUnion(ImageBox& box, const ImageBox& other)
{
    for (int i = 0; i < 2; ++i) {
        box.Min[i] = std::min(box.Min[i], other.Min[i]);
        box.Max[i] = std::max(box.Max[i], other.Max[i]);
    }
}

bool IsEmptyBox(const ImageBox& box)
{
    return box.Min[0] > box.Max[0] || box.Min[1] > box.Max[1];
}

} // namespace gsk
