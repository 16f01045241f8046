// Nearest triangle or edge to a segment, triangle or ray, and the
// triangle-triangle intersection tests of the octree. The walks rank the
// children of a node by a lower bound of the distance to their boxes and
// stop at the first child beyond the best found so far.

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"
#include "sculpt/libgeometry/spatial/PrimitiveDistances.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace gsk {

namespace {

using Node = IMeshOctree::OctreeNode;

// Distance between two boxes (0 when they overlap): a lower bound of the
// distance between anything inside them.
float BoxBoxDistance(const Box3f& a, const Box3f& b)
{
    float d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const float gap = std::max({a.Min[i] - b.Max[i], b.Min[i] - a.Max[i], 0.0f});
        d2 += gap * gap;
    }
    return std::sqrt(d2);
}

Box3f PointsBox(std::initializer_list<Vector3f> points)
{
    Box3f box;
    EmptyBox3(box);
    for (const Vector3f& p : points)
        BoxContain(box, p);
    return box;
}

// The box swept by a ray: unbounded along the direction's signs.
Box3f RayBox(const Vector3f& o, const Vector3f& d)
{
    Box3f box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = d[i] < 0 ? -FLT_MAX : o[i];
        box.Max[i] = d[i] > 0 ? FLT_MAX : o[i];
    }
    return box;
}

Vector3f ToFloat(const Vector3d& v) { return Vector3f(float(v[0]), float(v[1]), float(v[2])); }
Vector3d ToDouble(const Vector3f& v) { return Vector3d(v[0], v[1], v[2]); }

// Walk shared by the element queries: measure(tID) gives the closest pair of
// one triangle (or of its edges) and reports improvements itself.
template <typename Measure>
bool NearestWalk(const Node* n, const Box3f& queryBox, float& fBest, Measure& measure)
{
    DistanceEntry entries[8];
    for (int i = 0; i < 8; ++i) {
        const Node* c = n->pChildren[i];
        entries[i] = c != nullptr ? DistanceEntry{i, BoxBoxDistance(c->box, queryBox)} : DistanceEntry{-1, FLT_MAX};
    }
    SortByDistance8(entries);
    bool bFound = false;
    for (const DistanceEntry& e : entries) {
        if (e.nKey < 0 || e.fDistance > fBest)
            break;
        if (NearestWalk(n->pChildren[e.nKey], queryBox, fBest, measure))
            bFound = true;
    }
    for (std::uint32_t t : n->vTriangles)
        if (measure(t, fBest))
            bFound = true;
    return bFound;
}

} // namespace

bool IMeshOctree::FindNearestTriangleToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment,
                                               Vector3f& vOnTriangle, unsigned& tID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const Vector3f a = segment.GetNegEnd(), b = segment.GetPosEnd();
    const Vector3d aD = ToDouble(a), bD = ToDouble(b);
    auto measure = [&](std::uint32_t t, float& fBest) {
        Vector3d v[3];
        m_pMesh->GetTriVertices(t, v);
        const ClosestPair pair = SegmentTriangleClosest(aD, bD, v);
        if (!(fBest > float(pair.fDistance)))
            return false;
        fBest = float(pair.fDistance);
        vOnSegment = ToFloat(pair.vOnFirst);
        vOnTriangle = ToFloat(pair.vOnSecond);
        tID = t;
        return true;
    };
    float fBest = FLT_MAX;
    NearestWalk(m_pRoot, PointsBox({a, b}), fBest, measure);
    return true;
}

bool IMeshOctree::FindNearestTriangleToTriangle(const Vector3f vTriangle[3], Vector3f& vOnQuery,
                                                Vector3f& vOnTriangle, unsigned& tID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const Vector3d q[3] = {ToDouble(vTriangle[0]), ToDouble(vTriangle[1]), ToDouble(vTriangle[2])};
    auto measure = [&](std::uint32_t t, float& fBest) {
        Vector3d v[3];
        m_pMesh->GetTriVertices(t, v);
        const ClosestPair pair = TriangleTriangleClosest(q, v);
        if (!(fBest > float(pair.fDistance)))
            return false;
        fBest = float(pair.fDistance);
        vOnQuery = ToFloat(pair.vOnFirst);
        vOnTriangle = ToFloat(pair.vOnSecond);
        tID = t;
        return true;
    };
    float fBest = FLT_MAX;
    NearestWalk(m_pRoot, PointsBox({vTriangle[0], vTriangle[1], vTriangle[2]}), fBest, measure);
    return true;
}

bool IMeshOctree::FindNearestEdgeToSegment(const Wm4::Segment3<float>& segment, Vector3f& vOnSegment,
                                           Vector3f& vOnEdge, unsigned& eID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const auto* pMesh = dynamic_cast<const VFTriangleMesh*>(m_pMesh);
    if (pMesh == nullptr)
        return true;
    const Vector3f a = segment.GetNegEnd(), b = segment.GetPosEnd();
    const Vector3d aD = ToDouble(a), bD = ToDouble(b);
    auto measure = [&](std::uint32_t t, float& fBest) {
        if (m_pTriFilter != nullptr && !m_pTriFilter->AcceptTriangle(t))
            return false;
        unsigned tri[3];
        pMesh->GetTriangle(t, tri);
        bool bFound = false;
        for (int k = 0; k < 3; ++k) {
            const unsigned e = pMesh->FindEdge(tri[k], tri[(k + 1) % 3]);
            if (e == IMesh::InvalidID)
                continue;
            Vector3f ends[2];
            pMesh->GetEdge(e, ends);
            const ClosestPair pair = SegmentSegmentClosest(aD, bD, ToDouble(ends[0]), ToDouble(ends[1]));
            if (fBest > float(pair.fDistance)) {
                fBest = float(pair.fDistance);
                vOnSegment = ToFloat(pair.vOnFirst);
                vOnEdge = ToFloat(pair.vOnSecond);
                eID = e;
                bFound = true;
            }
        }
        return bFound;
    };
    float fBest = FLT_MAX;
    NearestWalk(m_pRoot, PointsBox({a, b}), fBest, measure);
    return true;
}

