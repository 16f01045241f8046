#pragma once
// Translation of user texts: one process-wide provider (the identity
// provider unless replaced) turns a text key into a wide string. Wide
// strings hold UTF-16 code units (surrogate pairs above U+FFFF); invalid
// input throws std::range_error("bad conversion").

#include <boost/shared_ptr.hpp>

#include <string>

namespace gsk {

class ITranslationProvider
{
public:
    virtual ~ITranslationProvider() = default;
    // TranslateWide of ToWide of the key.
    virtual std::wstring Translate(const std::string& sKey);
    virtual std::wstring TranslateWide(const std::wstring& sText) = 0;
    virtual std::wstring ToWide(const std::string& sUTF8) = 0;
    virtual std::string ToUTF8(const std::wstring& sWide) = 0;
};

class IdentityTranslationProvider : public ITranslationProvider
{
public:
    std::wstring TranslateWide(const std::wstring& sText) override { return sText; }
    std::wstring ToWide(const std::string& sUTF8) override;
    std::string ToUTF8(const std::wstring& sWide) override;
};

// The process-wide provider; assigning another replaces it for later calls.
boost::shared_ptr<ITranslationProvider>& GetTranslationProvider();
// Each holds a shared copy of the current provider for the call.
std::wstring TranslateText(const std::string& sKey);
std::wstring TextToWide(const std::string& sUTF8);
std::string TextToUTF8(const std::wstring& sWide);

} // namespace gsk
