#pragma once

#include "sculpt/libgeometry/image/ImageBox.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>

namespace gsk {

class Image;

// Places smaller images into one atlas image (a material's diffuse map),
// keeping the atlas's free area as a set of disjoint free rectangles. Each
// placement takes a free rectangle's top-left corner and cuts the rest of
// that rectangle into at most two new free rectangles (guillotine split).
class ImagePacker
{
public:
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
        std::int64_t area() const { return std::int64_t(width) * height; }
        bool Fits(int w, int h) const { return width >= w && height >= h; }
        std::int64_t LeftoverArea(int w, int h) const;
        // Free-set order: area, then y, then x.
        bool operator<(const Rect& o) const;
        bool operator==(const Rect& o) const = default;
    };

    ImagePacker();

    void SetImage(const boost::shared_ptr<Image>& pImage);
    const boost::shared_ptr<Image>& GetImage() const { return m_pImage; }
    // New packer on another atlas (normally a copy of this one's) with a copy
    // of the free rectangles and the used bounds; its changed bounds are empty.
    boost::shared_ptr<ImagePacker> Clone(const boost::shared_ptr<Image>& pImage) const;

    bool CanInsert(int w, int h) const;
    // Copies a packed w x h block into the atlas; false, with nothing changed,
    // when the channel counts differ or nothing fits.
    bool Insert(int w, int h, const std::uint8_t* pPixels, std::uint32_t nChannels, Rect& placed);

    const ImageBox& GetUsedBounds() const { return m_UsedBounds; }
    const ImageBox& GetChangedBounds() const { return m_ChangedBounds; }
    void ClearChangedBounds();
    const std::set<Rect>& FreeRects() const { return m_FreeRects; }

    // The remainders of free rectangle R once a w x h item takes its corner.
    static int SplitFreeRect(const Rect& R, int w, int h, Rect& placed, Rect remainders[2]);

private:
    const Rect* FindFreeRect(int w, int h) const;

    boost::shared_ptr<Image> m_pImage;
    ImageBox m_UsedBounds;
    ImageBox m_ChangedBounds;
    std::set<Rect> m_FreeRects;
};

using ImagePackerPtr = boost::shared_ptr<ImagePacker>;

} // namespace gsk
