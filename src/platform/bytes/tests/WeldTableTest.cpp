#include "platform/bytes/RepeatingItemsWeld.h"
#include "platform/bytes/WeldTable.h"

#include <gtest/gtest.h>
#include <oneapi/tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace {

using platform::bytes::WeldKey;
using platform::bytes::WeldTable;
using platform::bytes::weldBits;

float fromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

WeldKey<3> position(float x, float y, float z) { return {{weldBits(x), weldBits(y), weldBits(z)}}; }

TEST(WeldTable, RulesForWhichComponentsWeld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float a, b;
        bool weld;
    };
    const Case cases[] = {
        {"equal numbers", 1.5f, 1.5f, true},
        {"+0 and -0", 0.0f, -0.0f, true},
        {"neighbouring floats", 1.0f, std::nextafter(1.0f, 2.0f), false},
        {"quiet NaN and negative NaN", nan, -nan, true},
        {"quiet NaN and signalling NaN", nan, std::numeric_limits<float>::signaling_NaN(), true},
        {"NaN payloads", fromBits(0x7FC00001u), fromBits(0xFFFFFFFFu), true},
        {"NaN and infinity", nan, std::numeric_limits<float>::infinity(), false},
        {"NaN and zero", nan, 0.0f, false},
        {"+inf and -inf", std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), false},
        {"smallest subnormal and zero", std::numeric_limits<float>::denorm_min(), 0.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        WeldTable<3> table;
        table.insert(position(1, test.a, 2), 10);
        const auto second = table.insert(position(1, test.b, 2), 11);
        EXPECT_EQ(second.isNew, !test.weld);
        EXPECT_EQ(second.value, test.weld ? 10u : 11u);
        EXPECT_EQ(table.find(position(1, test.b, 2)), test.weld ? 10u : 11u);
    }
}

TEST(WeldTable, FirstValueStaysThroughGrowthAndUnknownKeysAreAbsent)
{
    WeldTable<3> table(2);
    for (std::uint32_t i = 0; i < 5000; ++i) EXPECT_TRUE(table.insert(position(float(i), 0, 0), i).isNew);
    for (std::uint32_t i = 0; i < 5000; ++i) {
        const auto again = table.insert(position(float(i), -0.0f, 0), 99999);
        EXPECT_FALSE(again.isNew);
        ASSERT_EQ(again.value, i);
    }
    EXPECT_EQ(table.size(), 5000u);
    EXPECT_EQ(table.find(position(-1, 0, 0)), WeldTable<3>::kNone);

    // Index keys weld on their bits: -1 is the same word as 0xFFFFFFFF.
    WeldTable<2> indices;
    indices.insert({{weldBits(std::int32_t(-1)), 0}}, 1);
    EXPECT_FALSE(indices.insert({{weldBits(0xFFFFFFFFu), 0}}, 2).isNew);
}

// The numbering a single pass in list order gives, with an ordered map.
platform::bytes::WeldNumbering referenceNumbering(const std::vector<WeldKey<3>>& keys)
{
    auto less = [](const WeldKey<3>& a, const WeldKey<3>& b) { return std::memcmp(a.word, b.word, sizeof a.word) < 0; };
    std::map<WeldKey<3>, std::uint32_t, decltype(less)> seen(less);
    platform::bytes::WeldNumbering result;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto [at, isNew] = seen.emplace(keys[i], std::uint32_t(result.vertexFirstItem.size()));
        if (isNew) result.vertexFirstItem.push_back(std::uint32_t(i));
        result.itemVertex.push_back(at->second);
    }
    return result;
}

// Corners of a strip of quads: each position is shared by up to six corners,
// and the repeats come blocks later than the first use.
std::vector<WeldKey<3>> stripCorners(std::size_t quads)
{
    std::vector<WeldKey<3>> keys;
    for (std::size_t q = 0; q < quads; ++q) {
        const float x0 = float(q), x1 = float(q + 1);
        const WeldKey<3> a = position(x0, 0, 0), b = position(x1, 0, 0), c = position(x1, 1, -0.0f),
                         d = position(x0, 1, 0);
        for (const WeldKey<3>& k : {a, b, c, a, c, d}) keys.push_back(k);
    }
    // The first position again at the very end, and NaN corners twice.
    keys.push_back(position(0, -0.0f, 0));
    keys.push_back(position(std::nanf(""), 0, 0));
    keys.push_back(position(-std::nanf(""), 0, 0));
    return keys;
}

