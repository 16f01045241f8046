// The exact distance and intersection tests of the spatial walks: segment
// and ray against a box, ray against a segment, triangle against triangle,
// each in float and double on small hand-made configurations.

#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

template <typename Real>
using V = Wm4::Vector3<Real>;

template <typename Real>
struct BoxOf;
template <>
struct BoxOf<float>
{
    using Type = gsk::Box3f;
};
template <>
struct BoxOf<double>
{
    using Type = gsk::Box3d;
};

template <typename Real>
typename BoxOf<Real>::Type UnitBox()
{
    typename BoxOf<Real>::Type box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = 0;
        box.Max[i] = 1;
    }
    return box;
}

template <typename Real>
V<Real> P(double x, double y, double z)
{
    return V<Real>(Real(x), Real(y), Real(z));
}

template <typename Real>
class SpatialExactDistances : public ::testing::Test
{
};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SpatialExactDistances, RealTypes);

// Segments against the unit box: the result is exact only when the
// segment's own box misses the unit box; otherwise it is the pruning bound 0.
TYPED_TEST(SpatialExactDistances, SegmentBoxDistanceIsZeroWheneverTheSegmentBoxOverlaps)
{
    using R = TypeParam;
    struct Case
    {
        const char* name;
        double p0[3], p1[3];
        double expected;
    };
    const Case cases[] = {
        {"through the box", {-1, 0.5, 0.5}, {2, 0.5, 0.5}, 0},
        // Passes the (1, 1) edge at 0.354 but its box covers the unit box.
        {"beside a corner, boxes overlap", {2.5, 0, 0.5}, {0, 2.5, 0.5}, 0},
        {"parallel to a face", {3, 0, 0}, {3, 1, 0}, 2},
        {"beside a corner, above the box", {2.5, 0, 5}, {0, 2.5, 5}, std::sqrt(16.0 + 0.125)},
        {"point-sized", {2, 2, 1}, {2, 2, 1}, std::sqrt(2.0)},
        {"touching a face from outside", {1, 0.2, 0.2}, {3, 0.2, 0.2}, 0},
    };
    for (const Case& c : cases) {
        const R d = gsk::SegmentBoxDistance(UnitBox<R>(), P<R>(c.p0[0], c.p0[1], c.p0[2]),
                                            P<R>(c.p1[0], c.p1[1], c.p1[2]));
        EXPECT_NEAR(double(d), c.expected, 1e-5) << c.name;
    }
}

