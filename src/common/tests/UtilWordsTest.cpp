#include "common/util/Util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace Morvik::Objects {
namespace {

TEST(UtilReadWord, StandardStringTakesOneDelimiterPerCall)
{
    std::string text = "  ab, cd";
    EXPECT_EQ(Util::ReadWord(text, " ,"), "ab");
    EXPECT_EQ(text, " cd");
    EXPECT_EQ(Util::ReadWord(text, " ,"), "cd");
    EXPECT_EQ(text, "");
    EXPECT_EQ(Util::ReadWord(text, " ,"), "");

    std::string adjacent = "a,,b";
    EXPECT_EQ(Util::ReadWord(adjacent, ","), "a");
    EXPECT_EQ(adjacent, ",b") << "further delimiters stay for the next call";

    std::string whole = " keep all ";
    EXPECT_EQ(Util::ReadWord(whole, ""), " keep all ");
    EXPECT_EQ(whole, "");

    std::string onlyDelimiters = " , ";
    EXPECT_EQ(Util::ReadWord(onlyDelimiters, " ,"), "");
    EXPECT_EQ(onlyDelimiters, "");
}

// A destination inside a larger buffer, so that writes past its end show.
class BoundedDestination {
public:
    explicit BoundedDestination(std::size_t size) : size_(size), bytes_(size + 8, '#') {}
    char* data() { return bytes_.data(); }
    std::size_t size() const { return size_; }
    bool untouchedBeyondEnd() const
    {
        for (std::size_t i = size_; i < bytes_.size(); ++i)
            if (bytes_[i] != '#') return false;
        return true;
    }

private:
    std::size_t size_;
    std::vector<char> bytes_;
};

struct WordCase {
    const char* label;
    const char* source;
    std::size_t destinationSize;
    const char* word;
    std::size_t consumed; // offset of the returned position in the source
};

void PrintTo(const WordCase& t, std::ostream* os) { *os << t.label; }

class UtilReadWordBounded : public ::testing::TestWithParam<WordCase> {};

TEST_P(UtilReadWordBounded, NeverWritesPastTheDestination)
{
    const WordCase& t = GetParam();
    std::string source = t.source;
    BoundedDestination destination(t.destinationSize);
    char* next = Util::ReadWord(source.data(), destination.data(), destination.size());
    EXPECT_EQ(next - source.data(), static_cast<std::ptrdiff_t>(t.consumed));
    if (t.destinationSize > 0) {
        EXPECT_STREQ(destination.data(), t.word);
    }
    EXPECT_TRUE(destination.untouchedBeyondEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, UtilReadWordBounded,
    ::testing::Values(
        WordCase{"first_word", " \tvertex 1 2", 32, "vertex", 8},
        WordCase{"ends_at_nul", "endloop", 32, "endloop", 7},
        WordCase{"blanks_only", " \t \r\n", 32, "", 5},
        WordCase{"exact_fit", "usemtl x", 7, "usemtl", 6},
        WordCase{"cut_word_skipped_whole", "mtllib_very_long_name next", 8, "mtllib_", 21},
        WordCase{"size_one", "abc", 1, "", 3},
        WordCase{"size_zero", "abc", 0, "", 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UtilReadWord, ArrayDestinationTakesItsSizeFromTheArray)
{
    struct {
        char word[4];
        char guard[4] = {'#', '#', '#', '#'};
    } target;
    char source[] = "newmtl skin";
    char* next = Util::ReadWord(source, target.word);
    EXPECT_STREQ(target.word, "new");
    EXPECT_STREQ(next, " skin");
    EXPECT_EQ(std::string(target.guard, 4), "####");

    char delimited[] = "map_Kd;x";
    next = Util::ReadWord(delimited, target.word, ";");
    EXPECT_STREQ(target.word, "map");
    EXPECT_STREQ(next, "x");
    EXPECT_EQ(std::string(target.guard, 4), "####");
}

TEST(UtilReadWord, SizeZeroWritesNothing)
{
    char source[] = "abc";
    char destination[1] = {'#'};
    Util::ReadWord(source, destination, 0);
    Util::ReadWord(source, destination, 0, ",");
    EXPECT_EQ(destination[0], '#');
}

TEST(UtilReadWord, DelimiterStringEndsTheWord)
{
    char source[] = "  a , b, c";
    char word[16];
    char* next = Util::ReadWord(source, word, sizeof word, ", ");
    EXPECT_STREQ(word, "a ") << "white space before the delimiter stays in the word";
    EXPECT_STREQ(next, "b, c");

    next = Util::ReadWord(next, word, sizeof word, ", ");
    EXPECT_STREQ(word, "b");
    next = Util::ReadWord(next, word, sizeof word, ", ");
    EXPECT_STREQ(word, "c");
    EXPECT_EQ(*next, '\0');

    char empty[] = "  x";
    next = Util::ReadWord(empty, word, sizeof word, "");
    EXPECT_STREQ(word, "");
    EXPECT_STREQ(next, "x");
}

TEST(UtilReadWord, DelimiterStringFormIsBoundedToo)
{
    char source[] = "a_long_material_name;rest";
    BoundedDestination destination(5);
    char* next = Util::ReadWord(source, destination.data(), destination.size(), ";");
    EXPECT_STREQ(destination.data(), "a_lo");
    EXPECT_STREQ(next, "rest");
    EXPECT_TRUE(destination.untouchedBeyondEnd());
}

struct TrimCase {
    const char* text;
    const char* characters;
    const char* both;
    const char* left;
    const char* right;
};

class UtilTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(UtilTrim, RemovesTheSetFromTheChosenEnds)
{
    const TrimCase& t = GetParam();
    std::string both = t.text, left = t.text, right = t.text;
    Util::TrimString(both, t.characters);
    Util::TrimStringLeft(left, t.characters);
    Util::TrimStringRight(right, t.characters);
    EXPECT_EQ(both, t.both);
    EXPECT_EQ(left, t.left);
    EXPECT_EQ(right, t.right);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UtilTrim,
    ::testing::Values(TrimCase{" \tname\t ", " \t", "name", "name\t ", " \tname"},
                      TrimCase{" \t \t", " \t", "", "", ""},
                      TrimCase{" a b ", "", " a b ", " a b ", " a b "},
                      TrimCase{"", " ", "", "", ""},
                      TrimCase{"xxaxx", "x", "a", "axx", "xxa"}));

TEST(UtilTextTests, CountStringInStringCountsWithoutOverlap)
{
    EXPECT_EQ(Util::CountStringInString("aaaa", "aa"), 2);
    EXPECT_EQ(Util::CountStringInString("aaa", "aa"), 1);
    EXPECT_EQ(Util::CountStringInString("vertex vertex", "vertex"), 2);
    EXPECT_EQ(Util::CountStringInString("abc", "x"), 0);
    EXPECT_EQ(Util::CountStringInString("abc", ""), 0);
    EXPECT_EQ(Util::CountStringInString("abc", nullptr), 0);
    EXPECT_EQ(Util::CountStringInString(nullptr, "a"), 0);
}

TEST(UtilTextTests, NullOrEmptyWideString)
{
    EXPECT_TRUE(Util::IsNullorEmptyString(nullptr));
    EXPECT_TRUE(Util::IsNullorEmptyString(L""));
    EXPECT_FALSE(Util::IsNullorEmptyString(L" "));
}

TEST(UtilTextTests, CaseInsensitiveCompareIsAnEqualityTest)
{
    EXPECT_TRUE(Util::CaseInsensitiveCompare(L"ABC", L"abc"));
    EXPECT_TRUE(Util::CaseInsensitiveCompare(L"Material_01", L"mATERIAL_01"));
    EXPECT_TRUE(Util::CaseInsensitiveCompare(L"", L""));
    EXPECT_FALSE(Util::CaseInsensitiveCompare(L"abc", L"abcd"));
    EXPECT_FALSE(Util::CaseInsensitiveCompare(L"abc", L"abd"));
}

} // namespace
} // namespace Morvik::Objects
