#include "sculpt/libgeometry/spatial/IMeshBVTree.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gsk {

namespace {
constexpr std::uint32_t kListBit = 0x80000000u;
constexpr std::uint32_t kMaxSkip = 4095;
// 65536 bytes of nodes a block.
constexpr unsigned kNodeBlock = 65536 / sizeof(IMeshBVTree::IMeshBVNode);
} // namespace

struct IMeshBVTree::NearestQuery
{
    Vector3f p;
    Vector3d pD;
    float fBest;
    Vector3f vNearest;
    unsigned tID;
};

struct IMeshBVTree::HitQuery
{
    Wm4::Ray3<double> ray;
    Vector3f o;
    Vector3f d;
    SlabRay slab;
    float fBest;
    Vector3f vHit;
    unsigned tID;
};

IMeshBVTree::IMeshBVTree() : m_fLastQueryDistance(FLT_MAX), m_NodePool(kNodeBlock) {}

IMeshBVTree::IMeshBVTree(const IMesh* pMesh) : IMeshBVTree() { m_pMesh = pMesh; }

IMeshBVTree::~IMeshBVTree() = default;

void IMeshBVTree::SetMesh(const IMesh* pMesh)
{
    Clear();
    m_pMesh = pMesh;
}

void IMeshBVTree::Clear()
{
    m_vEntries.clear();
    m_NodePool.clear();
    m_nNextNodeID = 1;
    m_pRoot = nullptr;
    m_nEntries = 0;
}

IMeshBVTree::IMeshBVNode* IMeshBVTree::AllocNode()
{
    IMeshBVNode* pNode = m_NodePool.allocate();
    pNode->nID = m_nNextNodeID++;
    pNode->pLeft = pNode->pRight = nullptr;
    pNode->nPayload = 0;
    return pNode;
}

void IMeshBVTree::Rebuild()
{
    Clear();
    if (m_pMesh == nullptr)
        return;
    std::uint32_t nCount = 0;
    for (auto it = m_pMesh->BeginTriangles(), end = m_pMesh->EndTriangles(); it != end; ++it)
        ++nCount;
    if (nCount < 2)
        return;
    m_vEntries.resize(nCount);
    m_nEntries = nCount;
    m_pRoot = AllocNode();
    std::uint32_t j = 0;
    for (auto it = m_pMesh->BeginTriangles(), end = m_pMesh->EndTriangles(); it != end; ++it)
        m_vEntries[j++] = Entry{m_pRoot->nID, 1, *it};
    m_pRoot->nPayload = kListBit;
    UpdateNodeBox(m_pRoot);
}

std::uint32_t IMeshBVTree::NextEntry(std::uint32_t nIndex, std::uint32_t nNode) const
{
    std::uint32_t j = nIndex + m_vEntries[nIndex].nSkip;
    while (j < m_nEntries && m_vEntries[j].nNode != nNode)
        ++j;
    return std::min(j, m_nEntries);
}

void IMeshBVTree::UpdateNodeBox(IMeshBVNode* pNode)
{
    Box3f box;
    EmptyBox3(box);
    auto add = [&](std::uint32_t tID) {
        Vector3f v[3];
        m_pMesh->GetTriVertices(tID, v);
        for (const Vector3f& p : v)
            BoxContain(box, p);
    };
    if ((pNode->nPayload & kListBit) == 0) {
        add(pNode->nPayload);
    } else {
        for (std::uint32_t i = pNode->nPayload & ~kListBit; i < m_nEntries; i = NextEntry(i, pNode->nID))
            add(m_vEntries[i].tID);
    }
    pNode->box = box;
}

Vector3f IMeshBVTree::Centroid(std::uint32_t tID) const
{
    Vector3f v[3];
    m_pMesh->GetTriVertices(tID, v);
    return ((v[0] + v[1]) + v[2]) * 0.33333334f;
}

