#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/base/FbxStatus.h"
#include "fbx/core/base/FbxStringList.h"

#include <gtest/gtest.h>

#include <string>

namespace didido {
namespace {

TEST(FbxStatus, KnownCodesCarryTheirDefaultMessage)
{
    const struct {
        int code;
        const char* message;
    } cases[] = {
        {1, "Unknown error"},      {2, "Insufficient memory"},      {3, "Invalid parameter"},
        {4, "Index out of range"}, {5, "Invalid password"},         {6, "Unsupported file version"},
        {7, "Invalid file"},       {8, "Malformed scene"},
    };
    for (const auto& c : cases) {
        FbxStatus status;
        status.SetCode(c.code);
        EXPECT_EQ(status.GetCode(), c.code);
        EXPECT_STREQ(status.GetErrorString(), c.message);
    }
}

TEST(FbxStatus, UnknownCodeStaysAFailure)
{
    FbxStatus status;
    status.SetCode(9);
    EXPECT_TRUE(status.Error());
    EXPECT_EQ(status.GetCode(), 9);
    EXPECT_STREQ(status.GetErrorString(), "Unknown error");
    status.SetCode(0);
    EXPECT_FALSE(status.Error());
    EXPECT_STREQ(status.GetErrorString(), "");
}

TEST(FbxStatus, FormattedMessagesAreBounded)
{
    FbxStatus status;
    const char* emptyFormat = "";
    status.SetCodeWithMessage(1, emptyFormat);
    EXPECT_STREQ(status.GetErrorString(), "Unknown error");
    status.SetCodeWithMessage(12, "bad %s at %d", "key", 7);
    EXPECT_EQ(status.GetCode(), 12);
    EXPECT_STREQ(status.GetErrorString(), "bad key at 7");
    const std::string huge(10000, 'x');
    status.SetCodeWithMessage(1, "%s", huge.c_str());
    EXPECT_EQ(std::string(status.GetErrorString()).size(), size_t(FbxStatus::kMaxMessageLength));
}

TEST(FbxStringList, TextFormSplitsAtTildes)
{
    const struct {
        const char* text;
        int count;
        int result;
    } cases[] = {{"a~~b", 3, 2}, {"a~", 1, 0}, {"", 0, 0}, {"~x", 2, 1}};
    for (const auto& c : cases) {
        FbxStringList list;
        EXPECT_EQ(list.SetText(c.text), c.result) << c.text;
        EXPECT_EQ(list.GetCount(), c.count) << c.text;
    }
    FbxStringList list;
    list.Add("a");
    list.Add("b");
    FbxString joined("=");
    list.GetText(joined);
    EXPECT_STREQ(joined.Buffer(), "=a~b");
}

TEST(FbxStringList, FindIsExactSortIgnoresCase)
{
    FbxStringList list;
    list.Add("beta", 2);
    list.Add("Alpha", 1);
    list.Add("gamma", 3);
    EXPECT_EQ(list.Find("alpha"), -1);
    EXPECT_EQ(list.FindReference("gamma"), 3u);
    list.Sort();
    EXPECT_STREQ(list.GetStringAt(0), "Alpha");
    EXPECT_EQ(list.FindSortedNoCase("BETA"), 1);
    EXPECT_EQ(list.GetStringAt(3), nullptr);
    EXPECT_FALSE(list.SetStringAt(3, "x"));
    list.RemoveAt(-1);
    EXPECT_EQ(list.GetCount(), 3);
    FbxStringList copy(list);
    list.Clear();
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.FindByReference(3), 2);
}

TEST(FbxDynArray, GrowthDoublesAndResizeExposesOnlyOldSlots)
{
    FbxDynArray<int> array;
    const int expected[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        array.Add(i);
        EXPECT_EQ(array.GetCapacity(), expected[i]);
    }
    // Shrinking reallocates exactly; growing past the capacity zeroes the
    // new slots.
    EXPECT_TRUE(array.Shrink(3));
    EXPECT_EQ(array.GetCapacity(), 2);
    EXPECT_TRUE(array.Resize(4));
    ASSERT_EQ(array.GetCount(), 4);
    EXPECT_EQ(array[2], 0);
    EXPECT_EQ(array[3], 0);
    EXPECT_FALSE(array.Resize(-1));
    EXPECT_EQ(array.InsertAt(-1, 9), -1);
    EXPECT_EQ(array.InsertAt(100, 9), 4);
    EXPECT_EQ(array.Find(9), 4);
    EXPECT_EQ(array.Find(9, -1), -1);
    EXPECT_EQ(array.ReverseFind(0), 3);
    EXPECT_EQ(array.ReverseFind(0, 1), 0);
}

TEST(FbxDynArray, InsertingAnElementOfTheArrayItself)
{
    FbxDynArray<int> array;
    array.Add(5);
    array.Add(6);
    array.InsertAt(0, array[1]);  // full array: the element moves with the storage
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array[0], 6);
    EXPECT_EQ(array[1], 5);
    EXPECT_EQ(array[2], 6);
}

TEST(FbxDynArray, BatchRemovalTakesOneOccurrencePerListedPointer)
{
    int a = 0, b = 0, c = 0;
    FbxDynArray<void*> array;
    for (void* p : {static_cast<void*>(&a), static_cast<void*>(&b), static_cast<void*>(&a), static_cast<void*>(&c)})
        array.Add(p);
    FbxDynArray<void*> removal;
    removal.Add(&a);
    removal.Add(&c);
    FbxRemoveMany(array, removal);
    ASSERT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array[0], &b);
    EXPECT_EQ(array[1], &a);
    EXPECT_EQ(removal.GetCount(), 0);
}

} // namespace
} // namespace didido
