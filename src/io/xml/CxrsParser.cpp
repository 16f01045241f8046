#include "io/xml/CxrsParser.h"

#include "io/xml/CxmlElement.h"
#include "io/xml/CxmlParser.h"
#include "io/xml/XmlUnicode.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/SAXParseException.hpp>

namespace {
// Deeper nesting than this is refused, and the parse ends there: the tree is
// walked recursively when it is written and deleted.
constexpr size_t kMaxDepth = 256;
const XMLByte kNothing[] = {0};

std::wstring ToWide(const XMLCh* text)
{
    if (!text)
        return {};
    return XmlUnicode::Utf16ToWide(std::u16string_view(text));
}
}

CxrsParser::CxrsParser(CxmlParser* owner) : m_owner(owner) {}

void CxrsParser::FlushText()
{
    // Character data may arrive in several pieces; the element sees it joined
    // so that a number is never split between two pieces.
    if (m_pendingText.empty())
        return;
    if (!m_open.empty() && m_open.back())
        m_open.back()->SetText(XmlUnicode::Utf16ToWide(m_pendingText));
    m_pendingText.clear();
}

void CxrsParser::startElement(const XMLCh* const name, xercesc::AttributeList& attributes)
{
    FlushText();
    CxmlElement* parent = m_open.empty() ? nullptr : m_open.back();
    if (m_open.size() >= kMaxDepth || m_stop) {
        // Reading on would only grow the library's own element stack.
        if (!m_stop)
            m_owner->NoteError(L"elements nested deeper than " + std::to_wstring(kMaxDepth) + L" levels");
        ++m_errorCount;
        m_stop = true;
        return;
    }
    auto* element = new CxmlElement(ToWide(name));
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        element->AddAttribute(ToWide(attributes.getName(i)), ToWide(attributes.getValue(i)));
    CxmlElement* kept = m_owner->CreateElement(element, parent);
    if (kept != element)
        delete element;
    m_open.push_back(kept);
}

void CxrsParser::endElement(const XMLCh* const)
{
    if (m_stop)
        return;
    FlushText();
    if (!m_open.empty())
        m_open.pop_back();
}

void CxrsParser::characters(const XMLCh* const chars, const XMLSize_t length)
{
    if (m_open.empty() || !m_open.back())
        return;
    m_pendingText.append(chars, length);
}

std::wstring CxrsParser::ProcessMessage(const XMLCh* message)
{
    std::wstring text = ToWide(message);
    const size_t marker = text.find(L"Message:");
    if (marker != std::wstring::npos)
        text = text.substr(marker + 8);
    return text;
}

void CxrsParser::warning(const xercesc::SAXParseException& exception)
{
    m_owner->OnWarning(exception.getLineNumber(), ProcessMessage(exception.getMessage()));
}

void CxrsParser::error(const xercesc::SAXParseException& exception)
{
    const std::wstring message = ProcessMessage(exception.getMessage());
    m_owner->OnError(exception.getLineNumber(), message);
    m_owner->NoteError(L"line " + std::to_wstring(exception.getLineNumber()) + L", column "
                       + std::to_wstring(exception.getColumnNumber()) + L": " + message);
    ++m_errorCount;
}

void CxrsParser::fatalError(const xercesc::SAXParseException& exception)
{
    const std::wstring message = ProcessMessage(exception.getMessage());
    m_owner->OnFatalError(exception.getLineNumber(), message);
    m_owner->NoteError(L"line " + std::to_wstring(exception.getLineNumber()) + L", column "
                       + std::to_wstring(exception.getColumnNumber()) + L": " + message);
    ++m_errorCount;
}

xercesc::InputSource* CxrsParser::resolveEntity(const XMLCh* const, const XMLCh* const)
{
    return new xercesc::MemBufInputSource(kNothing, 0, u"external entity refused", false);
}

void CxrsParser::ReportException(const xercesc::XMLException& exception)
{
    const std::wstring message = ToWide(exception.getMessage());
    m_owner->OnException(message);
    m_owner->NoteError(message);
    ++m_errorCount;
}

void CxrsParser::Finish() { FlushText(); }
