#pragma once
// Answers of the spatial queries by measuring every triangle, and a closed
// bumpy sphere to ask them on.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

namespace spatialbrute {

using gsk::Vector3d;
using gsk::Vector3f;

struct BruteHit
{
    bool bHit = false;
    float t = FLT_MAX;
};

inline double BruteNearestSquared(const gsk::VFTriangleMesh& m, const Vector3f& p)
{
    double best = DBL_MAX;
    for (unsigned t : m.Triangles()) {
        Wm4::Triangle3<double> tri;
        m.GetTriVertices(t, tri.V);
        Wm4::DistVector3Triangle3<double> dist(Vector3d(p[0], p[1], p[2]), tri);
        best = std::min(best, dist.GetSquared());
    }
    return best;
}

inline BruteHit BruteFirstHit(const gsk::VFTriangleMesh& m, const Vector3f& o, const Vector3f& d)
{
    BruteHit hit;
    for (unsigned t : m.Triangles()) {
        Wm4::Triangle3<double> tri;
        m.GetTriVertices(t, tri.V);
        Wm4::IntrRay3Triangle3<double> intr(Wm4::Ray3<double>(Vector3d(o[0], o[1], o[2]), Vector3d(d[0], d[1], d[2])),
                                            tri);
        if (intr.Find() && float(intr.GetRayT()) < hit.t) {
            hit.bHit = true;
            hit.t = float(intr.GetRayT());
        }
    }
    return hit;
}

inline std::size_t BruteHitCount(const gsk::VFTriangleMesh& m, const Vector3f& o, const Vector3f& d)
{
    std::size_t n = 0;
    for (unsigned t : m.Triangles()) {
        Wm4::Triangle3<double> tri;
        m.GetTriVertices(t, tri.V);
        Wm4::IntrRay3Triangle3<double> intr(Wm4::Ray3<double>(Vector3d(o[0], o[1], o[2]), Vector3d(d[0], d[1], d[2])),
                                            tri);
        n += intr.Find() ? 1 : 0;
    }
    return n;
}

// A closed, bumpy sphere (latitude-longitude).
inline void BumpySphere(gsk::VFTriangleMesh& m, unsigned nRings, unsigned nSlices)
{
    const float pi = 3.14159265f;
    const unsigned top = m.AppendVertex(Vector3f(0, 0, 1));
    for (unsigned r = 1; r < nRings; ++r)
        for (unsigned s = 0; s < nSlices; ++s) {
            const float th = pi * r / nRings, ph = 2 * pi * s / nSlices;
            const float rad = 1 + 0.1f * std::sin(5 * ph) * std::sin(3 * th);
            m.AppendVertex(Vector3f(rad * std::sin(th) * std::cos(ph), rad * std::sin(th) * std::sin(ph), std::cos(th)));
        }
    const unsigned bottom = m.AppendVertex(Vector3f(0, 0, -1));
    auto at = [&](unsigned r, unsigned s) { return 1 + (r - 1) * nSlices + s % nSlices; };
    for (unsigned s = 0; s < nSlices; ++s) {
        m.AppendTriangle(top, at(1, s), at(1, s + 1));
        for (unsigned r = 1; r + 1 < nRings; ++r) {
            m.AppendTriangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            m.AppendTriangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
        m.AppendTriangle(bottom, at(nRings - 1, s + 1), at(nRings - 1, s));
    }
}

inline Vector3f UnitDirection(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    Vector3f d(normal(random), normal(random), normal(random));
    d.Normalize();
    return d;
}

} // namespace spatialbrute
