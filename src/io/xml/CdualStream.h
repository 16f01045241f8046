#pragma once
#include <ostream>
#include <string>

// Output-stream layer of the writer. The narrow form writes UTF-8 and declares
// it; the wide form writes wide characters and declares UTF-16 (how they become
// bytes is the business of the stream's owner). Numbers are formatted without
// the stream's locale, so output never depends on the process locale.
class CdualStream {
public:
    virtual ~CdualStream() = default;
    virtual CdualStream& Put(wchar_t c) = 0;
    virtual CdualStream& Put(char c) = 0;
    virtual CdualStream& Put(double value) = 0;
    virtual CdualStream& Put(bool value) = 0;
    virtual CdualStream& Put(unsigned int value) = 0;
    virtual CdualStream& Put(int value) = 0;
    virtual CdualStream& Put(const std::wstring& text) = 0;
    virtual int GetKind() const = 0;
    virtual void WriteDeclarationHead() = 0;
    virtual int SetPrecision(int precision) = 0;
    virtual int GetPrecision() const = 0;
};

template <class Char>
class CdualStreamT final : public CdualStream {
public:
    explicit CdualStreamT(std::basic_ostream<Char>& stream) : m_stream(&stream) {}
    CdualStream& Put(wchar_t c) override;
    CdualStream& Put(char c) override;
    CdualStream& Put(double value) override;
    CdualStream& Put(bool value) override;
    CdualStream& Put(unsigned int value) override;
    CdualStream& Put(int value) override;
    CdualStream& Put(const std::wstring& text) override;
    int GetKind() const override;
    void WriteDeclarationHead() override;
    int SetPrecision(int precision) override;
    int GetPrecision() const override;

private:
    void PutAscii(const std::string& text);
    std::basic_ostream<Char>* m_stream;
};

extern template class CdualStreamT<char>;
extern template class CdualStreamT<wchar_t>;
