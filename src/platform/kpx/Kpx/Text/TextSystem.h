#pragma once

#include "platform/kpx/Kpx/Text/TextStyle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kpx::Devices {
class AVirtualDevice;
}

namespace Kpx::Text {

// Turns text into pixels; the GL back end installs one over Qt's fonts.
class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    // The text in a style at a pixel size, as RGBA bytes (rows from the
    // top): the text in its colour over the background (or transparent).
    virtual bool Rasterize(const std::wstring& text, const TextStyle& style, float pixelSize,
                           std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

// The process's text system.
class TextSystem {
public:
    static TextSystem* Instance();
    // Ready to draw text on the device (true; a missing rasterizer only
    // leaves text undrawn).
    bool Initialize(Devices::AVirtualDevice* device);
    void Release();
    bool IsInitialized() const { return mInitialized; }
    // Not owned; null removes it.
    void Rasterizer(ITextRasterizer* rasterizer) { mRasterizer = rasterizer; }
    ITextRasterizer* Rasterizer() const { return mRasterizer; }

private:
    bool mInitialized = false;
    ITextRasterizer* mRasterizer = nullptr;
};

} // namespace Kpx::Text
