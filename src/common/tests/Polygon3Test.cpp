#include "common/objects/Polygon3.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Morvik::Objects;

using V3d = Vector3<double>;
using V3f = Vector3<float>;
using Poly = Polygon3<double>;

namespace {
Poly unitSquare()
{
    return Poly({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
}
} // namespace

TEST(Polygon3, BuiltVertexByVertexWithTurnGuard)
{
    Poly square;
    for (const V3d& p : {V3d(0, 0, 0), V3d(1, 0, 0), V3d(1, 1, 0), V3d(0, 1, 0)}) EXPECT_TRUE(square.addVertex(p));
    EXPECT_TRUE(square.getNormal() == V3d(0, 0, 1));
    EXPECT_FALSE(square.addVertex(V3d(0, 1, 0))) << "repeats the last vertex";

    Poly three({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_FALSE(three.addVertex(V3d(2, 2, 0))) << "turns the other way";
    EXPECT_FALSE(three.addVertex(V3d(1, 1, 1))) << "leaves the plane";
    EXPECT_EQ(three.vertices().size(), 3u);
    EXPECT_TRUE(three.addVertex(V3d(0, 1, 0)));

    Poly early;
    EXPECT_TRUE(early.addVertex(V3d(0, 0, 0)));
    EXPECT_TRUE(early.addVertex(V3d(5, 5, 5))) << "the first three vertices are only tested for repeats";
    early.removeAllVertices();
    EXPECT_TRUE(early.vertices().empty());
}

TEST(Polygon3, SmallPolygonsHaveNoNormalPlaneOrTriangles)
{
    for (const Poly& p : {Poly(), Poly({{1, 1, 1}}), Poly({{0, 0, 0}, {1, 0, 0}})}) {
        EXPECT_TRUE(p.getNormal() == V3d(0, 0, 0));
        EXPECT_EQ(p.getPlane().constant(), 0);
        EXPECT_TRUE(p.getPlane().normal() == V3d(0, 0, 0));
        EXPECT_TRUE(p.splitIntoTriangles().empty());
    }
    Box<double> around(V3d(0, 0, 0), V3d(2, 2, 2));
    EXPECT_TRUE(Poly({{1, 1, 1}}).intersectsWith(around));
    EXPECT_FALSE(Poly({{3, 3, 3}, {4, 4, 4}}).intersectsWith(around));
}

TEST(Polygon3, PlaneGoesThroughFirstVertex)
{
    Poly tilted({{0, 0, 1}, {1, 0, 2}, {1, 1, 2}, {0, 1, 1}});
    const Plane3<double> plane = tilted.getPlane();
    EXPECT_TRUE(plane.point() == V3d(0, 0, 1));
    for (const auto& v : tilted.vertices()) EXPECT_NEAR(plane.distanceTo(v), 0, 1e-12);
    EXPECT_TRUE(plane.normal() == V3d(-1, 0, 1).normalize());
}

TEST(Polygon3, TriangulationCoversThePolygon)
{
    struct Case { Poly polygon; std::size_t triangles; double area; };
    const Case cases[] = {
        {unitSquare(), 2, 1.0},
        {Poly({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), 1, 0.5},
        // A concave L standing in the x = 3 plane.
        {Poly({{3, 0, 0}, {3, 2, 0}, {3, 2, 1}, {3, 1, 1}, {3, 1, 2}, {3, 0, 2}}), 4, 3.0},
    };
    for (const auto& c : cases) {
        const auto triangles = c.polygon.splitIntoTriangles();
        ASSERT_EQ(triangles.size(), c.triangles);
        const V3d normal = c.polygon.getNormal();
        double polygonArea = 0;
        for (const auto& t : triangles) {
            const double a = V3d::dot(V3d::cross(t[1] - t[0], t[2] - t[0]), normal) / 2;
            EXPECT_GT(a, 0) << "triangles keep the polygon's winding";
            polygonArea += a;
            for (const auto& corner : t)
                EXPECT_NE(std::find(c.polygon.vertices().begin(), c.polygon.vertices().end(), corner),
                          c.polygon.vertices().end());
        }
        EXPECT_NEAR(polygonArea, c.area, 1e-9);
    }
}

TEST(Polygon3, CollinearOutlineFallsBackToFan)
{
    Poly line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    const auto fan = line.splitIntoTriangles();
    ASSERT_EQ(fan.size(), 2u);
    EXPECT_TRUE(fan[0][0] == V3d(2, 0, 0) && fan[0][1] == V3d(0, 0, 0) && fan[0][2] == V3d(1, 0, 0));
    EXPECT_TRUE(fan[1][0] == V3d(3, 0, 0) && fan[1][2] == V3d(2, 0, 0));
}

TEST(Polygon3, BoxTests)
{
    const Poly big({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}});
    EXPECT_TRUE(big.intersectsWith(Box<double>(V3d(-1, -1, -1), V3d(1, 1, 1)))) << "cuts through the interior";
    EXPECT_FALSE(big.intersectsWith(Box<double>(V3d(-1, -1, 1), V3d(1, 1, 2))));
    EXPECT_FALSE(big.intersectsWith(Box<double>(V3d(6, 6, -1), V3d(7, 7, 1))));
    EXPECT_FALSE(big.intersectsWith(Box<double>())) << "the empty box holds nothing";
    const Polygon3<float> small({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(small.intersectsWith(Box<float>(V3f(0.6f, 0.6f, -1), V3f(1, 1, 1)))) << "beyond the hypotenuse";
    EXPECT_TRUE(small.intersectsWith(Box<float>(V3f(-1, -1, -1), V3f(2, 2, 2))));
}

TEST(Polygon3, TriangleCrossingPoints)
{
    const Poly square = unitSquare();
    std::vector<V3d> points = {V3d(9, 9, 9)};
    // An upright triangle whose bottom edge pierces nothing but whose slanted
    // edges cross the square's interior at x = 0.5.
    const Poly::Triangle upright = {V3d(0.5, 0.25, -1), V3d(0.5, 0.75, -1), V3d(0.5, 0.5, 1)};
    ASSERT_TRUE(square.intersectsWith(upright, points, false));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(points[0] == V3d(0.5, 0.375, 0));
    EXPECT_TRUE(points[1] == V3d(0.5, 0.625, 0));
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));

    const Poly::Triangle far = {V3d(5, 5, -1), V3d(6, 5, -1), V3d(5, 5, 1)};
    EXPECT_FALSE(square.intersectsWith(far, points, false));
    EXPECT_TRUE(points.empty());
    EXPECT_FALSE(Poly().intersectsWith(upright, points, false));

    // Two vertices: only the polygon's own edges (there and back) are tested.
    const Poly segment({{0.5, 0.5, -1}, {0.5, 0.5, 1}});
    const Poly::Triangle flat = {V3d(0, 0, 0), V3d(1, 0, 0), V3d(0, 1, 0)};
    ASSERT_TRUE(segment.intersectsWith(flat, points, false));
    ASSERT_EQ(points.size(), 1u) << "the same crossing found twice is listed once";
    EXPECT_TRUE(points[0] == V3d(0.5, 0.5, 0));
}
