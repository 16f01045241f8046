#include "common/objects/Circle3.h"
#include "common/objects/Plane3.h"
#include "common/objects/Ray3.h"

#include <gtest/gtest.h>

using namespace Morvik::Objects;

using V3d = Vector3<double>;
using V3f = Vector3<float>;

TEST(Ray3, ConstructionPointsAndDistance)
{
    Ray3<double> ray(V3d(0, 0, 0), V3d(0, 0, 2));
    EXPECT_TRUE(ray.direction() == V3d(0, 0, 1));
    EXPECT_TRUE(ray * 3 == V3d(0, 0, 3));
    EXPECT_TRUE(ray * -1 == V3d(0, 0, -1));
    EXPECT_DOUBLE_EQ(ray.distanceTo(V3d(1, 0, -5)), 1);
    Ray3<float> zero(V3f(1, 2, 3), V3f(0, 0, 0));
    EXPECT_TRUE(zero.direction() == V3f(0, 0, 0));
    EXPECT_FLOAT_EQ(zero.distanceTo(V3f(1, 2, 5)), 2);
}

TEST(Ray3, PlaneCrossings)
{
    const Plane3<double> ground(V3d(0, 0, 0), V3d(0, 0, 1));
    const Plane3<double> raised(V3d(0, 0, 1), V3d(0, 0, 1));
    struct Case { V3d origin, direction; const Plane3<double>* plane; bool hit; V3d out; };
    const V3d untouched(9, 9, 9);
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 1}, &ground, true, {0, 0, 0}},     // behind the origin
        {{0, 0, 1}, {1, 0, 0}, &ground, false, untouched},    // parallel
        {{0, 0, 1}, {1, 0, 0}, &raised, false, untouched},    // lying in the plane
        {{0, 0, 0}, {0, 0, 0}, &ground, true, {0, 0, 0}},     // zero direction on the plane
        {{0, 0, 1}, {0, 0, 0}, &ground, false, {0, 0, 1}},    // zero direction off the plane
        {{1, 1, 4}, {1, 0, -1}, &ground, true, {5, 1, 0}},
    };
    for (const auto& c : cases) {
        V3d out = untouched;
        EXPECT_EQ(Ray3<double>(c.origin, c.direction).intersectsWith(*c.plane, out), c.hit) << c.origin.z;
        EXPECT_TRUE(out == c.out) << c.origin.x << " " << c.origin.z;
    }
}

TEST(Ray3, RimCrossings)
{
    const Circle3<double> ring(V3d(0, 0, 0), V3d(0, 0, 1), 1);
    struct Case { V3d origin, direction; std::vector<V3d> points; };
    const Case cases[] = {
        {{1, 0, 5}, {0, 0, -1}, {{1, 0, 0}}},
        {{0.5, 0, 5}, {0, 0, -1}, {}},
        {{-5, 0, 0}, {1, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}},
        {{-5, 1, 0}, {1, 0, 0}, {{0, 1, 0}}},
        {{-5, 2, 0}, {1, 0, 0}, {}},
        {{0, 0, 0}, {0, 1, 0}, {{0, 1, 0}, {0, -1, 0}}}, // from the centre, in the plane
    };
    for (const auto& c : cases) {
        std::vector<V3d> out = {V3d(7, 7, 7)};
        const bool hit = Ray3<double>(c.origin, c.direction).intersectsWith(ring, out);
        EXPECT_EQ(hit, !c.points.empty()) << c.origin.x << "," << c.origin.y;
        ASSERT_EQ(out.size(), c.points.size()) << c.origin.x << "," << c.origin.y;
        for (std::size_t i = 0; i < out.size(); ++i) EXPECT_TRUE(out[i] == c.points[i]) << i;
    }
}

TEST(Ray3, ProjectionOntoPlane)
{
    const Plane3<double> ground(V3d(0, 0, 0), V3d(0, 0, 1));
    Ray3<double> slanted(V3d(0, 0, 2), V3d(1, 0, -1));
    Ray3<double> p = slanted.projectToPlane(ground);
    EXPECT_TRUE(p.origin() == V3d(2, 0, 0));
    EXPECT_TRUE(p.direction() == V3d(1, 0, 0));

    Ray3<double> vertical(V3d(3, 4, 5), V3d(0, 0, -1));
    Ray3<double> dot = vertical.projectToPlane(ground);
    EXPECT_TRUE(dot.origin() == V3d(3, 4, 0));
    EXPECT_TRUE(dot.direction() == V3d(0, 0, 0));

    Ray3<double> parallel(V3d(1, 1, 3), V3d(0, 1, 0));
    Ray3<double> foot = parallel.projectToPlane(ground);
    EXPECT_TRUE(foot.origin() == V3d(1, 1, 0));
    EXPECT_TRUE(foot.direction() == V3d(0, 1, 0));

    const Circle3<double> ring(V3d(0, 0, 0), V3d(0, 0, 1), 1);
    std::vector<V3d> out;
    EXPECT_TRUE(Ray3<double>(V3d(-5, 0, 0.5), V3d(1, 0, 0)).projectedIntersectsWith(ring, out));
    EXPECT_EQ(out.size(), 2u);
}

TEST(Ray3, NearestProjectedPointForRingDrags)
{
    const Circle3<double> ring(V3d(0, 0, 0), V3d(0, 0, 1), 1);
    struct Case { V3d origin, direction, expected; };
    for (auto c : {Case{{3, 0, 10}, {0, 0, -1}, {3, 0, 0}}, Case{{-5, 0, 0.1}, {1, 0, 0}, {-1, 0, 0}},
                   Case{{-5, 3, 0.1}, {1, 0, 0}, {0, 3, 0}}, Case{{5, 0, 0.1}, {-1, 0, 0}, {1, 0, 0}}}) {
        const V3d p = Ray3<double>(c.origin, c.direction).nearestProjectedPointTo(ring);
        EXPECT_TRUE(p == c.expected) << p.x << " " << p.y << " " << p.z;
    }
    const Circle3<float> ringF(V3f(0, 0, 0), V3f(0, 0, 1), 1);
    EXPECT_TRUE(Ray3<float>(V3f(-5, 0, 0.1f), V3f(1, 0, 0)).nearestProjectedPointTo(ringF) == V3f(-1, 0, 0));
}
