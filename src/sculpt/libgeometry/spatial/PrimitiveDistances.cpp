// Segment-segment closest points after Ericson, "Real-Time Collision
// Detection", 5.1.9, with the first parameter unbounded above for rays.

#include "sculpt/libgeometry/spatial/PrimitiveDistances.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrSegment3Triangle3.h"

#include <algorithm>
#include <cmath>

namespace gsk {

namespace {

double ClampParam(double s, bool bUnbounded) { return bUnbounded ? std::max(0.0, s) : std::clamp(s, 0.0, 1.0); }

void Keep(ClosestPair& best, const ClosestPair& candidate)
{
    if (best.fDistance > candidate.fDistance)
        best = candidate;
}

ClosestPair PointTriangle(const Vector3d& p, const Vector3d t[3])
{
    Wm4::DistVector3Triangle3<double> dist(p, Wm4::Triangle3<double>(t[0], t[1], t[2]));
    ClosestPair pair;
    pair.fDistance = std::sqrt(dist.GetSquared());
    pair.vOnFirst = p;
    pair.vOnSecond = dist.GetClosestPoint1();
    return pair;
}

ClosestPair Swapped(ClosestPair pair)
{
    std::swap(pair.vOnFirst, pair.vOnSecond);
    return pair;
}

} // namespace

double PointTriangleDistanceSquared(const Vector3d& p, const Vector3d t[3], double bary[3])
{
    const Vector3d& a = t[0];
    const Vector3d& b = t[1];
    const Vector3d& c = t[2];
    auto result = [&](double u, double v, double w) {
        bary[0] = u;
        bary[1] = v;
        bary[2] = w;
        const Vector3d q = a * u + b * v + c * w;
        return (q - p).SquaredLength();
    };
    const Vector3d ab = b - a, ac = c - a, ap = p - a;
    const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return result(1, 0, 0);
    const Vector3d bp = p - b;
    const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return result(0, 1, 0);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const double v = d1 / (d1 - d3);
        return result(1 - v, v, 0);
    }
    const Vector3d cp = p - c;
    const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return result(0, 0, 1);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const double w = d2 / (d2 - d6);
        return result(1 - w, 0, w);
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return result(0, 1 - w, w);
    }
    const double fSum = va + vb + vc;
    if (!(fSum > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double v = vb / fSum, w = vc / fSum;
    return result(1 - v - w, v, w);
}

bool RayTriangleHit(const Vector3d& o, const Vector3d& d, const Vector3d t[3], double& tRay)
{
    const Vector3d e1 = t[1] - t[0], e2 = t[2] - t[0];
    const Vector3d p = d.Cross(e2);
    const double det = e1.Dot(p);
    // Parallel within the relative tolerance of the edge and ray lengths
    // (compared squared: three square roots per triangle cost as much as
    // the rest of the test).
    if (det * det <= 1e-24 * (e1.SquaredLength() * e2.SquaredLength() * d.SquaredLength()))
        return false;
    const double inv = 1.0 / det;
    const Vector3d s = o - t[0];
    const double u = s.Dot(p) * inv;
    if (u < 0 || u > 1)
        return false;
    const Vector3d q = s.Cross(e1);
    const double v = d.Dot(q) * inv;
    if (v < 0 || u + v > 1)
        return false;
    const double tHit = e2.Dot(q) * inv;
    if (tHit < 0)
        return false;
    tRay = tHit;
    return true;
}

ClosestPair SegmentSegmentClosest(const Vector3d& p0, const Vector3d& p1, const Vector3d& q0, const Vector3d& q1,
                                  bool bRay)
{
    const Vector3d d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const double a = d1.Dot(d1), e = d2.Dot(d2), f = d2.Dot(r);
    constexpr double kTiny = 1e-300;
    double s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = d1.Dot(r);
        if (e <= kTiny) {
            s = ClampParam(-c / a, bRay);
        } else {
            const double b = d1.Dot(d2), denom = a * e - b * b;
            s = denom > 0 ? ClampParam((b * f - c * e) / denom, bRay) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = ClampParam(-c / a, bRay);
            } else if (t > 1) {
                t = 1;
                s = ClampParam((b - c) / a, bRay);
            }
        }
    }
    ClosestPair pair;
    pair.vOnFirst = p0 + d1 * s;
    pair.vOnSecond = q0 + d2 * t;
    pair.fDistance = (pair.vOnFirst - pair.vOnSecond).Length();
    return pair;
}

ClosestPair SegmentTriangleClosest(const Vector3d& p0, const Vector3d& p1, const Vector3d t[3], bool bRay)
{
    const Wm4::Triangle3<double> tri(t[0], t[1], t[2]);
    const Vector3d d = p1 - p0;
    if (bRay) {
        const double fLength = d.Length();
        if (fLength > 0) {
            Wm4::IntrRay3Triangle3<double> intr(Wm4::Ray3<double>(p0, d / fLength), tri);
            if (intr.Find()) {
                ClosestPair pair;
                pair.fDistance = 0;
                pair.vOnFirst = pair.vOnSecond = p0 + d * (intr.GetRayT() / fLength);
                return pair;
            }
        }
    } else {
        Wm4::IntrSegment3Triangle3<double> intr(Wm4::Segment3<double>::FromEndpoints(p0, p1), tri);
        if (intr.Find() && intr.GetQuantity() > 0) {
            ClosestPair pair;
            pair.fDistance = 0;
            pair.vOnFirst = pair.vOnSecond = intr.GetPoint(0);
            return pair;
        }
    }
    ClosestPair best = PointTriangle(p0, t);
    if (!bRay)
        Keep(best, PointTriangle(p1, t));
    for (int k = 0; k < 3; ++k)
        Keep(best, SegmentSegmentClosest(p0, p1, t[k], t[(k + 1) % 3], bRay));
    return best;
}

bool TrianglesCross(const Vector3d a[3], const Vector3d b[3])
{
    const Wm4::Triangle3<double> ta(a[0], a[1], a[2]), tb(b[0], b[1], b[2]);
    for (int k = 0; k < 3; ++k) {
        Wm4::IntrSegment3Triangle3<double> ab(Wm4::Segment3<double>::FromEndpoints(a[k], a[(k + 1) % 3]), tb);
        if (ab.Find() && ab.GetQuantity() == 1)
            return true;
        Wm4::IntrSegment3Triangle3<double> ba(Wm4::Segment3<double>::FromEndpoints(b[k], b[(k + 1) % 3]), ta);
        if (ba.Find() && ba.GetQuantity() == 1)
            return true;
    }
    return false;
}

ClosestPair TriangleTriangleClosest(const Vector3d a[3], const Vector3d b[3])
{
    ClosestPair best;
    for (int k = 0; k < 3; ++k) {
        Keep(best, SegmentTriangleClosest(a[k], a[(k + 1) % 3], b));
        Keep(best, Swapped(SegmentTriangleClosest(b[k], b[(k + 1) % 3], a)));
    }
    return best;
}

} // namespace gsk
