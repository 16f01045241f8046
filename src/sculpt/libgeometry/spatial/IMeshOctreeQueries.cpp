// Nearest-element and ray queries of the triangle octree: recursive walks
// from the root that prune by the grown node boxes and measure the triangles
// of the visited nodes exactly, in double precision.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"
#include "sculpt/libgeometry/spatial/PrimitiveDistances.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/spatial/IMeshOctree";

// A ray prepared once per query.
struct OctreeRay
{
    Wm4::Ray3<double> rayD;
    Vector3f o;
    Vector3f d;
    SlabRay slab;

    OctreeRay(const Vector3f& vOrigin, const Vector3f& vDirection) : o(vOrigin), d(vDirection)
    {
        rayD.Origin = Vector3d(vOrigin[0], vOrigin[1], vOrigin[2]);
        rayD.Direction = Vector3d(vDirection[0], vDirection[1], vDirection[2]);
        for (int i = 0; i < 3; ++i) {
            slab.vOrigin[i] = vOrigin[i];
            slab.vInvDir[i] = 1.0f / vDirection[i];
            slab.nSign[i] = slab.vInvDir[i] < 0 ? 1 : 0;
        }
    }

    // Whether the walk enters the box: it holds the origin, or the ray
    // enters it ahead of the origin no later than fBest.
    // Inline: every visited node asks, and a call per node costs as much as
    // the test.
    bool Enters(const Box3f& box, float fBest) const
    {
        if (box.Min[0] <= o[0] && o[0] <= box.Max[0] && box.Min[1] <= o[1] && o[1] <= box.Max[1] &&
            box.Min[2] <= o[2] && o[2] <= box.Max[2])
            return true;
        const float* bounds[2] = {box.Min, box.Max};
        const float* r = slab.vInvDir;
        const std::int32_t* sg = slab.nSign;
        float tmin = (bounds[sg[0]][0] - o[0]) * r[0];
        float tmax = (bounds[1 - sg[0]][0] - o[0]) * r[0];
        const float tymin = (bounds[sg[1]][1] - o[1]) * r[1];
        const float tymax = (bounds[1 - sg[1]][1] - o[1]) * r[1];
        if (tmin > tymax || tymin > tmax)
            return false;
        tmin = tymin > tmin ? tymin : tmin;
        tmax = tymax < tmax ? tymax : tmax;
        const float tzmin = (bounds[sg[2]][2] - o[2]) * r[2];
        const float tzmax = (bounds[1 - sg[2]][2] - o[2]) * r[2];
        if (tmin > tzmax || tzmin > tmax)
            return false;
        tmin = tzmin > tmin ? tzmin : tmin;
        // The slab test's rule: the entry lies strictly ahead of the origin.
        return tmin > 0 && !(tmin > fBest);
    }
};

float PointBoxDistanceSquared(const Box3f& box, const Vector3f& p)
{
    float d[3];
    for (int i = 0; i < 3; ++i) {
        if (p[i] > box.Max[i])
            d[i] = p[i] - box.Max[i];
        else if (box.Min[i] > p[i])
            d[i] = box.Min[i] - p[i];
        else
            d[i] = 0;
    }
    return d[1] * d[1] + d[0] * d[0] + d[2] * d[2];
}

// Ranks the present children of a node by a bound, nearest first.
template <typename Bound>
void RankChildren(const IMeshOctree::OctreeNode* n, Bound bound, DistanceEntry entries[8])
{
    for (int i = 0; i < 8; ++i) {
        const IMeshOctree::OctreeNode* c = n->pChildren[i];
        entries[i] = c != nullptr ? DistanceEntry{i, bound(c->box)} : DistanceEntry{-1, FLT_MAX};
    }
    SortByDistance8(entries);
}

} // namespace

Box3f IMeshOctree::GetBounds() { return m_bounds; }

Box3f IMeshOctree::GetRootBounds()
{
    EnsureBuilt();
    if (m_pRoot == nullptr) {
        Box3f box;
        EmptyBox3(box);
        return box;
    }
    return m_pRoot->box;
}

