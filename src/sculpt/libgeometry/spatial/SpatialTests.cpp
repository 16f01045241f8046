// Box, slab and triangle-box tests of the spatial walks. The slab test
// follows Williams, Barrus, Morley and Shirley, "An Efficient and Robust
// Ray-Box Intersection Algorithm"; the triangle-box test is Akenine-Moller's
// separating-axis test, "Fast 3D Triangle-Box Overlap Testing".

#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4DistRay3Box3.h"
#include "platform/wildmagic4/Wm4/Wm4DistRay3Segment3.h"
#include "platform/wildmagic4/Wm4/Wm4DistSegment3Box3.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gsk {

namespace {

template <typename BoxA, typename BoxB>
bool OverlapIn(const BoxA& a, const BoxB& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.Min[i] > b.Max[i] || b.Min[i] > a.Max[i])
            return false;
    return true;
}

template <typename Box>
bool Contains(const Box& outer, const Box& inner)
{
    for (int i = 0; i < 3; ++i)
        if (!(outer.Min[i] <= inner.Min[i] && inner.Max[i] <= outer.Max[i]))
            return false;
    return true;
}

template <typename Real, typename Box, typename Vec>
Real PointDistance(const Box& box, const Vec& p)
{
    Real d[3];
    bool bInside = true;
    for (int i = 0; i < 3; ++i) {
        if (p[i] > box.Max[i]) {
            d[i] = p[i] - box.Max[i];
            bInside = false;
        } else if (box.Min[i] > p[i]) {
            d[i] = box.Min[i] - p[i];
            bInside = false;
        } else {
            d[i] = 0;
        }
    }
    return bInside ? Real(0) : std::sqrt(d[1] * d[1] + d[0] * d[0] + d[2] * d[2]);
}

template <typename Real>
bool PlaneOverlap(const Wm4::Vector3<Real>& n, Real d, const Wm4::Vector3<Real>& h)
{
    Wm4::Vector3<Real> vmin, vmax;
    for (int q = 0; q < 3; ++q) {
        if (n[q] > 0) {
            vmin[q] = -h[q];
            vmax[q] = h[q];
        } else {
            vmin[q] = h[q];
            vmax[q] = -h[q];
        }
    }
    if (n.Dot(vmin) + d > 0)
        return false;
    return n.Dot(vmax) + d >= 0;
}

// One edge-cross-axis test: the axis is axis j cross edge e (components a, b
// span it), the projections p0 and p1 of two vertices bound the triangle.
template <typename Real>
bool Separates(Real p0, Real p1, Real rad)
{
    const Real lo = std::min(p0, p1), hi = std::max(p0, p1);
    return lo > rad || hi < -rad;
}

template <typename Real, typename Box>
bool TriBoxOverlap(const Box& box, const Wm4::Vector3<Real>& t0, const Wm4::Vector3<Real>& t1,
                   const Wm4::Vector3<Real>& t2)
{
    using V = Wm4::Vector3<Real>;
    V c, h;
    for (int i = 0; i < 3; ++i) {
        h[i] = (box.Max[i] - box.Min[i]) / 2;
        c[i] = box.Min[i] + h[i];
    }
    const V v0 = t0 - c, v1 = t1 - c, v2 = t2 - c;
    const V e0 = v1 - v0, e1 = v2 - v1, e2 = v0 - v2;
    const V* v[3] = {&v0, &v1, &v2};
    const V* e[3] = {&e0, &e1, &e2};
    // For edge k the vertex not on the edge gives the second projection.
    for (int k = 0; k < 3; ++k) {
        const V& E = *e[k];
        const V& a = *v[k];
        const V& b = *v[(k + 2) % 3];
        const Real fx = std::fabs(E[0]), fy = std::fabs(E[1]), fz = std::fabs(E[2]);
        // x axis: (0, -ez, ey)
        if (Separates(E[2] * a[1] - E[1] * a[2], E[2] * b[1] - E[1] * b[2], fz * h[1] + fy * h[2]))
            return false;
        // y axis: (ez, 0, -ex)
        if (Separates(-E[2] * a[0] + E[0] * a[2], -E[2] * b[0] + E[0] * b[2], fz * h[0] + fx * h[2]))
            return false;
        // z axis: (-ey, ex, 0)
        if (Separates(E[1] * a[0] - E[0] * a[1], E[1] * b[0] - E[0] * b[1], fy * h[0] + fx * h[1]))
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        const Real lo = std::min({v0[i], v1[i], v2[i]}), hi = std::max({v0[i], v1[i], v2[i]});
        if (lo > h[i] || hi < -h[i])
            return false;
    }
    const V n = e0.Cross(e1);
    return PlaneOverlap<Real>(n, -n.Dot(v0), h);
}

