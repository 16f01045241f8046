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

namespace {
constexpr std::uint32_t kLooseBit = 0x80000000u;
constexpr std::uint32_t kNowhere = 0xFFFFFFFFu;
constexpr std::uint32_t kLeafSize = 8;
} // namespace

void MeshTriangleScan::Bind(const IMesh* pMesh)
{
    m_pMesh = pMesh;
    Reset();
}

void MeshTriangleScan::Reset()
{
    m_bBuilt = false;
    m_vEntries.clear();
    m_vNodes.clear();
    m_vLoose.clear();
    m_vWhere.clear();
    m_nLive = 0;
    m_Bounds = Empty();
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

void MeshTriangleScan::BuildNode(std::uint32_t nNode, std::uint32_t nFirst, std::uint32_t nCount)
{
    Box3f box = Empty();
    Box3f centres = Empty();
    for (std::uint32_t i = nFirst; i < nFirst + nCount; ++i) {
        Grow(box, m_vEntries[i].box);
        for (int k = 0; k < 3; ++k) {
            const float c = 0.5f * (m_vEntries[i].box.Min[k] + m_vEntries[i].box.Max[k]);
            centres.Min[k] = std::min(centres.Min[k], c);
            centres.Max[k] = std::max(centres.Max[k], c);
        }
    }
    m_vNodes[nNode] = Node{box, nFirst, nCount};
    if (nCount <= kLeafSize)
        return;
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (centres.Max[k] - centres.Min[k] > centres.Max[axis] - centres.Min[axis])
            axis = k;
    const std::uint32_t nHalf = nCount / 2;
    auto first = m_vEntries.begin() + nFirst;
    std::nth_element(first, first + nHalf, first + nCount, [axis](const Entry& a, const Entry& b) {
        return a.box.Min[axis] + a.box.Max[axis] < b.box.Min[axis] + b.box.Max[axis];
    });
    // The two children sit next to each other: the right one follows the left.
    const std::uint32_t nLeft = std::uint32_t(m_vNodes.size());
    m_vNodes.resize(m_vNodes.size() + 2);
    m_vNodes[nNode].nFirst = nLeft;
    m_vNodes[nNode].nCount = 0;
    BuildNode(nLeft, nFirst, nHalf);
    BuildNode(nLeft + 1, nFirst + nHalf, nCount - nHalf);
}

void MeshTriangleScan::Build()
{
    Reset();
    if (m_pMesh != nullptr) {
        const unsigned nMax = m_pMesh->GetMaxTriangleID();
        m_vWhere.assign(nMax, kNowhere);
        for (unsigned t = 0; t < nMax; ++t)
            if (m_pMesh->IsTriangle(t)) {
                m_vEntries.push_back(MakeEntry(t));
                Grow(m_Bounds, m_vEntries.back().box);
            }
        m_nLive = m_vEntries.size();
        if (!m_vEntries.empty()) {
            m_vNodes.reserve(4 * (m_vEntries.size() / kLeafSize + 1));
            m_vNodes.resize(1);
            BuildNode(0, 0, std::uint32_t(m_vEntries.size()));
        }
        for (std::uint32_t i = 0; i < m_vEntries.size(); ++i)
            m_vWhere[m_vEntries[i].tID] = i;
    }
    m_bBuilt = true;
}

void MeshTriangleScan::MarkRemoved(unsigned tID)
{
    if (tID >= m_vWhere.size() || m_vWhere[tID] == kNowhere)
        return;
    const std::uint32_t w = m_vWhere[tID];
    if (w & kLooseBit)
        m_vLoose[w & ~kLooseBit].tID = kNowhere;
    else
        m_vEntries[w].tID = kNowhere;
    m_vWhere[tID] = kNowhere;
    --m_nLive;
}

void MeshTriangleScan::Remove(const std::vector<unsigned>& vTriangles)
{
    if (!m_bBuilt)
        return;
    for (unsigned t : vTriangles)
        MarkRemoved(t);
}

void MeshTriangleScan::Update(const std::vector<unsigned>& vTriangles)
{
    if (!m_bBuilt)
        return;
    for (unsigned t : vTriangles) {
        MarkRemoved(t);
        if (!m_pMesh->IsTriangle(t))
            continue;
        if (t >= m_vWhere.size())
            m_vWhere.resize(std::size_t(t) + 1, kNowhere);
        m_vWhere[t] = std::uint32_t(m_vLoose.size()) | kLooseBit;
        m_vLoose.push_back(MakeEntry(t));
        Grow(m_Bounds, m_vLoose.back().box);
        ++m_nLive;
    }
}

void MeshTriangleScan::Remap(const IDMap& triangleMap)
{
    if (!m_bBuilt)
        return;
    std::vector<std::uint32_t> where;
    auto remap = [&](Entry& e, std::uint32_t nSlot) {
        if (e.tID == kNowhere)
            return;
        e.tID = triangleMap.GetMapping(e.tID);
        if (e.tID == kNowhere)
            return;
        if (e.tID >= where.size())
            where.resize(std::size_t(e.tID) + 1, kNowhere);
        where[e.tID] = nSlot;
    };
    for (std::uint32_t i = 0; i < m_vEntries.size(); ++i)
        remap(m_vEntries[i], i);
    for (std::uint32_t i = 0; i < m_vLoose.size(); ++i)
        remap(m_vLoose[i], i | kLooseBit);
    m_vWhere.swap(where);
}

template <typename BoxTest, typename Visit>
void MeshTriangleScan::Traverse(BoxTest boxTest, Visit visit) const
{
    for (const Entry& e : m_vLoose)
        if (e.tID != kNowhere && boxTest(e.box))
            visit(e);
    if (m_vNodes.empty())
        return;
    std::uint32_t stack[64];
    int nTop = 0;
    stack[nTop++] = 0;
    while (nTop > 0) {
        const Node& node = m_vNodes[stack[--nTop]];
        if (!boxTest(node.box))
            continue;
        if (node.nCount > 0) {
            for (std::uint32_t i = node.nFirst; i < node.nFirst + node.nCount; ++i)
                if (m_vEntries[i].tID != kNowhere && boxTest(m_vEntries[i].box))
                    visit(m_vEntries[i]);
        } else if (nTop + 2 <= 64) {
            stack[nTop++] = node.nFirst + 1;
            stack[nTop++] = node.nFirst;
        }
    }
}

bool MeshTriangleScan::Nearest(const Vector3f& vPoint, float fBound, const ITriangleFilter* pFilter,
                               Vector3f& vNearest, unsigned& tID, float* pDistance) const
{
    double fBest2 = double(fBound) * fBound;
    bool bFound = false;
    const double p[3] = {vPoint[0], vPoint[1], vPoint[2]};
    Traverse([&](const Box3f& box) { return BoxDistanceSquared(box, vPoint) <= fBest2; },
             [&](const Entry& e) {
                 if (pFilter != nullptr && !pFilter->AcceptTriangle(e.tID))
                     return;
                 Vector3f v[3];
                 m_pMesh->GetTriVertices(e.tID, v);
                 const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                              c[3] = {v[2][0], v[2][1], v[2][2]};
                 double closest[3], bary[3];
                 const double d2 = PointTriangleDistanceSquared(p, a, b, c, closest, bary);
                 // Equal distances keep the triangle with the lower ID, so the
                 // answer does not depend on the tree's layout.
                 if (d2 < fBest2 || (bFound && d2 == fBest2 && e.tID < tID)) {
                     fBest2 = d2;
                     vNearest = Vector3f(float(closest[0]), float(closest[1]), float(closest[2]));
                     tID = e.tID;
                     bFound = true;
                 }
             });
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
    Traverse([&](const Box3f& box) { return RayMeetsBox(box, vOrigin, vDirection); },
             [&](const Entry& e) {
                 if (pFilter != nullptr && !pFilter->AcceptTriangle(e.tID))
                     return;
                 Vector3f v[3];
                 m_pMesh->GetTriVertices(e.tID, v);
                 const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                              c[3] = {v[2][0], v[2][1], v[2][2]};
                 double t, bary[3];
                 if (RayTriangleIntersection(o, d, a, b, c, t, bary) &&
                     (t < fBest || (bFound && t == fBest && e.tID < tID))) {
                     fBest = t;
                     tID = e.tID;
                     vHit = Vector3f(float(o[0] + t * d[0]), float(o[1] + t * d[1]), float(o[2] + t * d[2]));
                     bFound = true;
                 }
             });
    return bFound;
}

unsigned MeshTriangleScan::CountHits(const Vector3f& vOrigin, const Vector3f& vDirection) const
{
    unsigned nHits = 0;
    const double o[3] = {vOrigin[0], vOrigin[1], vOrigin[2]}, d[3] = {vDirection[0], vDirection[1], vDirection[2]};
    Traverse([&](const Box3f& box) { return RayMeetsBox(box, vOrigin, vDirection); },
             [&](const Entry& e) {
                 Vector3f v[3];
                 m_pMesh->GetTriVertices(e.tID, v);
                 const double a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                              c[3] = {v[2][0], v[2][1], v[2][2]};
                 double t, bary[3];
                 if (RayTriangleIntersection(o, d, a, b, c, t, bary))
                     ++nHits;
             });
    return nHits;
}

} // namespace gsk
