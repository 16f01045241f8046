#pragma once

#include <cstdint>
#include <string>

namespace Morvik::Objects {

// The string of the exported records: a small object whose text lives in a
// standard string that only this library allocates, copies and frees.
// Instances char and wchar_t (32-bit on Linux, holding UTF-32 code points);
// the text is kept without interpretation.
template <class T>
class VxmBasicString {
public:
    VxmBasicString();
    // Copies up to the first NUL; a null pointer gives the empty string.
    VxmBasicString(const T* text);
    VxmBasicString(const VxmBasicString& other);
    virtual ~VxmBasicString();
    VxmBasicString& operator=(const VxmBasicString& other);

    const T* c_str() const;
    operator const T*() const;
    std::uint64_t size() const;
    bool empty() const;

private:
    std::basic_string<T>* m_text;
};

extern template class VxmBasicString<char>;
extern template class VxmBasicString<wchar_t>;

} // namespace Morvik::Objects
