#include "common/objects/Point2fList.h"
#include "common/objects/PointfList.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvik::Objects;

namespace {
using TextList = ExportedList<std::string>;
using IdList = ExportedList<unsigned int>;
using PtrList = ExportedList<const int*>;

TextList letters(std::initializer_list<const char*> items)
{
    TextList list;
    for (const char* item : items) list.push_back(item);
    return list;
}

std::string joined(const TextList& list)
{
    std::string out;
    for (const std::string* p = list.begin(); p != list.end(); ++p) out += *p;
    return out;
}
} // namespace

TEST(ExportedList, NewListIsEmptyWithNullData)
{
    PointfList list;
    EXPECT_EQ(list.size(), 0u);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    EXPECT_EQ(list.data(), nullptr);
}

TEST(ExportedList, ClearKeepsStorageForReuse)
{
    PointfList list;
    for (int i = 0; i < 3; ++i) list.push_back(Vector3<float>(float(i)));
    Vector3<float>* start = list.begin();
    list.clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_EQ(list.begin(), list.end());
    list.push_back(Vector3<float>(7.0f));
    EXPECT_EQ(list.begin(), start);
    EXPECT_EQ(list.data(), start);
}

TEST(ExportedList, CheckedAccessThrowsAndLeavesListUnchanged)
{
    TextList list = letters({"a", "b", "c"});
    try {
        list.at(3);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
    EXPECT_EQ(joined(list), "abc");
    EXPECT_EQ(list.at(2), "c");
    EXPECT_EQ(list.front(), "a");
    EXPECT_EQ(list.back(), "c");
}

TEST(ExportedList, RemoveAtKeepsOrder)
{
    struct Case { std::size_t index; const char* expected; };
    for (auto c : {Case{0, "bc"}, Case{1, "ac"}, Case{2, "ab"}}) {
        TextList list = letters({"a", "b", "c"});
        list.removeAt(c.index);
        EXPECT_EQ(joined(list), c.expected) << c.index;
    }
    TextList one = letters({"x"});
    one.removeAt(0);
    EXPECT_TRUE(one.empty());
}

TEST(ExportedList, ResizeAppendsDefaultsOrCopies)
{
    IdList ids;
    ids.push_back(4);
    ids.push_back(5);
    ids.resize(5);
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[4], 0u);
    ids.resize(1);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 4u);

    PtrList pointers;
    pointers.resize(2);
    EXPECT_EQ(pointers[1], nullptr);

    TextList text = letters({"long enough to live on the heap"});
    text.resize(text.size() + 50, text[0]); // the value is the list's own element
    EXPECT_EQ(text.size(), 51u);
    EXPECT_EQ(text[50], "long enough to live on the heap");
}

TEST(ExportedList, PushBackOfOwnElementWhenFull)
{
    TextList list = letters({"self-referencing element kept alive across growth"});
    list.reserve(1);
    for (int i = 0; i < 10; ++i) list.push_back(list[0]);
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(list[10], list[0]);
}

TEST(ExportedList, CopiesAreIndependentAndSelfAssignmentIsHarmless)
{
    TextList a = letters({"a", "b"});
    TextList b(a);
    TextList c;
    c = a;
    b[0] = "x";
    c[1] = "y";
    EXPECT_EQ(joined(a), "ab");
    EXPECT_EQ(joined(b), "xb");
    EXPECT_EQ(joined(c), "ay");
    TextList& alias = a;
    a = alias;
    EXPECT_EQ(joined(a), "ab");
    a = std::move(alias);
    EXPECT_EQ(joined(a), "ab");

    int record = 3;
    PtrList p1;
    p1.push_back(&record);
    PtrList p2 = p1;
    EXPECT_EQ(p2[0], &record);
    p1.clear();
    EXPECT_EQ(record, 3);
}

TEST(ExportedList, MoveKeepsElementsInPlaceAndSourceCanBeReassigned)
{
    TextList a = letters({"a", "b"});
    std::string* first = a.begin();
    TextList b(std::move(a));
    EXPECT_EQ(b.begin(), first);
    a = letters({"z"});
    EXPECT_EQ(joined(a), "z");
    TextList c;
    c = std::move(b);
    EXPECT_EQ(c.begin(), first);
    b = c;
    EXPECT_EQ(joined(b), "ab");
}

TEST(ExportedList, ReserveNeverShrinksAndRejectsImpossibleCounts)
{
    Point2fList list;
    list.reserve(10);
    Vector2<float>* start = list.data();
    list.reserve(3);
    EXPECT_EQ(list.data(), start);
    EXPECT_EQ(list.size(), 0u);
    list.push_back({1, 2});
    const std::uint64_t tooMany = std::vector<Vector2<float>>().max_size() + 1;
    for (auto grow : {+[](Point2fList& l, std::uint64_t n) { l.reserve(n); },
                      +[](Point2fList& l, std::uint64_t n) { l.resize(n); }}) {
        try {
            grow(list, tooMany);
            FAIL() << "no exception";
        } catch (const std::length_error& e) {
            EXPECT_STREQ(e.what(), "vector<T> too long");
        }
        EXPECT_EQ(list.size(), 1u);
        EXPECT_EQ(list.data(), start);
    }
}
