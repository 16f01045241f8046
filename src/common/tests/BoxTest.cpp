#include "common/objects/Box.h"
#include "common/objects/Box2iList.h"
#include "common/objects/OrientedBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace Morvik::Objects;

using Boxf = Box<float>;
using Boxd = Box<double>;
using V3f = Vector3<float>;
using V3d = Vector3<double>;

TEST(Box, EmptyBoxSentinelsAndMeasures)
{
    Boxf empty;
    EXPECT_EQ(empty.minX(), 3.4028235e38f);
    EXPECT_EQ(empty.maxZ(), 1.1754944e-38f);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.center() == V3f(0, 0, 0));
    EXPECT_EQ(empty.radius(), 0.0f);
    EXPECT_EQ(empty.xLength(), 0.0f);
    EXPECT_EQ(empty.zLength(), 0.0f);
    EXPECT_EQ(empty.LongestAxis(), 0);
    EXPECT_EQ(empty.ShortestAxis(), 0);
    EXPECT_FALSE(empty.contains({0, 0, 0}));
    V3f triangle[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(empty.intersectsWith(triangle), 0);
}

TEST(Box, BoxFromPoints)
{
    Boxd fromNone{std::vector<V3d>{}};
    EXPECT_FALSE(fromNone.isEmpty());
    EXPECT_FALSE(fromNone.contains({0, 0, 0}));
    EXPECT_TRUE(std::isinf(fromNone.xLength()));
    fromNone.includePoint({1, 2, 3});
    EXPECT_TRUE(fromNone.getMin() == V3d(1, 2, 3));
    EXPECT_TRUE(fromNone.getMax() == V3d(1, 2, 3));

    Boxd b(std::vector<V3d>{{1, 5, -2}, {-1, 0, 4}, {0, 7, 0}});
    EXPECT_TRUE(b.getMin() == V3d(-1, 0, -2));
    EXPECT_TRUE(b.getMax() == V3d(1, 7, 4));
}

TEST(Box, IncludePointAndBox)
{
    Boxf b;
    b.includePoint({1, 2, 3});
    EXPECT_TRUE(b.getMin() == V3f(1, 2, 3) && b.getMax() == V3f(1, 2, 3));
    EXPECT_TRUE(b.contains({1, 2, 3}));
    b.includePoint({NAN, 5, 0});
    EXPECT_EQ(b.minX(), 1.0f);
    EXPECT_EQ(b.maxY(), 5.0f);
    EXPECT_EQ(b.minZ(), 0.0f);

    Boxf copy;
    copy.includeBox(b);
    EXPECT_TRUE(copy == b);

    // The argument's emptiness is not tested: its sentinels take part.
    Boxf negative(V3f(-5, -5, -5), V3f(-1, -1, -1));
    negative.includeBox(Boxf());
    EXPECT_TRUE(negative.getMin() == V3f(-5, -5, -5));
    EXPECT_EQ(negative.maxX(), Boxf::MIN);
}

