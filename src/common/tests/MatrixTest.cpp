#include "common/objects/Matrix2.h"
#include "common/objects/Matrix4.h"
#include "common/objects/Matrix4fList.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Objects;

using M4d = Matrix4<double>;
using M4f = Matrix4<float>;
using M3d = Matrix3<double>;
using V3d = Vector3<double>;
using V4d = Vector4<double>;

namespace {
const double kHalfPi = 1.5707963267948966;

M4d sample()
{
    return M4d(2, 0.5, 0, 0, -1, 3, 0.25, 0, 0.5, 0, 1.5, 0, 4, -2, 7, 1);
}
} // namespace

TEST(Matrix4, ProductAppliesRightOperandFirst)
{
    const M4d a = M4d::Rotation(V3d(0, 0, 1), kHalfPi);
    const M4d b = M4d::Translation(V3d(1, 2, 3));
    const V3d p(0.5, -1, 2);
    EXPECT_TRUE((a * b).TransformPoint(p) == a.TransformPoint(b.TransformPoint(p)));
    EXPECT_TRUE((b * a).TransformPoint(p) == b.TransformPoint(a.TransformPoint(p)));
    const M4d s = sample();
    EXPECT_TRUE(s * M4d() == s);
    EXPECT_TRUE(M4d() * s == s);
}

