#include "io/xml/vexl/CvxString.h"

#include "io/xml/CxmlTranscoder.h"
#include "io/xml/XmlNumberText.h"
#include "io/xml/XmlUnicode.h"
#include "platform/bytes/ByteCursor.h"

#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <stdexcept>

namespace {
std::wstring Widen(const char* narrow, size_t length)
{
    std::wstring out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(narrow[i]));
    return out;
}

bool Contains(const std::wstring& set, wchar_t c) { return set.find(c) != std::wstring::npos; }

// Formatting runs in the "C" locale for this thread only; the process locale
// and other threads are never touched.
class ThreadCLocale {
public:
    ThreadCLocale()
    {
        m_c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        if (m_c)
            m_previous = uselocale(m_c);
    }
    ~ThreadCLocale()
    {
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c = static_cast<locale_t>(0);
    locale_t m_previous = static_cast<locale_t>(0);
};

// Upper bound on one stored string (2^28 UTF-16 units); longer length fields
// are taken as damaged files.
constexpr uint32_t kMaxStoredUnits = 1u << 28;
constexpr size_t kReadChunk = 1 << 16;
}

CvxString::CvxString(const std::string& narrow) : m_text(Widen(narrow.data(), narrow.size())) {}
CvxString::CvxString(const char* narrow) : m_text(narrow ? Widen(narrow, std::strlen(narrow)) : std::wstring()) {}
CvxString::CvxString(const wchar_t* wide) : m_text(wide ? wide : L"") {}
CvxString::CvxString(int count, char c)
{
    if (c != '\0' && count > 0)
        m_text.assign(static_cast<size_t>(count), static_cast<wchar_t>(static_cast<unsigned char>(c)));
}
CvxString::CvxString(int count, wchar_t c)
{
    if (count > 0)
        m_text.assign(static_cast<size_t>(count), c);
}
CvxString::CvxString(const CvxString& first, const CvxString& second) : m_text(first.m_text + second.m_text) {}
CvxString::CvxString(const CvxString& text, wchar_t c) : m_text(text.m_text + c) {}

CvxString& CvxString::operator=(const CvxString& other)
{
    if (this != &other)
        m_text = other.m_text;
    m_narrow.clear();
    return *this;
}
CvxString& CvxString::operator=(const std::wstring& text)
{
    m_text = text;
    m_narrow.clear();
    return *this;
}
CvxString& CvxString::operator=(const std::string& narrow)
{
    m_text = Widen(narrow.data(), narrow.size());
    m_narrow.clear();
    return *this;
}
CvxString& CvxString::operator=(const char* narrow)
{
    m_text = narrow ? Widen(narrow, std::strlen(narrow)) : std::wstring();
    m_narrow.clear();
    return *this;
}
CvxString& CvxString::operator=(const wchar_t* wide)
{
    if (wide)
        m_text = wide;
    m_narrow.clear();
    return *this;
}
CvxString& CvxString::operator+=(const CvxString& other)
{
    m_text += other.m_text;
    return *this;
}
CvxString& CvxString::operator+=(wchar_t c)
{
    m_text += c;
    return *this;
}

const char* CvxString::GetNarrow() const
{
    m_narrow.clear();
    m_narrow.reserve(m_text.size() * 2 + 1);
    for (wchar_t c : m_text) {
        if (static_cast<uint32_t>(c) > 255) {
            m_narrow.clear();
            break;
        }
        m_narrow += static_cast<char>(static_cast<unsigned char>(c));
    }
    return m_narrow.c_str();
}

bool CvxString::EqualsNoCase(const CvxString& other) const
{
    if (m_text.size() != other.m_text.size())
        return false;
    for (size_t i = 0; i < m_text.size(); ++i)
        if (std::towlower(static_cast<wint_t>(m_text[i])) != std::towlower(static_cast<wint_t>(other.m_text[i])))
            return false;
    return true;
}