namespace {

// State of one nearest-hit walk.
struct HitWalk
{
    const IMesh* pMesh;
    const ITriangleFilter* pFilter;
    const OctreeRay& ray;
    float fBest;
    bool bFirstImprovementEndsNode;
    Vector3f& vHit;
    unsigned& tID;
    int nFirstChild = (ray.d[0] < 0 ? 1 : 0) + (ray.d[1] < 0 ? 2 : 0) + (ray.d[2] < 0 ? 4 : 0);

    bool Visit(const IMeshOctree::OctreeNode* n)
    {
        if (!ray.Enters(n->box, fBest))
            return false;
        bool bFound = false;
        for (std::uint32_t t : n->vTriangles) {
            if (pFilter != nullptr && !pFilter->AcceptTriangle(t))
                continue;
            Wm4::Triangle3<double> tri;
            pMesh->GetTriVertices(t, tri.V);
            double tHit = 0;
            if (!RayTriangleHit(ray.rayD.Origin, ray.rayD.Direction, tri.V, tHit))
                continue;
            const float tRay = float(tHit);
            if (fBest > tRay) {
                fBest = tRay;
                for (int i = 0; i < 3; ++i)
                    vHit[i] = ray.o[i] + tRay * ray.d[i];
                tID = t;
                bFound = true;
                if (bFirstImprovementEndsNode)
                    return true;
            }
        }
        // Children front to back along the ray, so that near hits lower
        // best before far boxes are tested.
        for (int k = 0; k < 8; ++k) {
            const IMeshOctree::OctreeNode* c = n->pChildren[k ^ nFirstChild];
            if (c != nullptr && Visit(c))
                bFound = true;
        }
        return bFound;
    }
};

} // namespace

bool IMeshOctree::FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                         unsigned& tID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const OctreeRay ray(vOrigin, vDirection);
    HitWalk walk{m_pMesh, m_pTriFilter, ray, FLT_MAX, false, vHit, tID};
    return walk.Visit(m_pRoot);
}

bool IMeshOctree::FindNearestHitTriangleFromNode(const OctreeNode* pStart, const Vector3f& vOrigin,
                                                 const Vector3f& vDirection, Vector3f& vHit, unsigned& tID)
{
    if (m_pRoot == nullptr)
        lgASSERT(m_pRoot);
    if (pStart == nullptr)
        return false;
    const OctreeRay ray(vOrigin, vDirection);
    HitWalk walk{m_pMesh, m_pTriFilter, ray, FLT_MAX, false, vHit, tID};
    return walk.Visit(pStart);
}

bool IMeshOctree::FindHitTriangleWithin(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                        unsigned& tID, float fLimit)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const OctreeRay ray(vOrigin, vDirection);
    HitWalk walk{m_pMesh, m_pTriFilter, ray, fLimit, true, vHit, tID};
    return walk.Visit(m_pRoot);
}

