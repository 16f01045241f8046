#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/geometry/ScaledFrame3.h"
#include "sculpt/libgeometry/base/VectorTypes.h"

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


// Frames from an origin and a normal: Z is the normalized normal, the three
// axes form a right-handed orthonormal set and are the rotation's columns,
// scale is 1. The dominant-component rule must hold for normals along every
// axis and for a normal that is too short to have a direction.
TEST(Frame3, FromOriginAndNormal)
{
    struct Case {
        gsk::Vector3f n;
        gsk::Vector3f x; // expected X axis
    };
    const Case cases[] = {
        {{0, 0, 3}, {0, 1, 0}},   // z dominant: (0, z, -y) normalized
        {{2, 0, 0}, {0, 1, 0}},   // x dominant: (-y, x, 0) normalized
        {{0, -5, 0}, {0, 0, 1}},  // y dominant: (0, z, -y) = (0, 0, 5)
        {{1, 1, 1}, {-1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n.X() << "," << c.n.Y() << "," << c.n.Z());
        const gsk::Frame3f f(gsk::Vector3f(1, 2, 3), c.n);
        EXPECT_EQ(f.Origin, gsk::Vector3f(1, 2, 3));
        EXPECT_EQ(f.Scale, gsk::Vector3f(1, 1, 1));
        gsk::Vector3f n = c.n;
        n.Normalize();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(f.Z()[k], n[k], 1e-6f);
            EXPECT_NEAR(f.X()[k], c.x[k], 1e-6f);
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(f.Rotation(row, k), f.Axes[k][row]);
        }
        EXPECT_NEAR(f.X().Dot(f.Y()), 0, 1e-6f);
        EXPECT_NEAR(f.Y().Length(), 1, 1e-6f);
        const gsk::Vector3f xy = f.X().Cross(f.Y());
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(xy[k], f.Z()[k], 1e-6f);
    }
    const gsk::Frame3f degenerate(gsk::Vector3f(0, 0, 0), gsk::Vector3f(0, 0, 1e-7f));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(degenerate.Axes[k], gsk::Vector3f(0, 0, 0));
}