void IMeshBVTree::SplitNode(IMeshBVNode* pNode)
{
    IMeshBVNode* children[2] = {AllocNode(), AllocNode()};
    pNode->pLeft = children[0];
    pNode->pRight = children[1];
    const std::uint32_t nFirst = pNode->nPayload & ~kListBit;

    Vector3f vSum(0, 0, 0);
    std::uint32_t nCount = 0;
    for (std::uint32_t i = nFirst; i < m_nEntries; i = NextEntry(i, pNode->nID)) {
        vSum += Centroid(m_vEntries[i].tID);
        ++nCount;
    }
    const Vector3f vMean = nCount > 0 ? vSum * (1.0f / float(nCount)) : vSum;
    const float ex = pNode->box.Max[0] - pNode->box.Min[0], ey = pNode->box.Max[1] - pNode->box.Min[1],
                ez = pNode->box.Max[2] - pNode->box.Min[2];
    const float fLargest = std::max(ey, ez);
    const int nAxis = !(ex < fLargest) ? 0 : (ez == fLargest ? 2 : 1);

    // Bookkeeping of the children's chains: first and previous entry.
    std::uint32_t nCounts[2] = {0, 0};
    std::uint32_t nPrevious[2] = {0, 0};
    auto give = [&](std::uint32_t i, int c) {
        m_vEntries[i].nNode = children[c]->nID;
        if (nCounts[c] == 0) {
            children[c]->nPayload = i | kListBit;
        } else {
            const std::uint32_t nSkip = std::min(i - nPrevious[c], kMaxSkip);
            if (nSkip == 0)
                lgRaiseFatalError();
            m_vEntries[nPrevious[c]].nSkip = nSkip;
        }
        nPrevious[c] = i;
        ++nCounts[c];
    };
    for (std::uint32_t i = nFirst; i < m_nEntries;) {
        const std::uint32_t nNext = NextEntry(i, pNode->nID);
        give(i, Centroid(m_vEntries[i].tID)[nAxis] < vMean[nAxis] ? 0 : 1);
        i = nNext;
    }
    if (nCounts[0] == 0 || nCounts[1] == 0) {
        // Every centroid on one side: deal the entries out in turn.
        const int nFull = nCounts[0] == 0 ? 1 : 0;
        const std::uint32_t nFullID = children[nFull]->nID;
        const std::uint32_t nStart = children[nFull]->nPayload & ~kListBit;
        nCounts[0] = nCounts[1] = 0;
        int c = 0;
        for (std::uint32_t i = nStart; i < m_nEntries && nCount > 0;) {
            const std::uint32_t nNext = NextEntry(i, nFullID);
            give(i, c);
            c ^= 1;
            i = nNext;
        }
        if (nCounts[0] == 0 || nCounts[1] == 0)
            lgRaiseDevelError();
    }
    for (int c = 0; c < 2; ++c) {
        if (nCounts[c] == 1)
            children[c]->nPayload = m_vEntries[children[c]->nPayload & ~kListBit].tID;
        if (nCounts[c] > 0)
            UpdateNodeBox(children[c]);
        else
            EmptyBox3(children[c]->box);
    }
}

void IMeshBVTree::SplitAll(IMeshBVNode* pNode)
{
    while ((pNode->nPayload & kListBit) != 0) {
        if (pNode->pLeft == nullptr)
            SplitNode(pNode);
        SplitAll(pNode->pLeft);
        pNode = pNode->pRight;
    }
}

void IMeshBVTree::BuildFull()
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot != nullptr)
        SplitAll(m_pRoot);
}

void IMeshBVTree::GetBounds(Box3f& box)
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot != nullptr)
        box = m_pRoot->box;
}

Box3f IMeshBVTree::GetBounds()
{
    Box3f box;
    EmptyBox3(box);
    GetBounds(box);
    return box;
}

bool IMeshBVTree::FindNearestInNode(IMeshBVNode* pNode, NearestQuery& q)
{
    if (!(PointBoxDistance(pNode->box, q.p) < q.fBest))
        return false;
    if ((pNode->nPayload & kListBit) != 0) {
        if (pNode->pLeft == nullptr)
            SplitNode(pNode);
        const bool bLeft = FindNearestInNode(pNode->pLeft, q);
        const bool bRight = FindNearestInNode(pNode->pRight, q);
        return bLeft || bRight;
    }
    Wm4::Triangle3<double> tri;
    m_pMesh->GetTriVertices(pNode->nPayload, tri.V);
    Wm4::DistVector3Triangle3<double> dist(q.pD, tri);
    const float fDistance = float(dist.Get());
    if (!std::isfinite(fDistance) || !(fDistance < q.fBest))
        return false;
    q.fBest = fDistance;
    Vector3d vSum(0, 0, 0);
    for (int i = 0; i < 3; ++i)
        vSum += tri.V[i] * dist.GetTriangleBary(i);
    q.vNearest = Vector3f(float(vSum[0]), float(vSum[1]), float(vSum[2]));
    q.tID = pNode->nPayload;
    return true;
}

