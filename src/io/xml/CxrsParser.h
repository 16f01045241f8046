#pragma once
// SAX handler that connects a CxmlParser to the XML library. Only the reader's
// implementation includes this header, so the library's headers stay out of
// the rest of the code base.
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/XMLException.hpp>

#include <string>
#include <vector>

class CxmlElement;
class CxmlParser;

class CxrsParser : public xercesc::HandlerBase {
public:
    explicit CxrsParser(CxmlParser* owner);

    void startElement(const XMLCh* const name, xercesc::AttributeList& attributes) override;
    void endElement(const XMLCh* const name) override;
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void warning(const xercesc::SAXParseException& exception) override;
    void error(const xercesc::SAXParseException& exception) override;
    void fatalError(const xercesc::SAXParseException& exception) override;
    // External entities and DTDs resolve to nothing: no file or URL is read.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

    void ReportException(const xercesc::XMLException& exception);
    void Finish();
    int GetErrorCount() const { return m_errorCount; }
    // The parse must end now (elements nested past the limit).
    bool StopRequested() const { return m_stop; }

private:
    void FlushText();
    static std::wstring ProcessMessage(const XMLCh* message);

    CxmlParser* m_owner;
    std::vector<CxmlElement*> m_open;
    std::u16string m_pendingText;
    int m_errorCount = 0;
    bool m_stop = false;
};