int CvxString::Find(const CvxString& needle, int start) const
{
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    const size_t at = m_text.find(needle.m_text, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CvxString::FindFirstOf(const CvxString& set, int start) const
{
    if (set.m_text.empty() || start < 0)
        return -1;
    for (size_t i = static_cast<size_t>(start); i < m_text.size(); ++i)
        if (Contains(set.m_text, m_text[i]))
            return static_cast<int>(i);
    return -1;
}

int CvxString::FindFirstNotOf(const CvxString& set, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= m_text.size())
        return -1;
    for (size_t i = static_cast<size_t>(start); i < m_text.size(); ++i)
        if (!Contains(set.m_text, m_text[i]))
            return static_cast<int>(i);
    return -1;
}

int CvxString::FindLastOf(const CvxString& set, int start) const
{
    if (set.m_text.empty() || m_text.empty())
        return -1;
    int i = (start < 0 || static_cast<size_t>(start) >= m_text.size()) ? GetLength() - 1 : start;
    for (; i >= 0; --i)
        if (Contains(set.m_text, m_text[static_cast<size_t>(i)]))
            return i;
    return -1;
}

int CvxString::ReverseFind(const CvxString& needle, int offsetFromEnd) const
{
    const int last = GetLength() - offsetFromEnd - 1;
    if (last < 0)
        return -1;
    const size_t at = m_text.rfind(needle.m_text, static_cast<size_t>(last));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CvxString CvxString::Mid(int start, int count) const
{
    if (start < 0 || count <= 0 || static_cast<size_t>(start) > m_text.size())
        return CvxString();
    return CvxString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(count)));
}

