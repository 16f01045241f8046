#pragma once
#include "io/xml/CxmlTranscoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CxmlDocument;
class CxmlElement;
class CxrsParser;

// Parser base: reads XML from a file, a memory buffer or standard input into a
// target document. CreateElement decides what becomes of each element read;
// the base keeps the generic element. External DTDs and entities are never
// loaded: the texts parsed here may come from outside the program.
class CxmlParser : public CxmlTranscoder {
public:
    CxmlParser();
    ~CxmlParser() override;

    bool ParseFile(const std::wstring& fileName, CxmlDocument* document);
    bool ParseBuffer(const void* bytes, size_t length, CxmlDocument* document);
    bool ParseStdin(CxmlDocument* document);

    virtual CxmlElement* CreateElement(CxmlElement* element, CxmlElement* parent);
    virtual void OnWarning(uint64_t line, const std::wstring& message);
    virtual void OnError(uint64_t line, const std::wstring& message);
    virtual void OnFatalError(uint64_t line, const std::wstring& message);
    virtual void OnException(const std::wstring& message);

    // Where and why the last parse failed ("line N: message"); empty after success.
    const std::wstring& GetErrorText() const { return m_errorText; }

protected:
    CxmlDocument* GetDocument() const { return m_document; }
    // The values the index ranges of this document may still expand to.
    IndexRangeBudget& IndexBudget() { return m_indexBudget; }
    // Ends the parse at the current element, which then fails with this reason.
    void Refuse(const std::wstring& reason);

private:
    friend class CxrsParser;
    enum class Source { File, Buffer, Stdin };
    bool Parse(Source source, const std::wstring& fileName, const void* bytes, size_t length, CxmlDocument* document);
    void NoteError(const std::wstring& text);

    // False when the text is refused before the library reads it.
    bool ParseBytes(const void* bytes, size_t length, const std::wstring& systemId, CxrsParser& handler);
    void ParseSystemId(const std::wstring& systemId, CxrsParser& handler);

    CxmlDocument* m_document = nullptr;
    std::wstring m_errorText;
    IndexRangeBudget m_indexBudget;
    bool m_refused = false;
};
