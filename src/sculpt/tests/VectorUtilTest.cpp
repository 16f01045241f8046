// Box families, distances, rounding, triangle normals and stretch measures
// of the vector utilities, checked on hand-computed values and on the
// degenerate inputs where a wrong sign or a missed cap shows.
#include "sculpt/libgeometry/geometry/VectorUtil.h"

#include "platform/wildmagic4/Wm4/Wm4Box2.h"
#include "support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

using namespace gsk;

TEST(VectorUtilBoxes, EmptyAndInfiniteBoxesHaveTheirSentinels)
{
    Box2i bi;
    EmptyBox2(bi);
    EXPECT_EQ(bi.Min[0], 2147483647);
    EXPECT_EQ(bi.Max[1], -2147483647); // INT_MIN + 1, so that negation stays in range
    InfiniteBox2(bi);
    EXPECT_EQ(bi.Min[0], -2147483647);
    EXPECT_EQ(bi.Max[1], 2147483647);

    Box3d bd;
    EmptyBox3(bd);
    EXPECT_EQ(BoxMaxDim(bd), 0.0); // never below 0
    BoxContain(bd, Vector3d(1, 2, 3));
    EXPECT_EQ(bd.Min[0], 1.0);
    EXPECT_EQ(bd.Max[0], 1.0);
    EXPECT_EQ(bd.Min[2], 3.0);
    EXPECT_EQ(bd.Max[2], 3.0);

    Box3f bf;
    InfiniteBox3(bf);
    EXPECT_EQ(BoxMinDim(bf), FLT_MAX); // an infinite first extent is capped
    EXPECT_EQ(LowestVector3()[1], -FLT_MAX);
}

TEST(VectorUtilBoxes, ExtentsUnionsAndContainment)
{
    Box3f a{{0, 0, 0}, {1, 2, 3}};
    EXPECT_EQ(BoxMaxDim(a), 3.0f);
    EXPECT_EQ(BoxMinDim(a), 1.0f);
    EXPECT_EQ(BoxDimension(a, 1), 2.0f);
    EXPECT_EQ(BoxDiagonal(a), Vector3f(1, 2, 3));
    EXPECT_TRUE(BoxContainsPoint(a, Vector3f(1, 2, 3))); // closed box
    EXPECT_FALSE(BoxContainsPoint(a, Vector3f(1, 2.0001f, 3)));

    Box3f empty;
    EmptyBox3(empty);
    BoxUnion(empty, a);
    EXPECT_EQ(empty.Min[2], 0.0f);
    EXPECT_EQ(empty.Max[2], 3.0f);

    Box3i bi{{0, 0, 0}, {1, 1, 1}};
    BoxUnion(bi, Box3i{{-2, 0, 0}, {0, 5, 0}});
    EXPECT_EQ(BoxDiagonal(bi), Vector3i(3, 5, 1));

    const Box2d projected = BoxAxes2(Box3d{{1, 2, 3}, {4, 5, 6}}, 2, 0);
    EXPECT_EQ(projected.Min[0], 3.0);
    EXPECT_EQ(projected.Min[1], 1.0);
    EXPECT_EQ(projected.Max[0], 6.0);
    EXPECT_EQ(EmbedVector2(Vector2f(7, 8), 2, 0), Vector3f(8, 0, 7));
    EXPECT_EQ(PickAxes2(Vector3f(1, 2, 3), 2, 1), Vector2f(3, 2));
}

TEST(VectorUtilBoxes, TranslateMovesTheMinimumCornerOrAddsTheOffset)
{
    const struct {
        bool relative;
        Box2f expected;
    } cases[] = {
        {false, {{10, 10}, {12, 13}}},
        {true, {{11, 11}, {13, 14}}},
    };
    for (const auto& c : cases) {
        Box2f b{{1, 1}, {3, 4}};
        BoxTranslate(b, Vector2f(10, 10), c.relative);
        EXPECT_EQ(b.Min[0], c.expected.Min[0]) << c.relative;
        EXPECT_EQ(b.Min[1], c.expected.Min[1]) << c.relative;
        EXPECT_EQ(b.Max[0], c.expected.Max[0]) << c.relative;
        EXPECT_EQ(b.Max[1], c.expected.Max[1]) << c.relative;
    }
}

