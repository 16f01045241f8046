#include "sculpt/libgeometry/image/Image.h"

#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/IImageCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/image/Image";
constexpr const char* kImageTagV1 = "Image 01.00";
constexpr const char* kImageTagV2 = "Image 01.10";
constexpr std::int32_t kEncodingType = 1;

std::size_t PixelCount(std::uint32_t w, std::uint32_t h) { return std::size_t(w) * std::size_t(h); }
} // namespace

std::uint8_t ColorToByte(float fValue)
{
    const float fScaled = fValue * 255.0f;
    if (!(fScaled >= 1.0f)) // NaN, negatives and anything truncating to 0
        return 0;
    if (fScaled >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(fScaled);
}

Image::Image(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nChannels)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_nChannels(nChannels),
      m_vBuffer(PixelCount(nWidth, nHeight) * nChannels, 0)
{
}

void Image::SetSize(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nChannels)
{
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nChannels = nChannels;
    m_vBuffer.resize(PixelCount(nWidth, nHeight) * nChannels, 0);
}

std::uint8_t* Image::GetPixel(std::uint32_t x, std::uint32_t y)
{
    return m_vBuffer.data() + (std::size_t(x) + std::size_t(y) * m_nWidth) * m_nChannels;
}

const std::uint8_t* Image::GetPixel(std::uint32_t x, std::uint32_t y) const
{
    return m_vBuffer.data() + (std::size_t(x) + std::size_t(y) * m_nWidth) * m_nChannels;
}

std::uint8_t Image::ChannelByte(const float vColor[4], std::uint32_t c) const
{
    return ColorToByte(vColor[std::min<std::uint32_t>(c, 3)]);
}

void Image::Fill(const float vColor[4], bool bAlphaOnly)
{
    if (m_nChannels == 0)
        return;
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    if (bAlphaOnly) {
        const std::uint8_t nAlpha = ColorToByte(vColor[3]);
        for (std::size_t i = 0; i < nPixels; ++i)
            m_vBuffer[i * m_nChannels + m_nChannels - 1] = nAlpha;
        return;
    }
    std::vector<std::uint8_t> vPixel(m_nChannels);
    for (std::uint32_t c = 0; c < m_nChannels; ++c)
        vPixel[c] = ChannelByte(vColor, c);
    for (std::size_t i = 0; i < nPixels; ++i)
        std::memcpy(&m_vBuffer[i * m_nChannels], vPixel.data(), m_nChannels);
}

void Image::SetChannelCount(std::uint32_t nChannels, std::uint8_t nFill)
{
    if (nChannels <= m_nChannels)
        return;
    const std::uint32_t nOld = m_nChannels;
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    m_vBuffer.resize(nPixels * nChannels);
    // Last pixel first, so the widening works in place.
    for (std::size_t i = nPixels; i-- > 0;) {
        std::uint8_t* pNew = &m_vBuffer[i * nChannels];
        std::memmove(pNew, &m_vBuffer[i * nOld], nOld);
        const std::uint8_t nValue = (nFill == 1 && nOld > 0) ? pNew[0] : nFill;
        for (std::uint32_t c = nOld; c < nChannels; ++c)
            pNew[c] = nValue;
    }
    m_nChannels = nChannels;
}

void Image::SwizzleChannels(const std::uint32_t* pOrder)
{
    const std::uint32_t n = std::min<std::uint32_t>(m_nChannels, 32);
    std::uint8_t vOld[32];
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    for (std::size_t i = 0; i < nPixels; ++i) {
        std::uint8_t* p = &m_vBuffer[i * m_nChannels];
        std::memcpy(vOld, p, n);
        for (std::uint32_t k = 0; k < n; ++k)
            if (pOrder[k] < n)
                p[k] = vOld[pOrder[k]];
    }
}

void Image::CopyChannelToAll(std::uint32_t nChannel)
{
    if (nChannel >= m_nChannels)
        return;
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    for (std::size_t i = 0; i < nPixels; ++i) {
        std::uint8_t* p = &m_vBuffer[i * m_nChannels];
        std::memset(p, p[nChannel], m_nChannels);
    }
}

void Image::CopyChannel(std::uint32_t nSource, std::uint32_t nTarget)
{
    if (nSource >= m_nChannels || nTarget >= m_nChannels)
        return;
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    for (std::size_t i = 0; i < nPixels; ++i)
        m_vBuffer[i * m_nChannels + nTarget] = m_vBuffer[i * m_nChannels + nSource];
}

void Image::Invert()
{
    const std::uint32_t nColour = m_nChannels >= 4 ? 3 : m_nChannels;
    const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
    for (std::size_t i = 0; i < nPixels; ++i)
        for (std::uint32_t c = 0; c < nColour; ++c)
            m_vBuffer[i * m_nChannels + c] = 255 - m_vBuffer[i * m_nChannels + c];
}

void Image::Flip(bool bHorizontal, bool bVertical)
{
    const std::size_t nRow = std::size_t(m_nWidth) * m_nChannels;
    if (bHorizontal && bVertical) {
        // Both mirrors together are a half turn.
        const std::size_t nPixels = PixelCount(m_nWidth, m_nHeight);
        for (std::size_t i = 0, j = nPixels; i + 1 < j; ++i) {
            --j;
            std::swap_ranges(&m_vBuffer[i * m_nChannels], &m_vBuffer[i * m_nChannels] + m_nChannels,
                             &m_vBuffer[j * m_nChannels]);
        }
    } else if (bHorizontal) {
        for (std::uint32_t y = 0; y < m_nHeight; ++y)
            for (std::uint32_t x = 0; x < m_nWidth / 2; ++x)
                std::swap_ranges(GetPixel(x, y), GetPixel(x, y) + m_nChannels, GetPixel(m_nWidth - 1 - x, y));
    } else if (bVertical) {
        for (std::uint32_t y = 0; y < m_nHeight / 2; ++y)
            std::swap_ranges(&m_vBuffer[y * nRow], &m_vBuffer[y * nRow] + nRow,
                             &m_vBuffer[(m_nHeight - 1 - y) * nRow]);
    }
}

void Image::BoxBlur(int nRadius)
{
    if (m_nChannels < 3 || nRadius <= 0)
        return;
    const std::uint32_t nAveraged = m_nChannels == 4 ? 4 : 3;
    const long nW = m_nWidth, nH = m_nHeight;
    for (long y = 0; y < nH; ++y) {
        for (long x = 0; x < nW; ++x) {
            float vSum[4] = {0, 0, 0, 0};
            const long y0 = std::max(0L, y - nRadius), y1 = std::min(nH - 1, y + nRadius);
            const long x0 = std::max(0L, x - nRadius), x1 = std::min(nW - 1, x + nRadius);
            for (long yy = y0; yy <= y1; ++yy)
                for (long xx = x0; xx <= x1; ++xx) {
                    const std::uint8_t* p = GetPixel(std::uint32_t(xx), std::uint32_t(yy));
                    for (std::uint32_t c = 0; c < nAveraged; ++c)
                        vSum[c] += p[c];
                }
            const float fCount = float((y1 - y0 + 1) * (x1 - x0 + 1));
            std::uint8_t* p = GetPixel(std::uint32_t(x), std::uint32_t(y));
            for (std::uint32_t c = 0; c < nAveraged; ++c)
                p[c] = static_cast<std::uint8_t>(std::min(255.0f, vSum[c] / fCount));
        }
    }
}

void Image::SetRegion(const std::uint8_t* pBuffer, std::size_t nBufferSize, std::uint32_t nChannels,
                      std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h)
{
    {
        const std::size_t nWidth = w, nHeight = h;
        const struct { std::size_t n; std::size_t size() const { return n; } } vBuffer{nBufferSize};
        lgASSERT(nWidth*nHeight*nChannels == vBuffer.size());
        lgASSERT(Channels() == nChannels);
    }
    const std::uint32_t nCopy = std::min(nChannels, m_nChannels);
    for (std::uint32_t j = 0; j < h; ++j) {
        if (std::size_t(y) + j >= m_nHeight)
            break;
        for (std::uint32_t i = 0; i < w; ++i) {
            if (std::size_t(x) + i >= m_nWidth)
                break;
            const std::size_t nOffset = (std::size_t(j) * w + i) * nChannels;
            if (nOffset + nCopy > nBufferSize)
                return; // a short buffer never reads past its end
            std::memcpy(GetPixel(x + i, y + j), pBuffer + nOffset, nCopy);
        }
    }
}

void Image::SetRegion(const std::vector<std::uint8_t>& vBuffer, std::uint32_t nChannels,
                      std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h)
{
    SetRegion(vBuffer.data(), vBuffer.size(), nChannels, x, y, w, h);
}

void Image::SetRegion(const std::vector<std::uint8_t>& vBuffer, std::uint32_t nChannels, const ImageBox& box)
{
    if (box.Min[0] < 0 || box.Min[1] < 0 || box.Max[0] < box.Min[0] || box.Max[1] < box.Min[1])
        return;
    SetRegion(vBuffer, nChannels, std::uint32_t(box.Min[0]), std::uint32_t(box.Min[1]),
              std::uint32_t(box.Max[0] - box.Min[0]), std::uint32_t(box.Max[1] - box.Min[1]));
}

void Image::Paste(const Image& image, std::uint32_t x, std::uint32_t y)
{
    SetRegion(image.m_vBuffer, image.m_nChannels, x, y, image.m_nWidth, image.m_nHeight);
}

void Image::GetRegion(Image& target, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) const
{
    target.SetSize(w, h, m_nChannels);
    for (std::uint32_t j = 0; j < h && std::size_t(y) + j < m_nHeight; ++j)
        for (std::uint32_t i = 0; i < w && std::size_t(x) + i < m_nWidth; ++i)
            std::memcpy(target.GetPixel(i, j), GetPixel(x + i, y + j), m_nChannels);
}

void Image::GetRegion(Image& target, const ImageBox& box) const
{
    if (box.Min[0] < 0 || box.Min[1] < 0 || box.Max[0] < box.Min[0] || box.Max[1] < box.Min[1])
        return;
    GetRegion(target, std::uint32_t(box.Min[0]), std::uint32_t(box.Min[1]),
              std::uint32_t(box.Max[0] - box.Min[0]), std::uint32_t(box.Max[1] - box.Min[1]));
}

void Image::FillRect(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, const float vColor[4])
{
    std::vector<std::uint8_t> vPixel(m_nChannels);
    for (std::uint32_t c = 0; c < m_nChannels; ++c)
        vPixel[c] = ChannelByte(vColor, c);
    const std::uint32_t xEnd = std::min(x1, m_nWidth), yEnd = std::min(y1, m_nHeight);
    for (std::uint32_t y = y0; y < yEnd; ++y)
        for (std::uint32_t x = x0; x < xEnd; ++x)
            std::memcpy(GetPixel(x, y), vPixel.data(), m_nChannels);
}

void Image::FillRect(const ImageBox& box, const float vColor[4])
{
    FillRect(std::uint32_t(std::max(0, box.Min[0])), std::uint32_t(std::max(0, box.Min[1])),
             std::uint32_t(std::max(0, box.Max[0])), std::uint32_t(std::max(0, box.Max[1])), vColor);
}

void Image::SetFromBufferWindow(std::uint32_t nRowLength, std::uint32_t nSourceChannels, const std::uint8_t* pBytes,
                                std::uint32_t x0, std::uint32_t y0, std::uint32_t nWidth, std::uint32_t nHeight,
                                const std::uint32_t channelMap[4], bool bAddAlpha)
{
    const bool bAlphaAdded = nSourceChannels < 4 && bAddAlpha;
    const std::uint32_t nTarget = bAlphaAdded ? nSourceChannels + 1 : nSourceChannels;
    SetSize(nWidth, nHeight, nTarget);
    // Source channels the source does not have are never read.
    const std::uint32_t nMapped = std::min<std::uint32_t>({nSourceChannels, nTarget, 4});
    for (std::uint32_t y = 0; y < nHeight; ++y) {
        for (std::uint32_t x = 0; x < nWidth; ++x) {
            const std::uint8_t* pSrc =
                pBytes + ((std::size_t(y0) + y) * nRowLength + x0 + x) * nSourceChannels;
            std::uint8_t* pDst = GetPixel(x, y);
            if (bAlphaAdded)
                pDst[nSourceChannels] = 255;
            for (std::uint32_t c = 0; c < nMapped; ++c)
                if (channelMap[c] < nTarget)
                    pDst[channelMap[c]] = pSrc[c];
        }
    }
}

void Image::SetFromBuffer(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nSourceChannels,
                          const std::uint8_t* pBytes, const std::uint32_t channelMap[4], bool bAddAlpha)
{
    SetFromBufferWindow(nWidth, nSourceChannels, pBytes, 0, 0, nWidth, nHeight, channelMap, bAddAlpha);
}

void Image::SampleNearest(float x, float y, float* pOut) const
{
    std::uint32_t ix = std::uint32_t(x), iy = std::uint32_t(y);
    if (x - float(ix) > 0.5f)
        ++ix;
    if (y - float(iy) > 0.5f)
        ++iy;
    const std::uint8_t* p = GetPixel(ix, iy);
    for (std::uint32_t c = 0; c < m_nChannels; ++c)
        pOut[c] = p[c];
}

void Image::SampleBilinear(float x, float y, float* pOut) const
{
    const std::uint32_t ix = std::uint32_t(x), iy = std::uint32_t(y);
    const float fx = x - float(ix), fy = y - float(iy);
    const std::uint8_t* p00 = GetPixel(ix, iy);
    // At integer coordinates the far neighbours carry no weight and may lie
    // outside the image on the last row or column: do not touch them then.
    const std::uint8_t* p10 = fx > 0 ? GetPixel(ix + 1, iy) : p00;
    const std::uint8_t* p01 = fy > 0 ? GetPixel(ix, iy + 1) : p00;
    const std::uint8_t* p11 = (fx > 0 && fy > 0) ? GetPixel(ix + 1, iy + 1) : (fx > 0 ? p10 : p01);
    for (std::uint32_t c = 0; c < m_nChannels; ++c)
        pOut[c] = (1 - fx) * (1 - fy) * p00[c] + fx * (1 - fy) * p10[c] + (1 - fx) * fy * p01[c] + fx * fy * p11[c];
}

void Image::Store(BinarySerializer& s, IImageCodec* pCodec) const
{
    s.WriteString(kImageTagV2);
    s.WriteUInt(m_nWidth);
    s.WriteUInt(m_nHeight);
    s.WriteUInt(m_nChannels);
    s.WriteInt(std::int32_t(m_nBlendMode));
    std::vector<std::uint8_t> vEncoded;
    bool bEncoded = false;
    if (pCodec != nullptr) {
        const bool bSupported = pCodec->SupportsType(kEncodingType);
        const bool bDone = pCodec->Encode(*this, vEncoded, kEncodingType);
        bEncoded = bSupported && bDone;
    }
    s.WriteByte(bEncoded ? 1 : 0);
    if (bEncoded) {
        s.WriteInt(kEncodingType);
        s.WriteByteRun(vEncoded);
    } else {
        s.WriteByteRun(m_vBuffer);
    }
}

bool Image::Restore(BinarySerializer& s, IImageCodec* pCodec)
{
    std::string sTag;
    std::uint32_t nWidth = 0, nHeight = 0, nChannels = 0;
    std::int32_t nBlend = 0;
    if (!s.ReadString(sTag) || !s.ReadUInt(nWidth) || !s.ReadUInt(nHeight) || !s.ReadUInt(nChannels) ||
        !s.ReadInt(nBlend))
        return false;
    const int nVersion = sTag == kImageTagV2 ? 2 : (sTag == kImageTagV1 ? 1 : 0);
    std::uint8_t nEncoded = 0;
    if (nVersion == 2 && !s.ReadByte(nEncoded))
        return false;

    // An encoded image is sized from its header before a byte of it is
    // decoded (and an undecodable one still gets a placeholder of that
    // size), so the header alone must not ask for more than the largest
    // texture: 16384 x 16384 RGBA.
    constexpr std::size_t kMaxImageBytes = std::size_t(1) << 30;
    const std::size_t nExpected = PixelCount(nWidth, nHeight) * nChannels;
    if (nExpected > kMaxImageBytes) {
        lgASSERT_FATAL(nExpected <= kMaxImageBytes);
        return false;
    }
    if (nEncoded == 0) {
        std::vector<std::uint8_t> vPixels;
        if (!s.ReadByteRun(vPixels))
            return false;
        // The run must hold exactly the pixels the header announces, or the
        // image's own accessors would read past its buffer.
        if (vPixels.size() != nExpected) {
            lgASSERT_FATAL(vPixels.size() == nExpected);
            return false;
        }
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        m_nChannels = nChannels;
        m_nBlendMode = nBlend;
        m_vBuffer.swap(vPixels);
        return true;
    }

    std::int32_t nType = 0;
    if (!s.ReadInt(nType))
        return false;
    m_nBlendMode = nBlend;
    if (pCodec != nullptr && pCodec->SupportsType(nType)) {
        std::vector<std::uint8_t> vBytes;
        if (!s.ReadByteRun(vBytes))
            return false;
        SetSize(nWidth, nHeight, nChannels);
        pCodec->Decode(vBytes, nType, *this);
        return m_nWidth == nWidth && m_nHeight == nHeight && m_vBuffer.size() == nExpected;
    }
    // Pixels this reader cannot decode: skip them, keep the size, mark the
    // image plainly (opaque red) and tell the caller it is not the original.
    if (!s.SkipByteRun())
        return false;
    SetSize(nWidth, nHeight, nChannels);
    const float vRed[4] = {1, 0, 0, 1};
    Fill(vRed, false);
    return false;
}

} // namespace gsk
