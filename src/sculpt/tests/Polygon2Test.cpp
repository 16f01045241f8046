// Closed 2D polygons and open polylines, float and double twins.
#include "sculpt/libgeometry/geometry/Polygon2.h"
#include "sculpt/tests/support/AssertCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

using namespace gsk;

namespace {

template <typename T>
Polygon2<T> UnitSquare()
{
    using P = typename Polygon2<T>::Point;
    return Polygon2<T>(std::vector<P>{P(0, 0), P(1, 0), P(1, 1), P(0, 1)});
}

template <typename T>
Polygon2<T> Rect(T x0, T y0, T x1, T y1)
{
    using P = typename Polygon2<T>::Point;
    return Polygon2<T>(std::vector<P>{P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)});
}

} // namespace

template <typename T>
class Polygon2Twins : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(Polygon2Twins, RealTypes);

TYPED_TEST(Polygon2Twins, AreaOrientationCentroidAndBounds)
{
    using T = TypeParam;
    using P = typename Polygon2<T>::Point;
    Polygon2<T> square = UnitSquare<T>();
    EXPECT_EQ(square.SignedArea(), T(1));
    EXPECT_FALSE(square.IsClockwise());
    T area = 0;
    EXPECT_EQ(square.GetCentroid(&area), P(0.5, 0.5));
    EXPECT_EQ(area, T(1));
    square.Reverse();
    EXPECT_EQ(square.SignedArea(), T(-1));
    EXPECT_TRUE(square.IsClockwise());
    EXPECT_EQ(square.GetCentroid(&area), P(0.5, 0.5));
    EXPECT_EQ(area, T(-1));
    EXPECT_EQ(square.GetVertexMean(), P(0.5, 0.5));

    const auto box = Rect<T>(-1, 2, 3, 5).GetBounds();
    EXPECT_EQ(box.Min[0], T(-1));
    EXPECT_EQ(box.Max[1], T(5));
    const auto none = Polygon2<T>().GetBounds();
    EXPECT_EQ(none.Min[0], T(0)); // the zero box, not an empty one
    EXPECT_EQ(none.Max[0], T(0));

    AssertCapture capture;
    EXPECT_FALSE(Polygon2<T>().IsClockwise());
    EXPECT_TRUE(capture.contains("[libgeometry/geometry/Polygon2:49] - nVertices > 2"));
    EXPECT_EQ(Polygon2<T>().GetVertexMean(), P(0, 0));
}

struct ContainsCase {
    double x, y;
    bool bInside;
};

TYPED_TEST(Polygon2Twins, ContainsByTheNonzeroWindingRule)
{
    using T = TypeParam;
    using P = typename Polygon2<T>::Point;
    const Polygon2<T> square = UnitSquare<T>();
    // Left and bottom edges count as inside, right and top as outside.
    const ContainsCase cases[] = {{0.5, 0.5, true}, {1.5, 0.5, false}, {0, 0.5, true},
                                  {0.5, 0, true},   {1, 0.5, false},   {0.5, 1, false}};
    for (const ContainsCase& c : cases)
        EXPECT_EQ(square.Contains(P(T(c.x), T(c.y))), c.bInside) << c.x << ", " << c.y;
    // Traced twice: winding 2 still contains.
    std::vector<P> twice = square.GetVertices();
    twice.insert(twice.end(), square.GetVertices().begin(), square.GetVertices().end());
    EXPECT_TRUE(Polygon2<T>(twice).Contains(P(0.5, 0.5)));
    EXPECT_FALSE(Polygon2<T>().Contains(P(0, 0)));
}

TYPED_TEST(Polygon2Twins, DistanceToTheNearestEdge)
{
    using T = TypeParam;
    using P = typename Polygon2<T>::Point;
    const Polygon2<T> square = UnitSquare<T>();
    P nearest(9, 9);
    int nEdge = -1;
    EXPECT_EQ(square.DistanceSquared(P(0.5, -1), &nearest, &nEdge), T(1));
    EXPECT_EQ(nearest, P(0.5, 0));
    EXPECT_EQ(nEdge, 0);
    EXPECT_EQ(square.DistanceSquared(P(-1, 0), &nearest, &nEdge), T(1));
    EXPECT_EQ(nearest, P(0, 0));
    EXPECT_EQ(nEdge, 0); // the tie with the closing edge goes to the first
    nEdge = -7;
    EXPECT_EQ(Polygon2<T>().DistanceSquared(P(0, 0), &nearest, &nEdge), std::numeric_limits<T>::max());
    EXPECT_EQ(nEdge, -7);
    EXPECT_EQ(square.MaxVertexDistance(P(0, 0)), T(std::sqrt(T(2))));
    EXPECT_EQ(square.MinVertexDistance(P(2, 0)), T(1));
}