TEST(VectorUtilBoxes, OrientedBoxUsesItsOwnAxes)
{
    const float h = float(std::sqrt(0.5));
    const Wm4::Box2<float> diamond(Vector2f(0, 0), Vector2f(h, h), Vector2f(-h, h), 1, 1);
    EXPECT_TRUE(OrientedBoxContainsPoint(diamond, Vector2f(0, 1.4f)));
    EXPECT_FALSE(OrientedBoxContainsPoint(diamond, Vector2f(0.9f, 0.9f)));
    const Wm4::Box3<double> cube(Vector3d(1, 1, 1), Vector3d(1, 0, 0), Vector3d(0, 1, 0), Vector3d(0, 0, 1), 1, 1,
                                 1);
    EXPECT_TRUE(OrientedBoxContainsPoint(cube, Vector3d(2, 2, 2)));
    EXPECT_FALSE(OrientedBoxContainsPoint(cube, Vector3d(2, 2, 2.01)));
}

TEST(VectorUtilBoxes, ScaleToleranceFollowsTheLargestCoordinate)
{
    const struct {
        float extent;
        float expected;
    } cases[] = {{5, 1e-5f}, {100, 1e-4f}, {0.05f, 5e-6f}, {0, 1e-7f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BoxScaleTolerance(Box3f{{-c.extent, 0, 0}, {1e-3f, 0, 0}}), c.expected) << c.extent;
}

TEST(VectorUtilBoxes, UVRectanglesFloorCeilWidenAndClamp)
{
    Box2i r;
    UVToPixelRect(r, Box2f{{0.1f, 0.5f}, {0.26f, 0.985f}}, 10, 100, 1, false);
    EXPECT_EQ(r.Min[0], 0);
    EXPECT_EQ(r.Max[0], 4);
    EXPECT_EQ(r.Min[1], 49);
    EXPECT_EQ(r.Max[1], 100);
    UVToPixelRect(r, Box2f{{0.0f, 0.5f}, {0.26f, 0.985f}}, 10, 100, 1, true);
    EXPECT_EQ(r.Min[0], 0);
    EXPECT_EQ(r.Max[1], 99);
    EXPECT_EQ(UVToPixel(Vector2f(0.55f, 0.999f), 10, 10), Vector2i(5, 9));
    EXPECT_EQ(UVScale(Vector2f(0.5f, 0.25f), 10, 8), Vector2f(5, 2));
}

TEST(VectorUtilMeasures, RoundToDecimalsRoundsHalfUpOrAwayFromZero)
{
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {
        {0.125, 2, 0.13}, {-2.5, 0, -3}, {2.5, 0, 3}, {-0.125, 2, -0.12}, {1.23456789, 6, 1.234568},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected) << c.x << " " << c.n;
        EXPECT_FLOAT_EQ(RoundToDecimals(float(c.x), c.n), float(c.expected)) << c.x << " " << c.n;
    }
    AssertCapture capture;
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.55, 9), 1.55);
    EXPECT_EQ(capture.reports.size(), 1u);
}

TEST(VectorUtilMeasures, ApproxEqualWithZeroToleranceIsExactEquality)
{
    const Vector3f a(1, 2, 3);
    EXPECT_TRUE(ApproxEqual(a, a, 0.0f));
    EXPECT_FALSE(ApproxEqual(a, Vector3f(1, 2, std::nextafter(3.0f, 4.0f)), 0.0f));
    EXPECT_TRUE(ApproxEqual(a, Vector3f(1.05f, 2, 3), 0.1f));
    Wm4::Matrix3<double> I(false), M(false);
    M(1, 2) = -0.5;
    EXPECT_TRUE(MatrixApproxEqual(I, I, 0.0));
    EXPECT_FALSE(MatrixApproxEqual(I, M, 0.5));
    EXPECT_TRUE(MatrixApproxEqual(I, M, 0.51));
    EXPECT_DOUBLE_EQ(MatrixMaxAbs(M), 1.0);
    EXPECT_DOUBLE_EQ(MatrixFrobeniusNorm(M), std::sqrt(3.25));
    double out[16];
    MatrixToColumnMajor4(M, out);
    EXPECT_EQ(out[1 + 4 * 2], -0.5);
    EXPECT_EQ(out[2 + 4 * 1], 0.0);
    EXPECT_EQ(out[15], 1.0);
    EXPECT_EQ(out[12], 0.0);
}

