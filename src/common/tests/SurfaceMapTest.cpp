#include "common/objects/SurfaceData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Morvik::Objects;

namespace {

TexelData texel(std::uint32_t seed)
{
    return TexelData{seed, seed + 1, seed + 2, seed + 3};
}

bool sameTexel(const TexelData& a, const TexelData& b)
{
    return a.value0 == b.value0 && a.value1 == b.value1 && a.value2 == b.value2 && a.value3 == b.value3;
}

} // namespace

struct MapShapeCase {
    int width;
    int height;
    std::vector<int> rows;
};

class SurfaceMapShape : public ::testing::TestWithParam<MapShapeCase> {};

TEST_P(SurfaceMapShape, RowsShrinkByTheWidthToHeightStep)
{
    const auto& c = GetParam();
    SurfaceMap map(c.width, c.height);
    ASSERT_EQ(map.getHeight(), c.rows.size());
    EXPECT_EQ(map.getWidth(), static_cast<std::size_t>(c.width));
    // Every texel of a row is addressable and starts zero; write a distinct
    // value into each and read it back to prove the rows have those lengths.
    std::uint32_t seed = 1;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
        for (int col = 0; col < c.rows[r]; ++col)
            map.setTexelData(col, r, texel(seed++ * 10));
    seed = 1;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
        for (int col = 0; col < c.rows[r]; ++col)
            EXPECT_TRUE(sameTexel(map.getTexelData(col, r), texel(seed++ * 10))) << r << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Shapes, SurfaceMapShape,
                         ::testing::Values(MapShapeCase{4, 3, {4, 3, 2}}, MapShapeCase{4, 2, {4, 2}},
                                           MapShapeCase{1, 1, {1}}, MapShapeCase{5, 5, {5, 4, 3, 2, 1}}));

TEST(SurfaceMap, GridAddressAndBarycentricCoordinatesAreInverse)
{
    SurfaceMap map(5, 5);
    const GridAddress address = map.computeGridAddress(0.5f, 0.25f);
    EXPECT_EQ(address.column, 2);
    EXPECT_EQ(address.row, 1);
    const Vector2<float> uv = map.computeBarycentricCoordFromIndex(2, 1);
    EXPECT_FLOAT_EQ(uv.x, 0.5f);
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
    // Truncation, not rounding.
    EXPECT_EQ(map.computeGridAddress(0.99f, 0.0f).column, 3);
}

TEST(SurfaceMap, BarycentricAccessReachesTheSameTexelAsGridAccess)
{
    SurfaceMap map(5, 5);
    map.setTexelData(0.5f, 0.25f, texel(7));
    EXPECT_TRUE(sameTexel(map.getTexelData(2, 1), texel(7)));
    EXPECT_TRUE(sameTexel(map.getTexelData(0.5f, 0.25f), texel(7)));
}

TEST(SurfaceMap, OneTexelWideMapGivesNotANumberCoordinate)
{
    SurfaceMap map(1, 1);
    const Vector2<float> uv = map.computeBarycentricCoordFromIndex(0, 0);
    EXPECT_TRUE(std::isnan(uv.x));
    EXPECT_TRUE(std::isnan(uv.y));
}

TEST(SurfaceMap, ShrinkingKeepsTexelsInsideTheNewRows)
{
    SurfaceMap map(5, 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5 - r; ++c)
            map.setTexelData(c, r, texel(100 * r + c));
    map.resize(3, 3);
    ASSERT_EQ(map.getHeight(), 3u);
    ASSERT_EQ(map.getWidth(), 3u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3 - r; ++c)
            EXPECT_TRUE(sameTexel(map.getTexelData(c, r), texel(100 * r + c)));
    // Growing again brings back zero texels, not the dropped ones.
    map.resize(5, 5);
    EXPECT_TRUE(sameTexel(map.getTexelData(4, 0), TexelData{}));
}

TEST(SurfaceMap, DefaultMapHasNoRowsAndReportsZeroSize)
{
    SurfaceMap map;
    EXPECT_EQ(map.getHeight(), 0u);
    EXPECT_EQ(map.getWidth(), 0u);
}

TEST(SurfaceData, DefaultIsOneZeroTexelAndCopiesAreIndependent)
{
    SurfaceData data;
    EXPECT_EQ(data.getWidth(), 1u);
    EXPECT_EQ(data.getHeight(), 1u);
    EXPECT_TRUE(sameTexel(data.getTexelData(0, 0), TexelData{}));

    SurfaceData sized(4, 4);
    SurfaceData copy(sized);
    copy.setTexelData(1, 1, texel(5));
    EXPECT_TRUE(sameTexel(sized.getTexelData(1, 1), TexelData{}));
    EXPECT_TRUE(sameTexel(copy.getTexelData(1, 1), texel(5)));

    SurfaceData assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getWidth(), 4u);
    EXPECT_TRUE(sameTexel(assigned.getTexelData(1, 1), texel(5)));
}
