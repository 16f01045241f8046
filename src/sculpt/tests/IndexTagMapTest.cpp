#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/mesh/IndexTagMap.h"

#include <gtest/gtest.h>

using gsk::IndexTagMap;

namespace {

// The two directions must always mirror each other.
void ExpectMirrored(const IndexTagMap& map)
{
    std::size_t nPairs = 0;
    for (const auto& [nIndex, tags] : map.TagsByIndex()) {
        EXPECT_FALSE(tags.empty());
        for (auto nTag : tags) {
            EXPECT_TRUE(map.GetIndices(nTag).count(nIndex));
            ++nPairs;
        }
    }
    std::size_t nReverse = 0;
    for (const auto& [nTag, indices] : map.IndicesByTag()) {
        EXPECT_FALSE(indices.empty());
        nReverse += indices.size();
    }
    EXPECT_EQ(nPairs, nReverse);
}

IndexTagMap Fixture()
{
    IndexTagMap map;
    map.AddTag(1, 10);
    map.AddTag(1, 11);
    map.AddTag(2, 10);
    map.AddTag(3, 12);
    return map;
}

} // namespace

TEST(IndexTagMap, LookupsInBothDirections)
{
    const IndexTagMap map = Fixture();
    EXPECT_EQ(map.GetTags(1), (IndexTagMap::TagSet{10, 11}));
    EXPECT_EQ(map.GetIndices(10), (IndexTagMap::IndexSet{1, 2}));
    EXPECT_TRUE(map.HasTag(3, 12));
    EXPECT_FALSE(map.HasTag(3, 10));
    EXPECT_FALSE(map.HasTag(99, 10));
    // Unknown keys give the map's own empty sets, valid while the map lives.
    const auto& none = map.GetIndices(777);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(&none, &map.GetIndices(778));
    ExpectMirrored(map);
}

TEST(IndexTagMap, RemovalsEraseEmptiedEntries)
{
    IndexTagMap map = Fixture();
    map.RemoveTag(3, 12);
    EXPECT_EQ(map.TagsByIndex().size(), 2u);
    EXPECT_TRUE(map.GetTags(3).empty());
    EXPECT_EQ(map.IndicesByTag().count(12), 0u);

    map.RemoveIndex(1);
    EXPECT_EQ(map.GetIndices(10), (IndexTagMap::IndexSet{2}));
    EXPECT_EQ(map.IndicesByTag().count(11), 0u);

    map.RemoveTagEverywhere(10);
    EXPECT_TRUE(map.TagsByIndex().empty());
    EXPECT_TRUE(map.IndicesByTag().empty());
    ExpectMirrored(map);
}

TEST(IndexTagMap, NoOpEditsLeaveTheMapAsItWas)
{
    IndexTagMap map = Fixture();
    const auto before = map.TagsByIndex();
    map.RemoveIndex(42);
    map.RemoveTag(1, 99);
    map.RemoveTagEverywhere(99);
    map.AddTag(5, 50);
    map.RemoveTag(5, 50);
    map.AddTag(1, 10); // existing pair
    EXPECT_EQ(map.TagsByIndex(), before);
    ExpectMirrored(map);
}

TEST(IndexTagMap, RecordRoundTripRebuildsBothDirections)
{
    const IndexTagMap map = Fixture();
    gsk::BinarySerializer s;
    map.Store(s);
    IndexTagMap restored;
    ASSERT_TRUE(restored.Restore(s));
    EXPECT_EQ(restored.TagsByIndex(), map.TagsByIndex());
    EXPECT_EQ(restored.IndicesByTag(), map.IndicesByTag());
    EXPECT_EQ(s.BytesRemaining(), 0u);
}