TEST(VectorUtilMeasures, DistancesAndNorms)
{
    EXPECT_FLOAT_EQ(PointDistance(Vector3f(0, 0, 0), Vector3f(1, 2, 2)), 3.0f);
    EXPECT_DOUBLE_EQ(PointDistanceSquared(Vector2d(1, 1), Vector2d(4, 5)), 25.0);
    EXPECT_FLOAT_EQ(ManhattanDistance(Vector3f(1, 1, 1), Vector3f(0, 3, -1)), 5.0f);
    EXPECT_DOUBLE_EQ(L1Norm(Vector2d(-2, 3)), 5.0);
    Vector3d v(0, 3, 4);
    EXPECT_DOUBLE_EQ(Vector3dNormalize(v), 5.0);
    EXPECT_DOUBLE_EQ(v[2], 0.8);
    Vector3d tiny(1e-13, 0, 0);
    EXPECT_EQ(Vector3dNormalize(tiny), 0.0);
    EXPECT_EQ(tiny, Vector3d(0, 0, 0));
    EXPECT_EQ(Normalized(Vector3f(1e-7f, 0, 0)), Vector3f(0, 0, 0));   // float rule: 1e-6
    EXPECT_EQ(Normalized(Vector3d(1e-7, 0, 0)), Vector3d(1, 0, 0));    // double rule: 1e-12
}

