#pragma once
// Point-to-triangle distance and ray-triangle intersection for code that
// works on plain coordinates; backed by the geometry kit's queries.

namespace gsk {

// Squared distance from p to the solid triangle abc, with the closest point
// and its barycentric coordinates.
double PointTriangleDistanceSquared(const double p[3], const double a[3], const double b[3], const double c[3],
                                    double closest[3], double bary[3]);

// Hit of the ray (origin, unit direction) with triangle abc, either face: the
// ray parameter and the barycentric coordinates of the hit. False when the
// ray misses, runs parallel or the triangle lies behind the origin.
bool RayTriangleIntersection(const double origin[3], const double direction[3], const double a[3],
                             const double b[3], const double c[3], double& t, double bary[3]);

} // namespace gsk
