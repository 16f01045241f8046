#include "io/xml/CdualStream.h"

#include "io/xml/XmlNumberText.h"
#include "io/xml/XmlUnicode.h"

#include <type_traits>

namespace {
template <class Char>
constexpr bool kNarrow = std::is_same_v<Char, char>;
}

template <class Char>
void CdualStreamT<Char>::PutAscii(const std::string& text)
{
    for (char c : text)
        m_stream->put(static_cast<Char>(c));
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(wchar_t c)
{
    if constexpr (kNarrow<Char>)
        PutAscii(XmlUnicode::WideToUtf8(std::wstring_view(&c, 1)));
    else
        m_stream->put(c);
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(char c)
{
    if constexpr (kNarrow<Char>)
        m_stream->put(c);
    else // narrow characters reaching the wide stream are Latin-1 bytes
        m_stream->put(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(double value)
{
    PutAscii(XmlNumberText::General(value, static_cast<int>(m_stream->precision())));
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(bool value)
{
    m_stream->put(static_cast<Char>(value ? '1' : '0'));
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(unsigned int value)
{
    PutAscii(XmlNumberText::Unsigned(value));
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(int value)
{
    PutAscii(XmlNumberText::Signed(value));
    return *this;
}

template <class Char>
CdualStream& CdualStreamT<Char>::Put(const std::wstring& text)
{
    if constexpr (kNarrow<Char>) {
        const std::string bytes = XmlUnicode::WideToUtf8(text);
        m_stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        m_stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return *this;
}

template <class Char>
int CdualStreamT<Char>::GetKind() const
{
    return kNarrow<Char> ? 1 : 2;
}

template <class Char>
void CdualStreamT<Char>::WriteDeclarationHead()
{
    PutAscii(kNarrow<Char> ? "<?xml version=\"1.0\" encoding=\"UTF-8\"" : "<?xml version=\"1.0\" encoding=\"UTF-16\"");
}

template <class Char>
int CdualStreamT<Char>::SetPrecision(int precision)
{
    return static_cast<int>(m_stream->precision(precision));
}

template <class Char>
int CdualStreamT<Char>::GetPrecision() const
{
    return static_cast<int>(m_stream->precision());
}

template class CdualStreamT<char>;
template class CdualStreamT<wchar_t>;