TEST(Matrix4, InvertUsesAdjugateAndReportsExactSingularity)
{
    M4d zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(zero.Invert());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(zero[i], 0.0);

    // Two equal columns: the determinant is exactly zero, the adjugate is left.
    M4d singular(1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    M4d expectedAdjugate = singular;
    EXPECT_FALSE(singular.Invert());
    EXPECT_FALSE(singular == expectedAdjugate);

    M4d tiny(1e-3, 0, 0, 0, 0, 1e-3, 0, 0, 0, 0, 1e-3, 0, 0, 0, 0, 1);
    EXPECT_TRUE(tiny.Invert());
    EXPECT_DOUBLE_EQ(tiny.m0, 1000.0);

    M4d t = M4d::Translation(V3d(1.5, -2, 3));
    ASSERT_TRUE(t.Invert());
    EXPECT_EQ(t.m12, -1.5);
    EXPECT_EQ(t.m13, 2.0);
    EXPECT_EQ(t.m14, -3.0);

    M4d s = sample();
    M4d inverse = s;
    ASSERT_TRUE(inverse.Invert());
    EXPECT_TRUE(s * inverse == M4d());
    M4d copy = s;
    EXPECT_NEAR(copy.determinant() * inverse.determinant(), 1.0, 1e-12);
}

TEST(Matrix4, EulerAndQuaternionConventions)
{
    const M3d e = M3d::fromEulerXYZ(0, 0, 0);
    const double diag[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(e[i], diag[i]) << i;

    M4d m = M4d::Translation(V3d(5, 5, 5));
    m.FromEulerXYZ(0, 0, 0);
    EXPECT_TRUE(m == M4d(1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1));

    m = M4d::Translation(V3d(5, 5, 5));
    m.FromQuaternion(V4d(0, 0, 0, 1));
    EXPECT_TRUE(m.IsIdentity());
    m.FromQuaternion(V4d(0, 0, 0, 0));
    EXPECT_TRUE(m == M4d(-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1));

    V4d q = M3d().toQuaternion();
    EXPECT_TRUE(q.toVector3() == V3d(0, 0, 0));
    EXPECT_EQ(q.w, 1.0);
    V4d flip = M3d(1, 0, 0, 0, -1, 0, 0, 0, -1).toQuaternion();
    EXPECT_EQ(flip.x, 1.0);
    EXPECT_EQ(flip.w, 0.0);
}

TEST(Matrix4, QuaternionRoundTripForRotations)
{
    struct Case { V3d axis; double angle; };
    for (auto c : {Case{{1, 0, 0}, 0.3}, Case{{0, 1, 0}, 2.9}, Case{{1, 2, 3}, -1.2}, Case{{-1, 0.5, 0}, 3.1},
                   Case{{0, 0, 1}, -3.0}}) {
        const M4d r = M4d::Rotation(c.axis, c.angle);
        M4d back;
        back.FromQuaternion(r.ToMatrix3().toQuaternion());
        EXPECT_TRUE(back == r) << c.axis.x << c.axis.y << c.axis.z << " " << c.angle;
    }
}

TEST(Matrix4, RotationsScalesAndLines)
{
    EXPECT_TRUE(M4d::Rotation(V3d(1, 2, 3), 1e-6).IsIdentity());
    EXPECT_TRUE(M4d::Rotation(V3d(0, 0, 0), 1).IsIdentity());
    EXPECT_TRUE(M4d::Rotation(V3d(0, 0, 1), kHalfPi).TransformPoint({1, 0, 0}) == V3d(0, 1, 0));

    Kpx::Objects::XLine<double> line(Kpx::vec3<double>(1, 2, 3), Kpx::vec3<double>(0, 2, 2));
    const M4d aboutLine = M4d::Rotation(line, 0.7);
    for (double t : {-2.0, 0.0, 3.5}) {
        const V3d onLine(line.PointAtDistance(t));
        EXPECT_TRUE(aboutLine.TransformPoint(onLine) == onLine) << t;
    }
    Kpx::Objects::XLine<double> throughOrigin(Kpx::vec3<double>(0, 0, 0), Kpx::vec3<double>(1, 1, 0));
    EXPECT_TRUE(M4d::Rotation(throughOrigin, 0.7) == M4d::Rotation(V3d(1, 1, 0), 0.7));

    const V3d c(1, -2, 3);
    const M4d s = M4d::Scale(V3d(2, 2, 2), c);
    EXPECT_TRUE(s.TransformPoint(c) == c);
    EXPECT_TRUE(s.TransformPoint(c + V3d(1, 1, 0)) == c + V3d(2, 2, 0));
}

TEST(Matrix4, EnuToEcef)
{
    const M4d m = M4d::enuToECEFRotation(0, 0);
    EXPECT_TRUE(m.TransformVector({1, 0, 0}) == V3d(0, 1, 0));
    EXPECT_TRUE(m.TransformVector({0, 1, 0}) == V3d(0, 0, 1));
    EXPECT_TRUE(m.TransformVector({0, 0, 1}) == V3d(1, 0, 0));
    const M4f f = M4f::enuToECEFRotation(90, 45);
    EXPECT_NEAR(f.m0, -1.0f, 1e-6f);
    EXPECT_NEAR(f.m10, std::sqrt(0.5f), 1e-6f);
}

TEST(Matrix4, TransformsAndProjection)
{
    M4d m = M4d::Translation(V3d(1, 2, 3));
    EXPECT_TRUE(m.TransformPoint({1, 1, 1}) == V3d(2, 3, 4));
    EXPECT_TRUE(m.TransformVector({1, 1, 1}) == V3d(1, 1, 1));

    M4d p(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0); // w' = z
    V4d undivided = p.TransformProject(V4d(2, 4, 0, 1));
    EXPECT_EQ(undivided.x, 2);
    EXPECT_EQ(undivided.w, 0);
    V4d halved = p.TransformProject(V4d(2, 4, 2, 1));
    EXPECT_EQ(halved.x, 1);
    EXPECT_EQ(halved.y, 2);
    EXPECT_EQ(halved.w, 2);

    const M4d s = sample();
    const V4d v(1, 2, 3, 4);
    const V4d viaTranspose = s.getTranspose() * v;
    const V4d direct = s ^ v;
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(viaTranspose[i], direct[i]);
}

TEST(Matrix4, TransformBox)
{
    Box<double> empty;
    EXPECT_TRUE(M4d().transformBox(empty).isEmpty());
    Box<double> b(V3d(0, 0, 0), V3d(1, 2, 3));
    EXPECT_TRUE(M4d().transformBox(b) == b);
    Box<double> r = M4d::Rotation(V3d(0, 0, 1), kHalfPi).transformBox(b);
    EXPECT_TRUE(r.getMin() == V3d(-2, 0, 0));
    EXPECT_TRUE(r.getMax() == V3d(0, 1, 3));
}

TEST(Matrix4, EqualityToleranceAndConversions)
{
    M4f a;
    M4f b;
    b.m7 = 0.5e-5f;
    EXPECT_TRUE(a == b);
    b.m7 = 2e-5f;
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.IsEqual(b, 1e-4f));

    const M4d s = sample();
    Kpx::mat4<float> g = s;
    EXPECT_EQ(g[12], 4.0f);
    EXPECT_TRUE(M4d(g) == s);
    EXPECT_TRUE(s.toFloat().toDouble() == s);
    EXPECT_TRUE(s.ToMatrix3().toMatrix4() == M4d(2, 0.5, 0, 0, -1, 3, 0.25, 0, 0.5, 0, 1.5, 0, 0, 0, 0, 1));

    M4d t = s;
    t.overrideTranslation(V3d(9, 8, 7));
    EXPECT_EQ(t.m13, 8);
    t.removeTranslation();
    EXPECT_EQ(t.m12, 0);
    EXPECT_EQ(t.m0, 2);
}

TEST(Matrix3, ProductsDeterminantAndTranspose)
{
    const M3d a(1, 2, 3, 0, 1, 4, 5, 6, 0);
    EXPECT_DOUBLE_EQ(a.getDeterminant(), 1.0);
    EXPECT_TRUE((a * M3d()).getDeterminant() == 1.0);
    const V3d v(1, 1, 1);
    const V3d mv = a * v;
    EXPECT_EQ(mv.x, 6);
    EXPECT_EQ(mv.y, 9);
    EXPECT_EQ(mv.z, 7);
    const V3d tv = a ^ v;
    EXPECT_EQ(tv.x, 6);
    EXPECT_EQ(tv.y, 5);
    EXPECT_EQ(tv.z, 11);
    EXPECT_DOUBLE_EQ(Matrix2<double>(1, 2, 3, 4).getDeterminant(), -2.0);
}

TEST(Matrix4fList, HoldsMatrices)
{
    Matrix4fList list;
    list.resize(2);
    EXPECT_TRUE(list[1].IsIdentity());
}