TEST(Box, AxesCubeAndContainment)
{
    struct Case { V3d max; int longest, shortest; };
    for (auto c : {Case{{1, 3, 3}, 1, 0}, Case{{2, 2, 2}, 0, 0}, Case{{1, 2, 3}, 2, 0}, Case{{3, 1, 2}, 0, 1},
                   Case{{3, 3, 1}, 0, 2}}) {
        Boxd b(V3d(0, 0, 0), c.max);
        EXPECT_EQ(b.LongestAxis(), c.longest) << c.max.x << c.max.y << c.max.z;
        EXPECT_EQ(b.ShortestAxis(), c.shortest) << c.max.x << c.max.y << c.max.z;
    }
    Boxd b(V3d(0, 0, 0), V3d(1, 3, 2));
    EXPECT_EQ(b.getLongestAxisLength(), 3);
    // Lengths by axis number; numbers that name no axis give 0 rather than
    // reading past the corner.
    for (auto [axis, length] : {std::pair{0, 1.0}, {1, 3.0}, {2, 2.0}, {-1, 0.0}, {3, 0.0}})
        EXPECT_EQ(b.LengthByAxis(axis), length) << "axis " << axis;
    EXPECT_EQ(Boxd().LengthByAxis(1), 0.0);
    b.makeCube();
    EXPECT_TRUE(b.getMin() == V3d(0, 0, 0));
    EXPECT_TRUE(b.getMax() == V3d(3, 3, 3));
    EXPECT_DOUBLE_EQ(b.radius(), std::sqrt(3 * 1.5 * 1.5));

    Boxf unit(V3f(0, 0, 0), V3f(1, 1, 1));
    EXPECT_TRUE(unit.contains({1, 1, 1}));
    EXPECT_FALSE(unit.contains({1, 1, 1.0001f}));
    V3f pts[3] = {{0.5f, 0.5f, 0.5f}, {2, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(unit.intersectsWith(pts), 2);
}

TEST(Box, EqualityAndConversions)
{
    Boxf a(V3f(0, 0, 0), V3f(1, 1, 1));
    Boxf b(V3f(0, 0, 0.000001f), V3f(1, 1, 1));
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(Boxf() == Boxf());
    EXPECT_TRUE(Boxf() != a);
    EXPECT_TRUE(a != Boxf());

    EXPECT_TRUE(Boxf().toDouble().isEmpty());
    EXPECT_TRUE(Boxd().toFloat().isEmpty());
    Kpx::Objects::SBox3 s = Boxf();
    EXPECT_FALSE(Boxd(s).isEmpty()) << "sentinels are copied as numbers through the graphics box";

    Boxd big(V3d(-1e300, 0, 0), V3d(1, 2, 3));
    EXPECT_TRUE(std::isinf(big.toFloat().minX()));

    Kpx::Objects::Box3 g = a;
    EXPECT_EQ(g.Max().z, 1.0f);
    Boxd widened(g);
    EXPECT_EQ(widened.maxY(), 1.0);
}

TEST(OrientedBox, AxesLengthsAndContainment)
{
    OrientedBox<double> box(V3d(0, 0, 0), V3d(2, 0, 0), V3d(0, 3, 0), V3d(0, 0, 4));
    EXPECT_TRUE(box.getAxis(0) == V3d(1, 0, 0));
    EXPECT_EQ(box.getAxisLength(1), 3);
    EXPECT_EQ(box.getAxisLength(3), -1);
    EXPECT_EQ(box.getAxisLength(-1), -1);
    EXPECT_DOUBLE_EQ(box.Volume(), 192);
    EXPECT_EQ(box.LongestAxis(), 2);
    EXPECT_EQ(box.ShortestAxis(), 0);
    EXPECT_TRUE(box.contains({-1.5, 0, 0}));
    EXPECT_TRUE(box.contains({0, 2.9, -3.9}));
    EXPECT_FALSE(box.contains({2.5, 0, 0}));
    EXPECT_TRUE(OrientedBox<float>().isEmpty());
    EXPECT_EQ(OrientedBox<float>().Volume(), 0.0f);
}

TEST(OrientedBox, GrowingKeepsTheOppositeFace)
{
    const double s = std::sqrt(0.5);
    OrientedBox<double> box(V3d(0, 0, 0), V3d(s, s, 0), V3d(-s, s, 0), V3d(0, 0, 1), V3d(1, 1, 1));
    box.includePoint(V3d(3 * s, 3 * s, 0)); // 3 along axis 0
    EXPECT_NEAR(box.getAxisLength(0), 2, 1e-12);
    EXPECT_TRUE(box.contains(V3d(-s, -s, 0) * 0.999));
    EXPECT_FALSE(box.contains(V3d(-s, -s, 0) * 1.001));
    EXPECT_TRUE(box.contains(V3d(3 * s, 3 * s, 0) * 0.999));
    box.includePoint(V3d(0, 0, -5)); // beyond the negative face of axis 2
    EXPECT_NEAR(box.getAxisLength(2), 3, 1e-12);
    EXPECT_TRUE(box.contains(V3d(0, 0, 1)));

    OrientedBox<double> other(V3d(10, 0, 0), V3d(1, 0, 0), V3d(0, 1, 0), V3d(0, 0, 1));
    box.includeBox(other);
    EXPECT_TRUE(box.contains(V3d(11, 0, 0) * 0.999));
    EXPECT_TRUE(box == box);
    EXPECT_FALSE(box == other);
}

TEST(Box2iList, HoldsIntegerRectangles)
{
    Box2iList list;
    list.resize(2);
    EXPECT_EQ(list[1].maxY, 0);
    list[0] = Box2<int>{1, 2, 3, 4};
    Box2iList copy = list;
    EXPECT_EQ(copy[0].maxX, 3);
}
