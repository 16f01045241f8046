#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using V2 = Wm4::Vector2<double>;
using V3 = Wm4::Vector3<double>;
using V3f = Wm4::Vector3<float>;

namespace {

V3 Apply(const Wm4::Matrix3<double>& m, const V3& v)
{
    return V3(m(0, 0) * v[0] + m(0, 1) * v[1] + m(0, 2) * v[2], m(1, 0) * v[0] + m(1, 1) * v[1] + m(1, 2) * v[2],
              m(2, 0) * v[0] + m(2, 1) * v[1] + m(2, 2) * v[2]);
}

void ExpectNear(const V3& a, const V3& b, double tol = 1e-9)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], tol) << "component " << i;
}

} // namespace

TEST(TriangleFunctions, AreaAndAspectRatio)
{
    EXPECT_DOUBLE_EQ(gsk::TriangleArea(V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)), 0.5);
    EXPECT_DOUBLE_EQ(gsk::TriangleArea(V2(0, 0), V2(1, 0), V2(0, 1)), 0.5);
    EXPECT_FLOAT_EQ(gsk::TriangleArea(V3f(0, 0, 0), V3f(2, 0, 0), V3f(0, 2, 0)), 2.0f);
    EXPECT_DOUBLE_EQ(gsk::TriangleArea(V3(0, 0, 0), V3(1, 1, 1), V3(2, 2, 2)), 0.0);

    EXPECT_NEAR(gsk::TriangleAspectRatio(V2(0, 0), V2(1, 0), V2(0.5, std::sqrt(3.0) / 2)), 1.0, 1e-9);
    EXPECT_NEAR(gsk::TriangleAspectRatio(V3(0, 0, 0), V3(1, 0, 0), V3(0, 1, 0)), 1.2071, 1e-4);
}

TEST(TriangleFunctions, BarycentricWeights)
{
    const V3 a(0, 0, 0), b(3, 0, 0), c(0, 3, 0);
    double wa, wb, wc;
    gsk::BarycentricCoords(a, b, c, a, wa, wb, wc);
    EXPECT_NEAR(wa, 1, 1e-12);
    EXPECT_NEAR(wb, 0, 1e-12);
    EXPECT_NEAR(wc, 0, 1e-12);
    // Off the plane: the weights of the projection.
    gsk::BarycentricCoords(a, b, c, V3(1, 1, 5), wa, wb, wc);
    EXPECT_NEAR(wa, 1.0 / 3, 1e-12);
    EXPECT_NEAR(wb, 1.0 / 3, 1e-12);
    EXPECT_NEAR(wc, 1.0 / 3, 1e-12);
}

TEST(TriangleFunctions, BoundsCentresAndClamp)
{
    const Wm4::Vector3<float> pts[3] = {V3f(1, -2, 3), V3f(-1, 5, 0), V3f(0, 0, 9)};
    float box[6];
    gsk::PointsBounds<float, Wm4::Vector3>(pts, 3, box);
    EXPECT_EQ(std::vector<float>(box, box + 6), (std::vector<float>{-1, -2, 0, 1, 5, 9}));
    double tbox[6];
    gsk::TriangleBounds(tbox, V3(1, 1, 1), V3(0, 2, 1), V3(3, 0, -1));
    EXPECT_EQ(std::vector<double>(tbox, tbox + 6), (std::vector<double>{0, 0, -1, 3, 2, 1}));

    const int ibox[4] = {0, 0, 3, 3};
    const auto c = gsk::BoxCenter(ibox);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 1);
    const double dbox[6] = {0, 0, 0, 3, 3, 1};
    EXPECT_DOUBLE_EQ(gsk::BoxCenter(dbox)[0], 1.5);

    EXPECT_EQ(gsk::Clamp(5, 0, 3), 3);
    EXPECT_EQ(gsk::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(gsk::Clamp(2, 3, 0), 3); // lo > hi: below lo still gives lo
    EXPECT_EQ(gsk::Clamp<unsigned>(4000000000u, 0u, 7u), 7u);
}

TEST(TriangleFunctions, AlignmentRotations)
{
    struct Case { V3 a, b; };
    const Case cases[] = {
        {V3(1, 0, 0), V3(0, 2, 0)},
        {V3(0, 0, 1), V3(0, 0, -3)},
        {V3(0, 1, 0), V3(0, 5, 0)},
        {V3(0.6, 0.8, 0), V3(-1, 2, 3)},
    };
    for (const auto& k : cases) {
        Wm4::Matrix3<double> m;
        gsk::MakeAlignmentRotation(k.a, k.b, m);
        const double fLen = std::sqrt(k.b.Dot(k.b));
        ExpectNear(Apply(m, k.a), k.b * (1.0 / fLen));
    }
    // A quarter turn about +Z takes +X to +Y and +Y to -X.
    Wm4::Matrix3<double> q;
    gsk::MakeAlignmentRotation(V3(1, 0, 0), V3(0, 2, 0), q);
    ExpectNear(Apply(q, V3(0, 1, 0)), V3(-1, 0, 0));

    Wm4::Matrix3<double> m, inv;
    gsk::MakeRotationFromZ(V3(0, 0, -1), m, false);
    ExpectNear(Apply(m, V3(1, 0, 0)), V3(1, 0, 0)); // half turn about +X
    ExpectNear(Apply(m, V3(0, 1, 0)), V3(0, -1, 0));
    const V3 v(1, 2, 2);
    gsk::MakeRotationFromZ(v, m, false);
    gsk::MakeRotationFromZ(v, inv, true);
    ExpectNear(Apply(m, V3(0, 0, 1)), v * (1.0 / 3));
    ExpectNear(Apply(inv, v * (1.0 / 3)), V3(0, 0, 1));
}


TEST(TriangleFunctions, FloatBoxes)
{
    gsk::Box3f box;
    gsk::EmptyBox3(box);
    EXPECT_FALSE(gsk::BoxContainsPoint(box, 0, 0, 0));
    gsk::BoxContain(box, gsk::Vector3f(1, 2, 3));
    gsk::BoxContain(box, gsk::Vector3f(-1, 0, 5));
    EXPECT_TRUE(gsk::BoxContainsPoint(box, 1, 2, 5)); // bounds inclusive
    EXPECT_FALSE(gsk::BoxContainsPoint(box, 1.01f, 1, 4));
    EXPECT_EQ(box.Min[0], -1.0f);
    EXPECT_EQ(box.Max[2], 5.0f);
}