TEST(VectorUtilMeasures, AnglesAndFrames)
{
    const Vector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    EXPECT_DOUBLE_EQ(SignedAngleInPlane(x, y, z), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(SignedAngleInPlane(y, x, z), -std::numbers::pi / 2);
    EXPECT_FLOAT_EQ(SignedAngleInPlane(Vector3f(1, 0, 5), Vector3f(-1, 0, -2), Vector3f(0, 0, 1)),
                    float(std::numbers::pi));
    {
        AssertCapture capture;
        EXPECT_DOUBLE_EQ(SignedAngleInPlane(z, x, z), std::numbers::pi / 2);
        EXPECT_EQ(capture.reports.size(), 1u);
    }
    EXPECT_DOUBLE_EQ(VectorAngle(x, Vector3d(1.0 + 1e-15, 0, 0)), 0.0); // clamped before acos
    EXPECT_NEAR(CotAngle(Vector3d(1, 0, 0), Vector3d(1, 1, 0)), 1.0, 1e-12);
    EXPECT_TRUE(DotAbove(x, Vector3d(0.5, 1, 0), 0.4));
    EXPECT_FALSE(DotAbove(x, Vector3d(0.5, 1, 0), 0.5));
    EXPECT_EQ(UnitCross(Vector3f(2, 0, 0), Vector3f(0, 3, 0)), Vector3f(0, 0, 1));

    Vector3d u, v;
    OrthonormalFrame(Vector3d(0, 0, 2), Vector3d(1, 0, 1), u, v, false);
    EXPECT_NEAR(v[0], 1.0, 1e-12);
    EXPECT_NEAR(u[1], 1.0, 1e-12);
    OrthonormalFrame(x, Vector3d(-3, 0, 0), u, v, true);
    EXPECT_EQ(v, Vector3d(0, 0, 0));
    EXPECT_EQ(u, Vector3d(0, 0, 0));

    Vector3d w;
    PerpendicularPair(Vector3d(0, 2, 1), u, w, false);
    const Vector3d a = Normalized(Vector3d(0, 2, 1));
    EXPECT_NEAR(u.Dot(a), 0.0, 1e-12);
    EXPECT_NEAR(w.Dot(a), 0.0, 1e-12);
    EXPECT_NEAR(u.Dot(w), 0.0, 1e-12);
    EXPECT_NEAR(w.Length(), 1.0, 1e-12);
}

TEST(VectorUtilMeasures, TriangleNormalAreaAndShape)
{
    float fArea = -1;
    EXPECT_EQ(TriangleNormal(Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 2, 0), &fArea), Vector3f(0, 0, 1));
    EXPECT_FLOAT_EQ(fArea, 2.0f);
    double dArea = -1;
    EXPECT_EQ(TriangleNormal(Vector3d(0, 0, 0), Vector3d(1, 1, 1), Vector3d(2, 2, 2), &dArea), Vector3d(0, 0, 0));
    EXPECT_EQ(dArea, 0.0);
    EXPECT_EQ(TriangleNormal(Vector3d(0, 0, 0), Vector3d(0, 0, 0), Vector3d(1, 0, 0)), Vector3d(0, 0, 0));

    Vector3f n;
    InterpolatedNormal(n, Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 0, 0),
                       Vector3f(0, 1, 0), Vector3f(0, 0, 1), Vector3f(0.5f, 0.5f, 0));
    EXPECT_NEAR(n[0], 0.0f, 1e-6);
    EXPECT_NEAR(n[1], float(std::sqrt(0.5)), 1e-6);
    EXPECT_NEAR(n[2], float(std::sqrt(0.5)), 1e-6);

    EXPECT_TRUE(IsObtuse(Vector2d(0, 0), Vector2d(4, 0), Vector2d(1, 0.5)));
    EXPECT_FALSE(IsObtuse(Vector2d(0, 0), Vector2d(1, 0), Vector2d(0, 1))); // right angle: not strictly
    EXPECT_DOUBLE_EQ(EdgeLengthRatio(Vector3d(1, 0, 0), Vector3d(0, 3, 0), Vector3d(0, 0, 2)), 3.0);
    EXPECT_TRUE(std::isinf(EdgeLengthRatio(Vector3f(1, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 1, 0))));

    // Three directions 120 degrees apart: the largest-angle term wins, scaled
    // by half of 60 degrees (multiplied, not divided).
    const double s = std::sqrt(3.0) / 2;
    EXPECT_NEAR(TriangleAngleQuality(Vector2d(1, 0), Vector2d(-0.5, s), Vector2d(-0.5, -s)),
                (2 * std::numbers::pi / 3 - std::numbers::pi / 3) * 0.5 * std::numbers::pi / 3, 1e-12);
}

TEST(VectorUtilMeasures, StretchOfIsometricScaledAndFlippedTriangles)
{
    const Vector3d q0(0, 0, 0), q1(2, 0, 0), q2(0, 1, 0);
    double sMax, sMin, l2, lInf;
    TextureStretch(q0, q1, q2, Vector2d(0, 0), Vector2d(1, 0), Vector2d(0, 1), sMax, sMin, l2, lInf);
    EXPECT_DOUBLE_EQ(sMax, 2.0);
    EXPECT_DOUBLE_EQ(sMin, 1.0);
    EXPECT_DOUBLE_EQ(l2, std::sqrt(2.5));
    EXPECT_DOUBLE_EQ(lInf, 2.0);
    // Clockwise UV triangle.
    TextureStretch(q0, q1, q2, Vector2d(0, 0), Vector2d(0, 1), Vector2d(1, 0), sMax, sMin, l2, lInf);
    EXPECT_EQ(sMax, DBL_MAX);
    EXPECT_EQ(sMin, DBL_MAX);
    EXPECT_EQ(l2, DBL_MAX);
    EXPECT_EQ(lInf, DBL_MAX);
    // A triangle against a rotated copy of itself is isometric.
    float fMax, fMin, fL2, fInf;
    TriangleStretch(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(5, 5, 5), Vector3f(5, 6, 5),
                    Vector3f(5, 5, 6), fMax, fMin, fL2, fInf);
    EXPECT_NEAR(fMax, 1.0f, 1e-6);
    EXPECT_NEAR(fMin, 1.0f, 1e-6);
}
