#pragma once

#include <cstddef>
#include <string>

namespace Kpx::Objects {

// An interned wide string. There is one UString per text for the whole
// process (see Intern), so names are compared by pointer. Interned strings
// live until the process ends.
class UString {
public:
    const wchar_t* Buffer() const { return mText.c_str(); }
    std::size_t Length() const { return mText.size(); }
    bool IsEmpty() const { return mText.empty(); }

    UString(const UString&) = delete;
    UString& operator=(const UString&) = delete;

private:
    friend UString* Intern(const wchar_t* text);
    explicit UString(std::wstring text) : mText(std::move(text)) {}
    std::wstring mText;
};

// The one UString of a text; safe to call from any thread. A null text is
// taken as the empty text.
UString* Intern(const wchar_t* text);

} // namespace Kpx::Objects
