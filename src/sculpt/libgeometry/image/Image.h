#pragma once

#include "sculpt/libgeometry/image/ImageBox.h"

#include <cstdint>
#include <vector>

namespace gsk {

class BinarySerializer;
class IImageCodec;

// In-memory raster: width x height pixels of interleaved 8-bit channels,
// stored row by row. Colours enter and leave as floats in 0..1 (red, green,
// blue, alpha); channel c takes colour component min(c, 3).
class Image
{
public:
    Image(std::uint32_t nWidth = 0, std::uint32_t nHeight = 0, std::uint32_t nChannels = 4);
    Image(const Image& other) = default;
    Image& operator=(const Image& other) = default;
    virtual ~Image() = default;

    void SetSize(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nChannels);
    std::uint32_t Width() const { return m_nWidth; }
    std::uint32_t Height() const { return m_nHeight; }
    std::uint32_t Channels() const { return m_nChannels; }
    std::uint64_t GetByteSize() const { return m_vBuffer.size() + 16; }
    int GetBlendMode() const { return m_nBlendMode; }
    void SetBlendMode(int nMode) { m_nBlendMode = nMode; }

    // First byte of pixel (x, y); no bounds check.
    std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y);
    const std::uint8_t* GetPixel(std::uint32_t x, std::uint32_t y) const;
    std::uint8_t* PixelAt(std::uint32_t x, std::uint32_t y) { return GetPixel(x, y); }
    const std::uint8_t* PixelAt(std::uint32_t x, std::uint32_t y) const { return GetPixel(x, y); }
    std::vector<std::uint8_t>& Buffer() { return m_vBuffer; }
    const std::vector<std::uint8_t>& Buffer() const { return m_vBuffer; }

    // --- whole image ---
    void Fill(const float vColor[4], bool bAlphaOnly = false);
    void SetChannelCount(std::uint32_t nChannels, std::uint8_t nFill);
    void SwizzleChannels(const std::uint32_t* pOrder);
    void CopyChannelToAll(std::uint32_t nChannel);
    void CopyChannel(std::uint32_t nSource, std::uint32_t nTarget);
    void Invert();
    void Flip(bool bHorizontal, bool bVertical);
    void BoxBlur(int nRadius);

    // --- regions (clipped at the right and bottom) ---
    void SetRegion(const std::uint8_t* pBuffer, std::size_t nBufferSize, std::uint32_t nChannels,
                   std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h);
    void SetRegion(const std::vector<std::uint8_t>& vBuffer, std::uint32_t nChannels,
                   std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h);
    void SetRegion(const std::vector<std::uint8_t>& vBuffer, std::uint32_t nChannels, const ImageBox& box);
    void Paste(const Image& image, std::uint32_t x, std::uint32_t y);
    void GetRegion(Image& target, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h) const;
    void GetRegion(Image& target, const ImageBox& box) const;
    void FillRect(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1, const float vColor[4]);
    void FillRect(const ImageBox& box, const float vColor[4]);

    // --- building from outside buffers ---
    // channelMap: target channel of source channels 0..3. With bAddAlpha a
    // source of fewer than 4 channels gains an opaque channel at index
    // nSourceChannels.
    void SetFromBuffer(std::uint32_t nWidth, std::uint32_t nHeight, std::uint32_t nSourceChannels,
                       const std::uint8_t* pBytes, const std::uint32_t channelMap[4], bool bAddAlpha);
    void SetFromBufferWindow(std::uint32_t nRowLength, std::uint32_t nSourceChannels, const std::uint8_t* pBytes,
                             std::uint32_t x0, std::uint32_t y0, std::uint32_t nWidth, std::uint32_t nHeight,
                             const std::uint32_t channelMap[4], bool bAddAlpha);

    // --- sampling (byte units 0..255; caller keeps the reads inside) ---
    void SampleNearest(float x, float y, float* pOut) const;
    void SampleBilinear(float x, float y, float* pOut) const;

    // --- drawing (blended by the blend mode; clipped per pixel) ---
    void SetPixel(int x, int y, const float vColor[4], float fWeight);
    void DrawSpan(int x0, int x1, int y, const float vColor[4]);
    void DrawCircle(float cx, float cy, float r, const float vColor[4]);
    void FillCircle(float cx, float cy, float r, const float vColor[4]);
    void FillCircleSmooth(float cx, float cy, float r, const float vColor[4]);
    void DrawThickLine(float x0, float y0, float x1, float y1, const float vColor[4], float fWidth);
    // corners: four (x, y) points in order around a convex quadrilateral.
    void FillQuad(const float corners[4][2], const float vColor[4]);
    void FillQuadBlended(const float corners[4][2], const float vColor[4]);

    // --- binary record ---
    void Store(BinarySerializer& s, IImageCodec* pCodec) const;
    bool Restore(BinarySerializer& s, IImageCodec* pCodec);

private:
    std::uint8_t ChannelByte(const float vColor[4], std::uint32_t c) const;
    void WriteSpan(int y, float fLeft, float fRight, const float vColor[4], bool bBlended);
    void WalkQuad(const float corners[4][2], const float vColor[4], bool bBlended);

    std::uint32_t m_nWidth = 0;
    std::uint32_t m_nHeight = 0;
    std::uint32_t m_nChannels = 4;
    int m_nBlendMode = 0;
    std::vector<std::uint8_t> m_vBuffer;
};

// Float colour component to byte: clamp(trunc(v * 255), 0, 255); NaN gives 0.
std::uint8_t ColorToByte(float fValue);

} // namespace gsk