TYPED_TEST(Polygon2Twins, InteriorPointsAndOverlap)
{
    using T = TypeParam;
    using P = typename Polygon2<T>::Point;
    const Polygon2<T> tri(std::vector<P>{P(0, 0), P(3, 0), P(0, 3)});
    EXPECT_NEAR(tri.GetInteriorPoint()[0], 1.0, 1e-6);
    EXPECT_EQ(UnitSquare<T>().GetInteriorPoint(), P(0.5, 0.5));
    // An L shape whose vertex mean is outside: the chord midpoint is inside.
    const Polygon2<T> ell(std::vector<P>{P(0, 0), P(4, 0), P(4, 1), P(1, 1), P(1, 4), P(0, 4)});
    EXPECT_TRUE(ell.Contains(ell.GetInteriorPoint()));

    // Crossing bars with no point of either inside the other: not seen.
    const Polygon2<T> wide = Rect<T>(0, 0, 4, 1), tall = Rect<T>(0.5, -1, 1.5, 2);
    EXPECT_FALSE(wide.Intersects(tall));
    EXPECT_TRUE(wide.Intersects(Rect<T>(1, 0.25, 2, 0.75))); // nested
    EXPECT_TRUE(Rect<T>(1, 0.25, 2, 0.75).Intersects(wide));
    EXPECT_FALSE(wide.Intersects(Rect<T>(5, 0, 6, 1)));
    EXPECT_FALSE(wide.Intersects(Polygon2<T>(std::vector<P>{P(0, 0), P(1, 1)})));
}

TYPED_TEST(Polygon2Twins, SmoothingAndCornerCutting)
{
    using T = TypeParam;
    using P = typename Polygon2<T>::Point;
    Polygon2<T> square = UnitSquare<T>();
    square.Smooth(0, 3, false);
    EXPECT_EQ(square.GetVertices(), UnitSquare<T>().GetVertices());
    square.Smooth(1, 1, false);
    EXPECT_EQ(square.GetVertices(), (std::vector<P>{P(0.5, 0.5), P(0.5, 0.5), P(0.5, 0.5), P(0.5, 0.5)}));
    {
        AssertCapture capture;
        Polygon2<T> kept = UnitSquare<T>();
        kept.Smooth(1, 1, true);
        EXPECT_EQ(kept.GetVertices(), UnitSquare<T>().GetVertices());
        EXPECT_TRUE(capture.contains("!bPreserveShape"));
    }

    Polygon2<T> chaikin = UnitSquare<T>();
    chaikin.ChaikinSmooth();
    EXPECT_EQ(chaikin.GetVertices(), (std::vector<P>{P(0.75, 0), P(1, 0.25), P(1, 0.75), P(0.75, 1), P(0.25, 1),
                                                     P(0, 0.75), P(0, 0.25), P(0.25, 0)}));
    // A point on a short edge is dropped before the corners are cut.
    Polygon2<T> notched(std::vector<P>{P(0, 0), P(0.1, 0), P(4, 0), P(4, 4), P(0, 4)});
    notched.ChaikinSmooth();
    EXPECT_EQ(notched.VertexCount(), 8u);
}

template <typename T>
class PolyLine2Twins : public ::testing::Test {};
TYPED_TEST_SUITE(PolyLine2Twins, RealTypes);

