// Numbers in the text form of the serializer records and raw 4-byte values.

#include "sculpt/libgeometry/mesh_processing/ValueText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <locale>
#include <sstream>

using namespace gsk;

TEST(ValueText, ValuesAreWrittenWithSixteenDigitsAndATrailingSpace)
{
    std::ostringstream out;
    const double d[] = {1, 2.5, 3};
    WriteValuesText(out, d, 3);
    const float f[] = {0.1f};
    WriteValuesText(out, f, 1);
    const std::uint32_t u[] = {4294967295u};
    WriteValuesText(out, u, 1);
    WriteValueText(out, true);
    WriteValueText(out, false);
    EXPECT_EQ(out.str(), "1 2.5 3 0.1000000014901161 4294967295 1 0 ");
}

TEST(ValueText, ParsingReportsWhatTheStreamCouldRead)
{
    std::int32_t n = 0;
    EXPECT_TRUE(ParseValue("12", n));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(ParseValue("abc", n));
    double d = 0;
    EXPECT_TRUE(ParseValue(" -2.5e3 ", d));
    EXPECT_EQ(d, -2500.0);
    float three[3] = {};
    EXPECT_FALSE(ParseValues("1 2", three, 3));
    EXPECT_TRUE(ParseValues("1\t2\n3", three, 3));
    EXPECT_EQ(three[2], 3.0f);
}

namespace {
// A locale that writes "1.234,5".
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(ValueText, TextRoundTripsWhateverTheStreamsLocale)
{
    // The stream keeps its own locale for its other output, but the values
    // are written and read in the classic form.
    std::stringstream text;
    text.imbue(std::locale(text.getloc(), new CommaDecimal));
    const double values[] = {1234.5, -0.25};
    WriteValuesText(text, values, 2);
    EXPECT_EQ(text.str(), "1234.5 -0.25 ");
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(text.getloc()).decimal_point(), ',');
    double back[2] = {};
    ASSERT_TRUE(ReadValues(text, back, 2));
    EXPECT_EQ(back[0], 1234.5);
    EXPECT_EQ(back[1], -0.25);
    bool b = false;
    EXPECT_FALSE(ReadValue(text, b));
}

TEST(ValueText, AppendedBytesKeepMemoryOrderAndCallOrder)
{
    std::vector<unsigned char> bytes{0xAB};
    const std::int32_t n = 0x01020304;
    const float f = 1.5f;
    AppendBytes4(bytes, &n);
    AppendBytes4(bytes, &f);
    ASSERT_EQ(bytes.size(), 9u);
    std::int32_t nBack;
    float fBack;
    std::memcpy(&nBack, bytes.data() + 1, 4);
    std::memcpy(&fBack, bytes.data() + 5, 4);
    EXPECT_EQ(nBack, n);
    EXPECT_EQ(fBack, f);
    EXPECT_EQ(bytes[0], 0xAB);
}
