#pragma once

#include "platform/kpx/Kpx/Objects/ARefCounted.h"
#include "platform/kpx/Kpx/Objects/ADevMatrix.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Kpx::Devices {

// How a texture is sampled.
struct SamplerState {
    enum EFilter { eFilterLinear = 0, eFilterPoint = 1 };
    enum EAddress { eAddressWrap = 0, eAddressClamp = 1 };
    EFilter filter = eFilterLinear;
    EAddress address = eAddressWrap;
};

// An image for effects, kept as a CPU copy (RGBA bytes, rows from the top
// of the image) that devices upload lazily when Revision has moved.
// Texture coordinate (0, 0) is the top-left corner of the image.
class TextureInstance : public Objects::ARefCounted {
public:
    // A width × height image; pixels (width·height·4 bytes) may be null for
    // a transparent black image. Non-positive sizes give an empty texture.
    TextureInstance(int width, int height, const std::uint8_t* rgba = nullptr);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    const std::uint8_t* Pixels() const { return mPixels.empty() ? nullptr : mPixels.data(); }
    // Replaces the pixels (same size) and marks the texture dirty.
    void SetPixels(const std::uint8_t* rgba);
    std::uint64_t Revision() const { return mRevision.load(); }

    const SamplerState& Sampler() const { return mSampler; }
    void Sampler(const SamplerState& s) { mSampler = s; }
    // Colours are inverted (1 − c) when drawn.
    bool Invert() const { return mInvert; }
    void Invert(bool on) { mInvert = on; }
    float Brightness() const { return mBrightness; }
    void Brightness(float b) { mBrightness = b; }
    // A transform of texture coordinates (row vectors, uv as x and y).
    const Objects::ADevMatrix& Transform() const { return mTransform; }
    void Transform(const Objects::ADevMatrix& m) { mTransform = m; }
    bool IsDirty() const { return mDirty; }
    void ClearDirty() { mDirty = false; }

private:
    int mWidth, mHeight;
    std::vector<std::uint8_t> mPixels;
    std::atomic<std::uint64_t> mRevision{1};
    SamplerState mSampler;
    bool mInvert = false;
    float mBrightness = 1.0f;
    Objects::ADevMatrix mTransform;
    bool mDirty = true;
};

} // namespace Kpx::Devices
