#include "sculpt/libgeometry/geometry/Frame3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(const Wm4::Vector3f& a, const Wm4::Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.X(), b.X(), tol);
    EXPECT_NEAR(a.Y(), b.Y(), tol);
    EXPECT_NEAR(a.Z(), b.Z(), tol);
}

// The axes are kept twice (vectors and rotation columns); both must follow.
void ExpectColumnsMatchAxes(const gsk::Frame3f& f)
{
    for (int k = 0; k < 3; ++k)
        for (int row = 0; row < 3; ++row)
            EXPECT_FLOAT_EQ(f.Rotation(row, k), f.Axes[k][row]);
}

} // namespace

TEST(Frame3Rotate, QuarterTurnMovesAxesKeepsOriginAndScale)
{
    gsk::Frame3f frame;
    frame.Origin = {1, 2, 3};
    frame.Scale = {2, 2, 2};
    Wm4::Matrix3f quarter;
    quarter.FromAxisAngle({0, 0, 1}, float(M_PI / 2));
    for (bool bRenormalize : {false, true}) {
        gsk::Frame3f f = frame;
        f.Rotate(quarter, bRenormalize);
        ExpectNear(f.X(), {0, 1, 0});
        ExpectNear(f.Y(), {-1, 0, 0});
        ExpectNear(f.Z(), {0, 0, 1});
        ExpectColumnsMatchAxes(f);
        EXPECT_EQ(f.Origin, frame.Origin);
        EXPECT_EQ(f.Scale, frame.Scale);
    }
}

// A matrix that is not a rotation skews the axes; renormalising must give an
// orthonormal right-handed set whose axes still point the way the skewed
// ones did.
TEST(Frame3Rotate, RenormalizeRestoresOrthonormalSetOnTheRotatedSide)
{
    Wm4::Matrix3f skew(false);
    skew(0, 1) = 0.3f;  // x picks up some y
    skew(2, 0) = -0.2f; // z picks up some x
    skew(1, 1) = 1.5f;  // and y stretches
    gsk::Frame3f f;
    const Wm4::Vector3f rx = skew * f.X(), ry = skew * f.Y(), rz = skew * f.Z();
    f.Rotate(skew, true);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(f.Axes[k].Length(), 1.f, 1e-5f);
    EXPECT_NEAR(f.X().Dot(f.Y()), 0.f, 1e-5f);
    EXPECT_NEAR(f.Y().Dot(f.Z()), 0.f, 1e-5f);
    EXPECT_NEAR(f.X().Dot(f.Z()), 0.f, 1e-5f);
    ExpectNear(f.X().Cross(f.Y()), f.Z());
    EXPECT_GT(f.X().Dot(rx), 0.f);
    EXPECT_GT(f.Y().Dot(ry), 0.f);
    EXPECT_GT(f.Z().Dot(rz), 0.f);
    ExpectColumnsMatchAxes(f);
}

// The plane passes through the frame's origin and is perpendicular to the
// chosen axis; the ray parameter may be negative (the plane behind the ray
// origin) and a ray exactly parallel to the plane leaves the outputs alone.
TEST(Frame3RayPlane, HitsThePlaneOfTheChosenAxis)
{
    // Origin (1, 2, 3), Z = +Z, so X = +Y and Y = -X.
    const gsk::Frame3f frame(Wm4::Vector3f(1, 2, 3), Wm4::Vector3f(0, 0, 1));
    struct Case {
        Wm4::Vector3f origin, direction;
        int axis;
        bool hit;
        Wm4::Vector3f point;
        float t;
    };
    const Case cases[] = {
        {{5, 5, 10}, {0, 0, -2}, 2, true, {5, 5, 3}, 3.5f}, // plane z = 3, unnormalized direction
        {{5, 5, 0}, {0, 0, -1}, 2, true, {5, 5, 3}, -3.f},  // plane behind the ray origin
        {{0, 7, 7}, {0, -1, 0}, 0, true, {0, 2, 7}, 5.f},   // X axis is +Y: plane y = 2
        {{0, 7, 7}, {1, 0, 0}, 0, false, {}, 0.f},          // parallel to that plane
        {{4, 0, 0}, {-1, 0, 0}, 1, true, {1, 0, 0}, 3.f},   // Y axis is -X: plane x = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " hit " << c.hit);
        const Wm4::Vector3f sentinel(-9, -9, -9);
        Wm4::Vector3f hit = sentinel;
        float t = -99.f;
        ASSERT_EQ(frame.RayPlaneIntersection(c.origin, c.direction, hit, &t, c.axis), c.hit);
        if (!c.hit) {
            EXPECT_EQ(hit, sentinel);
            EXPECT_EQ(t, -99.f);
            continue;
        }
        ExpectNear(hit, c.point);
        EXPECT_NEAR(t, c.t, 1e-5f);
    }
    // Without a parameter output the hit is still written.
    Wm4::Vector3f hit;
    ASSERT_TRUE(frame.RayPlaneIntersection({5, 5, 10}, {0, 0, -2}, hit, nullptr, 2));
    ExpectNear(hit, {5, 5, 3});
}
