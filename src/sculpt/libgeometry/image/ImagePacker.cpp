#include "sculpt/libgeometry/image/ImagePacker.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/Image.h"

#include <cstdlib>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/image/ImagePacker";
}

std::int64_t ImagePacker::Rect::LeftoverArea(int w, int h) const
{
    return std::int64_t(width) * std::abs(height - h) + std::int64_t(h) * std::abs(width - w);
}

bool ImagePacker::Rect::operator<(const Rect& o) const
{
    if (area() != o.area())
        return area() < o.area();
    if (y != o.y)
        return y < o.y;
    return x < o.x;
}

ImagePacker::ImagePacker() : m_UsedBounds(EmptyImageBox()), m_ChangedBounds(EmptyImageBox()) {}

void ImagePacker::SetImage(const boost::shared_ptr<Image>& pImage)
{
    m_pImage = pImage;
    m_FreeRects.clear();
    if (pImage)
        m_FreeRects.insert(Rect{0, 0, int(pImage->Width()), int(pImage->Height())});
    m_UsedBounds = EmptyImageBox();
    m_ChangedBounds = EmptyImageBox();
}

boost::shared_ptr<ImagePacker> ImagePacker::Clone(const boost::shared_ptr<Image>& pImage) const
{
    auto pCopy = boost::shared_ptr<ImagePacker>(new ImagePacker());
    pCopy->SetImage(pImage);
    pCopy->m_FreeRects = m_FreeRects;
    pCopy->m_UsedBounds = m_UsedBounds;
    return pCopy;
}

const ImagePacker::Rect* ImagePacker::FindFreeRect(int w, int h) const
{
    const std::int64_t nNeeded = std::int64_t(w) * h;
    const Rect* pBest = nullptr;
    for (const Rect& r : m_FreeRects) {
        if (r.area() < nNeeded || !r.Fits(w, h))
            continue;
        if (pBest == nullptr || std::int64_t(r.x) + r.y < std::int64_t(pBest->x) + pBest->y)
            pBest = &r;
    }
    return pBest;
}

bool ImagePacker::CanInsert(int w, int h) const
{
    return w >= 0 && h >= 0 && FindFreeRect(w, h) != nullptr;
}

int ImagePacker::SplitFreeRect(const Rect& R, int w, int h, Rect& placed, Rect remainders[2])
{
    const int ew = R.width - w, eh = R.height - h;
    int nCount;
    if (ew == 0) {
        placed = Rect{R.x, R.y, R.width, h};
        remainders[0] = Rect{R.x, R.y + h, R.width, eh};
        nCount = 1;
    } else if (eh == 0) {
        placed = Rect{R.x, R.y, w, R.height};
        remainders[0] = Rect{R.x + w, R.y, ew, R.height};
        nCount = 1;
    } else {
        placed = Rect{R.x, R.y, w, h};
        const int nCost1 = std::abs(eh - R.width) + std::abs(ew - h);
        const int nCost2 = std::abs(ew - R.height) + std::abs(eh - w);
        if (nCost1 < nCost2) {
            remainders[0] = Rect{R.x, R.y + h, R.width, eh};
            remainders[1] = Rect{R.x + w, R.y, ew, h};
        } else {
            remainders[0] = Rect{R.x, R.y + h, w, eh};
            remainders[1] = Rect{R.x + w, R.y, ew, R.height};
        }
        nCount = 2;
    }
    std::int64_t nTestSum = placed.area();
    for (int i = 0; i < nCount; ++i)
        nTestSum += remainders[i].area();
    const Rect& area_rect = R;
    auto area = [&] { return area_rect.area(); };
    lgASSERT(nTestSum == area());
    return nCount;
}

bool ImagePacker::Insert(int w, int h, const std::uint8_t* pPixels, std::uint32_t nChannels, Rect& placed)
{
    if (!m_pImage || nChannels != m_pImage->Channels() || w < 0 || h < 0)
        return false;
    const Rect* pFree = FindFreeRect(w, h);
    if (pFree == nullptr)
        return false;
    const Rect chosen = *pFree;
    Rect taken, remainders[2];
    const int nCount = SplitFreeRect(chosen, w, h, taken, remainders);
    m_FreeRects.erase(chosen);
    for (int i = 0; i < nCount; ++i)
        if (remainders[i].area() > 0)
            m_FreeRects.insert(remainders[i]);

    const std::size_t nBytes = std::size_t(w) * std::size_t(h) * nChannels;
    m_pImage->SetRegion(pPixels, nBytes, nChannels, std::uint32_t(chosen.x), std::uint32_t(chosen.y),
                        std::uint32_t(w), std::uint32_t(h));
    placed = Rect{chosen.x, chosen.y, w, h};
    const ImageBox box(chosen.x, chosen.x + w, chosen.y, chosen.y + h);
    BoxUnion(m_UsedBounds, box);
    BoxUnion(m_ChangedBounds, box);
    return true;
}

void ImagePacker::ClearChangedBounds()
{
    m_ChangedBounds = EmptyImageBox();
}

} // namespace gsk
