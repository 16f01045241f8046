#pragma once
// Overlap, containment and distance tests that the spatial structures run
// while they walk their nodes, and the candidate records and orderings of the
// octree's queries. Boxes are closed: touching counts as overlap or inside.
// Exact distances and intersections come from the geometry kit's queries.

#include "sculpt/libgeometry/base/VectorTypes.h"
#include "sculpt/libgeometry/geometry/BoxTypes.h"

#include "platform/wildmagic4/Wm4/Wm4Box3.h"
#include "platform/wildmagic4/Wm4/Wm4Segment3.h"

#include <cstdint>

namespace gsk {

// The ray as the slab test needs it: 1/d per axis by plain division (a zero
// component gives a signed infinity) and, per axis, 1 when that inverse is
// negative.
struct SlabRay
{
    float vOrigin[3];
    float vInvDir[3];
    std::int32_t nSign[3];
};

// Ordered by ascending distance, equal distances by ascending key.
struct DistanceEntry
{
    std::int32_t nKey;
    float fDistance;
};

// A hit point and the triangle that produced it (16 bytes).
struct RayHitEntry
{
    float x, y, z;
    std::uint32_t nID;
};

bool BoxesOverlap(const Box3f& a, const Box3f& b);
bool BoxesOverlap(const Box3d& a, const Box3d& b);
// Compared in float.
bool BoxesOverlap(const Box3f& a, const Box3d& b);
// Compared in double.
bool BoxesOverlap(const Box3d& a, const Box3f& b);
// The first box contains the second.
bool BoxContainsBox(const Box3f& outer, const Box3f& inner);
bool BoxContainsBox(const Box3d& outer, const Box3d& inner);
// 0 when the point lies in the closed box.
float PointBoxDistance(const Box3f& box, const Vector3f& p);
double PointBoxDistance(const Box3d& box, const Vector3d& p);
// True when the ray's line meets the box and the entry parameter is strictly
// positive; a miss leaves the outputs alone.
bool RaySlabTest(const Box3f& box, const float vOrigin[3], const float vInvDir[3], const std::int32_t nSign[3],
                 float& tEnter, float& tExit);
// 0 when the ray meets the box.
float RayBoxDistance(const Box3f& box, const Vector3f& vOrigin, const Vector3f& vDirection);
double RayBoxDistance(const Box3d& box, const Vector3d& vOrigin, const Vector3d& vDirection);
// A lower bound for pruning: 0 whenever the segment's own box overlaps.
float SegmentBoxDistance(const Box3f& box, const Vector3f& p0, const Vector3f& p1);
double SegmentBoxDistance(const Box3d& box, const Vector3d& p0, const Vector3d& p1);
bool TriangleBoxOverlap(const Box3f& box, const Vector3f& t0, const Vector3f& t1, const Vector3f& t2);
bool TriangleBoxOverlap(const Box3d& box, const Vector3d& t0, const Vector3d& t1, const Vector3d& t2);
// Plane n . p + d = 0 against a box centred at the origin with half sizes h.
bool PlaneBoxOverlap(const Vector3f& n, float d, const Vector3f& h);
bool PlaneBoxOverlap(const Vector3d& n, double d, const Vector3d& h);
// Intersection in more than a single point (coplanar contact not reported).
bool TrianglesIntersect(const Vector3f& a0, const Vector3f& a1, const Vector3f& a2, const Vector3f& b0,
                        const Vector3f& b1, const Vector3f& b2);
bool TrianglesIntersect(const Vector3d& a0, const Vector3d& a1, const Vector3d& a2, const Vector3d& b0,
                        const Vector3d& b1, const Vector3d& b2);
float RaySegmentDistance(const Vector3f& vOrigin, const Vector3f& vDirection, const Vector3f& p0,
                         const Vector3f& p1, float& tRay, float& tSegment);
double RaySegmentDistance(const Vector3d& vOrigin, const Vector3d& vDirection, const Vector3d& p0,
                          const Vector3d& p1, double& tRay, double& tSegment);
Wm4::Box3<float> AxisBoxToOrientedBox(const Box3f& box);
Wm4::Box3<double> AxisBoxToOrientedBox(const Box3d& box);
Wm4::Segment3<float> SegmentFromEndpoints(const Vector3f& p0, const Vector3f& p1);
Wm4::Segment3<double> SegmentFromEndpoints(const Vector3d& p0, const Vector3d& p1);
// code = (x >= 0) + 2 (y >= 0) + 4 (z >= 0); writes code and code ^ 7,
// returns code ^ 7.
int DirectionOctant(const Vector3f& vDirection, int& nCode, int& nComplement);
// Sorts exactly eight entries in place with a fixed 19-step network.
void SortByDistance8(DistanceEntry entries[8]);

} // namespace gsk
