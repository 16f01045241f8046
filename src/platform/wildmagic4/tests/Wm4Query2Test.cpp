// The 2D predicate family: one sign table answered alike by every kind, the
// live reading of the vertex array, exactness of the exact kinds, and the
// segment test's collinear rule.

#include "platform/wildmagic4/Wm4/Wm4IntrSegment2Segment2.h"
#include "platform/wildmagic4/Wm4/Wm4Query2.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Filtered.h"
#include "platform/wildmagic4/Wm4/Wm4Query2Int64.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TInteger.h"
#include "platform/wildmagic4/Wm4/Wm4Query2TRational.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Wm4;
using V2 = Vector2<double>;

namespace {
using Factory = std::function<std::unique_ptr<Query2<double>>(int, const V2*)>;

std::vector<std::pair<int, Factory>> AllKinds(double filterEpsilon = 1e-10)
{
    return {
        {0, [](int n, const V2* v) { return std::make_unique<Query2Int64<double>>(n, v); }},
        {1, [](int n, const V2* v) { return std::make_unique<Query2TInteger<double>>(n, v); }},
        {2, [](int n, const V2* v) { return std::make_unique<Query2TRational<double>>(n, v); }},
        {3, [](int n, const V2* v) { return std::make_unique<Query2<double>>(n, v); }},
        {4, [filterEpsilon](int n, const V2* v) { return std::make_unique<Query2Filtered<double>>(n, v, filterEpsilon); }},
    };
}
} // namespace

TEST(Wm4Query2, SignTableIsTheSameForEveryKind)
{
    // Integer coordinates, so the integer kinds see them exactly.
    const std::vector<V2> v = {{0, 0}, {8, 0}, {0, 8}, {8, 8}, {4, 4}, {4, -2}, {16, 16}, {1, 1}};
    struct Line {
        int i, a, b, expected;
    };
    const std::vector<Line> lines = {
        {5, 0, 1, 1},   // below the x axis: right of 0 -> 1
        {4, 0, 1, -1},  // above: left
        {1, 0, 1, 0},   // an end point
        {6, 0, 3, 0},   // on the diagonal's line, beyond its end
        {4, 1, 0, 1},   // swapped line: negated
    };
    struct Circle {
        int i, a, b, c, expected;
    };
    const std::vector<Circle> circles = {
        {7, 0, 1, 2, -1},  // inside the circle through (0,0), (8,0), (0,8)
        {3, 0, 1, 2, 0},   // cocircular
        {6, 0, 1, 2, 1},   // outside
        {7, 1, 2, 0, -1},  // rotated triangle: same answer
    };
    for (const auto& [type, make] : AllKinds()) {
        SCOPED_TRACE(::testing::Message() << "kind " << type);
        const auto query = make(int(v.size()), v.data());
        EXPECT_EQ(query->GetType(), type);
        for (const Line& l : lines)
            EXPECT_EQ(query->ToLine(l.i, l.a, l.b), l.expected) << l.i << " vs " << l.a << "->" << l.b;
        for (const Circle& c : circles)
            EXPECT_EQ(query->ToCircumcircle(c.i, c.a, c.b, c.c), c.expected) << c.i;
        EXPECT_EQ(query->ToLine(V2(3, -1), 0, 1), 1);
        EXPECT_EQ(query->ToCircumcircle(V2(1, 1), 0, 1, 2), -1);
    }
}

TEST(Wm4Query2, QueriesReadTheVertexArrayLive)
{
    for (const auto& [type, make] : AllKinds()) {
        if (type == 2 || type == 4)
            continue;  // the rational conversion is kept after first use
        SCOPED_TRACE(::testing::Message() << "kind " << type);
        std::vector<V2> v = {{0, 0}, {1, 0}, {0.5, -0.25}};
        const auto query = make(3, v.data());
        for (V2& p : v)
            p *= 65536.0;
        // Unscaled, the integer kinds would see (0,0), (1,0), (0,0).
        EXPECT_EQ(query->ToLine(2, 0, 1), 1);
    }
}

TEST(Wm4Query2, ExactKindsAnswerZeroOnALine)
{
    // Points on the diagonal, given by decimal fractions; the filtered kind
    // falls back to rationals for the tiny determinant.
    const std::vector<V2> v = {{0.1, 0.1}, {0.3, 0.3}, {0.7, 0.7}};
    EXPECT_EQ(Query2TRational<double>(3, v.data()).ToLine(2, 0, 1), 0);
    EXPECT_EQ(Query2Filtered<double>(3, v.data(), 1e-10).ToLine(2, 0, 1), 0);
    EXPECT_EQ(Query2Filtered<double>(3, v.data(), 1.0).ToLine(2, 0, 1), 0);
}

TEST(Wm4Query2, FloatKindAnswersIndependentlyOfIndexOrder)
{
    const std::vector<V2> v = {{0.1, 0.1}, {0.3, 0.3}, {0.7, 0.7000000000000001}, {0.2, 0.9}};
    const Query2<double> query(4, v.data());
    EXPECT_EQ(query.ToLine(2, 0, 1), -query.ToLine(2, 1, 0));
    EXPECT_EQ(query.ToCircumcircle(3, 0, 1, 2), query.ToCircumcircle(3, 1, 2, 0));
    EXPECT_EQ(query.ToCircumcircle(3, 0, 1, 2), query.ToCircumcircle(3, 2, 0, 1));
}

TEST(Wm4IntrSegment2Segment2, CrossingTouchingParallelAndCollinear)
{
    auto segment = [](V2 a, V2 b) {
        V2 d = b - a;
        const double length = d.Normalize();
        return Segment2<double>((a + b) * 0.5, d, length * 0.5);
    };
    struct Case {
        const char* name;
        V2 a0, a1, b0, b1;
        bool intersects;
    };
    const std::vector<Case> cases = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"touching at an end", {0, 0}, {1, 0}, {1, -1}, {1, 1}, true},
        {"lines cross beyond the ends", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
        {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
        {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"collinear disjoint", {0, 0}, {1, 0}, {5, 0}, {6, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Segment2<double> s0 = segment(c.a0, c.a1), s1 = segment(c.b0, c.b1);
        IntrSegment2Segment2<double> test(s0, s1);
        EXPECT_EQ(test.Test(), c.intersects);
    }
}
