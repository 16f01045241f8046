#include "common/util/Util.h"

#include "platform/win/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

// This test program's version record; the product name is left out to
// stand for a missing key.
LUMORA_DEFINE_VERSION_RESOURCE("Lumora \xC3\x98 Test", "Common library tests", "1.2.3.4", nullptr, "1.2");

namespace Morvik::Objects {
namespace {

constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();

struct FormattedCount {
    std::int64_t count;
    bool base1024;
    const wchar_t* text;
};

void PrintTo(const FormattedCount& t, std::ostream* os)
{
    *os << t.count << (t.base1024 ? " base 1024" : " base 1000");
}

class UtilFormatCount : public ::testing::TestWithParam<FormattedCount> {};

TEST_P(UtilFormatCount, WritesOneDecimalAndTheUnitLetter)
{
    const FormattedCount& t = GetParam();
    EXPECT_EQ(Util::FormatCount(t.count, t.base1024), t.text);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, UtilFormatCount,
    ::testing::Values(
        FormattedCount{0, false, L"0"}, FormattedCount{999, false, L"999"},
        FormattedCount{1000, false, L"1.0K"}, FormattedCount{1049, false, L"1.0K"},
        FormattedCount{1050, false, L"1.1K"}, FormattedCount{1150, false, L"1.1K"},
        FormattedCount{999950, false, L"1000.0K"}, FormattedCount{1000000, false, L"1.0M"},
        FormattedCount{1000000000000, false, L"1.0T"}, FormattedCount{-5000, false, L"-5000"},
        FormattedCount{1023, true, L"1023"}, FormattedCount{2048, true, L"2.0K"},
        FormattedCount{1048576, true, L"1.0M"}, FormattedCount{kMaxCount, false, L"9.2E"},
        FormattedCount{kMaxCount, true, L"8.0E"}));

// Counts whose abbreviation is exact read back to the same count.
class UtilCountRoundTrip : public ::testing::TestWithParam<FormattedCount> {};

TEST_P(UtilCountRoundTrip, FormattedTextReadsBackToTheCount)
{
    const FormattedCount& t = GetParam();
    const std::wstring text = Util::FormatCount(t.count, t.base1024);
    EXPECT_EQ(text, t.text);
    std::int64_t read = -1;
    ASSERT_TRUE(Util::GetCountFromFormatString(read, text, t.base1024));
    EXPECT_EQ(read, t.count);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, UtilCountRoundTrip,
    ::testing::Values(
        FormattedCount{12, false, L"12"}, FormattedCount{-7, true, L"-7"},
        FormattedCount{1500, false, L"1.5K"}, FormattedCount{1536, true, L"1.5K"},
        FormattedCount{2500000, false, L"2.5M"}, FormattedCount{3221225472, true, L"3.0G"},
        FormattedCount{7000000000000000, false, L"7.0P"},
        FormattedCount{1500000000000000000, false, L"1.5E"},
        FormattedCount{1152921504606846976, true, L"1.0E"}));

struct ParsedCount {
    const wchar_t* text;
    bool base1024;
    bool accepted;
    std::int64_t value; // meaningful when accepted
};

void PrintTo(const ParsedCount& t, std::ostream* os)
{
    *os << '"';
    for (const wchar_t* p = t.text; *p; ++p) *os << static_cast<char>(*p);
    *os << '"';
}

class UtilParseCount : public ::testing::TestWithParam<ParsedCount> {};

TEST_P(UtilParseCount, AcceptsNumbersWithOneUpperCaseUnit)
{
    const ParsedCount& t = GetParam();
    constexpr std::int64_t untouched = 424242;
    std::int64_t result = untouched;
    EXPECT_EQ(Util::GetCountFromFormatString(result, t.text, t.base1024), t.accepted);
    EXPECT_EQ(result, t.accepted ? t.value : untouched);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UtilParseCount,
    ::testing::Values(
        ParsedCount{L"1e3", false, true, 1000}, ParsedCount{L"-3K", false, true, -3000},
        ParsedCount{L"2.01K", false, true, 2009},       // 2009.9999999999998, truncated
        ParsedCount{L"4.1M", false, true, 4099999},     // 4099999.9999999995
        ParsedCount{L"-2.01K", false, true, -2009},      // toward zero
        ParsedCount{L"1e30", false, true, kMaxCount},   // clamped, for the caller's range check
        ParsedCount{L"-1e30", false, true, std::numeric_limits<std::int64_t>::min()},
        ParsedCount{L"9E", false, true, 9000000000000000000},
        ParsedCount{L"10E", false, true, kMaxCount},
        ParsedCount{L"1.5k", false, false, 0}, ParsedCount{L"1,5K", false, false, 0},
        ParsedCount{L" 12", false, false, 0}, ParsedCount{L"12 ", false, false, 0},
        ParsedCount{L"K", false, false, 0}, ParsedCount{L"1.5KB", false, false, 0},
        ParsedCount{L"", false, false, 0}, ParsedCount{L"nan", false, false, 0},
        ParsedCount{L"12abc", false, false, 0}));

TEST(UtilFormatCountBuffer, CopiesOnlyWhenTheTextAndItsTerminatorFit)
{
    wchar_t buffer[8] = L"xxxxxxx";
    EXPECT_TRUE(Util::FormatCount(buffer, 5, 1500000, false)); // "1.5M" + NUL
    EXPECT_STREQ(buffer, L"1.5M");

    wchar_t small[4] = L"xxx";
    EXPECT_FALSE(Util::FormatCount(small, 4, 1500000, false));
    EXPECT_STREQ(small, L"");
    EXPECT_FALSE(Util::FormatCount(small, 0, 1, false));
    EXPECT_FALSE(Util::FormatCount(nullptr, 260, 1, false));
}

TEST(UtilProgram, QueryVersionInfoReadsTheProgramsRecord)
{
    Util::VersionInfo info;
    info.ProductName = L"stale";
    ASSERT_EQ(Util::QueryVersionInfo(info), Morvik::Core::VXM_STATUS_SUCCESS);
    EXPECT_EQ(info.CompanyName, L"Lumora \u00D8 Test");
    EXPECT_EQ(info.FileDescription, L"Common library tests");
    EXPECT_EQ(info.FileVersion, L"1.2.3.4");
    EXPECT_EQ(info.ProductName, L"") << "a missing key gives an empty text";
    EXPECT_EQ(info.ProductVersion, L"1.2");
}

TEST(UtilProgram, ProcessNameIsTheExecutableWithoutFolder)
{
    EXPECT_EQ(Util::GetCurrentProcessName(), L"mrv_mesh_common_tests");
}

} // namespace
} // namespace Morvik::Objects
