#include "io/xml/CxmlFormatter.h"

#include "io/xml/CdualStream.h"
#include "io/xml/CxmlAttribute.h"
#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlElement.h"
#include "io/xml/XmlNumberText.h"

namespace {
constexpr int kRealPrecision = 17;
}

CxmlFormatter::CxmlFormatter(std::basic_ostream<char>& stream, bool indent)
    : m_stream(new CdualStreamT<char>(stream)), m_indent(indent)
{
}

CxmlFormatter::CxmlFormatter(std::basic_ostream<wchar_t>& stream, bool indent)
    : m_stream(new CdualStreamT<wchar_t>(stream)), m_indent(indent)
{
}

CxmlFormatter::~CxmlFormatter() { delete m_stream; }

void CxmlFormatter::WriteAscii(const char* text)
{
    for (; *text; ++text)
        m_stream->Put(*text);
}

void CxmlFormatter::WriteTabs()
{
    for (int i = 0; i < m_level; ++i)
        m_stream->Put('\t');
}

void CxmlFormatter::WriteDocument(const CxmlDocument& document)
{
    m_stream->WriteDeclarationHead();
    const CxmlElement* root = document.GetRoot();
    if (!root) {
        WriteAscii(" standalone=\"yes\"?>\n");
        return;
    }
    if (!document.GetDtdName().empty()) {
        WriteAscii("?>\n<!DOCTYPE ");
        m_stream->Put(root->GetName());
        WriteAscii(" SYSTEM \"");
        m_stream->Put(document.GetDtdName());
        WriteAscii(".dtd\">\n");
    } else {
        WriteAscii(" standalone=\"yes\"?>\n");
    }
    WriteElement(*root);
}

void CxmlFormatter::WriteElement(const CxmlElement& element)
{
    if (element.IsEmpty())
        return;
    WriteTabs();
    m_stream->Put('<');
    m_stream->Put(element.GetName());
    element.WriteAttributes(*this);
    for (int i = 0; i < element.GetAttributeCount(); ++i)
        WriteAttribute(*element.GetAttribute(i));

    if (element.GetChildCount() == 0) {
        if (!element.HasText()) {
            WriteAscii("/>\n");
            return;
        }
        m_stream->Put('>');
        element.WriteText(*this);
        WriteAscii("</");
        m_stream->Put(element.GetName());
        WriteAscii(">\n");
        return;
    }

    WriteAscii(">\n");
    if (element.HasText()) {
        element.WriteText(*this);
        m_stream->Put('\n');
    }
    if (m_indent)
        ++m_level;
    for (int i = 0; i < element.GetChildCount(); ++i)
        WriteElement(*element.GetChild(i));
    if (m_indent)
        --m_level;
    WriteTabs();
    WriteAscii("</");
    m_stream->Put(element.GetName());
    WriteAscii(">\n");
}

void CxmlFormatter::BeginAttribute(const std::wstring& name)
{
    m_stream->Put(' ');
    m_stream->Put(name);
    WriteAscii("=\"");
}

void CxmlFormatter::EndAttribute() { m_stream->Put('"'); }

std::wstring CxmlFormatter::EscapeAttribute(const std::wstring& value)
{
    std::wstring out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const wchar_t c = value[i];
        if (c == L'"')
            out += L"&quot;";
        else if (c == L'&' && value.compare(i, 5, L"&amp;") != 0)
            out += L"&amp;";
        else if (c == L'<')
            out += L"&lt;";
        else
            out += c;
    }
    return out;
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, const std::wstring& value)
{
    BeginAttribute(name);
    m_stream->Put(EscapeAttribute(value));
    EndAttribute();
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, const wchar_t* value)
{
    WriteAttribute(name, std::wstring(value ? value : L""));
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, int value)
{
    BeginAttribute(name);
    m_stream->Put(value);
    EndAttribute();
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, unsigned int value)
{
    BeginAttribute(name);
    m_stream->Put(value);
    EndAttribute();
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, double value)
{
    BeginAttribute(name);
    const int previous = m_stream->SetPrecision(kRealPrecision);
    m_stream->Put(value);
    if (previous > 0)
        m_stream->SetPrecision(previous);
    EndAttribute();
}

void CxmlFormatter::WriteAttribute(const std::wstring& name, bool value)
{
    BeginAttribute(name);
    m_stream->Put(value);
    EndAttribute();
}

void CxmlFormatter::WriteAttribute(const CxmlAttribute& attribute)
{
    WriteAttribute(attribute.GetName(), attribute.GetValue());
}

std::wstring CxmlFormatter::FormatIndexList(const std::vector<unsigned int>& values, bool compress)
{
    std::wstring out;
    auto append = [&out](unsigned int value) {
        if (!out.empty())
            out += L' ';
        out += XmlNumberText::Widen(XmlNumberText::Unsigned(value));
    };
    if (!compress) {
        for (unsigned int value : values)
            append(value);
        return out;
    }
    // Runs of three or more consecutive values become "first-last". A run may
    // start at 0 too: the reader expands "0-n" as well, so every list reads back.
    size_t i = 0;
    while (i < values.size()) {
        size_t end = i;
        while (end + 1 < values.size() && values[end] != 0xFFFFFFFFu && values[end + 1] == values[end] + 1)
            ++end;
        const size_t length = end - i + 1;
        if (length >= 3) {
            append(values[i]);
            out += L'-';
            out += XmlNumberText::Widen(XmlNumberText::Unsigned(values[end]));
        } else {
            for (size_t k = i; k <= end; ++k)
                append(values[k]);
        }
        i = end + 1;
    }
    return out;
}

void CxmlFormatter::WriteIndexList(const std::wstring& name, const std::vector<unsigned int>& values, bool compress)
{
    WriteAttribute(name, FormatIndexList(values, compress));
}

void CxmlFormatter::WriteText(const std::wstring& text) { m_stream->Put(text); }

std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& stream, const CxmlDocument& document)
{
    CxmlFormatter formatter(stream, true);
    formatter.WriteDocument(document);
    return stream;
}
