#pragma once
#include <ostream>
#include <string>
#include <vector>

class CdualStream;
class CxmlAttribute;
class CxmlDocument;
class CxmlElement;

// The XML writer: declaration, optional DOCTYPE line, elements with typed and
// generic attributes, text, children, line feeds and optional tab indentation.
class CxmlFormatter {
public:
    CxmlFormatter(std::basic_ostream<char>& stream, bool indent);
    CxmlFormatter(std::basic_ostream<wchar_t>& stream, bool indent);
    virtual ~CxmlFormatter();
    CxmlFormatter(const CxmlFormatter&) = delete;
    CxmlFormatter& operator=(const CxmlFormatter&) = delete;

    void WriteDocument(const CxmlDocument& document);
    void WriteElement(const CxmlElement& element);

    void WriteAttribute(const std::wstring& name, const std::wstring& value);
    void WriteAttribute(const std::wstring& name, const wchar_t* value);
    void WriteAttribute(const std::wstring& name, int value);
    void WriteAttribute(const std::wstring& name, unsigned int value);
    void WriteAttribute(const std::wstring& name, double value);
    void WriteAttribute(const std::wstring& name, bool value);
    void WriteAttribute(const CxmlAttribute& attribute);
    void WriteIndexList(const std::wstring& name, const std::vector<unsigned int>& values, bool compress);
    void WriteText(const std::wstring& text);

    int GetLevel() const { return m_level; }

    // The one place where attribute text is escaped and index lists are formed.
    static std::wstring EscapeAttribute(const std::wstring& value);
    static std::wstring FormatIndexList(const std::vector<unsigned int>& values, bool compress);

private:
    void WriteTabs();
    void WriteAscii(const char* text);
    void BeginAttribute(const std::wstring& name);
    void EndAttribute();

    CdualStream* m_stream;
    bool m_indent;
    int m_level = 0;
};

// Writes the document with a wide, indenting formatter.
std::basic_ostream<wchar_t>& operator<<(std::basic_ostream<wchar_t>& stream, const CxmlDocument& document);
