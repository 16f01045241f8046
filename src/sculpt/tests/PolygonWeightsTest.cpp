#include "sculpt/libgeometry/fabrication/PolygonWeights.h"
#include "sculpt/libgeometry/mesh/ChangeBounds.h"
#include "sculpt/libgeometry/mesh/FaceGroupTagChange.h"
#include "sculpt/libgeometry/mesh/IndexTagMap.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using Weights = gsk::PolygonWeights<double>;
using P = Wm4::Vector2<double>;

Weights Square(int nType)
{
    Weights w;
    w.SetWeightType(nType);
    w.SetPolygon({P(0, 0), P(2, 0), P(2, 2), P(0, 2)});
    return w;
}

TEST(PolygonWeightsTest, EveryTypeReproducesTheCentreOfASquare)
{
    for (int nType : {0, 1, 2}) {
        std::vector<double> v;
        ASSERT_TRUE(Square(nType).ComputeWeights(P(1, 1), v)) << nType;
        for (double w : v)
            EXPECT_NEAR(w, 0.25, 1e-6) << nType;
    }
    std::vector<double> v;
    ASSERT_TRUE(Square(3).ComputeWeights(P(1.9, 0.2), v));
    EXPECT_EQ(v, std::vector<double>({0, 1, 0, 0}));
}

TEST(PolygonWeightsTest, CornersAndEdgesOfTheRobustForm)
{
    std::vector<double> v;
    ASSERT_TRUE(Square(1).ComputeWeights(P(2, 2), v));
    EXPECT_EQ(v, std::vector<double>({0, 0, 1, 0}));
    ASSERT_TRUE(Square(1).ComputeWeights(P(0.5, 0), v));
    EXPECT_NEAR(v[0], 0.75, 1e-6);
    EXPECT_NEAR(v[1], 0.25, 1e-6);

    // The half-angle form fails on a corner; the fallback decides.
    Weights w = Square(0);
    EXPECT_FALSE(w.ComputeWeights(P(0, 0), v));
    w.ComputeWeightsWithFallback(P(0, 0), v, 3);
    EXPECT_EQ(v, std::vector<double>({1, 0, 0, 0}));
    EXPECT_EQ(w.GetWeightType(), 0);
}

TEST(PolygonWeightsTest, ClampedToZeroFallsBackToUniform)
{
    Weights w = Square(0);
    w.SetClampNegative(true);
    std::vector<double> v = {-1, -2};
    EXPECT_FALSE(w.NormalizeWeights(v));
    w.ComputeWeightsWithFallback(P(0, 0), v, 0); // both forms fail on a corner
    EXPECT_EQ(v, std::vector<double>(4, 0.25));
    Weights empty;
    EXPECT_TRUE(empty.ComputeWeights(P(0, 0), v));
    EXPECT_TRUE(v.empty());
}

TEST(FaceGroupTagChangeTest, SizeGrowsPerEntryAndRedoUndoRestoreTheMap)
{
    gsk::FaceGroupTagChange change;
    EXPECT_EQ(change.GetSizeInBytes(), 0u);
    change.AppendRemoved(5, std::set<std::uint32_t>{1, 2, 3});
    EXPECT_EQ(change.GetSizeInBytes(), 44u);
    change.AppendAdded(6, 2);
    EXPECT_EQ(change.GetSizeInBytes(), 80u);

    // The edit was made already: 1, 2, 3 lost tag 5, 2 gained tag 6.
    gsk::IndexTagMap map;
    map.AddTag(2, 6);
    map.AddTag(9, 5);
    const gsk::IndexTagMap after = map;
    change.ApplyToTagMap(map, false);
    EXPECT_TRUE(map.HasTag(1, 5) && map.HasTag(3, 5) && !map.HasTag(2, 6));
    change.ApplyToTagMap(map, true);
    EXPECT_EQ(map.TagsByIndex(), after.TagsByIndex());

    gsk::ChangeBounds bounds;
    bounds.OldRegion.Min[0] = 0;
    change.GetBounds(bounds);
    EXPECT_EQ(bounds.OldRegion.Min[0], FLT_MAX);
    EXPECT_EQ(bounds.NewRegion.Max[2], -FLT_MAX);
}

} // namespace
