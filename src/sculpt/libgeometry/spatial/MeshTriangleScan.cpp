#include "sculpt/libgeometry/spatial/MeshTriangleScan.h"

#include "sculpt/libgeometry/geometry/TriangleQueries.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

namespace gsk {

namespace {

void Grow(Box3f& box, const Box3f& other)
{
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = std::min(box.Min[i], other.Min[i]);
        box.Max[i] = std::max(box.Max[i], other.Max[i]);
    }
}

double BoxDistanceSquared(const Box3f& box, const Vector3f& p)
{
    double d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const double e = std::max({double(box.Min[i]) - p[i], double(p[i]) - box.Max[i], 0.0});
        d2 += e * e;
    }
    return d2;
}

// Slab test of the ray against the box (ahead of the origin only).
bool RayMeetsBox(const Box3f& box, const Vector3f& o, const Vector3f& d)
{
    double tNear = 0, tFar = DBL_MAX;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < box.Min[i] || o[i] > box.Max[i])
                return false;
            continue;
        }
        double t0 = (double(box.Min[i]) - o[i]) / d[i], t1 = (double(box.Max[i]) - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar)
            return false;
    }
    return true;
}

} // namespace

Box3f MeshTriangleScan::Empty()
{
    Box3f box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = FLT_MAX;
        box.Max[i] = -FLT_MAX;
    }
    return box;
}

void MeshTriangleScan::Bind(const IMesh* pMesh)
{
    m_pMesh = pMesh;
    Reset();
}

MeshTriangleScan::Entry MeshTriangleScan::MakeEntry(unsigned tID) const
{
    Entry e{tID, Empty()};
    Vector3f v[3];
    m_pMesh->GetTriVertices(tID, v);
    for (const Vector3f& p : v)
        for (int i = 0; i < 3; ++i) {
            e.box.Min[i] = std::min(e.box.Min[i], p[i]);
            e.box.Max[i] = std::max(e.box.Max[i], p[i]);
        }
    return e;
}

void MeshTriangleScan::Build()
{
    m_vEntries.clear();
    m_Bounds = Empty();
    if (m_pMesh != nullptr) {
        const unsigned nMax = m_pMesh->GetMaxTriangleID();
        for (unsigned t = 0; t < nMax; ++t)
            if (m_pMesh->IsTriangle(t)) {
                m_vEntries.push_back(MakeEntry(t));
                Grow(m_Bounds, m_vEntries.back().box);
            }
    }
    m_bBuilt = true;
}

void MeshTriangleScan::Remove(const std::vector<unsigned>& vTriangles)
{
    if (!m_bBuilt)
        return;
    const std::set<unsigned> gone(vTriangles.begin(), vTriangles.end());
    std::erase_if(m_vEntries, [&](const Entry& e) { return gone.count(e.tID) != 0; });
}

void MeshTriangleScan::Update(const std::vector<unsigned>& vTriangles)
{
    if (!m_bBuilt)
        return;
    Remove(vTriangles);
    for (unsigned t : vTriangles)
        if (m_pMesh->IsTriangle(t)) {
            m_vEntries.push_back(MakeEntry(t));
            Grow(m_Bounds, m_vEntries.back().box);
        }
}

void MeshTriangleScan::Remap(const IDMap& triangleMap)
{
    if (!m_bBuilt)
        return;
    for (Entry& e : m_vEntries)
        e.tID = triangleMap.GetMapping(e.tID);
}

bool MeshTriangleScan::Nearest(const Vector3f& vPoint, float fBound, const ITriangleFilter* pFilter,
                               Vector3f& vNearest, unsigned& tID, float* pDistance) const
{
    double fBest2 = double(fBound) * fBound;
    bool bFound = false;
    const double p[3] = {vPoint[0], vPoint[1], vPoint[2]};
    for (const Entry& e : m_vEntries) {
        if (BoxDistanceSquared(e.box, vPoint) > fBest2)
            continue;
        if (pFilter != nullptr && !pFilter->AcceptTriangle(e.tID))
            continue;
        Vector3f v[3];
        m_pMesh->GetTriVertices(e.tID, v);
        const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                     c[3] = {v[2][0], v[2][1], v[2][2]};
        double closest[3], bary[3];
        const double d2 = PointTriangleDistanceSquared(p, a, b, c, closest, bary);
        if (d2 < fBest2) {
            fBest2 = d2;
            vNearest = Vector3f(float(closest[0]), float(closest[1]), float(closest[2]));
            tID = e.tID;
            bFound = true;
        }
    }
    if (bFound && pDistance != nullptr)
        *pDistance = float(std::sqrt(fBest2));
    return bFound;
}

bool MeshTriangleScan::FirstHit(const Vector3f& vOrigin, const Vector3f& vDirection, const ITriangleFilter* pFilter,
                                Vector3f& vHit, unsigned& tID) const
{
    double fBest = DBL_MAX;
    bool bFound = false;
    const double o[3] = {vOrigin[0], vOrigin[1], vOrigin[2]}, d[3] = {vDirection[0], vDirection[1], vDirection[2]};
    for (const Entry& e : m_vEntries) {
        if (!RayMeetsBox(e.box, vOrigin, vDirection))
            continue;
        if (pFilter != nullptr && !pFilter->AcceptTriangle(e.tID))
            continue;
        Vector3f v[3];
        m_pMesh->GetTriVertices(e.tID, v);
        const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                     c[3] = {v[2][0], v[2][1], v[2][2]};
        double t, bary[3];
        if (RayTriangleIntersection(o, d, a, b, c, t, bary) && t < fBest) {
            fBest = t;
            tID = e.tID;
            vHit = Vector3f(float(o[0] + t * d[0]), float(o[1] + t * d[1]), float(o[2] + t * d[2]));
            bFound = true;
        }
    }
    return bFound;
}

unsigned MeshTriangleScan::CountHits(const Vector3f& vOrigin, const Vector3f& vDirection) const
{
    unsigned nHits = 0;
    const double o[3] = {vOrigin[0], vOrigin[1], vOrigin[2]}, d[3] = {vDirection[0], vDirection[1], vDirection[2]};
    for (const Entry& e : m_vEntries) {
        if (!RayMeetsBox(e.box, vOrigin, vDirection))
            continue;
        Vector3f v[3];
        m_pMesh->GetTriVertices(e.tID, v);
        const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                     c[3] = {v[2][0], v[2][1], v[2][2]};
        double t, bary[3];
        if (RayTriangleIntersection(o, d, a, b, c, t, bary))
            ++nHits;
    }
    return nHits;
}

} // namespace gsk
