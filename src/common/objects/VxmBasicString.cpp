#include "common/objects/VxmBasicString.h"

namespace Morvik::Objects {

template <class T>
VxmBasicString<T>::VxmBasicString() : m_text(new std::basic_string<T>())
{
}

template <class T>
VxmBasicString<T>::VxmBasicString(const T* text)
    : m_text(text != nullptr ? new std::basic_string<T>(text) : new std::basic_string<T>())
{
}

template <class T>
VxmBasicString<T>::VxmBasicString(const VxmBasicString& other) : m_text(new std::basic_string<T>(*other.m_text))
{
}

template <class T>
VxmBasicString<T>::~VxmBasicString()
{
    delete m_text;
}

template <class T>
VxmBasicString<T>& VxmBasicString<T>::operator=(const VxmBasicString& other)
{
    if (this != &other) *m_text = *other.m_text;
    return *this;
}

template <class T>
const T* VxmBasicString<T>::c_str() const
{
    return m_text->c_str();
}

template <class T>
VxmBasicString<T>::operator const T*() const
{
    return m_text->c_str();
}

template <class T>
std::uint64_t VxmBasicString<T>::size() const
{
    return m_text->size();
}

template <class T>
bool VxmBasicString<T>::empty() const
{
    return m_text->empty();
}

template class VxmBasicString<char>;
template class VxmBasicString<wchar_t>;

} // namespace Morvik::Objects
