// Curves (open polylines and loops), segment sets with face-group border
// curves, and the segment tests of the constrained triangulation.

#include "sculpt/libgeometry/geometry/PolyLine3.h"
#include "sculpt/libgeometry/mesh_processing/SegmentPredicates.h"
#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"

#include "platform/wildmagic4/Wm4/Wm4AxisAlignedBox3.h"
#include "platform/wildmagic4/Wm4/Wm4Query2.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

using namespace gsk;

namespace {

constexpr unsigned kNone = 0xFFFFFFFFu;

template <typename Curve>
Curve MakeCurve(std::initializer_list<Vector3f> points)
{
    using Point = typename Curve::Point;
    Curve c;
    for (const Vector3f& p : points)
        c.AppendPoint(Point(p[0], p[1], p[2]));
    return c;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a[0], b[0], tol);
    EXPECT_NEAR(a[1], b[1], tol);
    EXPECT_NEAR(a[2], b[2], tol);
}

} // namespace

TEST(PolyCurve, NeighboursOfOpenAndClosedCurves)
{
    const auto line = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const auto loop = MakeCurve<PolyLoop3<float>>({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    struct Case {
        const IPolyCurve* curve;
        unsigned i, prev, next;
    } cases[] = {{&line, 0, kNone, 1}, {&line, 1, 0, 2}, {&line, 2, 1, kNone},
                 {&loop, 0, 2, 1},     {&loop, 1, 0, 2}, {&loop, 2, 1, 0}};
    for (const Case& c : cases) {
        unsigned p = 7, n = 7;
        c.curve->GetNeighbours(c.i, p, n);
        EXPECT_EQ(p, c.prev) << "point " << c.i;
        EXPECT_EQ(n, c.next) << "point " << c.i;
    }
}

TEST(PolyLine, SmoothMovesInteriorPointsOnly)
{
    auto line = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    line.Smooth(0.5f, 1, 1);
    ExpectNear(line.GetPoint(0), {0, 0, 0});
    ExpectNear(line.GetPoint(1), {1, 0.5f, 0});
    ExpectNear(line.GetPoint(2), {2, 0, 0});
    // A margin that leaves no interior point changes nothing.
    line.Smooth(0.5f, 1, 2);
    ExpectNear(line.GetPoint(1), {1, 0.5f, 0});
}

TEST(PolyLine, ResampleSpacesPointsEvenlyAlongTheCurve)
{
    auto line = MakeCurve<PolyLine3<double>>({{0, 0, 0}, {3.5f, 0, 0}});
    line.Resample(1.0);
    ASSERT_EQ(line.GetPointCount(), 4u);
    const double expected[] = {0, 3.5 / 3, 7.0 / 3, 3.5};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_NEAR(line.GetPoint(i)[0], expected[i], 1e-9);

    // A bent curve: points at equal arc length, the corner itself dropped.
    auto bent = MakeCurve<PolyLine3<double>>({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    bent.Resample(1.0);
    ASSERT_EQ(bent.GetPointCount(), 5u);
    EXPECT_NEAR(bent.GetPoint(1)[0], 1.0, 1e-9);
    EXPECT_NEAR(bent.GetPoint(3)[1], 1.0, 1e-9);

    // Spacing longer than the curve keeps just the ends.
    auto shortLine = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}});
    shortLine.Resample(5.0f);
    EXPECT_EQ(shortLine.GetPointCount(), 2u);
}

TEST(PolyLine, NearestPointOnSegments)
{
    const auto line = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {2, 0, 0}});
    Vector3f nearest;
    unsigned segment = 99;
    EXPECT_FLOAT_EQ(line.FindNearestPoint({1, 1, 0}, &nearest, &segment), 1.0f);
    ExpectNear(nearest, {1, 0, 0});
    EXPECT_EQ(segment, 0u);
    // Beyond the end: the end point.
    EXPECT_FLOAT_EQ(line.FindNearestPoint({4, 0, 0}, &nearest, &segment), 4.0f);
    ExpectNear(nearest, {2, 0, 0});

    const auto single = MakeCurve<PolyLine3<float>>({{1, 1, 1}});
    nearest = Vector3f(9, 9, 9);
    EXPECT_EQ(single.FindNearestPoint({0, 0, 0}, &nearest, &segment), FLT_MAX);
    EXPECT_EQ(segment, kNone);
    ExpectNear(nearest, {9, 9, 9});

    // A loop does not look at its closing segment.
    const auto loop = MakeCurve<PolyLoop3<float>>({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    EXPECT_FLOAT_EQ(loop.FindNearestPoint({0.5f, 1.5f, 0}, &nearest), 1.5f * 1.5f);
}

TEST(PolyLine, EmptyCurveBoundsAndCentroid)
{
    const PolyLine3<double> empty;
    const auto box = empty.GetBounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(box.Min[k], 0.0);
        EXPECT_EQ(box.Max[k], 0.0);
        EXPECT_EQ(empty.GetCentroid()[k], std::numeric_limits<double>::max());
    }
    EXPECT_EQ(empty.GetAverageSegmentLength(), 0.0);
    const auto line = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(line.GetAverageSegmentLength(), 3.5f);
    const auto bounds = line.GetBounds();
    EXPECT_EQ(bounds.Max[0], 3.0f);
    EXPECT_EQ(bounds.Max[1], 4.0f);
}

