#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace platform::win {
namespace {

struct EncodedText {
    const char* label;
    std::wstring wide;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const EncodedText& t, std::ostream* os) { *os << t.label; }

class TextCodecRoundTrip : public ::testing::TestWithParam<EncodedText> {};

TEST_P(TextCodecRoundTrip, EncodesAndDecodesEveryForm)
{
    const EncodedText& t = GetParam();
    EXPECT_EQ(wideToUtf8(t.wide), t.utf8);
    EXPECT_EQ(utf8ToWide(t.utf8), t.wide);
    EXPECT_EQ(wideToUtf16(t.wide), t.utf16);
    EXPECT_EQ(utf16ToWide(t.utf16), t.wide);
    EXPECT_EQ(wideToUtf8Lenient(t.wide), t.utf8);
    EXPECT_EQ(utf8ToWideLenient(t.utf8), t.wide);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCodecRoundTrip,
    ::testing::Values(
        EncodedText{"empty", L"", "", u""},
        EncodedText{"ascii", L"mesh.obj", "mesh.obj", u"mesh.obj"},
        EncodedText{"two_byte", L"\u00E9", "\xC3\xA9", u"\u00E9"},
        EncodedText{"three_byte", L"\u20AC", "\xE2\x82\xAC", u"\u20AC"},
        EncodedText{"last_bmp", L"\uFFFF", "\xEF\xBF\xBF", u"\uFFFF"},
        EncodedText{"non_bmp", L"a\U0001F600b", "a\xF0\x9F\x98\x80" "b", u"a\xD83D\xDE00" "b"},
        EncodedText{"highest", L"\U0010FFFF", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        EncodedText{"embedded_nul", std::wstring(L"a\0b", 3), std::string("a\0b", 3), std::u16string(u"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.label); });

struct MalformedUtf8 {
    const char* label;
    std::string bytes;
    std::wstring lenient;
};

void PrintTo(const MalformedUtf8& t, std::ostream* os) { *os << t.label; }

class TextCodecMalformedUtf8 : public ::testing::TestWithParam<MalformedUtf8> {};

TEST_P(TextCodecMalformedUtf8, StrictRaisesLenientReplaces)
{
    const MalformedUtf8& t = GetParam();
    try {
        utf8ToWide(t.bytes);
        FAIL() << "no error for " << t.label;
    } catch (const std::range_error& error) {
        EXPECT_STREQ(error.what(), "bad conversion");
    }
    EXPECT_EQ(utf8ToWideLenient(t.bytes), t.lenient);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TextCodecMalformedUtf8,
    ::testing::Values(
        MalformedUtf8{"lone_continuation", "\x80" "a", L"\uFFFDa"},
        MalformedUtf8{"cut_at_end", "a\xE2\x82", L"a\uFFFD"},
        MalformedUtf8{"interrupted", "\xE2" "ab", L"\uFFFDab"},
        MalformedUtf8{"overlong_nul", std::string("\xC0\x80", 2), L"\uFFFD\uFFFD"},
        MalformedUtf8{"overlong_three_byte", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"above_max", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"invalid_lead", "\xFF", L"\uFFFD"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextCodec, RejectsMalformedUtf16)
{
    const std::u16string inputs[] = {
        u"\xD83D",        // high surrogate at the end
        u"\xD83Dx",       // high surrogate followed by a letter
        u"\xDE00",        // lone low surrogate
        u"\xD83D\xD83D",  // two high surrogates
    };
    for (const auto& input : inputs) EXPECT_THROW(utf16ToWide(input), std::range_error);
}

TEST(TextCodec, RejectsWideValuesThatAreNoCharacters)
{
    const wchar_t inputs[] = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(0xD800), static_cast<wchar_t>(-1)};
    for (wchar_t c : inputs) {
        const std::wstring text(1, c);
        EXPECT_THROW(wideToUtf8(text), std::range_error);
        EXPECT_THROW(wideToUtf16(text), std::range_error);
        EXPECT_EQ(wideToUtf8Lenient(text), "\xEF\xBF\xBD");
    }
}

TEST(TextCodec, BufferEncodingStopsAtCapacity)
{
    char buffer[8];
    EXPECT_TRUE(wideToUtf8Buffer(L"a\u20ACb", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "a\xE2\x82\xAC" "b");

    // 5 bytes and the terminator need 6.
    EXPECT_FALSE(wideToUtf8Buffer(L"a\u20ACb", buffer, 5));
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(wideToUtf8Buffer(L"a\u20ACb", buffer, 6));

    EXPECT_TRUE(wideToUtf8Buffer(nullptr, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    EXPECT_FALSE(wideToUtf8Buffer(L"a", buffer, 0));
}

} // namespace
} // namespace platform::win
