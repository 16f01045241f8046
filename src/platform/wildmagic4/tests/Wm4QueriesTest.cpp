#include "platform/wildmagic4/Wm4/Wm4IntrPlane3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrSegment3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrTriangle3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4TriangulateEC.h"

#include <gtest/gtest.h>

#include <set>

using namespace Wm4;
using V3 = Vector3<double>;
using V2 = Vector2<double>;

namespace {
Box3<double> unitBox(const V3& center)
{
    return Box3<double>(center, V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), 0.5, 0.5, 0.5);
}

double area2(const std::vector<V2>& p, const std::vector<int>& t)
{
    double sum = 0;
    for (std::size_t k = 0; k < t.size(); k += 3)
        sum += (p[t[k + 1]] - p[t[k]]).DotPerp(p[t[k + 2]] - p[t[k]]);
    return sum;
}
} // namespace

TEST(Wm4TriangulateEC, TriangulatesBothOrientationsCounterClockwise)
{
    const std::vector<V2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (bool reverse : {false, true}) {
        std::vector<V2> p = lShape;
        if (reverse) std::reverse(p.begin(), p.end());
        std::vector<int> t;
        TriangulateEC<double>(p, Query::QT_FILTERED, 1e-5, t);
        ASSERT_EQ(t.size(), 12u) << reverse;
        for (std::size_t k = 0; k < t.size(); k += 3)
            EXPECT_GT((p[t[k + 1]] - p[t[k]]).DotPerp(p[t[k + 2]] - p[t[k]]), 0.0) << "triangle " << k / 3;
        EXPECT_NEAR(area2(p, t), 6.0, 1e-12) << "twice the area of the L";
    }
}

TEST(Wm4TriangulateEC, DegenerateInputGivesEmptyListInsteadOfCrashing)
{
    const std::vector<std::vector<V2>> cases = {
        {},
        {{0, 0}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
        {{0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, std::nan("")}, {0, 1}},
    };
    for (const auto& p : cases) {
        std::vector<int> t = {1, 2, 3};
        TriangulateEC<double>(p, Query::QT_FILTERED, 1e-5, t);
        EXPECT_TRUE(t.empty()) << p.size();
    }
    std::vector<Vector2<float>> withMidpoint = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<int> t;
    TriangulateEC<float>(withMidpoint, Query::QT_FILTERED, 1e-5f, t);
    EXPECT_EQ(t.size() % 3, 0u);
}

TEST(Wm4IntrPlane3Box3, PlaneThroughOrBesideBox)
{
    const Plane3<double> plane(V3(0, 0, 1), 0.25);
    EXPECT_TRUE(IntrPlane3Box3<double>(plane, unitBox(V3(0, 0, 0))).Find());
    EXPECT_FALSE(IntrPlane3Box3<double>(plane, unitBox(V3(0, 0, 2))).Find());
}

TEST(Wm4IntrTriangle3Box3, CrossingAndSeparateTriangles)
{
    const Triangle3<double> big(V3(-5, -5, 0), V3(5, -5, 0), V3(0, 5, 0));
    IntrTriangle3Box3<double> cutting(big, unitBox(V3(0, 0, 0)));
    EXPECT_TRUE(cutting.Test());
    EXPECT_TRUE(cutting.Find());
    EXPECT_GE(cutting.GetQuantity(), 3);
    IntrTriangle3Box3<double> apart(big, unitBox(V3(0, 0, 3)));
    EXPECT_FALSE(apart.Test());
    EXPECT_FALSE(apart.Find());
}

TEST(Wm4IntrSegment3Triangle3, CrossingCoplanarAndMissingSegments)
{
    const Triangle3<double> tri(V3(0, 0, 0), V3(4, 0, 0), V3(0, 4, 0));
    struct Case { V3 a, b; int quantity; V3 first; };
    const Case cases[] = {
        {{1, 1, -1}, {1, 1, 1}, 1, {1, 1, 0}},  // crosses the interior
        {{5, 5, -1}, {5, 5, 1}, 0, {}},         // passes beside it
        {{-1, 1, 0}, {5, 1, 0}, 2, {0, 1, 0}},  // lies in its plane, across it
        {{1, 1, 0}, {2, 1, 0}, 2, {1, 1, 0}},   // lies in its plane, inside it
        {{-3, 1, 0}, {-1, 1, 0}, 0, {}},        // in its plane, outside it
    };
    for (const auto& c : cases) {
        IntrSegment3Triangle3<double> q(Segment3<double>::FromEndpoints(c.a, c.b), tri);
        EXPECT_EQ(q.Find(), c.quantity > 0);
        ASSERT_EQ(q.GetQuantity(), c.quantity) << c.a.X() << "," << c.a.Y() << "," << c.a.Z();
        if (c.quantity == 0) continue;
        std::set<std::tuple<double, double, double>> found;
        for (int i = 0; i < q.GetQuantity(); ++i) {
            const V3& p = q.GetPoint(i);
            found.insert({std::round(p.X() * 1e9) / 1e9, std::round(p.Y() * 1e9) / 1e9, std::round(p.Z() * 1e9) / 1e9});
        }
        EXPECT_TRUE(found.count({c.first.X(), c.first.Y(), c.first.Z()})) << c.a.X();
    }
}
