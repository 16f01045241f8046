#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/Box3.h"
#include "platform/kpx/Kpx/Objects/SBox3.h"
#include "platform/kpx/Kpx/Objects/XLine.h"

#include <gtest/gtest.h>

using namespace Kpx;
using namespace Kpx::Objects;

namespace {
ADevMatrix fromElements(std::initializer_list<float> values)
{
    mat4<float> m;
    int i = 0;
    for (float v : values) m[i++] = v;
    return ADevMatrix(m);
}
} // namespace

TEST(ADevMatrix, DefaultIsIdentityAndSettersTouchOneElement)
{
    ADevMatrix m;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    m.M21(2.0f);
    m.M31(3.0f);
    m.M32(4.0f);
    EXPECT_EQ(m[4], 2.0f);
    EXPECT_EQ(m[8], 3.0f);
    EXPECT_EQ(m[9], 4.0f);
    EXPECT_EQ(m.Element(2, 1), 2.0f);
    EXPECT_EQ(m[0], 1.0f);
    EXPECT_EQ(m[1], 0.0f);
}

TEST(ADevMatrix, ProductFollowsRowTimesColumnRule)
{
    ADevMatrix a = fromElements({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    ADevMatrix b = fromElements({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1});
    ADevMatrix r = ADevMatrix::Multiply(a, b);
    // Row 0 of a times b: (1·2 + 4·1, 2·3 + 4·1, 3·4 + 4·1, 4·1).
    EXPECT_EQ(r[0], 6.0f);
    EXPECT_EQ(r[1], 10.0f);
    EXPECT_EQ(r[2], 16.0f);
    EXPECT_EQ(r[3], 4.0f);
    ADevMatrix s;
    s.SetMultiply(a, ADevMatrix());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s[i], a[i]);
}

TEST(XLine, ClosestPointOfOriginLiesOnLineAndIsNearest)
{
    XLine<double> line(vec3<double>(1, 2, 0), vec3<double>(0, 0, 5));
    double t = -1;
    line.ClosestPointTo(vec3<double>(0, 0, 0), t);
    vec3<double> p = line.PointAtDistance(t);
    EXPECT_DOUBLE_EQ(p.x, 1);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_NEAR(p.z, 0, 1e-12);
}

TEST(Boxes, DefaultBoxesAreEmpty)
{
    EXPECT_TRUE(Box3().IsEmpty());
    EXPECT_TRUE(SBox3().IsEmpty());
    EXPECT_FALSE(SBox3(0, 0, 0, 0, 0, 0).IsEmpty());
    SBox3 b(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(b.Min(), vec3<double>(1, 2, 3));
    EXPECT_EQ(b.Max(), vec3<double>(4, 5, 6));
}
