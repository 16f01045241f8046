#pragma once

#include <string>

namespace Kpx::Objects {

// A wide string value of the graphics system (a null text is empty).
class KString {
public:
    KString() = default;
    KString(const wchar_t* text) : mText(text ? text : L"") {}
    KString(std::wstring text) : mText(std::move(text)) {}

    bool IsEmpty() const { return mText.empty(); }
    const wchar_t* Buffer() const { return mText.c_str(); }
    const std::wstring& Text() const { return mText; }
    // The text in UTF-8; characters that are no Unicode scalar value become
    // U+FFFD.
    std::string ToChars() const;

private:
    std::wstring mText;
};

} // namespace Kpx::Objects