template <typename Real>
Wm4::Segment3<Real> SegmentOf(const Wm4::Vector3<Real>& p0, const Wm4::Vector3<Real>& p1, Real fTiny)
{
    Wm4::Vector3<Real> d = p1 - p0;
    Real fLength = d.Length();
    if (fLength <= fTiny) {
        d = Wm4::Vector3<Real>(0, 0, 0);
        fLength = 0;
    } else {
        d = d / fLength;
    }
    return Wm4::Segment3<Real>((p0 + p1) * Real(0.5), d, fLength * Real(0.5));
}

template <typename Real, typename Box>
Wm4::Box3<Real> OrientedOf(const Box& box)
{
    Wm4::Vector3<Real> c;
    Real e[3];
    for (int i = 0; i < 3; ++i) {
        c[i] = (box.Min[i] + box.Max[i]) / 2;
        e[i] = (box.Max[i] - box.Min[i]) / 2;
    }
    return Wm4::Box3<Real>(c, Wm4::Vector3<Real>(1, 0, 0), Wm4::Vector3<Real>(0, 1, 0), Wm4::Vector3<Real>(0, 0, 1),
                           e[0], e[1], e[2]);
}

// 0 as soon as the segment's own box overlaps: callers prune with it, and
// the exact query is only worth its cost for far segments.
template <typename Real, typename Box>
Real SegmentDistance(const Box& box, const Wm4::Vector3<Real>& p0, const Wm4::Vector3<Real>& p1,
                     const Wm4::Segment3<Real>& segment)
{
    bool bOverlap = true;
    for (int i = 0; i < 3 && bOverlap; ++i) {
        const Real lo = std::min(p0[i], p1[i]), hi = std::max(p0[i], p1[i]);
        bOverlap = !(lo > box.Max[i] || box.Min[i] > hi);
    }
    if (bOverlap)
        return Real(0);
    Wm4::DistSegment3Box3<Real> query(segment, OrientedOf<Real>(box));
    return query.Get();
}

template <typename Real, typename Box>
Real RayDistance(const Box& box, const Wm4::Vector3<Real>& o, const Wm4::Vector3<Real>& d)
{
    Wm4::DistRay3Box3<Real> query(Wm4::Ray3<Real>(o, d), OrientedOf<Real>(box));
    return query.Get();
}

template <typename Real>
Real RaySegment(const Wm4::Vector3<Real>& o, const Wm4::Vector3<Real>& d, const Wm4::Segment3<Real>& segment,
                Real& tRay, Real& tSegment)
{
    Wm4::DistRay3Segment3<Real> query(Wm4::Ray3<Real>(o, d), segment);
    const Real fDistance = query.Get();
    tRay = query.GetRayParameter();
    tSegment = query.GetSegmentParameter();
    return fDistance;
}

} // namespace

bool BoxesOverlap(const Box3f& a, const Box3f& b) { return OverlapIn(a, b); }
bool BoxesOverlap(const Box3d& a, const Box3d& b) { return OverlapIn(a, b); }

bool BoxesOverlap(const Box3f& a, const Box3d& b)
{
    Box3f bf;
    for (int i = 0; i < 3; ++i) {
        bf.Min[i] = float(b.Min[i]);
        bf.Max[i] = float(b.Max[i]);
    }
    return OverlapIn(a, bf);
}

bool BoxesOverlap(const Box3d& a, const Box3f& b) { return OverlapIn(a, b); }
bool BoxContainsBox(const Box3f& outer, const Box3f& inner) { return Contains(outer, inner); }
bool BoxContainsBox(const Box3d& outer, const Box3d& inner) { return Contains(outer, inner); }
float PointBoxDistance(const Box3f& box, const Vector3f& p) { return PointDistance<float>(box, p); }
double PointBoxDistance(const Box3d& box, const Vector3d& p) { return PointDistance<double>(box, p); }

