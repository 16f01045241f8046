#include "io/xml/CxmlParser.h"

#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlElement.h"
#include "io/xml/CxrsParser.h"
#include "io/xml/XmlEntityBudget.h"
#include "io/xml/XmlUnicode.h"
#include "platform/win/OsPath.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>

namespace {
// Entity expansions beyond this count stop the parse (nested internal entities
// can otherwise expand a few bytes into gigabytes).
constexpr XMLSize_t kEntityExpansionLimit = 10000;
// Nor may the text that entity references expand to exceed this, in all: far
// more than any document of this system holds (they declare no entities),
// far less than memory.
constexpr size_t kExpandedEntityTextLimit = size_t(8) << 20;
// Index ranges of a document may expand to this many values, and this many
// more for each byte of it: a range of a real document names the vertices or
// faces of one mesh cell, a few thousand values for a few bytes.
constexpr size_t kIndexValuesFloor = size_t(1) << 20;
constexpr size_t kIndexValuesPerByte = 4096;

void InitialiseXmlLibraryOnce()
{
    // The library's process-wide start runs exactly once, whichever thread
    // parses first; it is never terminated.
    static std::once_flag once;
    std::call_once(once, [] { xercesc::XMLPlatformUtils::Initialize(); });
}

// The whole of a local file, or false when there is none to read (a URL, a
// missing or unreadable file: the XML library then reports on its own).
bool ReadLocalFile(const std::wstring& fileName, std::string& content)
{
    std::ifstream in(platform::win::toOsPath(fileName), std::ios::binary);
    if (!in) return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Runs the library's parser over the input that `start` opens, token by
// token, so that a parse can end at any element: a document nested a million
// levels deep must not be read to its end.
template <class Start>
void ParseProgressively(CxrsParser& handler, const bool& refused, Start start)
{
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    xercesc::SAXParser parser;
    parser.setDocumentHandler(&handler);
    parser.setErrorHandler(&handler);
    parser.setEntityResolver(&handler);
    parser.setLoadExternalDTD(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setSecurityManager(&security);
    try {
        xercesc::XMLPScanToken token;
        if (!start(parser, token)) return;
        bool more = true;
        while (more && !refused && !handler.StopRequested()) more = parser.parseNext(token);
        if (more) parser.parseReset(token);
    } catch (const xercesc::XMLException& exception) {
        handler.ReportException(exception);
    } catch (const xercesc::SAXParseException& exception) {
        handler.fatalError(exception);
    }
}
}

CxmlParser::CxmlParser() = default;
CxmlParser::~CxmlParser() = default;

bool CxmlParser::ParseFile(const std::wstring& fileName, CxmlDocument* document)
{
    return Parse(Source::File, fileName, nullptr, 0, document);
}

bool CxmlParser::ParseBuffer(const void* bytes, size_t length, CxmlDocument* document)
{
    return Parse(Source::Buffer, {}, bytes, length, document);
}

bool CxmlParser::ParseStdin(CxmlDocument* document) { return Parse(Source::Stdin, {}, nullptr, 0, document); }

void CxmlParser::NoteError(const std::wstring& text)
{
    if (m_errorText.empty())
        m_errorText = text;
}

void CxmlParser::Refuse(const std::wstring& reason)
{
    NoteError(reason);
    m_refused = true;
}

bool CxmlParser::Parse(Source source, const std::wstring& fileName, const void* bytes, size_t length,
                       CxmlDocument* document)
{
    m_document = document;
    m_errorText.clear();
    m_refused = false;
    InitialiseXmlLibraryOnce();
    CxrsParser handler(this);

    // The text is read here first, so that it can be measured before the
    // library sees it.
    std::string content;
    bool haveBytes = source == Source::Buffer;
    if (source == Source::File)
        haveBytes = ReadLocalFile(fileName, content);
    if (source == Source::Stdin) {
        content.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        haveBytes = true;
    }
    if (source != Source::Buffer) {
        bytes = content.data();
        length = content.size();
    }
    bool parsed = true;
    if (haveBytes)
        parsed = ParseBytes(bytes, length, source == Source::File ? fileName : L"CxrsParser", handler);
    else
        ParseSystemId(fileName, handler);
    handler.Finish();
    if (!document && parsed && handler.GetErrorCount() == 0)
        NoteError(L"no target document");
    return parsed && handler.GetErrorCount() == 0 && !m_refused && document;
}

bool CxmlParser::ParseBytes(const void* bytes, size_t length, const std::wstring& systemId, CxrsParser& handler)
{
    const std::wstring refusal = CheckEntityExpansion(bytes, length, kExpandedEntityTextLimit);
    if (!refusal.empty()) {
        Refuse(L"refused: " + refusal);
        return false;
    }
    m_indexBudget = IndexRangeBudget{kIndexValuesFloor + kIndexValuesPerByte * length};
    const std::u16string id = XmlUnicode::WideToUtf16(systemId);
    xercesc::MemBufInputSource input(static_cast<const XMLByte*>(bytes), length, id.c_str(), false);
    ParseProgressively(handler, m_refused, [&](xercesc::SAXParser& parser, xercesc::XMLPScanToken& token) {
        return parser.parseFirst(input, token);
    });
    return true;
}

void CxmlParser::ParseSystemId(const std::wstring& systemId, CxrsParser& handler)
{
    m_indexBudget = IndexRangeBudget{kIndexValuesFloor};
    const std::u16string id = XmlUnicode::WideToUtf16(systemId);
    ParseProgressively(handler, m_refused, [&](xercesc::SAXParser& parser, xercesc::XMLPScanToken& token) {
        return parser.parseFirst(id.c_str(), token);
    });
}

CxmlElement* CxmlParser::CreateElement(CxmlElement* element, CxmlElement* parent)
{
    if (parent) {
        parent->AddChild(element);
        return element;
    }
    if (!m_document || m_document->GetRoot())
        return nullptr;
    m_document->SetRoot(element);
    return element;
}

void CxmlParser::OnWarning(uint64_t, const std::wstring&) {}
void CxmlParser::OnError(uint64_t, const std::wstring&) {}
void CxmlParser::OnFatalError(uint64_t, const std::wstring&) {}
void CxmlParser::OnException(const std::wstring&) {}
