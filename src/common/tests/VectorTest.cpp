#include "common/objects/Vector2.h"
#include "common/objects/Vector3.h"
#include "common/objects/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Morvik::Objects;

using V3f = Vector3<float>;
using V3d = Vector3<double>;

TEST(Vector, DefaultsAndSingleValueConstruction)
{
    Vector4<float> v4;
    EXPECT_EQ(v4.x, 0.0f);
    EXPECT_EQ(v4.w, 1.0f) << "the default four-vector is the homogeneous origin";
    Vector4<float> two(2.0f);
    EXPECT_EQ(two.w, 2.0f);
    EXPECT_EQ(V3f().length(), 0.0f);
    EXPECT_EQ(Vector3<double>(0).z, 0.0);
    EXPECT_EQ(Vector3<float>(2).y, 2.0f);
    const double xyz[3] = {1, 2, 3};
    EXPECT_EQ(Vector3<double>(xyz).z, 3.0);
    Vector2<int> i2;
    EXPECT_EQ(i2.x, 0);
    Vector4<unsigned short> colour(1, 2, 3, 4);
    EXPECT_EQ(colour[3], 4);
}

TEST(Vector, NormalizeFallbacksDifferByType)
{
    V3f zero3 = V3f(0, 0, 0).normalize();
    EXPECT_TRUE(std::isnan(zero3.x));
    Vector2<float> zero2 = Vector2<float>(0, 0).normalize();
    EXPECT_EQ(zero2.x, 0.0f);
    EXPECT_EQ(zero2.y, 0.0f);
    EXPECT_EQ(V3f(0, 0, 2).normalize().z, 1.0f);

    // Squared length 1.000005: within tolerance for Vector3, rescaled by Vector4.
    const double s = std::sqrt(1.000005);
    V3d nearUnit(s, 0, 0);
    EXPECT_EQ(nearUnit.normalize().x, s);
    Vector4<double> nearUnit4(s, 0, 0, 0);
    EXPECT_DOUBLE_EQ(nearUnit4.normalize().x, 1.0);

    struct IntCase { int x, y, ex, ey; };
    for (auto c : {IntCase{3, 4, 0, 0}, IntCase{1, 1, 1, 1}, IntCase{1, 0, 1, 0}, IntCase{0, 0, 0, 0}}) {
        Vector2<int> n = Vector2<int>(c.x, c.y).normalize();
        EXPECT_EQ(n.x, c.ex) << c.x << "," << c.y;
        EXPECT_EQ(n.y, c.ey) << c.x << "," << c.y;
    }
    EXPECT_EQ(Vector2<int>(3, 4).length(), 5);
    EXPECT_EQ(Vector2<int>(1, 1).length(), 1);
    EXPECT_EQ((Vector2<int>(7, -7) / 2).y, -3);
}

TEST(Vector, PerpendicularVector)
{
    struct Case { V3f in, out; };
    for (auto c : {Case{{0, 0, 5}, {1, 0, 0}}, Case{{0, 0, -5}, {1, 0, 0}}, Case{{1, 0, 0}, {0, -1, 0}},
                   Case{{0, 0, 0}, {0, 0, 0}}}) {
        V3f p = c.in.getPerpendicularVector();
        EXPECT_TRUE(p == c.out) << p.x << " " << p.y << " " << p.z;
    }
    V3d slanted(1, 2, 3);
    EXPECT_NEAR(V3d::dot(slanted, slanted.getPerpendicularVector()), 0.0, 1e-12);
}