namespace {

void SortHitsAlong(std::vector<RayHitEntry>& vHits, const Vector3f& d)
{
    std::sort(vHits.begin(), vHits.end(), [&d](const RayHitEntry& a, const RayHitEntry& b) {
        return d[0] * a.x + d[1] * a.y + d[2] * a.z < d[0] * b.x + d[1] * b.y + d[2] * b.z;
    });
}

void CollectAllHits(const IMesh* pMesh, const ITriangleFilter* pFilter, const OctreeRay& ray,
                    const IMeshOctree::OctreeNode* n, std::vector<RayHitEntry>& vHits)
{
    if (!ray.Enters(n->box, FLT_MAX))
        return;
    for (std::uint32_t t : n->vTriangles) {
        if (pFilter != nullptr && !pFilter->AcceptTriangle(t))
            continue;
        Wm4::Triangle3<double> tri;
        pMesh->GetTriVertices(t, tri.V);
        Wm4::IntrRay3Triangle3<double> intr(ray.rayD, tri);
        if (!intr.Find())
            continue;
        const float tRay = float(intr.GetRayT());
        vHits.push_back(RayHitEntry{ray.o[0] + tRay * ray.d[0], ray.o[1] + tRay * ray.d[1],
                                    ray.o[2] + tRay * ray.d[2], t});
    }
    for (const IMeshOctree::OctreeNode* c : n->pChildren)
        if (c != nullptr)
            CollectAllHits(pMesh, pFilter, ray, c, vHits);
}

void CollectAxisHits(const IMesh* pMesh, const Vector3f& p, int a, const IMeshOctree::OctreeNode* n,
                     std::vector<RayHitEntry>& vHits)
{
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const Box3f& box = n->box;
    if (p[a] > box.Max[a] || p[b] < box.Min[b] || p[b] > box.Max[b] || p[c] < box.Min[c] || p[c] > box.Max[c])
        return;
    Wm4::Ray3<double> ray;
    ray.Origin = Vector3d(p[0], p[1], p[2]);
    ray.Direction = Vector3d(0, 0, 0);
    ray.Direction[a] = 1;
    for (std::uint32_t t : n->vTriangles) {
        Wm4::Triangle3<double> tri;
        pMesh->GetTriVertices(t, tri.V);
        const Vector3d* v = tri.V;
        if (p[a] > v[0][a] && p[a] > v[1][a] && p[a] > v[2][a])
            continue;
        bool bOutside = false;
        for (int k : {b, c}) {
            const double lo = std::min({v[0][k], v[1][k], v[2][k]}), hi = std::max({v[0][k], v[1][k], v[2][k]});
            if (p[k] < lo || p[k] > hi)
                bOutside = true;
        }
        if (bOutside)
            continue;
        Wm4::IntrRay3Triangle3<double> intr(ray, tri);
        if (!intr.Find())
            continue;
        RayHitEntry hit{p[0], p[1], p[2], t};
        (&hit.x)[a] = p[a] + float(intr.GetRayT());
        vHits.push_back(hit);
    }
    for (const IMeshOctree::OctreeNode* child : n->pChildren)
        if (child != nullptr)
            CollectAxisHits(pMesh, p, a, child, vHits);
}

} // namespace

bool IMeshOctree::FindAllHitTriangles(const Vector3f& vOrigin, const Vector3f& vDirection,
                                      std::vector<RayHitEntry>& vHits, bool bSort)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const std::size_t nBefore = vHits.size();
    CollectAllHits(m_pMesh, m_pTriFilter, OctreeRay(vOrigin, vDirection), m_pRoot, vHits);
    if (bSort)
        SortHitsAlong(vHits, vDirection);
    return vHits.size() > nBefore;
}

bool IMeshOctree::FindAllAxisHitTriangles(const Vector3f& vPoint, int nAxis, std::vector<RayHitEntry>& vHits,
                                          bool bSort)
{
    EnsureBuilt();
    if (m_pRoot == nullptr || nAxis < 0 || nAxis > 2)
        return false;
    const std::size_t nBefore = vHits.size();
    CollectAxisHits(m_pMesh, vPoint, nAxis, m_pRoot, vHits);
    if (bSort) {
        Vector3f e(0, 0, 0);
        e[nAxis] = 1;
        SortHitsAlong(vHits, e);
    }
    return vHits.size() > nBefore;
}

namespace {

// State of one nearest-point walk: best holds the distance, compared as a
// square against the squared bounds and measures.
struct NearestPointWalk
{
    const IMesh* pMesh;
    const ITriangleFilter* pFilter;
    Vector3f p;
    Vector3d pD;
    float fBest;
    Vector3f& vNearest;
    unsigned& tID;