TEST(PolyLine, CornerCuttingOfATriangle)
{
    // Every point survives thinning (each segment is longer than half the
    // longest), then each corner is cut at a quarter of its edges.
    auto loop = MakeCurve<PolyLoop3<float>>({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    loop.CornerCutSmooth();
    const Vector3f expected[] = {{3, 0, 0}, {4, 1, 0}, {4, 3, 0}, {3, 3, 0}, {1, 1, 0}, {1, 0, 0}};
    ASSERT_EQ(loop.GetPointCount(), 6u);
    for (unsigned i = 0; i < 6; ++i)
        ExpectNear(loop.GetPoint(i), expected[i]);
}

TEST(PolyLine, CornerCuttingDropsTheRepeatedEndOfAClosedPolyline)
{
    // The slicer's closed form repeats the first point at the end: the
    // duplicate goes, the real corners stay.
    auto closed = MakeCurve<PolyLine3<float>>({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 0, 0}});
    closed.CornerCutSmooth();
    EXPECT_EQ(closed.GetPointCount(), 6u);
    // Points close together are thinned before cutting.
    auto dense = MakeCurve<PolyLoop3<float>>({{0, 0, 0}, {0.1f, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    dense.CornerCutSmooth();
    EXPECT_EQ(dense.GetPointCount(), 6u);
}

TEST(PolyLine, TransformsAboutACentre)
{
    auto line = MakeCurve<PolyLine3<float>>({{1, 0, 0}, {2, 0, 0}});
    line.Scale(2, 1, 1, {1, 0, 0});
    ExpectNear(line.GetPoint(1), {3, 0, 0});
    Wm4::Matrix3<float> quarterTurn;
    quarterTurn(0, 0) = 0, quarterTurn(0, 1) = -1, quarterTurn(0, 2) = 0;
    quarterTurn(1, 0) = 1, quarterTurn(1, 1) = 0, quarterTurn(1, 2) = 0;
    quarterTurn(2, 0) = 0, quarterTurn(2, 1) = 0, quarterTurn(2, 2) = 1;
    line.Rotate(quarterTurn, {1, 0, 0});
    ExpectNear(line.GetPoint(1), {1, 2, 0});
    line.Translate(0, 0, 5);
    ExpectNear(line.GetPoint(0), {1, 0, 5});
    line.Reverse();
    ExpectNear(line.GetPoint(0), {1, 2, 5});
}

TEST(SegmentSet, NearestPointAndDegenerateSegments)
{
    const Segment3f degenerate = Segment3f::FromEndpoints({1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(degenerate.fExtent, 0.0f);
    ExpectNear(degenerate.vDirection, {0, 0, 0});

    SegmentSet set;
    Vector3f out(7, 7, 7);
    set.FindNearestPoint({0, 0, 0}, out);
    ExpectNear(out, {7, 7, 7}); // no segment: output untouched
    set.AddSegment(Segment3f::FromEndpoints({0, 0, 0}, {2, 0, 0}));
    set.AddSegment(degenerate);
    set.FindNearestPoint({5, 1, 0}, out);
    ExpectNear(out, {2, 0, 0}); // beyond the end: the end point
    set.FindNearestPoint({1, 1, 1.2f}, out);
    ExpectNear(out, {1, 1, 1}); // the degenerate segment is its centre
}

TEST(BorderEdgeCurveSet, GroupPairsAreUnordered)
{
    BorderEdgeCurveSet curves;
    curves.AddSegment({0, 0, 0}, {1, 0, 0}, 7, 3);
    curves.AddSegment({1, 0, 0}, {1, 1, 0}, 3, 7);
    ASSERT_EQ(curves.m_Curves.size(), 1u);
    const auto& curve = curves.m_Curves.begin()->second;
    EXPECT_EQ(curve->nGroupA, 3u);
    EXPECT_EQ(curve->nGroupB, 7u);
    EXPECT_EQ(curve->Segments.m_vSegments.size(), 2u);

    Vector3f out;
    EXPECT_TRUE(curves.FindNearestPoint({2, 0.5f, 0}, 7, 3, out));
    ExpectNear(out, {1, 0.5f, 0});
    EXPECT_FALSE(curves.FindNearestPoint({2, 0.5f, 0}, 1, 2, out));
    ExpectNear(out, {2, 0.5f, 0});
    // GetCurve enters a new key with a null curve.
    EXPECT_FALSE(curves.GetCurve({1, 2}));
    EXPECT_FALSE(curves.FindNearestPoint({2, 0.5f, 0}, 1, 2, out));
}

TEST(SegmentPredicates, PointProjectionAndSegmentCrossings)
{
    const Wm4::Vector2<double> points[] = {{0, 0}, {2, 0}, {1, 5}, {0, 3}, {2, -1}, {3, 0},
                                           {2, 2}, {0, 2}, {1, 0}, {2, 1}, {3, 1}};
    Wm4::Query2<double> query(11, points);
    struct Case {
        int p;
        int expected;
    } cases[] = {{2, 1}, {3, 0}, {4, 0}, {5, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyPointOnSegment(query, c.p, 0, 1), c.expected) << "point " << c.p;
        EXPECT_EQ(ClassifyPointOnSegment(query, c.p, 1, 0), c.expected) << "point " << c.p << " reversed";
    }
    EXPECT_EQ(SegmentsIntersect(query, 0, 6, 7, 1), 1);  // (0,0)-(2,2) x (0,2)-(2,0)
    EXPECT_EQ(SegmentsIntersect(query, 0, 8, 9, 10), -1); // (0,0)-(1,0) vs (2,1)-(3,1)
    EXPECT_EQ(SegmentsIntersect(query, 8, 0, 10, 9), -1);
}
