#include "common/objects/Box.h"
#include "common/objects/Line.h"
#include "common/objects/Plane3.h"
#include "common/objects/Plane3dList.h"
#include "common/objects/Plane3fList.h"
#include "common/objects/PolyLine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Objects;

using V3f = Vector3<float>;
using V3d = Vector3<double>;

TEST(Plane3, FromThreePointsFollowsTheirOrder)
{
    Plane3<float> ccw(V3f(0, 0, 0), V3f(1, 0, 0), V3f(0, 1, 0));
    EXPECT_TRUE(ccw.normal() == V3f(0, 0, 1));
    EXPECT_TRUE(ccw.point() == V3f(0, 0, 0));
    EXPECT_EQ(ccw.constant(), 0.0f);
    Plane3<float> cw(V3f(0, 0, 0), V3f(0, 1, 0), V3f(1, 0, 0));
    EXPECT_TRUE(cw.normal() == V3f(0, 0, -1));

    Plane3<double> collinear(V3d(0, 0, 0), V3d(1, 0, 0), V3d(2, 0, 0));
    EXPECT_TRUE(std::isnan(collinear.distanceTo(V3d(0, 0, 1))));
}

TEST(Plane3, SignedDistanceAndSides)
{
    Plane3<double> plane(V3d(0, 0, 5), V3d(0, 0, 2));
    EXPECT_TRUE(plane.normal() == V3d(0, 0, 1));
    EXPECT_EQ(plane.constant(), 5);
    EXPECT_EQ(plane.distanceTo(V3d(0, 0, 7)), 2);
    EXPECT_EQ(plane.distanceTo(V3d(0, 0, 3)), -2);

    Plane3<double> ground(V3d(0, 0, 0), V3d(0, 0, 1));
    struct Case { double z; int side; };
    for (auto c : {Case{1e-30, 1}, Case{0.0, 0}, Case{-1e-30, -1}, Case{std::nan(""), 0}})
        EXPECT_EQ(ground.whichSide(V3d(3, -4, c.z)), c.side) << c.z;

    Plane3<float> unusable;
    EXPECT_EQ(unusable.distanceTo(V3f(1, 2, 3)), 0.0f);
    EXPECT_EQ(unusable.whichSide(V3f(1, 2, 3)), 0);
}

TEST(Plane3, ProjectionOntoPlane)
{
    Plane3<double> tilted(V3d(1, 1, 1), V3d(1, 1, 0));
    const V3d foot = V3d(3, 1, 7).projectToPlane(tilted);
    EXPECT_NEAR(tilted.distanceTo(foot), 0.0, 1e-12);
    EXPECT_TRUE((V3d(3, 1, 7) - foot).isParallelTo(tilted.normal(), 1e-9));
    EXPECT_TRUE(V3f(1, 2, 3).projectToPlane(Plane3<float>()) == V3f(1, 2, 3)) << "zero normal: unchanged";
}

TEST(Plane3, BoxOverlap)
{
    Box<double> unit(V3d(0, 0, 0), V3d(1, 1, 1));
    struct Case { double height; bool meets; };
    for (auto c : {Case{0.5, true}, Case{1.5, false}, Case{-0.2, false}}) {
        Plane3<double> plane(V3d(0, 0, c.height), V3d(0, 0, 1));
        EXPECT_EQ(unit.intersectsWith(plane), c.meets) << c.height;
    }
    Plane3<float> diagonal(V3f(0.5f, 0.5f, 0.5f), V3f(1, 1, 1));
    EXPECT_TRUE(Box<float>(V3f(0, 0, 0), V3f(1, 1, 1)).intersectsWith(diagonal));
    EXPECT_FALSE(Box<float>().intersectsWith(diagonal)) << "the empty box meets no plane";
}

TEST(LineAndPolyLine, PlainHolders)
{
    Line line(V3f(1, 2, 3), V3f(4, 5, 6));
    EXPECT_EQ(line.endPoint().z, 6.0f);
    EXPECT_EQ(Line().startPoint().x, 0.0f);

    PolyLine original;
    original.addVertex(V3f(0, 0, 0));
    PolyLine copy = original;
    copy.addVertex(V3f(1, 0, 0));
    EXPECT_EQ(original.vertices().size(), 1u);
    EXPECT_EQ(copy.vertices().size(), 2u);
    original = copy;
    EXPECT_EQ(original.vertices().size(), 2u);
}

TEST(PlaneLists, HoldPlanes)
{
    Plane3fList f;
    f.push_back(Plane3<float>(V3f(0, 0, 1), V3f(0, 0, 1)));
    Plane3dList d;
    d.resize(1);
    EXPECT_EQ(f[0].constant(), 1.0f);
    EXPECT_EQ(d[0].constant(), 0.0);
}
