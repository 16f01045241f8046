// The process-wide translation provider: identity texts, UTF-8 to UTF-16
// units and back, malformed input refused, and replacement by the caller.

#include "sculpt/libgeometry/base/TranslationProvider.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <stdexcept>

namespace {
class UpperCaseProvider : public gsk::IdentityTranslationProvider
{
public:
    std::wstring TranslateWide(const std::wstring& sText) override
    {
        std::wstring out = sText;
        for (wchar_t& c : out)
            if (c >= L'a' && c <= L'z')
                c = wchar_t(c - L'a' + L'A');
        return out;
    }
};
} // namespace

TEST(TranslationProvider, IdentityConvertsBetweenUtf8AndUtf16Units)
{
    EXPECT_EQ(gsk::TranslateText("Support"), L"Support");

    // U+1F600 is four UTF-8 bytes and a surrogate pair of UTF-16 units.
    const std::string face = "a\xF0\x9F\x98\x80\xC3\xA9";
    const std::wstring wide = gsk::TextToWide(face);
    EXPECT_EQ(wide, (std::wstring{L'a', wchar_t(0xD83D), wchar_t(0xDE00), wchar_t(0xE9)}));
    EXPECT_EQ(gsk::TextToUTF8(wide), face);

    for (const std::string bad : {std::string("\xC3"), std::string("\xFF"), std::string("\xED\xA0\x80")})
        EXPECT_THROW(gsk::TextToWide(bad), std::range_error);
    for (const std::wstring bad : {std::wstring{wchar_t(0xD83D)}, std::wstring{wchar_t(0x1F600)}})
        EXPECT_THROW(gsk::TextToUTF8(bad), std::range_error);
}

TEST(TranslationProvider, ReplacedProviderServesLaterCalls)
{
    auto& current = gsk::GetTranslationProvider();
    const boost::shared_ptr<gsk::ITranslationProvider> previous = current;
    current = boost::make_shared<UpperCaseProvider>();
    EXPECT_EQ(gsk::TranslateText("Support"), L"SUPPORT");
    current = previous;
    EXPECT_EQ(gsk::TranslateText("Support"), L"Support");
}