    bool Visit(const IMeshOctree::OctreeNode* n)
    {
        DistanceEntry entries[8];
        RankChildren(n, [this](const Box3f& box) { return PointBoxDistanceSquared(box, p); }, entries);
        bool bFound = false;
        for (const DistanceEntry& e : entries) {
            if (e.nKey < 0 || e.fDistance > fBest * fBest)
                break;
            if (Visit(n->pChildren[e.nKey]))
                bFound = true;
        }
        for (std::uint32_t t : n->vTriangles) {
            if (pFilter != nullptr && !pFilter->AcceptTriangle(t))
                continue;
            Wm4::Triangle3<double> tri;
            pMesh->GetTriVertices(t, tri.V);
            // The triangle's own box first: cheaper than the exact measure,
            // and a triangle whose box lies beyond best cannot improve it.
            double fBoxD2 = 0;
            for (int i = 0; i < 3; ++i) {
                const double lo = std::min({tri.V[0][i], tri.V[1][i], tri.V[2][i]});
                const double hi = std::max({tri.V[0][i], tri.V[1][i], tri.V[2][i]});
                const double e = pD[i] < lo ? lo - pD[i] : (pD[i] > hi ? pD[i] - hi : 0.0);
                fBoxD2 += e * e;
            }
            if (!(double(fBest) * double(fBest) > fBoxD2))
                continue;
            double bary[3];
            double d2 = PointTriangleDistanceSquared(pD, tri.V, bary);
            Vector3f q(0, 0, 0);
            if (d2 >= 0) {
                for (int k = 0; k < 3; ++k)
                    for (int i = 0; i < 3; ++i)
                        q[i] += float(bary[k] * tri.V[k][i]);
            } else {
                // A triangle without area: its nearest edge point.
                d2 = DBL_MAX;
                for (int k = 0; k < 3; ++k) {
                    const ClosestPair pair = SegmentSegmentClosest(pD, pD, tri.V[k], tri.V[(k + 1) % 3]);
                    if (pair.fDistance * pair.fDistance < d2) {
                        d2 = pair.fDistance * pair.fDistance;
                        q = Vector3f(float(pair.vOnSecond[0]), float(pair.vOnSecond[1]), float(pair.vOnSecond[2]));
                    }
                }
            }
            if (double(fBest) * double(fBest) > d2) {
                fBest = float(std::sqrt(d2));
                vNearest = q;
                tID = t;
                bFound = true;
            }
        }
        return bFound;
    }
};

struct NearestVertexWalk
{
    const IMesh* pMesh;
    const ITriangleFilter* pFilter;
    Vector3f p;
    float fBest;
    unsigned& vID;

    bool Visit(const IMeshOctree::OctreeNode* n)
    {
        DistanceEntry entries[8];
        RankChildren(n, [this](const Box3f& box) { return PointBoxDistanceSquared(box, p); }, entries);
        bool bFound = false;
        for (const DistanceEntry& e : entries) {
            if (e.nKey < 0 || e.fDistance > fBest * fBest)
                break;
            if (Visit(n->pChildren[e.nKey]))
                bFound = true;
        }
        for (std::uint32_t t : n->vTriangles) {
            if (pFilter != nullptr && !pFilter->AcceptTriangle(t))
                continue;
            unsigned tri[3];
            pMesh->GetTriangle(t, tri);
            for (unsigned v : tri) {
                Vector3f q;
                pMesh->GetVertex(v, q);
                const Vector3f d = q - p;
                const float d2 = d.Dot(d);
                if (fBest * fBest > d2) {
                    fBest = std::sqrt(d2);
                    vID = v;
                    bFound = true;
                }
            }
        }
        return bFound;
    }
};

} // namespace

bool IMeshOctree::FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID)
{
    return FindNearestTriangleWithin(vPoint, FLT_MAX, vNearest, tID);
}

bool IMeshOctree::FindNearestTriangleWithin(const Vector3f& vPoint, float fLimit, Vector3f& vNearest,
                                            unsigned& tID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    NearestPointWalk walk{m_pMesh, m_pTriFilter, vPoint, Vector3d(vPoint[0], vPoint[1], vPoint[2]), fLimit,
                          vNearest, tID};
    return walk.Visit(m_pRoot);
}

bool IMeshOctree::FindNearestVertex(const Vector3f& vPoint, unsigned& vID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    NearestVertexWalk walk{m_pMesh, m_pTriFilter, vPoint, FLT_MAX, vID};
    return walk.Visit(m_pRoot);
}

} // namespace gsk