bool IMeshBVTree::FindNearestTriangle(const Vector3f& vPoint, Vector3f& vNearest, unsigned& tID)
{
    m_fLastQueryDistance = FLT_MAX;
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot == nullptr)
        return false;
    NearestQuery q{vPoint, Vector3d(vPoint[0], vPoint[1], vPoint[2]), FLT_MAX, Vector3f(0, 0, 0), 0};
    const bool bFound = FindNearestInNode(m_pRoot, q);
    m_fLastQueryDistance = q.fBest;
    if (bFound) {
        vNearest = q.vNearest;
        tID = q.tID;
    }
    return bFound;
}

bool IMeshBVTree::FindHitInNode(IMeshBVNode* pNode, HitQuery& q)
{
    if (!BoxContainsPoint(pNode->box, q.o[0], q.o[1], q.o[2])) {
        float tEnter = 0, tExit = 0;
        if (!RaySlabTest(pNode->box, q.slab.vOrigin, q.slab.vInvDir, q.slab.nSign, tEnter, tExit) ||
            !(tEnter < q.fBest))
            return false;
    }
    if ((pNode->nPayload & kListBit) != 0) {
        if (pNode->pLeft == nullptr)
            SplitNode(pNode);
        const bool bLeft = FindHitInNode(pNode->pLeft, q);
        const bool bRight = FindHitInNode(pNode->pRight, q);
        return bLeft || bRight;
    }
    Wm4::Triangle3<double> tri;
    m_pMesh->GetTriVertices(pNode->nPayload, tri.V);
    Wm4::IntrRay3Triangle3<double> intr(q.ray, tri);
    if (!intr.Find())
        return false;
    const double t = intr.GetRayT();
    const Vector3d h = q.ray.Origin + q.ray.Direction * t;
    const float fDistance = float((h - q.ray.Origin).Length());
    if (!(q.fBest > fDistance))
        return false;
    q.fBest = fDistance;
    q.vHit = Vector3f(float(h[0]), float(h[1]), float(h[2]));
    q.tID = pNode->nPayload;
    return true;
}

bool IMeshBVTree::FindNearestHitTriangle(const Vector3f& vOrigin, const Vector3f& vDirection, Vector3f& vHit,
                                         unsigned& tID)
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot == nullptr)
        return false;
    HitQuery q;
    q.ray = Wm4::Ray3<double>(Vector3d(vOrigin[0], vOrigin[1], vOrigin[2]),
                              Vector3d(vDirection[0], vDirection[1], vDirection[2]));
    q.o = vOrigin;
    q.d = vDirection;
    for (int i = 0; i < 3; ++i) {
        q.slab.vOrigin[i] = vOrigin[i];
        q.slab.vInvDir[i] = 1.0f / vDirection[i];
        q.slab.nSign[i] = q.slab.vInvDir[i] < 0 ? 1 : 0;
    }
    q.fBest = FLT_MAX;
    q.tID = IMesh::InvalidID;
    const bool bFound = FindHitInNode(m_pRoot, q);
    if (bFound) {
        vHit = q.vHit;
        tID = q.tID;
    }
    return bFound;
}

bool IMeshBVTree::FindNearestVertex(const Vector3f& vPoint, unsigned& vID)
{
    m_fLastQueryDistance = FLT_MAX;
    Vector3f vNearest;
    unsigned tID = IMesh::InvalidID;
    if (!FindNearestTriangle(vPoint, vNearest, tID))
        return false;
    unsigned tri[3];
    m_pMesh->GetTriangle(tID, tri);
    float fBest = FLT_MAX;
    for (unsigned v : tri) {
        Vector3f p;
        m_pMesh->GetVertex(v, p);
        const float d2 = (p - vPoint).SquaredLength();
        if (fBest > d2) {
            fBest = d2;
            vID = v;
        }
    }
    m_fLastQueryDistance = std::sqrt(fBest);
    return true;
}

void IMeshBVTree::RemoveTriangles(const std::vector<unsigned>& /*vTriangles*/) { lgRaiseDevelError(); }
void IMeshBVTree::UpdateTriangles(const std::vector<unsigned>& /*vTriangles*/) { lgRaiseDevelError(); }

} // namespace gsk
