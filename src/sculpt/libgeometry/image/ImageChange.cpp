#include "sculpt/libgeometry/image/ImageChange.h"

#include "sculpt/libgeometry/base/lgAssert.h"

#include <algorithm>

// The size checks compare unsigned sizes with box extents in the form the
// reports quote.
#pragma GCC diagnostic ignored "-Wsign-compare"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/image/ImageChange";

std::uint32_t Corner(int v) { return std::uint32_t(std::max(v, 0)); }
} // namespace

ImageChange::ImageChange()
    : m_imRemoved(0, 0, 4), m_RemovedRect(EmptyImageBox()), m_imInserted(0, 0, 4), m_InsertedRect(EmptyImageBox())
{
}

void ImageChange::SetInserted(const Image& imInserted, const ImageBox& vRect, const float vFillColor[4])
{
    lgASSERT(imInserted.Width() == (vRect.Max[0]-vRect.Min[0]) && imInserted.Height() == (vRect.Max[1]-vRect.Min[1]));
    m_imInserted = imInserted;
    m_InsertedRect = vRect;
    std::copy(vFillColor, vFillColor + 4, m_vFillColor);
    m_bHasRemoved = false;
    m_bHasInserted = true;
    m_bReplace = false;
}

void ImageChange::SetRemoved(const Image& imRemoved, const ImageBox& vRect, const float vFillColor[4])
{
    lgASSERT(imRemoved.Width() == (vRect.Max[0]-vRect.Min[0]) && imRemoved.Height() == (vRect.Max[1]-vRect.Min[1]));
    m_imRemoved = imRemoved;
    m_RemovedRect = vRect;
    std::copy(vFillColor, vFillColor + 4, m_vFillColor);
    m_bHasRemoved = true;
    m_bHasInserted = false;
    m_bReplace = false;
}

void ImageChange::SetReplaced(const Image& imRemoved, const Image& imInserted, const ImageBox& vRect)
{
    lgASSERT(imInserted.Width() == (vRect.Max[0]-vRect.Min[0]) && imInserted.Height() == (vRect.Max[1]-vRect.Min[1]));
    lgASSERT(imRemoved.Width() == (vRect.Max[0]-vRect.Min[0]) && imRemoved.Height() == (vRect.Max[1]-vRect.Min[1]));
    m_imRemoved = imRemoved;
    m_imInserted = imInserted;
    m_RemovedRect = m_InsertedRect = vRect;
    m_bHasRemoved = m_bHasInserted = m_bReplace = true;
}

void ImageChange::Apply(Image& target, bool bForward) const
{
    const Image& first = bForward ? m_imInserted : m_imRemoved;
    const ImageBox& firstRect = bForward ? m_InsertedRect : m_RemovedRect;
    if (m_bReplace) {
        target.Paste(first, Corner(firstRect.Min[0]), Corner(firstRect.Min[1]));
        return;
    }
    // Forward clears what was removed, then pastes what was inserted;
    // backward clears what was inserted, then pastes what was removed.
    const bool bClear = bForward ? m_bHasRemoved : m_bHasInserted;
    const bool bPaste = bForward ? m_bHasInserted : m_bHasRemoved;
    const ImageBox& clearRect = bForward ? m_RemovedRect : m_InsertedRect;
    if (bClear)
        target.FillRect(clearRect, m_vFillColor);
    if (bPaste)
        target.Paste(first, Corner(firstRect.Min[0]), Corner(firstRect.Min[1]));
}

ImageBox ImageChange::GetBounds() const
{
    ImageBox box = EmptyImageBox();
    if (m_bHasRemoved)
        box = m_RemovedRect;
    if (m_bHasInserted)
        BoxUnion(box, m_InsertedRect);
    return box;
}

std::uint64_t ImageChange::GetByteSize() const
{
    return m_imRemoved.GetByteSize() + m_imInserted.GetByteSize() + 147;
}

} // namespace gsk
