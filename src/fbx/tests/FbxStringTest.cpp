#include "fbx/core/base/FbxString.h"

#include <gtest/gtest.h>

namespace didido {
namespace {

TEST(FbxString, EmptyStringsShareOneSentinel)
{
    FbxString a;
    FbxString b(nullptr);
    FbxString c("text");
    c.Clear();
    EXPECT_EQ(a.Buffer(), b.Buffer());
    EXPECT_EQ(a.Buffer(), c.Buffer());
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.ReleaseBuffer(), nullptr);
}

TEST(FbxString, ComparesBytesAsUnsigned)
{
    const FbxString abc("abc");
    EXPECT_TRUE(abc.LessCString("abd"));
    EXPECT_TRUE(abc.GreaterCString("ab"));
    EXPECT_TRUE(FbxString("\xE9").GreaterCString("A"));
    EXPECT_EQ(abc.Compare(nullptr), 1);
    EXPECT_EQ(FbxString().Compare(nullptr), 0);
    EXPECT_EQ(abc.CompareNoCase("ABC"), 0);
    EXPECT_TRUE(LessCString("abb", abc));
}

struct SubstringCase {
    const char* name;
    FbxString (*take)(const FbxString&);
    const char* expected;
};

TEST(FbxString, SubstringsClipAtTheEnds)
{
    const SubstringCase cases[] = {
        {"right beyond length", [](const FbxString& s) { return s.Right(5); }, "abc"},
        {"mid clipped", [](const FbxString& s) { return s.Mid(1, 10); }, "bc"},
        {"mid past end", [](const FbxString& s) { return s.Mid(4, 1); }, ""},
        {"mid negative count", [](const FbxString& s) { return s.Mid(0, -1); }, ""},
        {"left zero", [](const FbxString& s) { return s.Left(0); }, ""},
        {"left beyond", [](const FbxString& s) { return s.Left(9); }, "abc"},
        {"mid to end", [](const FbxString& s) { return s.MidToEnd(2); }, "c"},
        {"upper", [](const FbxString& s) { return s.Upper(); }, "ABC"},
    };
    const FbxString text("abc");
    for (const SubstringCase& c : cases)
        EXPECT_STREQ(c.take(text).Buffer(), c.expected) << c.name;
}

TEST(FbxString, AtGivesTheSentinelOutsideTheText)
{
    const FbxString text("abc");
    EXPECT_STREQ(text.At(1), "bc");
    EXPECT_STREQ(text.At(3), "");
    EXPECT_NE(text.At(3), text.Buffer() + 3);
    EXPECT_STREQ(text.At(-1), "");
    EXPECT_EQ(text.GetCharAt(7), 0);
}

TEST(FbxString, PaddingAndUnpadding)
{
    EXPECT_STREQ(FbxString("ab").Pad(FbxString::eRight, 4, '.').Buffer(), "ab..");
    EXPECT_STREQ(FbxString("ab").Pad(FbxString::eLeft, 4, '.').Buffer(), "..ab");
    EXPECT_STREQ(FbxString("ab").Pad(FbxString::eBoth, 5, '.').Buffer(), ".ab..");
    EXPECT_STREQ(FbxString("abcdef").Pad(FbxString::eRight, 3, '.').Buffer(), "abc");
    EXPECT_STREQ(FbxString("  two words \t").UnPad(FbxString::eBoth).Buffer(), "two words");
    EXPECT_STREQ(FbxString("xxaxx").UnPad(FbxString::eLeft, 'x').Buffer(), "axx");
}

TEST(FbxString, SearchResults)
{
    const FbxString text("a.b.c");
    EXPECT_EQ(text.Find(nullptr), 0);
    EXPECT_EQ(text.FindOneOf(nullptr), -1);
    EXPECT_EQ(text.Find(".", 2), 3);
    EXPECT_EQ(text.Find(".", 99), -1);
    EXPECT_EQ(text.FindChar('c'), 4);
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.FindOneOf("cb"), 2);
}

TEST(FbxString, ReplaceAllNeverRescansItsReplacement)
{
    FbxString text("aba");
    EXPECT_TRUE(text.ReplaceAll("a", "aa"));
    EXPECT_STREQ(text.Buffer(), "aabaa");

    FbxString leading("ab");
    EXPECT_FALSE(leading.ReplaceAll("a", ""));  // the only replacement ends at index 0
    EXPECT_STREQ(leading.Buffer(), "b");

    FbxString once("x-y-z");
    EXPECT_TRUE(once.FindAndReplace("-", "+", 2));
    EXPECT_STREQ(once.Buffer(), "x-y+z");
    EXPECT_FALSE(once.FindAndReplace(nullptr, "+"));
}

TEST(FbxString, TokensSkipEmptyRuns)
{
    const FbxString text(",one,,two,");
    EXPECT_EQ(text.GetTokenCount(","), 2);
    EXPECT_STREQ(text.GetToken(1, ",").Buffer(), "two");
    EXPECT_STREQ(text.GetToken(2, ",").Buffer(), "");
    EXPECT_STREQ(text.GetToken(-1, ",").Buffer(), "");
}

TEST(FbxString, AppendingAndAssigningFromItself)
{
    FbxString text("abc");
    text.AppendN("xyz", 0);
    EXPECT_STREQ(text.Buffer(), "abc");
    text.AppendChar('\0');
    EXPECT_EQ(text.GetLen(), 3u);
    text.AppendCString(text.Buffer());
    EXPECT_STREQ(text.Buffer(), "abcabc");
    text.AssignCString(text.Buffer() + 2);
    EXPECT_STREQ(text.Buffer(), "cabc");
    text.AssignN("hello", 2);
    EXPECT_STREQ(text.Buffer(), "he");
}

TEST(FbxString, NumbersUseFixedFormats)
{
    EXPECT_STREQ(FbxString::FromInt(-42).Buffer(), "-42");
    EXPECT_STREQ(FbxString::FromDouble(1.5).Buffer(), "1.500000");
    EXPECT_STREQ(FbxString("x=").ConcatInt(3).Buffer(), "x=3");
    // Too large for the fixed form: still a readable number, never cut.
    EXPECT_STREQ(FbxString::FromDouble(1e300).Buffer(), "1e+300");
}

} // namespace
} // namespace didido