CvxString CvxString::Right(int count) const
{
    if (count <= 0)
        return CvxString();
    if (static_cast<size_t>(count) >= m_text.size())
        return *this;
    return CvxString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

void CvxString::Clear() { m_text.clear(); }

void CvxString::Truncate(int length)
{
    if (length < 0 || static_cast<size_t>(length) > m_text.size())
        throw std::out_of_range("invalid string position");
    m_text.resize(static_cast<size_t>(length));
}

void CvxString::Erase(int position, int count)
{
    if (position < 0 || count <= 0 || static_cast<size_t>(position) >= m_text.size())
        return;
    m_text.erase(static_cast<size_t>(position), static_cast<size_t>(count));
}

void CvxString::MakeLower()
{
    for (wchar_t& c : m_text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

void CvxString::MakeUpper()
{
    for (wchar_t& c : m_text)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

void CvxString::TrimLeft(const CvxString& set)
{
    size_t first = 0;
    while (first < m_text.size() && Contains(set.m_text, m_text[first]))
        ++first;
    m_text.erase(0, first);
}

void CvxString::TrimRight(const CvxString& set)
{
    size_t end = m_text.size();
    while (end > 0 && Contains(set.m_text, m_text[end - 1]))
        --end;
    m_text.resize(end);
}

void CvxString::Replace(char from, char to)
{
    // Both are widened as signed characters, so only values below 128 match.
    const auto wideFrom = static_cast<wchar_t>(static_cast<signed char>(from));
    const auto wideTo = static_cast<wchar_t>(static_cast<signed char>(to));
    for (wchar_t& c : m_text)
        if (c == wideFrom)
            c = wideTo;
}

CvxString CvxString::XorWith(const CvxString& key) const
{
    CvxString result(*this);
    if (key.m_text.empty())
        return result;
    for (size_t i = 0; i < result.m_text.size(); ++i)
        result.m_text[i] = static_cast<wchar_t>(result.m_text[i] ^ key.m_text[i % key.m_text.size()]);
    return result;
}

void CvxString::Format(const wchar_t* format, ...)
{
    m_narrow.clear();
    if (!format) {
        m_text.clear();
        return;
    }
    ThreadCLocale cLocale;
    // The buffer grows until the whole result fits: no text is cut off.
    std::wstring buffer(256, L'\0');
    for (;;) {
        va_list arguments;
        va_start(arguments, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, arguments);
        va_end(arguments);
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            buffer.resize(static_cast<size_t>(written));
            m_text = buffer;
            return;
        }
        if (buffer.size() >= (size_t(1) << 28)) { // a malformed format never fits
            m_text.clear();
            return;
        }
        buffer.assign(buffer.size() * 4, L'\0');
    }
}

CvxString CvxString::FromInt(int value) { return CvxString(XmlNumberText::Widen(XmlNumberText::Signed(value))); }

CvxString CvxString::FromDouble(double value)
{
    return CvxString(XmlNumberText::Widen(XmlNumberText::Fixed(value, 6)));
}

double CvxString::ToDouble() const
{
    // The narrow form is empty when a character does not fit in a byte.
    return *GetNarrow() ? CxmlTranscoder::ToReal(m_text) : 0.0;
}

long CvxString::ToLong() const
{
    // Like the C library: leading white space, sign, digits; no locale.
    const std::string narrow = GetNarrow();
    size_t i = 0;
    while (i < narrow.size() && (narrow[i] == ' ' || (narrow[i] >= '\t' && narrow[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < narrow.size() && (narrow[i] == '-' || narrow[i] == '+'))
        negative = narrow[i++] == '-';
    long value = 0;
    for (; i < narrow.size() && narrow[i] >= '0' && narrow[i] <= '9'; ++i) {
        const int digit = narrow[i] - '0';
        if (value > (__LONG_MAX__ - digit) / 10)
            return negative ? -__LONG_MAX__ - 1 : __LONG_MAX__;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

bool CvxString::WriteTo(std::FILE* file) const
{
    if (!file)
        return false;
    const std::u16string units = XmlUnicode::WideToUtf16(m_text);
    const auto length = static_cast<uint32_t>(units.size());
    const unsigned char header[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                     static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    if (std::fwrite(header, 1, 4, file) != 4)
        return false;
    if (length == 0)
        return true;
    std::string bytes;
    bytes.reserve((units.size() + 1) * 2);
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    bytes.append(2, '\0');
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool CvxString::ReadFrom(std::FILE* file)
{
    if (!file)
        return false;
    unsigned char header[4];
    if (std::fread(header, 1, 4, file) != 4)
        return false;
    const auto length = ::platform::bytes::loadLittle<uint32_t>(header);
    if (length == 0)
        return true;
    if (length >= kMaxStoredUnits)
        return false;
    // Read in chunks so that a damaged length costs only the bytes that exist.
    const size_t total = (size_t(length) + 1) * 2;
    std::string bytes;
    while (bytes.size() < total) {
        const size_t want = std::min(kReadChunk, total - bytes.size());
        const size_t old = bytes.size();
        bytes.resize(old + want);
        const size_t got = std::fread(bytes.data() + old, 1, want, file);
        if (got != want)
            return false;
    }
    std::u16string units;
    units.reserve(length);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = ::platform::bytes::loadLittle<char16_t>(bytes.data() + i);
        if (unit == 0)
            break;
        units += unit;
    }
    m_text = XmlUnicode::Utf16ToWide(units);
    m_narrow.clear();
    return true;
}

CvxString operator+(const CvxString& a, const CvxString& b) { return CvxString(a, b); }
bool operator==(const CvxString& a, const CvxString& b) { return a.GetString() == b.GetString(); }
bool operator!=(const CvxString& a, const CvxString& b) { return !(a == b); }
bool operator<(const CvxString& a, const CvxString& b) { return a.GetString() < b.GetString(); }
bool operator<=(const CvxString& a, const CvxString& b) { return a.GetString() <= b.GetString(); }
bool operator>(const CvxString& a, const CvxString& b) { return a.GetString() > b.GetString(); }
bool operator>=(const CvxString& a, const CvxString& b) { return a.GetString() >= b.GetString(); }
std::ostream& operator<<(std::ostream& stream, const CvxString& text) { return stream << text.GetNarrow(); }
std::wostream& operator<<(std::wostream& stream, const CvxString& text) { return stream << text.GetString(); }
