#include "common/util/Util.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace Morvik::Objects {
namespace {

struct TextForms {
    const char* label;
    std::wstring wide;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const TextForms& t, std::ostream* os) { *os << t.label; }

class UtilTextForms : public ::testing::TestWithParam<TextForms> {};

TEST_P(UtilTextForms, ConvertsBetweenAllThreeForms)
{
    const TextForms& t = GetParam();
    EXPECT_EQ(Util::ConvertToChar(t.wide), t.utf8);
    EXPECT_EQ(Util::ConvertToWchar(t.utf8), t.wide);
    EXPECT_EQ(Util::ConvertToChar16(t.wide), t.utf16);
    EXPECT_EQ(Util::ConvertToWchar(t.utf16), t.wide);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UtilTextForms,
    ::testing::Values(
        TextForms{"empty", L"", "", u""},
        TextForms{"e_acute", L"\u00E9", "\xC3\xA9", u"\u00E9"},
        TextForms{"euro", L"\u20AC", "\xE2\x82\xAC", u"\u20AC"},
        TextForms{"path", L"C:\\mod\u00E8les\\m.vxm", "C:\\mod\xC3\xA8les\\m.vxm", u"C:\\mod\u00E8les\\m.vxm"},
        TextForms{"emoji", L"\U0001F600", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
        TextForms{"clef_between_letters", L"a\U0001D11Eb", "a\xF0\x9D\x84\x9E" "b", u"a\xD834\xDD1E" "b"},
        TextForms{"last_code_point", L"\U0010FFFF", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UtilTextConversion, NarrowAndUtf16InputEndAtTheirFirstNul)
{
    EXPECT_EQ(Util::ConvertToWchar(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(Util::ConvertToWchar(std::string("ab\0\x80", 4)), L"ab") << "bytes after the NUL are not decoded";
    EXPECT_EQ(Util::ConvertToWchar(std::u16string(u"ab\0cd", 5)), L"ab");
    EXPECT_EQ(Util::ConvertToChar16(std::wstring(L"a\U0001F600\0cd", 5)), u"a\xD83D\xDE00");
}

TEST(UtilTextConversion, WideToNarrowKeepsEmbeddedNul)
{
    EXPECT_EQ(Util::ConvertToChar(std::wstring(L"ab\0cd", 5)), std::string("ab\0cd", 5));
}

struct BadConversion {
    const char* label;
    std::function<void()> convert;
};

void PrintTo(const BadConversion& t, std::ostream* os) { *os << t.label; }

class UtilBadConversion : public ::testing::TestWithParam<BadConversion> {};

TEST_P(UtilBadConversion, RaisesRangeErrorWithItsMessage)
{
    try {
        GetParam().convert();
        FAIL() << "converted malformed text";
    } catch (const std::range_error& error) {
        EXPECT_STREQ(error.what(), "bad conversion");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UtilBadConversion,
    ::testing::Values(
        BadConversion{"utf8_cut_sequence", [] { Util::ConvertToWchar(std::string("\xE2\x82")); }},
        BadConversion{"utf8_lone_continuation", [] { Util::ConvertToWchar(std::string("\x80" "abc")); }},
        BadConversion{"utf8_cut_four_byte", [] { Util::ConvertToWchar(std::string("x\xF0\x9F\x98")); }},
        BadConversion{"utf8_encoded_surrogate", [] { Util::ConvertToWchar(std::string("\xED\xA0\xBD")); }},
        BadConversion{"utf8_overlong_slash", [] { Util::ConvertToWchar(std::string("\xC0\xAF")); }},
        BadConversion{"utf8_above_max", [] { Util::ConvertToWchar(std::string("\xF4\x90\x80\x80")); }},
        BadConversion{"utf16_high_then_letter", [] { Util::ConvertToWchar(std::u16string(u"\xD83Dx")); }},
        BadConversion{"utf16_high_at_end", [] { Util::ConvertToWchar(std::u16string(u"ab\xD83D")); }},
        BadConversion{"utf16_lone_low", [] { Util::ConvertToWchar(std::u16string(u"\xDE00")); }},
        BadConversion{"utf16_bad_pair_after_nul", [] { Util::ConvertToWchar(std::u16string(u"a\0\xD800", 3)); }},
        BadConversion{"wide_above_max_to_utf8", [] { Util::ConvertToChar(std::wstring(1, wchar_t(0x110000))); }},
        BadConversion{"wide_above_max_to_utf16", [] { Util::ConvertToChar16(std::wstring(1, wchar_t(0x110000))); }},
        BadConversion{"wide_surrogate_to_utf16", [] { Util::ConvertToChar16(std::wstring(1, wchar_t(0xD800))); }}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace Morvik::Objects
