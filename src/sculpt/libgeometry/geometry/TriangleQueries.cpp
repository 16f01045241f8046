#include "sculpt/libgeometry/geometry/TriangleQueries.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

namespace gsk {

namespace {
Wm4::Vector3<double> V(const double p[3]) { return Wm4::Vector3<double>(p[0], p[1], p[2]); }
} // namespace

double PointTriangleDistanceSquared(const double p[3], const double a[3], const double b[3], const double c[3],
                                    double closest[3], double bary[3])
{
    Wm4::DistVector3Triangle3<double> query(V(p), Wm4::Triangle3<double>(V(a), V(b), V(c)));
    const double fSquared = query.GetSquared();
    for (int i = 0; i < 3; ++i) {
        closest[i] = query.GetClosestPoint1()[i];
        bary[i] = query.GetTriangleBary(i);
    }
    return fSquared;
}

bool RayTriangleIntersection(const double origin[3], const double direction[3], const double a[3],
                             const double b[3], const double c[3], double& t, double bary[3])
{
    Wm4::IntrRay3Triangle3<double> query(Wm4::Ray3<double>(V(origin), V(direction)),
                                         Wm4::Triangle3<double>(V(a), V(b), V(c)));
    if (!query.Find())
        return false;
    t = query.GetRayT();
    bary[0] = query.GetTriB0();
    bary[1] = query.GetTriB1();
    bary[2] = query.GetTriB2();
    return true;
}

} // namespace gsk
