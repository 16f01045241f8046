#pragma once

#include "platform/kpx/Kpx/Devices/StockEffects.h"
#include "platform/kpx/Kpx/Graphics/GeometryNode.h"
#include "platform/kpx/Kpx/Graphics/ItemChangePacket.h"
#include "platform/kpx/Kpx/Text/TextStyle.h"

#include <string>

namespace Kpx::Text {

// The effect of a text quad: the rasterized text as its texture.
class TextEffectInstance : public Devices::SolidEffectInstance {
public:
    TextEffectInstance();
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"TextEffectInstance"; }
    static Objects::UString* InterfaceID();

    const vec4<float>& TextColor() const { return mColor; }
    void TextColor(const vec4<float>& c) { mColor = c; }
    // The text colour itself is see-through (the quad is always blended).
    bool IsColorTransparent() const { return mColor.w < 1.0f; }
    bool IsTransparent(const Devices::ADrawContext* context = nullptr, int extra = 0) const override;

private:
    vec4<float> mColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// A node that draws a text as a textured quad with its top-left corner at
// the node's origin, x right and y up. Flags: 1 screen text (sizes in
// pixels; place it with a billboard of fixed scale 1), 2 the background
// box is drawn, 16 smooth (anti-aliased) glyphs.
class ATextNode : public Graphics::GeometryNode {
public:
    enum ETextFlags { eScreenText = 1, eBackground = 2, eSmooth = 16 };

    ATextNode();

    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"ATextNode"; }
    static Objects::UString* InterfaceID();

    const std::wstring& TextData() const { return mText; }
    void TextData(const std::wstring& text);
    const TextStyle& DefaultTextStyle() const { return mStyle; }
    void DefaultTextStyle(const TextStyle& style);
    std::uint32_t TextFlags() const { return mFlags; }
    void SetTextFlags(std::uint32_t flag, bool on);
    // The colour the text is drawn in (the style's, until a packet posts
    // another).
    const vec4<float>& TextColor() const { return mColor; }
    void TextColor(const vec4<float>& c);
    // The quad's extent in node units: min (0, −height), max (width, 0).
    vec2<float> ExtentMin() const { return {0.0f, -mHeight}; }
    vec2<float> ExtentMax() const { return {mWidth, 0.0f}; }

    Graphics::IChangePacket* NewChangePacket() override;

private:
    // Rasterizes the text again and rebuilds the quad (without a rasterizer
    // the quad keeps an estimated size and draws nothing).
    void rebuild();

    std::wstring mText;
    TextStyle mStyle;
    std::uint32_t mFlags = eSmooth;
    vec4<float> mColor{0.0f, 0.0f, 0.0f, 1.0f};
    float mWidth = 0.0f, mHeight = 0.0f;
};

class SingleTextNode : public ATextNode {
public:
    const wchar_t* ClassName() const override { return L"SingleTextNode"; }
};

// A text node whose text may hold several lines.
class GenericTextNode : public ATextNode {
public:
    const wchar_t* ClassName() const override { return L"GenericTextNode"; }
};

// The change packet of a text node: a new text colour, applied with
// eChangeModelData.
class TextChangePacket : public Graphics::ItemChangePacket {
public:
    explicit TextChangePacket(ATextNode* node);
    void* GetInterface(const Objects::UString* id) override;
    const wchar_t* ClassName() const override { return L"TextChangePacket"; }
    static Objects::UString* InterfaceID();

    void NewTextColor(const vec4<float>& color);
    bool UpdateNode() override;
    Graphics::IChangePacket* MergeChanges(Graphics::IChangePacket* later) override;

private:
    ATextNode* mText;
    bool mColorPosted = false;
    vec4<float> mColor;
};

} // namespace Kpx::Text
