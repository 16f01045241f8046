#pragma once

#include "platform/kpx/Kpx/Text/TextSystem.h"

namespace KpxGL {

// Text through Qt's fonts (fontconfig resolves the style's font name):
// one line per '\n', a two-pixel margin, the text in the style's colour
// over its background or a transparent one. Needs a QGuiApplication.
class QtTextRasterizer : public Kpx::Text::ITextRasterizer {
public:
    bool Rasterize(const std::wstring& text, const Kpx::Text::TextStyle& style, float pixelSize,
                   std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    // Installs one rasterizer for the process.
    static void Install();
};

} // namespace KpxGL