bool RaySlabTest(const Box3f& box, const float o[3], const float r[3], const std::int32_t s[3], float& tEnter,
                 float& tExit)
{
    const float* bounds[2] = {box.Min, box.Max};
    float tmin = (bounds[s[0]][0] - o[0]) * r[0];
    float tmax = (bounds[1 - s[0]][0] - o[0]) * r[0];
    const float tymin = (bounds[s[1]][1] - o[1]) * r[1];
    const float tymax = (bounds[1 - s[1]][1] - o[1]) * r[1];
    if (tmin > tymax || tymin > tmax)
        return false;
    if (tymin > tmin)
        tmin = tymin;
    if (tymax < tmax)
        tmax = tymax;
    const float tzmin = (bounds[s[2]][2] - o[2]) * r[2];
    const float tzmax = (bounds[1 - s[2]][2] - o[2]) * r[2];
    if (tmin > tzmax || tzmin > tmax)
        return false;
    if (tzmin > tmin)
        tmin = tzmin;
    if (tzmax < tmax)
        tmax = tzmax;
    tEnter = tmin;
    tExit = tmax;
    return tmin > 0;
}

bool TriangleBoxOverlap(const Box3f& box, const Vector3f& t0, const Vector3f& t1, const Vector3f& t2)
{
    return TriBoxOverlap<float>(box, t0, t1, t2);
}

bool TriangleBoxOverlap(const Box3d& box, const Vector3d& t0, const Vector3d& t1, const Vector3d& t2)
{
    return TriBoxOverlap<double>(box, t0, t1, t2);
}

bool PlaneBoxOverlap(const Vector3f& n, float d, const Vector3f& h) { return PlaneOverlap<float>(n, d, h); }
bool PlaneBoxOverlap(const Vector3d& n, double d, const Vector3d& h) { return PlaneOverlap<double>(n, d, h); }

Wm4::Box3<float> AxisBoxToOrientedBox(const Box3f& box) { return OrientedOf<float>(box); }
Wm4::Box3<double> AxisBoxToOrientedBox(const Box3d& box) { return OrientedOf<double>(box); }

Wm4::Segment3<float> SegmentFromEndpoints(const Vector3f& p0, const Vector3f& p1)
{
    return SegmentOf<float>(p0, p1, 1e-6f);
}

Wm4::Segment3<double> SegmentFromEndpoints(const Vector3d& p0, const Vector3d& p1)
{
    return SegmentOf<double>(p0, p1, 1e-12);
}

float RayBoxDistance(const Box3f& box, const Vector3f& vOrigin, const Vector3f& vDirection)
{
    return RayDistance<float>(box, vOrigin, vDirection);
}

double RayBoxDistance(const Box3d& box, const Vector3d& vOrigin, const Vector3d& vDirection)
{
    return RayDistance<double>(box, vOrigin, vDirection);
}

float SegmentBoxDistance(const Box3f& box, const Vector3f& p0, const Vector3f& p1)
{
    return SegmentDistance<float>(box, p0, p1, SegmentFromEndpoints(p0, p1));
}

double SegmentBoxDistance(const Box3d& box, const Vector3d& p0, const Vector3d& p1)
{
    return SegmentDistance<double>(box, p0, p1, SegmentFromEndpoints(p0, p1));
}

float RaySegmentDistance(const Vector3f& vOrigin, const Vector3f& vDirection, const Vector3f& p0,
                         const Vector3f& p1, float& tRay, float& tSegment)
{
    return RaySegment<float>(vOrigin, vDirection, SegmentFromEndpoints(p0, p1), tRay, tSegment);
}

double RaySegmentDistance(const Vector3d& vOrigin, const Vector3d& vDirection, const Vector3d& p0,
                          const Vector3d& p1, double& tRay, double& tSegment)
{
    return RaySegment<double>(vOrigin, vDirection, SegmentFromEndpoints(p0, p1), tRay, tSegment);
}

int DirectionOctant(const Vector3f& d, int& nCode, int& nComplement)
{
    auto nonNegative = [](float x) { return !(x < 0); };
    nCode = (nonNegative(d[0]) ? 1 : 0) + (nonNegative(d[1]) ? 2 : 0) + (nonNegative(d[2]) ? 4 : 0);
    nComplement = nCode ^ 7;
    return nComplement;
}

