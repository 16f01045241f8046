#include "io/xml/CxmlParser.h"

#include "io/xml/CxmlDocument.h"
#include "io/xml/CxmlElement.h"
#include "io/xml/CxrsParser.h"
#include "io/xml/XmlUnicode.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/StdInInputSource.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <memory>
#include <mutex>

namespace {
// Entity expansions beyond this count stop the parse (nested internal entities
// can otherwise expand a few bytes into gigabytes).
constexpr XMLSize_t kEntityExpansionLimit = 10000;

void InitialiseXmlLibraryOnce()
{
    // The library's process-wide start runs exactly once, whichever thread
    // parses first; it is never terminated.
    static std::once_flag once;
    std::call_once(once, [] { xercesc::XMLPlatformUtils::Initialize(); });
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

bool CxmlParser::Parse(Source source, const std::wstring& fileName, const void* bytes, size_t length,
                       CxmlDocument* document)
{
    m_document = document;
    m_errorText.clear();
    InitialiseXmlLibraryOnce();
    CxrsParser handler(this);

    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(kEntityExpansionLimit);
    auto parser = std::make_unique<xercesc::SAXParser>();
    parser->setDocumentHandler(&handler);
    parser->setErrorHandler(&handler);
    parser->setEntityResolver(&handler);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setSecurityManager(&security);

    try {
        switch (source) {
        case Source::File: {
            const std::u16string systemId = XmlUnicode::WideToUtf16(fileName);
            parser->parse(systemId.c_str());
            break;
        }
        case Source::Buffer: {
            xercesc::MemBufInputSource input(static_cast<const XMLByte*>(bytes), length, u"CxrsParser", false);
            parser->parse(input);
            break;
        }
        case Source::Stdin: {
            xercesc::StdInInputSource input;
            parser->parse(input);
            break;
        }
        }
    } catch (const xercesc::XMLException& exception) {
        handler.ReportException(exception);
    } catch (const xercesc::SAXParseException& exception) {
        handler.fatalError(exception);
    }
    handler.Finish();
    if (!document && handler.GetErrorCount() == 0)
        NoteError(L"no target document");
    return handler.GetErrorCount() == 0 && document;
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