TEST(WeldItems, NumberingIsFirstUseAtEveryBlockSizeAndThreadCount)
{
    const std::vector<WeldKey<3>> keys = stripCorners(700); // 4203 items
    const platform::bytes::WeldNumbering expected = referenceNumbering(keys);
    ASSERT_EQ(expected.vertexFirstItem.size(), 2 * 701u + 1);
    struct Case {
        std::size_t blockSize;
        int threads;
    };
    const Case cases[] = {{1u << 20, 1}, {1u << 20, 15}, {1, 15}, {3, 1}, {4, 15}, {64, 15}, {1000, 15}, {4202, 15}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "block " << test.blockSize << ", threads " << test.threads);
        tbb::task_arena arena(test.threads);
        platform::bytes::WeldNumbering got, gotBlockFirst;
        arena.execute([&] {
            got = platform::bytes::weldItems<3>(keys.size(), [&](std::size_t i) { return keys[i]; }, test.blockSize);
            gotBlockFirst = platform::bytes::weldRepeatingItems<3>(keys.size(), [&](std::size_t i) { return keys[i]; },
                                                                   test.blockSize);
        });
        EXPECT_EQ(got.itemVertex, expected.itemVertex);
        EXPECT_EQ(got.vertexFirstItem, expected.vertexFirstItem);
        // Welding within blocks first changes nothing of the result.
        EXPECT_EQ(gotBlockFirst.itemVertex, expected.itemVertex);
        EXPECT_EQ(gotBlockFirst.vertexFirstItem, expected.vertexFirstItem);
    }
}

TEST(WeldItems, ReusedBlockTableStartsOverWhenItsStampsRunOut)
{
    // One thread welds more blocks than a block table has stamps for, so the
    // table it reuses is emptied on the way; keys repeating across that
    // point, and the position at both ends of the list, still weld.
    const std::vector<WeldKey<3>> keys = stripCorners(11000); // 66003 one-item blocks
    const platform::bytes::WeldNumbering expected = referenceNumbering(keys);
    tbb::task_arena arena(1);
    platform::bytes::WeldNumbering got;
    arena.execute([&] {
        got = platform::bytes::weldRepeatingItems<3>(keys.size(), [&](std::size_t i) { return keys[i]; }, 1);
    });
    EXPECT_EQ(got.itemVertex, expected.itemVertex);
    EXPECT_EQ(got.vertexFirstItem, expected.vertexFirstItem);
}

TEST(WeldItems, IndexedKeysNumberLikeHashedOnes)
{
    // Corners naming (position, texture coordinate) by ordinal, with a
    // missing position (-1) twice; positions repeat with other coordinates.
    std::vector<WeldKey<2>> keys;
    for (std::uint32_t i = 0; i < 3000; ++i) keys.push_back({{(i * 7) % 500, i % 3}});
    keys.push_back({{weldBits(std::int32_t(-1)), 0}});
    keys.push_back({{weldBits(std::int32_t(-1)), 0}});
    auto keyOf = [&](std::size_t i) { return keys[i]; };
    const auto hashed = platform::bytes::weldItems<2>(keys.size(), keyOf, 64);
    ASSERT_EQ(hashed.vertexFirstItem.size(), 1501u);
    for (std::size_t indexCount : {std::size_t(500), std::size_t(100000)}) { // chains, and the hashed fallback
        SCOPED_TRACE(indexCount);
        const auto indexed = platform::bytes::weldIndexedItems<2>(keys.size(), indexCount, keyOf);
        EXPECT_EQ(indexed.itemVertex, hashed.itemVertex);
        EXPECT_EQ(indexed.vertexFirstItem, hashed.vertexFirstItem);
    }
}

TEST(WeldItems, EmptyAndSingleItemLists)
{
    const auto none = platform::bytes::weldItems<3>(0, [](std::size_t) { return position(0, 0, 0); }, 1);
    EXPECT_TRUE(none.itemVertex.empty());
    EXPECT_TRUE(none.vertexFirstItem.empty());
    const auto one = platform::bytes::weldItems<3>(1, [](std::size_t) { return position(0, 0, 0); }, 1);
    EXPECT_EQ(one.itemVertex, std::vector<std::uint32_t>{0});
    EXPECT_EQ(one.vertexFirstItem, std::vector<std::uint32_t>{0});
}

} // namespace
