#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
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
    EXPECT_EQ(wideToUtf16Lenient(t.wide), t.utf16);
    EXPECT_EQ(utf16ToWideLenient(t.utf16), t.wide);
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
        MalformedUtf8{"overlong_two_byte_slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        MalformedUtf8{"overlong_three_byte", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"overlong_four_byte", "\xF0\x80\x80\xAF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"non_bmp_cut_in_middle", "a\xF0\x9F\x98" "b", L"a\uFFFDb"},
        MalformedUtf8{"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"above_max", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        MalformedUtf8{"invalid_lead", "\xFF", L"\uFFFD"},
        MalformedUtf8{"lead_above_max", "\xF5\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.label); });

struct MalformedUtf16 {
    const char* label;
    std::u16string units;
    std::wstring lenient;
};

void PrintTo(const MalformedUtf16& t, std::ostream* os) { *os << t.label; }

class TextCodecMalformedUtf16 : public ::testing::TestWithParam<MalformedUtf16> {};

TEST_P(TextCodecMalformedUtf16, StrictRaisesLenientReplacesEachUnpairedUnit)
{
    const MalformedUtf16& t = GetParam();
    EXPECT_THROW(utf16ToWide(t.units), std::range_error);
    EXPECT_EQ(utf16ToWideLenient(t.units), t.lenient);

    std::wstring withQuestionMarks = t.lenient;
    for (wchar_t& c : withQuestionMarks)
        if (c == 0xFFFD) c = L'?';
    EXPECT_EQ(utf16ToWideLenient(t.units, u'?'), withQuestionMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TextCodecMalformedUtf16,
    ::testing::Values(
        MalformedUtf16{"high_at_start", u"\xD83D" u"ab", L"\uFFFDab"},
        MalformedUtf16{"low_in_middle", u"a\xDE00" u"b", L"a\uFFFDb"},
        MalformedUtf16{"high_at_end", u"ab\xD83D", L"ab\uFFFD"},
        MalformedUtf16{"high_then_letter", u"\xD83Dx", L"\uFFFDx"},
        // The second high surrogate still pairs with the low one after it.
        MalformedUtf16{"two_highs_then_low", u"\xD83D\xD83D\xDE00", L"\uFFFD\U0001F600"},
        MalformedUtf16{"pair_reversed", u"\xDE00\xD83D", L"\uFFFD\uFFFD"},
        MalformedUtf16{"lone_beside_valid_pair", u"\xDC00\xD83D\xDE00", L"\uFFFD\U0001F600"}),
    [](const auto& info) { return std::string(info.param.label); });

struct InvalidWide {
    const char* label;
    std::wstring wide;
    std::string utf8Lenient;
    std::u16string utf16Lenient;
};

void PrintTo(const InvalidWide& t, std::ostream* os) { *os << t.label; }

class TextCodecInvalidWide : public ::testing::TestWithParam<InvalidWide> {};

TEST_P(TextCodecInvalidWide, StrictRaisesLenientReplacesEachValue)
{
    const InvalidWide& t = GetParam();
    EXPECT_THROW(wideToUtf8(t.wide), std::range_error);
    EXPECT_THROW(wideToUtf16(t.wide), std::range_error);
    EXPECT_EQ(wideToUtf8Lenient(t.wide), t.utf8Lenient);
    EXPECT_EQ(wideToUtf16Lenient(t.wide), t.utf16Lenient);

    std::u16string withQuestionMarks = t.utf16Lenient;
    for (char16_t& c : withQuestionMarks)
        if (c == 0xFFFD) c = u'?';
    EXPECT_EQ(wideToUtf16Lenient(t.wide, u'?'), withQuestionMarks);
}

std::wstring wide(std::initializer_list<std::uint32_t> values)
{
    std::wstring text;
    for (std::uint32_t v : values) text.push_back(static_cast<wchar_t>(v));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, TextCodecInvalidWide,
    ::testing::Values(
        InvalidWide{"surrogate_at_start", wide({0xD800, 'a'}), "\xEF\xBF\xBD" "a", u"\xFFFD" "a"},
        InvalidWide{"surrogate_in_middle", wide({'a', 0xDFFF, 'b'}), "a\xEF\xBF\xBD" "b", u"a\xFFFD" "b"},
        InvalidWide{"surrogate_at_end", wide({'a', 0xDBFF}), "a\xEF\xBF\xBD", u"a\xFFFD"},
        // A surrogate pair stored as two wide values is two malformed values.
        InvalidWide{"pair_as_two_values", wide({0xD83D, 0xDE00}), "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xFFFD\xFFFD"},
        InvalidWide{"above_max_beside_non_bmp", wide({0x110000, 0x1F600}), "\xEF\xBF\xBD\xF0\x9F\x98\x80",
                    u"\xFFFD\xD83D\xDE00"},
        InvalidWide{"negative", wide({0xFFFFFFFF}), "\xEF\xBF\xBD", u"\xFFFD"}),
    [](const auto& info) { return std::string(info.param.label); });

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
