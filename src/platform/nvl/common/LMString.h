#pragma once

#include <string>

namespace Norvel::Esmira::Common {

// A wide text (paths, codes, unit names). wchar_t is 32 bits on Linux: the
// text is held as UTF-32 code points; conversion to UTF-8 is toUtf8().
class LMString {
public:
    LMString() = default;
    LMString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}
    LMString(std::wstring text) : m_text(std::move(text)) {}

    const wchar_t* w_str() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    std::size_t length() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    std::string toUtf8() const;

    friend bool operator==(const LMString& a, const LMString& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const LMString& a, const LMString& b) { return a.m_text != b.m_text; }

private:
    std::wstring m_text;
};

} // namespace Norvel::Esmira::Common