void SortByDistance8(DistanceEntry e[8])
{
    static constexpr int kSteps[19][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6},
                                          {5, 7}, {1, 2}, {5, 6}, {0, 4}, {3, 7}, {1, 5}, {2, 6},
                                          {1, 4}, {3, 6}, {2, 4}, {3, 5}, {3, 4}};
    for (const auto& step : kSteps) {
        DistanceEntry& a = e[step[0]];
        DistanceEntry& b = e[step[1]];
        const bool bOrdered = b.fDistance > a.fDistance || (b.fDistance == a.fDistance && a.nKey < b.nKey);
        if (!bOrdered)
            std::swap(a, b);
    }
}

namespace {

// The interval, along direction vLine, of the part of triangle t that lies in
// the plane whose signed distances to t's corners are d. False when nothing
// of t lies in the plane.
template <typename Vec, typename Real>
bool PlaneCrossingInterval(const Vec t[3], const Real d[3], const Vec& vLine, Real& tMin, Real& tMax)
{
    bool bAny = false;
    const auto Take = [&](const Vec& p) {
        const Real f = p.Dot(vLine);
        tMin = bAny ? std::min(tMin, f) : f;
        tMax = bAny ? std::max(tMax, f) : f;
        bAny = true;
    };
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (d[i] == 0)
            Take(t[i]);
        if ((d[i] < 0 && d[j] > 0) || (d[i] > 0 && d[j] < 0))
            Take(t[i] + (t[j] - t[i]) * (d[i] / (d[i] - d[j])));
    }
    return bAny;
}

// Non-coplanar triangles whose intersection is a segment of positive length
// (after T. Moeller, "A fast triangle-triangle intersection test", 1997):
// each triangle meets the other's plane in an interval of the planes' common
// line, and the two intervals overlap.
template <typename Vec, typename Real>
bool TrianglesIntersectT(const Vec a[3], const Vec b[3])
{
    const Vec nA = (a[1] - a[0]).Cross(a[2] - a[0]);
    const Vec nB = (b[1] - b[0]).Cross(b[2] - b[0]);
    Real dA[3], dB[3];
    for (int i = 0; i < 3; ++i) {
        dA[i] = nB.Dot(a[i] - b[0]);
        dB[i] = nA.Dot(b[i] - a[0]);
    }
    const auto OneSide = [](const Real d[3]) {
        return (d[0] > 0 && d[1] > 0 && d[2] > 0) || (d[0] < 0 && d[1] < 0 && d[2] < 0);
    };
    if (OneSide(dA) || OneSide(dB))
        return false;
    const Vec vLine = nA.Cross(nB);
    const Real fScale = vLine.Length();
    // Coplanar (or degenerate) triangles: contact in the plane is not reported.
    if (!(fScale > 0) || (dA[0] == 0 && dA[1] == 0 && dA[2] == 0))
        return false;
    Real aMin = 0, aMax = 0, bMin = 0, bMax = 0;
    if (!PlaneCrossingInterval(a, dA, vLine, aMin, aMax) || !PlaneCrossingInterval(b, dB, vLine, bMin, bMax))
        return false;
    const Real fOverlap = std::min(aMax, bMax) - std::max(aMin, bMin);
    const Real fExtent = std::max({std::fabs(aMin), std::fabs(aMax), std::fabs(bMin), std::fabs(bMax), Real(1)});
    return fOverlap > fExtent * Real(1e-9);
}

} // namespace

bool TrianglesIntersect(const Vector3f& a0, const Vector3f& a1, const Vector3f& a2, const Vector3f& b0,
                        const Vector3f& b1, const Vector3f& b2)
{
    const Vector3d a[3] = {Vector3d(a0[0], a0[1], a0[2]), Vector3d(a1[0], a1[1], a1[2]), Vector3d(a2[0], a2[1], a2[2])};
    const Vector3d b[3] = {Vector3d(b0[0], b0[1], b0[2]), Vector3d(b1[0], b1[1], b1[2]), Vector3d(b2[0], b2[1], b2[2])};
    return TrianglesIntersectT<Vector3d, double>(a, b);
}

bool TrianglesIntersect(const Vector3d& a0, const Vector3d& a1, const Vector3d& a2, const Vector3d& b0,
                        const Vector3d& b1, const Vector3d& b2)
{
    const Vector3d a[3] = {a0, a1, a2};
    const Vector3d b[3] = {b0, b1, b2};
    return TrianglesIntersectT<Vector3d, double>(a, b);
}

} // namespace gsk
