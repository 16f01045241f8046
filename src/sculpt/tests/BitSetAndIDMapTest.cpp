#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/IDMap.h"

#include <gtest/gtest.h>

namespace {

using gsk::BitSet;
using gsk::IDMap;

TEST(BitSetTest, NewSetHasTheGivenSizeWithEveryBitClear)
{
    BitSet bits(70);
    EXPECT_EQ(bits.Size(), 70u);
    ASSERT_EQ(bits.Words().size(), 3u);
    for (std::size_t i = 0; i < 70; ++i)
        EXPECT_FALSE(bits.Test(i)) << i;
}

TEST(BitSetTest, BitsAtWordEdgesAreIndependent)
{
    BitSet bits(65);
    for (std::size_t i : {0u, 31u, 32u, 63u, 64u})
        bits.Set(i);
    EXPECT_EQ(bits.Words()[0], 0x80000001u);
    EXPECT_EQ(bits.Words()[1], 0x80000001u);
    EXPECT_EQ(bits.Words()[2], 1u);
    bits.Clear(31);
    EXPECT_FALSE(bits.Test(31));
    EXPECT_TRUE(bits.Test(0));
    EXPECT_TRUE(bits.Test(32));
}

TEST(BitSetTest, ShrinkingDropsBitsSoThatGrowingAgainShowsThemClear)
{
    BitSet bits(40);
    bits.Set(5);
    bits.Set(39);
    bits.Resize(10);
    bits.Resize(40);
    EXPECT_TRUE(bits.Test(5));
    EXPECT_FALSE(bits.Test(39));
    bits.ClearAll();
    EXPECT_FALSE(bits.Test(5));
    EXPECT_EQ(bits.Size(), 40u);
}

TEST(IDMapSizedConstructorTest, DenseAndSparseMapsStartEmptyAtTheirSizes)
{
    struct Case {
        bool bSparse;
        IDMap::Mode eMode;
    };
    for (const Case& c : {Case{false, IDMap::Dense}, Case{true, IDMap::Sparse}}) {
        IDMap map(5, 8, c.bSparse);
        EXPECT_EQ(map.GetMode(), c.eMode);
        EXPECT_EQ(map.GetOldSize(), 5u);
        EXPECT_EQ(map.GetNewSize(), 8u);
        EXPECT_EQ(map.GetMapping(3), 0xFFFFFFFFu);
        map.SetMapping(3, 7);
        EXPECT_EQ(map.GetMapping(3), 7u);
        EXPECT_EQ(map.GetInverseMapping(7), 3u);
    }
}

} // namespace