TYPED_TEST(SpatialExactDistances, RayBoxDistanceMeasuresOnlyAheadOfTheOrigin)
{
    using R = TypeParam;
    struct Case
    {
        const char* name;
        double o[3], d[3];
        double expected;
    };
    const Case cases[] = {
        {"hits the box", {-2, 0.5, 0.5}, {1, 0, 0}, 0},
        {"starts inside", {0.5, 0.5, 0.5}, {0, 0, 1}, 0},
        // The box lies behind: the origin is the nearest point of the ray.
        {"points away", {-2, 0.5, 0.5}, {-1, 0, 0}, 2},
        {"passes above", {-2, 3, 0.5}, {1, 0, 0}, 2},
        {"passes a corner diagonally", {2, 0, 2}, {0, 1, 0}, std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        const R d = gsk::RayBoxDistance(UnitBox<R>(), P<R>(c.o[0], c.o[1], c.o[2]), P<R>(c.d[0], c.d[1], c.d[2]));
        EXPECT_NEAR(double(d), c.expected, 1e-5) << c.name;
    }
}

TYPED_TEST(SpatialExactDistances, RaySegmentDistanceReportsBothParameters)
{
    using R = TypeParam;
    struct Case
    {
        const char* name;
        double p0[3], p1[3];
        double distance, tRay, tSegment;
    };
    // The ray runs from the origin along +x.
    const Case cases[] = {
        {"crossing above the ray", {2, -1, 1}, {2, 1, 1}, 1, 2, 0},
        {"behind the origin", {-3, -1, 0}, {-3, 1, 0}, 3, 0, 0},
        // Closest at the segment's p1 end: +extent from its centre.
        {"ends short of the ray", {4, 3, 0}, {4, 1, 0}, 1, 4, 1},
        {"ends short, other direction", {4, 1, 0}, {4, 3, 0}, 1, 4, -1},
        {"point-sized", {5, 0, 2}, {5, 0, 2}, 2, 5, 0},
    };
    for (const Case& c : cases) {
        R tRay = -7, tSegment = -7;
        const R d = gsk::RaySegmentDistance(P<R>(0, 0, 0), P<R>(1, 0, 0), P<R>(c.p0[0], c.p0[1], c.p0[2]),
                                            P<R>(c.p1[0], c.p1[1], c.p1[2]), tRay, tSegment);
        EXPECT_NEAR(double(d), c.distance, 1e-5) << c.name;
        EXPECT_NEAR(double(tRay), c.tRay, 1e-5) << c.name;
        EXPECT_NEAR(double(tSegment), c.tSegment, 1e-5) << c.name;
    }
}

// Only a contact of more than one point counts, and coplanar triangles
// never do.
TYPED_TEST(SpatialExactDistances, TrianglesIntersectOnlyAlongMoreThanAPoint)
{
    using R = TypeParam;
    struct Case
    {
        const char* name;
        double b[3][3];
        bool expected;
    };
    // A is the unit right triangle in the z = 0 plane.
    const double a[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const Case cases[] = {
        {"crossing along a segment", {{0.2, 0.2, -1}, {0.2, 0.2, 1}, {0.6, 0.2, 0}}, true},
        {"piercing through the inside", {{0.25, 0.25, -1}, {0.25, 0.3, 1}, {-1, 0.25, 1}}, true},
        {"sharing one vertex", {{0, 0, 0}, {-1, 0, 1}, {0, -1, 1}}, false},
        {"touching with one vertex inside", {{0.2, 0.2, 0}, {0.2, 0.2, 1}, {0.5, 0.2, 1}}, false},
        {"coplanar and overlapping", {{0.1, 0.1, 0}, {2, 0.1, 0}, {0.1, 2, 0}}, false},
        {"above, apart", {{0, 0, 1}, {1, 0, 1}, {0, 1, 2}}, false},
        {"sharing an edge, folded", {{0, 0, 0}, {1, 0, 0}, {0.5, 0, 1}}, true},
        {"degenerate (a segment)", {{0.2, 0.2, -1}, {0.2, 0.2, 1}, {0.2, 0.2, 0}}, false},
    };
    for (const Case& c : cases) {
        const bool bHit = gsk::TrianglesIntersect(
            P<R>(a[0][0], a[0][1], a[0][2]), P<R>(a[1][0], a[1][1], a[1][2]), P<R>(a[2][0], a[2][1], a[2][2]),
            P<R>(c.b[0][0], c.b[0][1], c.b[0][2]), P<R>(c.b[1][0], c.b[1][1], c.b[1][2]),
            P<R>(c.b[2][0], c.b[2][1], c.b[2][2]));
        EXPECT_EQ(bHit, c.expected) << c.name;
        // The relation is symmetric.
        const bool bSwapped = gsk::TrianglesIntersect(
            P<R>(c.b[0][0], c.b[0][1], c.b[0][2]), P<R>(c.b[1][0], c.b[1][1], c.b[1][2]),
            P<R>(c.b[2][0], c.b[2][1], c.b[2][2]), P<R>(a[0][0], a[0][1], a[0][2]),
            P<R>(a[1][0], a[1][1], a[1][2]), P<R>(a[2][0], a[2][1], a[2][2]));
        EXPECT_EQ(bSwapped, c.expected) << c.name << " (swapped)";
    }
}

} // namespace
