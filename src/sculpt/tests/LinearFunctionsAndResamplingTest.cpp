// Piecewise-linear colour ramps (clamping, equal keys, two-track blending)
// and the subdivision of long polygon edges.

#include "sculpt/libgeometry/geometry/GenericLinearFunctions.h"
#include "sculpt/libgeometry/mesh_processing/PolygonEdgeResampling.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using gsk::Color4f;
using gsk::Vector2f;
using gsk::Vector3f;

void ExpectColor(const Color4f& got, const Color4f& want, const char* what)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(got[k], want[k], 1e-6f) << what << " component " << k;
}

Color4f Mix(const Color4f& a, const Color4f& b, float t)
{
    return Color4f(a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t, a.a * (1 - t) + b.a * t);
}

TEST(GenericLerpFunction, InterpolatesBetweenKeysAndClampsAtTheEnds)
{
    const Color4f A(1, 0, 0, 1), B(0, 1, 0.5f, 0);
    gsk::GenericLerpFunction f;
    f.AddValue(2, B);
    f.AddValue(0, A);
    EXPECT_EQ(f.GetMinKey(), 0.0f);
    EXPECT_EQ(f.GetMaxKey(), 2.0f);
    struct Case {
        float x;
        Color4f want;
    };
    for (const Case& c : {Case{-1, A}, Case{0, A}, Case{0.5f, Mix(A, B, 0.25f)}, Case{2, B}, Case{5, B}})
        ExpectColor(f.Evaluate(c.x), c.want, std::to_string(c.x).c_str());

    gsk::GenericLerpFunction one;
    one.AddValue(3, A);
    for (float x : {-10.0f, 3.0f, 10.0f})
        ExpectColor(one.Evaluate(x), A, "one sample");
}

TEST(GenericLerpFunction, EqualKeysJumpFromTheFirstToTheLastValue)
{
    // A's bytes come before B's: 0.5 has a smaller bit pattern than 1.0.
    const Color4f A(0.5f, 0, 0, 0), B(1, 0, 0, 0), C(0, 0, 1, 0);
    gsk::GenericLerpFunction f;
    f.AddValue(1, B);
    f.AddValue(1, A);
    f.AddValue(1, A); // the same sample again changes nothing
    f.AddValue(3, C);
    EXPECT_EQ(f.m_Values.size(), 3u);
    ExpectColor(f.Evaluate(0.9f), A, "left of the key");
    ExpectColor(f.Evaluate(1.0f), B, "at the key");
    ExpectColor(f.Evaluate(2.0f), Mix(B, C, 0.5f), "right of the key");
}

TEST(GenericLerpFunction, EmptyFunctionsReportAndAnswerTheMaximum)
{
    AssertCapture capture;
    gsk::GenericLerpFunction f;
    ExpectColor(f.Evaluate(0), Color4f(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX), "empty");
    EXPECT_TRUE(capture.contains("! m_Values.empty()"));
    gsk::GenericLerp2DFunction g;
    g.AddValue0(0, Color4f(1, 1, 1, 1));
    ExpectColor(g.Evaluate(0, 0.5f), Color4f(FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX), "one empty track");
    // A wrapped parameter over an empty key range ends.
    gsk::GenericLerpFunction w;
    w.AddValue(1, Color4f(1, 0, 0, 0));
    w.m_nParamMode = 1;
    ExpectColor(w.Evaluate(7), Color4f(1, 0, 0, 0), "wrap over one key");
}

TEST(GenericLerp2DFunction, BlendsTheTwoTracksBySecondParameter)
{
    const Color4f A(1, 0, 0, 0), B(0, 1, 0, 0), C(0, 0, 1, 0), D(0, 0, 0, 1);
    gsk::GenericLerp2DFunction g;
    g.AddValue0(0, A);
    g.AddValue0(1, B);
    g.AddValue1(0, C);
    g.AddValue1(1, D);
    const Color4f v0 = Mix(A, B, 0.25f), v1 = Mix(C, D, 0.25f);
    ExpectColor(g.Evaluate(0.25f, 0), v0, "b = 0");
    ExpectColor(g.Evaluate(0.25f, 1), v1, "b = 1");
    ExpectColor(g.Evaluate(0.25f, 2), Mix(v0, v1, 2), "b = 2 extrapolates");
}

gsk::PolygonCorners Square(float side)
{
    gsk::PolygonCorners p;
    const Vector2f corners[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (const Vector2f& c : corners) {
        p.vPositions.push_back(Vector3f(c.X(), c.Y(), 1));
        p.vNormals.push_back(Vector3f(0, 0, 2)); // not unit: split corners come out normalised
        p.vPoints2D.push_back(c);
    }
    return p;
}

TEST(ResamplePolygonEdges, SplitsEveryEdgeOfTheLimitOrLonger)
{
    struct Case {
        const char* name;
        float side;
        float limit;
        std::size_t nOut;
    };
    for (const Case& c : {Case{"limit above every edge", 1, 1.5f, 4}, Case{"edge exactly the limit", 1, 1, 8},
                          Case{"edge of 2.5 limits", 2.5f, 1, 12}}) {
        const gsk::PolygonCorners in = Square(c.side);
        gsk::PolygonCorners out;
        gsk::ResamplePolygonEdges(in, c.limit, out);
        ASSERT_EQ(out.vPositions.size(), c.nOut) << c.name;
        ASSERT_EQ(out.vNormals.size(), c.nOut) << c.name;
        ASSERT_EQ(out.vPoints2D.size(), c.nOut) << c.name;
        for (std::size_t i = 0; i < c.nOut; ++i) {
            const float l = (out.vPoints2D[(i + 1) % c.nOut] - out.vPoints2D[i]).Length();
            if (c.nOut > 4)
                EXPECT_LT(l, c.limit) << c.name << " edge " << i;
            EXPECT_EQ(out.vPositions[i].X(), out.vPoints2D[i].X()) << c.name;
        }
        if (c.nOut == 4) {
            EXPECT_EQ(out.vNormals[0], Vector3f(0, 0, 2)) << "copied corners keep their normal";
        } else {
            EXPECT_EQ(out.vNormals[0], Vector3f(0, 0, 1)) << c.name;
            EXPECT_EQ(out.vPoints2D[0], in.vPoints2D[0]) << c.name;
        }
    }
}

TEST(ResamplePolygonEdges, DegenerateInputsEndWithoutEndlessSplitting)
{
    gsk::PolygonCorners one;
    one.vPositions = {Vector3f(1, 2, 3)};
    one.vNormals = {Vector3f(0, 0, 1)};
    one.vPoints2D = {Vector2f(1, 2)};
    gsk::PolygonCorners out;
    gsk::ResamplePolygonEdges(one, 0.5f, out);
    EXPECT_EQ(out.vPositions.size(), 1u);

    // A limit that is not positive copies the polygon.
    for (float limit : {0.0f, -1.0f}) {
        gsk::PolygonCorners copy;
        gsk::ResamplePolygonEdges(Square(1), limit, copy);
        EXPECT_EQ(copy.vPositions.size(), 4u) << limit;
    }
    // Lists of unequal length are read up to the shortest.
    gsk::PolygonCorners uneven = Square(1);
    uneven.vNormals.pop_back();
    gsk::PolygonCorners out2;
    gsk::ResamplePolygonEdges(uneven, 5, out2);
    EXPECT_EQ(out2.vPositions.size(), 3u);
}

} // namespace
