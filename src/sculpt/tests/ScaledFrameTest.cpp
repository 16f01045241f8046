#include "sculpt/libgeometry/geometry/ScaledFrame3.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ScaledFrame, PointsInBothOrders)
{
    gsk::ScaledFrame3d frame;
    const gsk::ScaledFrame3d::Vec p{1.5, -2, 7};
    for (bool bFirst : {false, true}) {
        frame.bTranslateFirst = bFirst;
        EXPECT_EQ(frame.TransformPoint(p), p);
    }
    frame.vScale = {2, 2, 2};
    frame.vCenter = {1, 1, 1};
    frame.vTranslation = {1, 0, 0};
    frame.bTranslateFirst = true;
    EXPECT_EQ(frame.TransformPoint({1, 1, 1}), (gsk::ScaledFrame3d::Vec{3, 1, 1}));
    frame.bTranslateFirst = false;
    EXPECT_EQ(frame.TransformPoint({1, 1, 1}), (gsk::ScaledFrame3d::Vec{2, 1, 1}));
    EXPECT_EQ(frame.TransformPointf({1, 1, 1}), (std::array<float, 3>{2, 1, 1}));

    gsk::ScaledFrame3f ff;
    ff.mRotation = {0, -1, 0, 1, 0, 0, 0, 0, 1}; // quarter turn about +Z
    EXPECT_EQ(ff.TransformPoint({1, 0, 0}), (gsk::ScaledFrame3f::Vec{0, 1, 0}));
}

TEST(ScaledFrame, NormalsStayPerpendicularAndZeroStaysZero)
{
    gsk::ScaledFrame3d frame;
    frame.vScale = {1, 4, 1};
    // The plane x + y = 0 has normal (1, 1, 0); scaled by 4 in y its normal
    // becomes (1, 1/4, 0) normalised.
    const auto n = frame.TransformNormal({1, 1, 0});
    const double fLen = std::sqrt(1 + 1.0 / 16);
    EXPECT_NEAR(n[0], 1 / fLen, 1e-6);
    EXPECT_NEAR(n[1], 0.25 / fLen, 1e-6);
    EXPECT_EQ(frame.TransformNormal({0, 0, 0}), (std::array<float, 3>{0, 0, 0}));
    frame.vScale = {1e30, 1e30, 1e30};
    EXPECT_EQ(frame.TransformNormal({1e-10f, 0, 0}), (std::array<float, 3>{0, 0, 0}));
}
