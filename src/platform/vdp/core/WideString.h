#pragma once

#include <string>

namespace norvel::platform::core {

// The platform's wide text: one wchar_t per code point.
class WideString {
public:
    WideString() = default;
    WideString(const wchar_t* text) : m_text(text ? text : L"") {}
    WideString(std::wstring text) : m_text(std::move(text)) {}

    const std::wstring& value() const noexcept { return m_text; }
    const wchar_t* c_str() const noexcept { return m_text.c_str(); }
    bool empty() const noexcept { return m_text.empty(); }

private:
    std::wstring m_text;
};

} // namespace norvel::platform::core
