#include "platform/kpx/Kpx/Objects/ADevMatrix.h"
#include "platform/kpx/Kpx/Objects/XLine.h"
#include "platform/kpx/Kpx/Objects/XPlane.h"

#include <gtest/gtest.h>

#include <cmath>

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

void expectNear(const vec3<float>& a, const vec3<float>& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(ADevMatrix, DefaultIsIdentityAndSettersTouchOneElement)
{
    ADevMatrix m;
    EXPECT_TRUE(m.IsIdentity());
    m.M21(2.0f);
    m.M31(3.0f);
    m.M32(4.0f);
    m.M44(5.0f);
    EXPECT_EQ(m[4], 2.0f);
    EXPECT_EQ(m[8], 3.0f);
    EXPECT_EQ(m[9], 4.0f);
    EXPECT_EQ(m[15], 5.0f);
    EXPECT_EQ(m.Element(2, 1), 2.0f);
    EXPECT_EQ(m.M14(), 0.0f);
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE(ADevMatrix::Zero().IsZero());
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

TEST(ADevMatrix, RowVectorsApplyTheLeftFactorFirst)
{
    // Scale then translate: (1, 1, 1)·S·T = (2, 2, 2) + (10, 0, 0).
    const ADevMatrix st = ADevMatrix::Multiply(ADevMatrix::Scale(2, 2, 2), ADevMatrix::Translation(10, 0, 0));
    expectNear(st.TransformPoint({1, 1, 1}), {12, 2, 2});
    const ADevMatrix ts = ADevMatrix::Multiply(ADevMatrix::Translation(10, 0, 0), ADevMatrix::Scale(2, 2, 2));
    expectNear(ts.TransformPoint({1, 1, 1}), {22, 2, 2});
    expectNear(ts.TransformVector({1, 1, 1}), {2, 2, 2});
}

TEST(ADevMatrix, InverseTimesMatrixIsIdentity)
{
    const ADevMatrix cases[] = {
        ADevMatrix::Translation(3, -4, 5),
        ADevMatrix::Scale(2, 0.5f, -4),
        ADevMatrix::LookAtMatrix({1, 2, 3}, {-2, 0, 7}, {0, 1, 0}),
        ADevMatrix::ComputeFOVProjection(0.8f, 1.5f, 0.1f, 100.0f, true),
        fromElements({2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 0, 5, 6, 7, 1}),
    };
    for (const ADevMatrix& m : cases) {
        ADevMatrix inv = m;
        ASSERT_TRUE(inv.Invert());
        const ADevMatrix p = ADevMatrix::Multiply(m, inv);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(p[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-4f) << i;
    }
}

TEST(ADevMatrix, SingularMatrixIsNotInvertedAndStaysUnchanged)
{
    ADevMatrix m = fromElements({1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1});
    const ADevMatrix before = m;
    EXPECT_FALSE(m.Invert());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], before[i]);
    ADevMatrix zero = ADevMatrix::Zero();
    EXPECT_FALSE(zero.Invert());
}

struct ViewCase {
    vec3<float> eye, target, up;
};

TEST(ADevMatrix, ViewMatrixPutsEyeAtOriginLookingDownMinusZ)
{
    const ViewCase cases[] = {
        {{0, 0, 500}, {0, 0, -500}, {0, 1, 0}},
        {{1, 2, 3}, {4, 2, 3}, {0, 0, 1}},
        {{-5, 7, 1}, {0, 0, 0}, {0, 1, 0}},
        {{0, 10, 0}, {0, 0, 0.001f}, {0, 0, 1}},
    };
    for (const ViewCase& c : cases) {
        const ADevMatrix v = ADevMatrix::LookAtMatrix(c.eye, c.target, c.up);
        const float d = (c.target - c.eye).Length();
        expectNear(v.TransformPoint(c.eye), {0, 0, 0});
        expectNear(v.TransformPoint(c.target), {0, 0, -d}, 1e-4f * d);
        // The up vector lands in the upper half of the view plane.
        EXPECT_GT(v.TransformVector(c.up).y, 0.0f);
        // The direction form gives the same matrix whatever the direction's length.
        const ADevMatrix w = ADevMatrix::ComputeViewMatrix(c.eye, (c.target - c.eye) * 3.0f, c.up);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(v[i], w[i], 1e-5f * std::max(1.0f, std::fabs(v[i])));
    }
}

struct ProjectionCase {
    bool glDepth;
    float nearNdc;
};

TEST(ADevMatrix, PerspectiveMapsFrustumEdgesAndDepthRange)
{
    const float fovy = 0.9f, aspect = 16.0f / 9.0f, n = 0.5f, f = 200.0f;
    for (const ProjectionCase c : {ProjectionCase{true, -1.0f}, ProjectionCase{false, 0.0f}}) {
        const ADevMatrix p = ADevMatrix::ComputeFOVProjection(fovy, aspect, n, f, c.glDepth);
        const float top = n * std::tan(fovy / 2);
        const float right = top * aspect; // aspect is width / height
        expectNear(p.TransformPoint({right, top, -n}), {1, 1, c.nearNdc});
        expectNear(p.TransformPoint({-right * f / n, -top * f / n, -f}), {-1, -1, 1}, 1e-3f);
    }
}

TEST(ADevMatrix, OrthographicMapsBoxCornersAndDepthRange)
{
    const float w = 8, h = 4, n = -1, f = 1;
    for (const ProjectionCase c : {ProjectionCase{true, -1.0f}, ProjectionCase{false, 0.0f}}) {
        const ADevMatrix p = ADevMatrix::ComputeOrthoProjection(w, h, n, f, c.glDepth);
        expectNear(p.TransformPoint({w / 2, h / 2, -n}), {1, 1, c.nearNdc});
        expectNear(p.TransformPoint({-w / 2, -h / 2, -f}), {-1, -1, 1});
    }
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
    EXPECT_NE(XLine<float>({0, 0, 0}, {0, 0, 0}).Direction(), vec3<float>(0, 0, 0));
}

TEST(XPlane, NormalIsUnitAndDistanceSigned)
{
    XPlane<float> plane({0, 0, 2}, {0, 0, 5});
    EXPECT_EQ(plane.PlaneNormal(), vec3<float>(0, 0, 1));
    EXPECT_FLOAT_EQ(plane.SignedDistance({3, 4, 5}), 3.0f);
    EXPECT_FLOAT_EQ(plane.SignedDistance({0, 0, 0}), -2.0f);
}
