#pragma once

#include "platform/kpx/Kpx/Math.h"

#include <string>

namespace Kpx::Text {

// A text value of the text system.
class TextString {
public:
    TextString() = default;
    TextString(const wchar_t* text) : mText(text ? text : L"") {}
    TextString(std::wstring text) : mText(std::move(text)) {}
    const std::wstring& Text() const { return mText; }
    const wchar_t* Buffer() const { return mText.c_str(); }
    bool IsEmpty() const { return mText.empty(); }
    friend bool operator==(const TextString& a, const TextString& b) { return a.mText == b.mText; }

private:
    std::wstring mText;
};

// How text looks: font, size (pixels for screen text, world units of line
// height otherwise), colour and an optional background.
struct TextStyle {
    TextString FontName{L"Arial"};
    // The background box is drawn.
    bool HasBackground = false;
    vec4<float> Color{0.0f, 0.0f, 0.0f, 1.0f};
    float Size = 1.0f;
    // Font weight (100 regular .. 900 black).
    int Weight = 100;
    vec4<float> Background{1.0f, 1.0f, 1.0f, 1.0f};

    friend bool operator==(const TextStyle& a, const TextStyle& b)
    {
        return a.FontName == b.FontName && a.HasBackground == b.HasBackground && a.Color == b.Color &&
               a.Size == b.Size && a.Weight == b.Weight && a.Background == b.Background;
    }
};

} // namespace Kpx::Text