TEST(Vector, SignedAngleAndAxis)
{
    const double halfPi = 1.5707963267948966;
    V3d axis(9, 9, 9);
    EXPECT_NEAR(V3d(1, 0, 0).getSignedAngleTo({0, 1, 0}, axis), halfPi, 1e-12);
    EXPECT_TRUE(axis == V3d(0, 0, 1));
    EXPECT_NEAR(V3d(0, 1, 0).getSignedAngleTo({1, 0, 0}, axis), halfPi, 1e-12);
    EXPECT_TRUE(axis == V3d(0, 0, -1));

    V3d untouched(9, 9, 9);
    EXPECT_NEAR(V3d(1, 0, 0).getSignedAngleTo({-1, 0, 0}, untouched), M_PI, 1e-12);
    EXPECT_EQ(untouched.x, 9);
    EXPECT_EQ(V3d(0, 0, 0).getSignedAngleTo({1, 0, 0}, untouched), 0.0);
    EXPECT_EQ(untouched.x, 9);
    // Nearly parallel vectors must not produce NaN from a cosine rounded past 1.
    V3f a(0.1f, 0.2f, 0.3f);
    V3f ax;
    EXPECT_FALSE(std::isnan(a.getSignedAngleTo(a * 3.0f, ax)));
}

TEST(Vector, RotationAndDirectionTests)
{
    V3d r = V3d(1, 0, 0).rotateBy(M_PI / 2, {0, 0, 2});
    EXPECT_TRUE(r == V3d(0, 1, 0));
    EXPECT_TRUE(V3f(1, 0, 0).isParallelTo({-3, 0, 0}, 1e-5f));
    EXPECT_FALSE(V3f(1, 0, 0).isCodirectionalTo({-3, 0, 0}, 1e-5f));
    EXPECT_TRUE(V3f(1, 0, 0).isCodirectionalTo({3, 0, 0}, 1e-5f));
    EXPECT_TRUE(V3f(1, 0, 0).isPerpendicularTo({0, 5, 0}));
    EXPECT_FALSE(V3f(1, 0, 0).isPerpendicularTo({1, 5, 0}));
}

TEST(Vector, EqualityIsTolerantOrderingIsExact)
{
    V3f a(1, 2, 3), b(1, 2, 3.000001f);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(V3f(1, 2, 3) < V3f(1, 2, 4));
    EXPECT_TRUE(V3f(1, 2, 3) > V3f(0, 9, 9));
    EXPECT_FALSE(V3f(1, 2, 3) < V3f(1, 2, 3));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(V3f(nan, 1, 0) < V3f(0, 2, 0)) << "NaN passes the decision on";
    EXPECT_FALSE(V3f(1, 2, 3) == V3f(1, 2, 3.1f));
    EXPECT_TRUE(V3f(1, 2, 3).isEqualTo({1, 2, 3.05f}, 0.1f));
}

TEST(Vector, SetLengthAndConversions)
{
    V3d v(3, 4, 0);
    v.setLength(10);
    EXPECT_DOUBLE_EQ(v.x, 6);
    V3d zero;
    zero.setLength(10);
    EXPECT_EQ(zero.x, 0);
    V3f huge = V3d(1e300, -1e300, 1).toFloat();
    EXPECT_TRUE(std::isinf(huge.x) && huge.x > 0);
    EXPECT_TRUE(std::isinf(huge.y) && huge.y < 0);
    Kpx::vec3<double> g = V3d(1, 2, 3);
    EXPECT_EQ(g.z, 3);
    V3f fromGraphics(Kpx::vec3<double>(4, 5, 6));
    EXPECT_EQ(fromGraphics.y, 5.0f);
    EXPECT_EQ(V3f(1, 2, 3).toVector2().y, 2.0f);
    EXPECT_EQ(Vector4<double>(1, 2, 3, 4).toVector3().z, 3.0);
}

TEST(Vector, UnaryMinusOfVector4ChangesItsOperand)
{
    V3f v3(1, 2, 3);
    V3f n3 = -v3;
    EXPECT_EQ(v3.x, 1.0f);
    EXPECT_EQ(n3.x, -1.0f);
    Vector4<float> v4(1, 2, 3, 4);
    Vector4<float> n4 = -v4;
    EXPECT_EQ(v4.x, -1.0f);
    EXPECT_EQ(n4.w, -4.0f);
}