TYPED_TEST(PolyLine2Twins, ArcLengthParametrization)
{
    using T = TypeParam;
    using P = typename PolyLine2<T>::Point;
    PolyLine2<T> line(std::vector<P>{P(0, 0), P(1, 0), P(1, 1)});
    EXPECT_EQ(line.GetArcLength(), T(2));
    const struct { T t; P expected; } cases[] = {
        {T(0.25), P(0.5, 0)}, {T(0.75), P(1, 0.5)}, {T(-1), P(0, 0)}, {T(2), P(1, 1)}, {T(0.5), P(1, 0)}};
    for (const auto& c : cases) {
        const P p = line.GetPointAtParameter(c.t);
        EXPECT_NEAR(p[0], c.expected[0], 1e-6) << c.t;
        EXPECT_NEAR(p[1], c.expected[1], 1e-6) << c.t;
    }
    // The first evaluation fixed the parametrization; a copy starts anew.
    line.AppendVertex(P(1, 3));
    EXPECT_NEAR(line.GetPointAtParameter(T(1))[1], 1.0, 1e-6);
    PolyLine2<T> copy(line);
    EXPECT_NEAR(copy.GetPointAtParameter(T(1))[1], 3.0, 1e-6);
    EXPECT_NEAR(copy.GetPointAtParameter(T(0.5))[1], 1.0, 1e-6); // half of the length 4

    // Many short segments spread over several buckets.
    PolyLine2<T> dense;
    for (int i = 0; i <= 100; ++i)
        dense.AppendVertex(P(T(i), 0));
    for (T t : {T(0.013), T(0.5), T(0.987), T(1)})
        EXPECT_NEAR(dense.GetPointAtParameter(t)[0], 100 * t, 1e-3) << t;
}

TYPED_TEST(PolyLine2Twins, DistanceEditsAndBounds)
{
    using T = TypeParam;
    using P = typename PolyLine2<T>::Point;
    PolyLine2<T> line(std::vector<P>{P(0, 0), P(2, 0)});
    P closest(9, 9);
    EXPECT_EQ(line.DistanceSquared(P(-1, 0), &closest), T(1));
    EXPECT_EQ(closest, P(0, 0));
    PolyLine2<T> single(std::vector<P>{P(1, 1)});
    closest = P(9, 9);
    EXPECT_EQ(single.DistanceSquared(P(0, 0), &closest), std::numeric_limits<T>::max());
    EXPECT_EQ(closest, P(9, 9));

    // The lasso's flip: y' = -y, then a shift.
    const T flip[4] = {1, 0, 0, -1};
    line.Transform(flip);
    line.Translate(1, 10);
    line.Scale(2, 1, P(1, 0));
    EXPECT_EQ(line.Vertex(0), P(1, 10));
    EXPECT_EQ(line.Vertex(1), P(5, 10));
    line.Reverse();
    EXPECT_EQ(line.Vertex(0), P(5, 10));
    const auto box = line.GetBounds();
    EXPECT_EQ(box.Min[0], T(1));
    EXPECT_EQ(box.Max[0], T(5));
    line.RemoveLastVertex();
    EXPECT_EQ(line.VertexCount(), 1u);
    line.Clear();
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(line.GetBounds().Max[1], T(0));
}

TYPED_TEST(PolyLine2Twins, TextRoundTripAndTruncatedInput)
{
    using T = TypeParam;
    using P = typename PolyLine2<T>::Point;
    std::ostringstream out;
    ASSERT_TRUE(PolyLine2<T>(std::vector<P>{P(1.5, 2)}).Write(out));
    EXPECT_EQ(out.str(), "1\n1.5 2\n");

    const std::string path = ::testing::TempDir() + "polyline_" + std::to_string(sizeof(T)) + ".txt";
    const auto readBack = [&](const std::string& text, PolyLine2<T>& line) {
        std::ofstream(path) << text;
        std::ifstream in(path);
        const bool bOk = line.Read(in);
        EXPECT_EQ(in.is_open(), bOk);
        return bOk;
    };
    PolyLine2<T> line;
    EXPECT_TRUE(readBack(out.str(), line));
    ASSERT_EQ(line.VertexCount(), 1u);
    EXPECT_EQ(line.Vertex(0), P(1.5, 2));
    EXPECT_FALSE(readBack("2\n3 4\n", line)); // one pair short: the file is closed
    EXPECT_FALSE(readBack("4000000000\n1 2\n", line)); // a huge count does not size memory first
    EXPECT_FALSE(readBack("x\n", line));
    std::remove(path.c_str());

    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(PolyLine2<T>(std::vector<P>{P(1, 1)}).Write(failed));
}

TEST(Polygon2, BoxOverlapIsClosed)
{
    EXPECT_TRUE(Box2Overlaps(Box2d(0, 1, 0, 1), Box2d(1, 2, 1, 2)));
    EXPECT_FALSE(Box2Overlaps(Box2d(0, 1, 0, 1), Box2d(1.5, 2, 0, 1)));
}
