#include "common/objects/VxmStringList.h"
#include "common/objects/VxmWStringList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

using namespace Morvik::Objects;

TEST(VxmBasicString, EmptyForms)
{
    VxmBasicString<char> byDefault;
    VxmBasicString<char> fromEmpty("");
    VxmBasicString<wchar_t> fromNull(static_cast<const wchar_t*>(nullptr));
    for (const VxmBasicString<char>* s : {&byDefault, &fromEmpty}) {
        EXPECT_EQ(s->size(), 0u);
        EXPECT_TRUE(s->empty());
        ASSERT_NE(s->c_str(), nullptr);
        EXPECT_EQ(s->c_str()[0], '\0');
    }
    EXPECT_TRUE(fromNull.empty());
}

TEST(VxmBasicString, StopsAtFirstNulAndCountsCodeUnits)
{
    const char narrow[] = "abc\0def";
    EXPECT_EQ(VxmBasicString<char>(narrow).size(), 3u);
    VxmBasicString<wchar_t> wide(L"h\u00e9\U0001F600");
    EXPECT_EQ(wide.size(), 3u) << "wide strings count wide characters, not bytes";
    EXPECT_EQ(std::wcscmp(wide, L"h\u00e9\U0001F600"), 0);
    EXPECT_EQ(std::strcmp(VxmBasicString<char>("x\xC3\xA9"), "x\xC3\xA9"), 0);
}

TEST(VxmBasicString, CopiesAreDeepAndSelfAssignmentIsHarmless)
{
    VxmBasicString<wchar_t> source(L"source");
    VxmBasicString<wchar_t> copy(source);
    VxmBasicString<wchar_t> assigned;
    assigned = source;
    copy = L"changed";
    assigned = L"other";
    EXPECT_EQ(std::wcscmp(source.c_str(), L"source"), 0);
    EXPECT_EQ(std::wcscmp(copy.c_str(), L"changed"), 0);
    EXPECT_NE(copy.c_str(), source.c_str());
    VxmBasicString<wchar_t>& alias = source;
    source = alias;
    EXPECT_EQ(std::wcscmp(source.c_str(), L"source"), 0);
}

TEST(VxmStringLists, HoldIndependentCopies)
{
    VxmWStringList names;
    names.push_back(L"chunk-0");
    names.push_back(names[0]);
    VxmWStringList copy = names;
    copy[1] = L"renamed";
    EXPECT_EQ(std::wcscmp(names[1], L"chunk-0"), 0);
    VxmStringList narrow;
    narrow.resize(3, "x");
    EXPECT_EQ(narrow.back().size(), 1u);
}
