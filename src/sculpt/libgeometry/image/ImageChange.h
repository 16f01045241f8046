#pragma once

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/image/ImageBox.h"

#include <boost/shared_ptr.hpp>

namespace gsk {

// Undo record of one rectangular edit of an image: the pixels the edit
// removed and those it inserted, with the rectangles they belong to.
class ImageChange
{
public:
    ImageChange();

    // Each setter expects the image to have the rectangle's size (reported
    // otherwise, and stored as given).
    void SetInserted(const Image& imInserted, const ImageBox& vRect, const float vFillColor[4]);
    void SetRemoved(const Image& imRemoved, const ImageBox& vRect, const float vFillColor[4]);
    void SetReplaced(const Image& imRemoved, const Image& imInserted, const ImageBox& vRect);

    // Forward repeats the edit on target, backward reverts it.
    void Apply(Image& target, bool bForward) const;
    ImageBox GetBounds() const;
    std::uint64_t GetByteSize() const;

    const Image& InsertedImage() const { return m_imInserted; }
    const Image& RemovedImage() const { return m_imRemoved; }

private:
    Image m_imRemoved;
    ImageBox m_RemovedRect;
    Image m_imInserted;
    ImageBox m_InsertedRect;
    bool m_bHasRemoved = false;
    bool m_bHasInserted = false;
    bool m_bReplace = false;
    float m_vFillColor[4] = {0, 0, 0, 0};
};

using ImageChangePtr = boost::shared_ptr<ImageChange>;

} // namespace gsk
