#include "io/xml/vexl/CvexlBinaryObject.h"

#include "io/xml/vexl/VexlSchema.h"
#include <algorithm>

VEXL_DEFINE_ELEMENT(CvexlBinaryObject)

VexlSchema<CvexlBinaryObject> CvexlBinaryObject::BuildSchema()
{
    VexlSchema<CvexlBinaryObject> schema;
    schema
        .Text(L"n", &CvexlBinaryObject::m_Label, VexlWrite::Always)
        .Int(L"s", &CvexlBinaryObject::m_StoredSize, uint32_t(0), VexlIntForm::Unsigned, VexlWrite::Always)
        .CopyOnly(&CvexlBinaryObject::m_Data)
        .CopyOnly(&CvexlBinaryObject::m_DecodeState)
        .CopyOnly(&CvexlBinaryObject::m_DecodeByte);
    return schema;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t kBytesPerLine = 45; // 60 characters

int DigitValue(wchar_t c)
{
    if (c >= L'A' && c <= L'Z')
        return c - L'A';
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 26;
    if (c >= L'0' && c <= L'9')
        return c - L'0' + 52;
    if (c == L'+')
        return 62;
    if (c == L'/')
        return 63;
    if (c == L'=')
        return 64;
    return -1;
}
}

uint32_t CvexlBinaryObject::GetSize() const
{
    return static_cast<uint32_t>(std::min<size_t>(m_StoredSize, m_Data.size()));
}

void CvexlBinaryObject::SetData(const uint8_t* bytes, uint32_t length)
{
    if (length == 0 || !bytes) {
        m_StoredSize = 0;
        m_Data.clear();
        return;
    }
    const uint32_t filler = (3 - length % 3) % 3;
    m_Data.clear();
    m_Data.reserve(size_t(length) + filler);
    m_Data.assign(bytes, bytes + length);
    m_Data.resize(size_t(length) + filler, 0);
    m_StoredSize = length;
}

bool CvexlBinaryObject::IsEmpty() const { return m_Data.empty() || GetSize() == 0; }

void CvexlBinaryObject::WriteAttributes(CxmlFormatter& formatter) const
{
    formatter.WriteAttribute(L"n", GetLabel());
    formatter.WriteAttribute(L"s", static_cast<unsigned int>(GetSize()));
}

void CvexlBinaryObject::WriteText(CxmlFormatter& formatter) const
{
    const std::wstring lineBreak = L"\n" + std::wstring(static_cast<size_t>(formatter.GetLevel()), L'\t');
    std::wstring text = lineBreak + L"<![CDATA[";
    text.reserve(text.size() + m_Data.size() / 3 * 4 + m_Data.size() / kBytesPerLine * lineBreak.size() + 64);
    for (size_t p = 0; p + 2 < m_Data.size(); p += 3) {
        if (p % kBytesPerLine == 0)
            text += lineBreak;
        const unsigned a = m_Data[p], b = m_Data[p + 1], c = m_Data[p + 2];
        text += static_cast<wchar_t>(kAlphabet[a >> 2]);
        text += static_cast<wchar_t>(kAlphabet[((a & 0x03) << 4) | (b >> 4)]);
        text += static_cast<wchar_t>(kAlphabet[((b & 0x0F) << 2) | (c >> 6)]);
        text += static_cast<wchar_t>(kAlphabet[c & 0x3F]);
    }
    text += lineBreak + L"]]>" + lineBreak;
    formatter.WriteText(text);
}

void CvexlBinaryObject::SetText(const std::wstring& piece)
{
    m_Data.reserve(m_Data.size() + piece.size() / 4 * 3 + 3);
    for (wchar_t c : piece) {
        const int digit = DigitValue(c);
        if (digit < 0)
            continue;
        const auto v = static_cast<unsigned>(digit);
        switch (m_DecodeState) {
        case 0:
            m_DecodeByte = static_cast<uint8_t>(v << 2);
            m_DecodeState = 1;
            break;
        case 1:
            m_Data.push_back(static_cast<uint8_t>(m_DecodeByte | (v >> 4)));
            m_DecodeByte = static_cast<uint8_t>(v << 4);
            m_DecodeState = 2;
            break;
        case 2:
            m_Data.push_back(static_cast<uint8_t>(m_DecodeByte | (v >> 2)));
            m_DecodeByte = static_cast<uint8_t>(v << 6);
            m_DecodeState = 3;
            break;
        default:
            m_Data.push_back(static_cast<uint8_t>(m_DecodeByte | v));
            m_DecodeState = 0;
            break;
        }
    }
}