bool IMeshOctree::FindNearestTriangleToRay(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vNearest,
                                           unsigned& tID)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    const Vector3d o = ToDouble(vOrigin), through = ToDouble(vOrigin + vDirection);
    const Box3f rayBox = RayBox(vOrigin, vDirection);
    auto measure = [&](std::uint32_t t, float& fBest) {
        Vector3d v[3];
        m_pMesh->GetTriVertices(t, v);
        Box3f triBox;
        EmptyBox3(triBox);
        for (const Vector3d& p : v)
            BoxContain(triBox, ToFloat(p));
        if (BoxBoxDistance(triBox, rayBox) > fBest)
            return false;
        const ClosestPair pair = SegmentTriangleClosest(o, through, v, true);
        if (!(fBest > float(pair.fDistance)))
            return false;
        fBest = float(pair.fDistance);
        vNearest = ToFloat(pair.vOnSecond);
        tID = t;
        return true;
    };
    float fBest = FLT_MAX;
    NearestWalk(m_pRoot, rayBox, fBest, measure);
    return true;
}

namespace {

// Triangles of an octree's mesh that cross a query triangle.
void CollectCrossing(const IMesh& mesh, const Node* n, const Vector3d q[3], const Box3f& queryBox,
                     std::vector<std::uint32_t>& vOut, bool bFirstOnly)
{
    if (!BoxesOverlap(n->box, queryBox) || (bFirstOnly && !vOut.empty()))
        return;
    for (std::uint32_t t : n->vTriangles) {
        Vector3d v[3];
        mesh.GetTriVertices(t, v);
        Box3f triBox;
        EmptyBox3(triBox);
        for (const Vector3d& p : v)
            BoxContain(triBox, ToFloat(p));
        if (BoxesOverlap(triBox, queryBox) && TrianglesCross(q, v)) {
            vOut.push_back(t);
            if (bFirstOnly)
                return;
        }
    }
    for (const Node* c : n->pChildren)
        if (c != nullptr)
            CollectCrossing(mesh, c, q, queryBox, vOut, bFirstOnly);
}

} // namespace

bool IMeshOctree::IntersectsOctree(IMeshOctree& other)
{
    EnsureBuilt();
    other.EnsureBuilt();
    if (m_pRoot == nullptr || other.m_pRoot == nullptr)
        return false;
    for (auto it = m_pMesh->BeginTriangles(), end = m_pMesh->EndTriangles(); it != end; ++it) {
        if (m_pTriFilter != nullptr && !m_pTriFilter->AcceptTriangle(*it))
            continue;
        Vector3d q[3];
        m_pMesh->GetTriVertices(*it, q);
        Box3f box;
        EmptyBox3(box);
        for (const Vector3d& p : q)
            BoxContain(box, ToFloat(p));
        std::vector<std::uint32_t> vFound;
        CollectCrossing(*other.m_pMesh, other.m_pRoot, q, box, vFound, true);
        if (!vFound.empty())
            return true;
    }
    return false;
}

bool IMeshOctree::IntersectsMesh(const VFTriangleMesh& mesh, bool bBuildOctree)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    if (bBuildOctree) {
        IMeshOctree other;
        other.SetMesh(&mesh);
        other.ConfigureForTriangleCount(mesh.GetTriangleCount());
        other.Rebuild();
        return IntersectsOctree(other);
    }
    for (auto it = mesh.BeginTriangles(), end = mesh.EndTriangles(); it != end; ++it) {
        Vector3d q[3];
        mesh.GetTriVertices(*it, q);
        Box3f box;
        EmptyBox3(box);
        for (const Vector3d& p : q)
            BoxContain(box, ToFloat(p));
        std::vector<std::uint32_t> vFound;
        CollectCrossing(*m_pMesh, m_pRoot, q, box, vFound, true);
        if (!vFound.empty())
            return true;
    }
    return false;
}

void IMeshOctree::FindIntersectingTriangles(const VFTriangleMesh& mesh,
                                            std::vector<std::pair<std::uint32_t, std::uint32_t>>& vPairs)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return;
    for (auto it = mesh.BeginTriangles(), end = mesh.EndTriangles(); it != end; ++it) {
        Vector3d q[3];
        mesh.GetTriVertices(*it, q);
        Box3f box;
        EmptyBox3(box);
        for (const Vector3d& p : q)
            BoxContain(box, ToFloat(p));
        std::vector<std::uint32_t> vFound;
        CollectCrossing(*m_pMesh, m_pRoot, q, box, vFound, false);
        for (std::uint32_t t : vFound)
            vPairs.emplace_back(*it, t);
    }
}

} // namespace gsk
