#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"

#include <cstdint>

namespace Kpx::Devices {

// Raster formats of targets and their bytes per pixel in memory:
// 46 and 54 R, G, B, A; 52 (the colour target) and 53 B, G, R, A; 1 depth.
enum ERasterFormat : int {
    eFormatDepth = 1,
    eFormatRGBA = 46,
    eFormatBGRA = 52,
    eFormatBGRX = 53,
    eFormatRGBA2 = 54,
    eFormatHDR = 58,
};

// True for the formats whose bytes come R, G, B, A in memory.
inline bool IsRGBAOrder(int format) { return format == eFormatRGBA || format == eFormatRGBA2; }
// True for the four 8-bit colour formats that can be read back.
inline bool IsCopyableFormat(int format)
{
    return format == eFormatRGBA || format == eFormatRGBA2 || format == eFormatBGRA || format == eFormatBGRX;
}

// Something a device draws into. Map reads the pixels back: rows from the
// top of the picture, 4 bytes a pixel in the target's byte order, row
// pitch in bytes. Unmap ends the read.
class ATarget : public Objects::ARefCounted {
public:
    ATarget(int width, int height, int format, int samples)
        : mWidth(width), mHeight(height), mFormat(format), mSamples(samples)
    {
    }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int Format() const { return mFormat; }
    int Samples() const { return mSamples; }
    // False for a format that cannot be read back or a lost target.
    virtual bool Map(const std::uint8_t*& pixels, int& rowPitch) = 0;
    virtual void Unmap() {}

private:
    int mWidth, mHeight, mFormat, mSamples;
};

} // namespace Kpx::Devices
