#pragma once
// Exact closest points between segments, rays and triangles in double, for
// the octree's nearest-element walks. Closest pairs between disjoint
// primitives involve an end point or an edge of one of them, so the triangle
// forms reduce to point-triangle and segment-segment measures.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <limits>

namespace gsk {

struct ClosestPair
{
    double fDistance = std::numeric_limits<double>::max();
    Vector3d vOnFirst;
    Vector3d vOnSecond;
};

// Squared distance from p to the solid triangle t with the barycentric
// coordinates of the closest point (Ericson's region test); not a number for
// a triangle without area, whose callers measure its edges instead.
double PointTriangleDistanceSquared(const Vector3d& p, const Vector3d t[3], double bary[3]);

// Ray o + t d (t >= 0) against the triangle, both faces (Moller and
// Trumbore's test); false for a ray parallel to the triangle's plane.
bool RayTriangleHit(const Vector3d& o, const Vector3d& d, const Vector3d t[3], double& tRay);

// Segment p0-p1 (or, with bRay, the ray from p0 through p1 and beyond)
// against segment q0-q1.
ClosestPair SegmentSegmentClosest(const Vector3d& p0, const Vector3d& p1, const Vector3d& q0, const Vector3d& q1,
                                  bool bRay = false);
// Segment p0-p1 (or the ray from p0 along p1 - p0 with bRay) against the
// solid triangle t.
ClosestPair SegmentTriangleClosest(const Vector3d& p0, const Vector3d& p1, const Vector3d t[3], bool bRay = false);
// Triangle a against triangle b.
ClosestPair TriangleTriangleClosest(const Vector3d a[3], const Vector3d b[3]);
// Whether two triangles cross: an edge of one passes through the other.
bool TrianglesCross(const Vector3d a[3], const Vector3d b[3]);

} // namespace gsk
