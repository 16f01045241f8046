#include "sculpt/libgeometry/base/TranslationProvider.h"

#include "platform/win/TextCodec.h"

#include <cstdint>
#include <stdexcept>

namespace gsk {

std::wstring ITranslationProvider::Translate(const std::string& sKey)
{
    return TranslateWide(ToWide(sKey));
}

std::wstring IdentityTranslationProvider::ToWide(const std::string& sUTF8)
{
    const std::u16string units = platform::win::wideToUtf16(platform::win::utf8ToWide(sUTF8));
    return std::wstring(units.begin(), units.end());
}

std::string IdentityTranslationProvider::ToUTF8(const std::wstring& sWide)
{
    std::u16string units;
    units.reserve(sWide.size());
    for (wchar_t c : sWide) {
        if (std::uint32_t(c) > 0xFFFF)
            throw std::range_error("bad conversion"); // not a UTF-16 code unit
        units.push_back(char16_t(c));
    }
    return platform::win::wideToUtf8(platform::win::utf16ToWide(units));
}

boost::shared_ptr<ITranslationProvider>& GetTranslationProvider()
{
    static boost::shared_ptr<ITranslationProvider> provider(new IdentityTranslationProvider());
    return provider;
}

std::wstring TranslateText(const std::string& sKey)
{
    const boost::shared_ptr<ITranslationProvider> provider = GetTranslationProvider();
    return provider->Translate(sKey);
}

std::wstring TextToWide(const std::string& sUTF8)
{
    const boost::shared_ptr<ITranslationProvider> provider = GetTranslationProvider();
    return provider->ToWide(sUTF8);
}

std::string TextToUTF8(const std::wstring& sWide)
{
    const boost::shared_ptr<ITranslationProvider> provider = GetTranslationProvider();
    return provider->ToUTF8(sWide);
}

} // namespace gsk
