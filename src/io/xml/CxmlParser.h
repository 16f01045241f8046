#pragma once
#include "io/xml/CxmlTranscoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CxmlDocument;
class CxmlElement;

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

private:
    friend class CxrsParser;
    enum class Source { File, Buffer, Stdin };
    bool Parse(Source source, const std::wstring& fileName, const void* bytes, size_t length, CxmlDocument* document);
    void NoteError(const std::wstring& text);

    CxmlDocument* m_document = nullptr;
    std::wstring m_errorText;
};
