#include "io/xml/vexl/CvxString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <stdexcept>

TEST(CvxString, NarrowAndWideForms)
{
    CvxString latin("\xE9");
    EXPECT_EQ(latin[0], L'\u00e9');
    EXPECT_STREQ(latin.GetNarrow(), "\xE9");
    CvxString greek(L"\u0394");
    EXPECT_STREQ(greek.GetNarrow(), "");
    EXPECT_EQ(greek.ToDouble(), 0.0);
    EXPECT_EQ(CvxString(3, '\0').GetLength(), 0);
    EXPECT_TRUE(CvxString("ab") == L"ab");
    EXPECT_TRUE(CvxString("ab") < CvxString("abc"));
    EXPECT_TRUE(CvxString(L"AbC").EqualsNoCase(CvxString("aBc")));
}

TEST(CvxString, SearchingAndSubstrings)
{
    const CvxString name("4abcd");
    EXPECT_EQ(name.FindFirstOf(CvxString("0123456789")), 0);
    EXPECT_EQ(name.FindFirstNotOf(CvxString("0123456789")), 1);
    EXPECT_EQ(name.FindFirstNotOf(CvxString(""), 2), 2);
    EXPECT_EQ(name.FindFirstOf(CvxString(""), 0), -1);
    EXPECT_EQ(name.Find(CvxString("cd")), 3);
    EXPECT_EQ(name.ReverseFind(CvxString("b")), 2);
    EXPECT_EQ(name.FindLastOf(CvxString("ab"), 100), 2);
    const CvxString four("abcd");
    EXPECT_TRUE(four.Mid(5, 3).IsEmpty());
    EXPECT_EQ(four.Right(10), four);
    EXPECT_EQ(four.Left(2), CvxString("ab"));
    CvxString spaces("   ");
    spaces.TrimLeft(CvxString(" "));
    EXPECT_TRUE(spaces.IsEmpty());
    CvxString truncated("abc");
    EXPECT_THROW(truncated.Truncate(4), std::out_of_range);
    EXPECT_EQ(CvxString("ab").XorWith(CvxString("")), CvxString("ab"));
}

TEST(CvxString, NumbersIgnoreTheProcessLocaleAndFormatHasNoLimit)
{
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(CvxString::FromDouble(0.5), CvxString("0.500000"));
    EXPECT_EQ(CvxString::FromInt(-12), CvxString("-12"));
    EXPECT_DOUBLE_EQ(CvxString(" 2.5e1x").ToDouble(), 25.0);
    EXPECT_EQ(CvxString("-42abc").ToLong(), -42);
    std::setlocale(LC_ALL, "C");

    const std::wstring longText(100000, L'x');
    CvxString formatted;
    formatted.Format(L"%ls-%d-%.2f", longText.c_str(), 7, 1.5);
    EXPECT_EQ(formatted.GetLength(), 100000 + 7);
    EXPECT_EQ(formatted.Right(7), CvxString("-7-1.50"));
}

TEST(CvxString, FileFormRoundTripsAndRejectsTruncation)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(CvxString("").WriteTo(file));
    EXPECT_TRUE(CvxString(L"a\U0001F600").WriteTo(file));
    EXPECT_EQ(std::ftell(file), 4 + 4 + 2 * 4);
    std::rewind(file);
    CvxString empty, text;
    EXPECT_TRUE(empty.ReadFrom(file));
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(text.ReadFrom(file));
    EXPECT_EQ(text, CvxString(L"a\U0001F600"));
    std::fclose(file);

    std::FILE* cut = std::tmpfile();
    const unsigned char header[] = {0xFF, 0xFF, 0xFF, 0x0F, 'a', 0};
    std::fwrite(header, 1, sizeof header, cut);
    std::rewind(cut);
    CvxString kept("kept");
    EXPECT_FALSE(kept.ReadFrom(cut));
    EXPECT_EQ(kept, CvxString("kept"));
    std::fclose(cut);
}
