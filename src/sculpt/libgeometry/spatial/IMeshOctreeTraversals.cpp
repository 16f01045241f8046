// Walks over the triangle octree: visitors, box queries, paired descent of
// two octrees and the inside test by rays.

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "sculpt/libgeometry/base/ThreadRandom.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gsk {

namespace {

using Node = IMeshOctree::OctreeNode;

void WalkNodes(IMeshOctree::ITraversal& traversal, const Node* n, const Node* pParent)
{
    if (!traversal.NextNode(n, pParent))
        return;
    for (std::uint32_t t : n->vTriangles)
        traversal.NextTriangle(t);
    for (const Node* c : n->pChildren)
        if (c != nullptr)
            WalkNodes(traversal, c, n);
}

template <typename Box, typename Vec>
Box TriangleBox(const Vec v[3])
{
    Box box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = std::min({v[0][i], v[1][i], v[2][i]});
        box.Max[i] = std::max({v[0][i], v[1][i], v[2][i]});
    }
    return box;
}

float BoxVolume(const Box3f& b) { return (b.Max[0] - b.Min[0]) * (b.Max[1] - b.Min[1]) * (b.Max[2] - b.Min[2]); }

bool HasChildren(const Node* n)
{
    return std::any_of(std::begin(n->pChildren), std::end(n->pChildren), [](const Node* c) { return c != nullptr; });
}

void WalkPairs(IMeshOctree::IIntersectionTraversal& traversal, const Node* a, const Node* b)
{
    if (!BoxesOverlap(a->box, b->box) || !traversal.NextNodePair(a, b))
        return;
    const bool bA = HasChildren(a), bB = HasChildren(b);
    if (!bA && !bB)
        return;
    const bool bSplitA = bA && (!bB || BoxVolume(a->box) > BoxVolume(b->box));
    if (bSplitA) {
        for (const Node* c : a->pChildren)
            if (c != nullptr)
                WalkPairs(traversal, c, b);
    } else {
        for (const Node* c : b->pChildren)
            if (c != nullptr)
                WalkPairs(traversal, a, c);
    }
}

Vector3d TriangleUnitNormal(const IMesh& mesh, std::uint32_t tID)
{
    Vector3d v[3];
    mesh.GetTriVertices(tID, v);
    Vector3d n = (v[1] - v[0]).Cross(v[2] - v[0]);
    const double fLength = n.Length();
    return fLength > 1e-12 ? n / fLength : Vector3d(0, 0, 0);
}

// A pseudo-random direction drawn from the calling thread's generator,
// normalised (the zero vector when too short). Per thread, so that inside
// tests run from worker threads neither race nor depend on each other.
Vector3f RandomDirection()
{
    Vector3d d;
    for (int i = 0; i < 3; ++i)
        d[i] = 2.0 * double(ThreadRand()) / double(kThreadRandMax) - 1.0;
    const double fLength = d.Length();
    d = fLength > 1e-12 ? d / fLength : Vector3d(0, 0, 0);
    return Vector3f(float(d[0]), float(d[1]), float(d[2]));
}

void WalkTriangle(IMeshOctree::ITriangleTraversal& traversal, const Node* n, const ITriangleFilter* pFilter)
{
    if (!traversal.NextNode(n))
        return;
    // The node's box doubled about its centre: the query triangle is tested
    // with some slack, as the visitors refine with exact tests.
    Box3d box;
    for (int i = 0; i < 3; ++i) {
        const double c = 0.5 * (double(n->box.Min[i]) + double(n->box.Max[i]));
        const double h = double(n->box.Max[i]) - double(n->box.Min[i]);
        box.Min[i] = c - h;
        box.Max[i] = c + h;
    }
    if (!TriangleBoxOverlap(box, traversal.m_vTriangle[0], traversal.m_vTriangle[1], traversal.m_vTriangle[2]))
        return;
    for (std::uint32_t t : n->vTriangles)
        if (pFilter == nullptr || pFilter->AcceptTriangle(t))
            traversal.NextTriangle(t);
    for (const Node* c : n->pChildren)
        if (c != nullptr)
            WalkTriangle(traversal, c, pFilter);
}

} // namespace

void IMeshOctree::TraverseTriangleIntersections(ITriangleTraversal& traversal, const OctreeNode* pStart)
{
    if (pStart == nullptr) {
        EnsureBuilt();
        if (m_pRoot == nullptr)
            return;
        pStart = m_pRoot;
    }
    traversal.Begin();
    WalkTriangle(traversal, pStart, m_pTriFilter);
    traversal.End();
}

void IMeshOctree::TraverseNodes(ITraversal& traversal, const OctreeNode* pStart)
{
    if (pStart == nullptr) {
        EnsureBuilt();
        if (m_pRoot == nullptr)
            return;
        pStart = m_pRoot;
    }
    traversal.Begin();
    WalkNodes(traversal, pStart, nullptr);
    traversal.End();
}

namespace {

constexpr std::uint32_t kRemovedEntry = 0xFFFFFFFFu;

// Cells outside are skipped; below a cell entirely inside, nothing more is
// classified. With a displacement overlay the displaced entries stand in for
// the regular entries of their triangles.
void WalkFrustum(IMeshOctree::IFrustumTraversal& traversal, const Node* n, bool bInside,
                 const dvector<IMeshOctree::TriInfo>* pTable)
{
    if (!traversal.NextNode(n, bInside))
        return;
    if (!bInside) {
        const int nClass = traversal.m_Frustum.ClassifyBox(n->box, traversal.m_Codes);
        if (nClass < 0)
            return;
        bInside = nClass == 0;
    }
    if (pTable != nullptr) {
        for (std::uint32_t t : n->vDisplacedTriangles)
            if (t != kRemovedEntry)
                traversal.NextTriangle(t);
        for (std::uint32_t t : n->vTriangles)
            if (t != kRemovedEntry && (t >= pTable->size() || (*pTable)[t].pDisplacedNode == nullptr))
                traversal.NextTriangle(t);
    } else {
        for (std::uint32_t t : n->vTriangles)
            if (t != kRemovedEntry)
                traversal.NextTriangle(t);
    }
    for (const Node* c : n->pChildren)
        if (c != nullptr)
            WalkFrustum(traversal, c, bInside, pTable);
}

} // namespace

void IMeshOctree::TraverseFrustum(IFrustumTraversal& traversal, const OctreeNode* pStart)
{
    if (pStart == nullptr) {
        EnsureBuilt();
        if (m_pRoot == nullptr)
            return;
        pStart = m_pRoot;
    }
    // Also for a walk from a given node: the classification needs the codes.
    traversal.m_Frustum.ComputeVertexCodes(traversal.m_Codes);
    traversal.Begin();
    WalkFrustum(traversal, pStart, false, m_pDisplacement != nullptr ? &m_vTriToNode : nullptr);
    traversal.End();
}

void IMeshOctree::IntersectTrees(IIntersectionTraversal& traversal, IMeshOctree& other)
{
    EnsureBuilt();
    other.EnsureBuilt();
    if (m_pRoot == nullptr || other.m_pRoot == nullptr)
        return;
    traversal.Begin();
    WalkPairs(traversal, m_pRoot, other.m_pRoot);
    traversal.End();
}

bool IMeshOctree::NodeIntersectsBox(const OctreeNode* n, const Box3f& box)
{
    if (n == nullptr || !BoxesOverlap(n->box, box))
        return false;
    for (std::uint32_t t : n->vTriangles) {
        Vector3f v[3];
        m_pMesh->GetTriVertices(t, v);
        if (BoxesOverlap(TriangleBox<Box3f>(v), box) && TriangleBoxOverlap(box, v[0], v[1], v[2]))
            return true;
    }
    for (const OctreeNode* c : n->pChildren)
        if (c != nullptr && NodeIntersectsBox(c, box))
            return true;
    return false;
}

bool IMeshOctree::IntersectsBox(const Box3f& box)
{
    EnsureBuilt();
    return m_pRoot != nullptr && NodeIntersectsBox(m_pRoot, box);
}

bool IMeshOctree::CollectSubtreeTriangles(const OctreeNode* n, std::vector<std::uint32_t>& vOut)
{
    if (n == nullptr)
        return false;
    const std::size_t nBefore = vOut.size();
    vOut.insert(vOut.end(), n->vTriangles.begin(), n->vTriangles.end());
    for (const OctreeNode* c : n->pChildren)
        if (c != nullptr)
            CollectSubtreeTriangles(c, vOut);
    return vOut.size() > nBefore;
}

bool IMeshOctree::CollectNodeTrianglesInBox(const OctreeNode* n, const Box3f& box, std::vector<std::uint32_t>& vOut)
{
    if (n == nullptr || !BoxesOverlap(n->box, box))
        return false;
    if (BoxContainsBox(box, n->box))
        return CollectSubtreeTriangles(n, vOut);
    const std::size_t nBefore = vOut.size();
    Box3d boxD;
    for (int i = 0; i < 3; ++i) {
        boxD.Min[i] = box.Min[i];
        boxD.Max[i] = box.Max[i];
    }
    for (std::uint32_t t : n->vTriangles) {
        Vector3d v[3];
        m_pMesh->GetTriVertices(t, v);
        if (BoxesOverlap(TriangleBox<Box3d>(v), boxD) && TriangleBoxOverlap(boxD, v[0], v[1], v[2]))
            vOut.push_back(t);
    }
    for (const OctreeNode* c : n->pChildren)
        if (c != nullptr)
            CollectNodeTrianglesInBox(c, box, vOut);
    return vOut.size() > nBefore;
}

bool IMeshOctree::CollectTrianglesInBox(const Box3f& box, std::vector<std::uint32_t>& vOut)
{
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    // Whether this call appended: a caller's list that already held entries
    // must not make an empty box look occupied.
    return CollectNodeTrianglesInBox(m_pRoot, box, vOut);
}

bool IMeshOctree::IsInside(const Vector3f& p, unsigned nRays, int nMode)
{
    if (nMode == 3)
        nRays = std::min(nRays, 3u);
    if (nRays == 0)
        return false;
    EnsureBuilt();
    if (m_pRoot == nullptr)
        return false;
    float fVotes = 0;
    std::vector<RayHitEntry> vHits;
    for (unsigned i = 0; i < nRays; ++i) {
        if (nMode == 0) {
            vHits.clear();
            FindAllHitTriangles(p, RandomDirection(), vHits, true);
            if (vHits.size() % 2 == 1)
                fVotes += 1;
        } else if (nMode == 1) {
            const Vector3f d = RandomDirection();
            Vector3f vHit;
            unsigned tID = IMesh::InvalidID;
            if (FindNearestHitTriangle(p, d, vHit, tID)) {
                const Vector3d n = TriangleUnitNormal(*m_pMesh, tID);
                if (n.Dot(Vector3d(d[0], d[1], d[2])) > 0)
                    fVotes += 1;
            }
        } else if (nMode == 2 || nMode == 3) {
            vHits.clear();
            Vector3f d(0, 0, 0);
            if (nMode == 2) {
                d = RandomDirection();
                FindAllHitTriangles(p, d, vHits, true);
            } else {
                d[i] = 1;
                FindAllAxisHitTriangles(p, int(i), vHits, true);
            }
            const Vector3d dD(d[0], d[1], d[2]);
            int nCrossings = 0;
            bool bAmbiguous = false;
            for (std::size_t k = 0; k < vHits.size();) {
                std::size_t nEnd = k + 1;
                while (nEnd < vHits.size()) {
                    const float dx = vHits[nEnd].x - vHits[k].x, dy = vHits[nEnd].y - vHits[k].y,
                                dz = vHits[nEnd].z - vHits[k].z;
                    if (dx * dx + dy * dy + dz * dz > 1e-10f)
                        break;
                    ++nEnd;
                }
                int nSum = 0, nGrazing = 0;
                for (std::size_t j = k; j < nEnd; ++j) {
                    const double fDot = TriangleUnitNormal(*m_pMesh, vHits[j].nID).Dot(dD);
                    if (fDot > 1e-4)
                        ++nSum;
                    else if (fDot < -1e-4)
                        --nSum;
                    else
                        ++nGrazing;
                }
                const int nGroup = int(nEnd - k);
                if (nGroup <= 2 || std::abs(nSum) + nGrazing >= nGroup) {
                    if (nSum > 0)
                        ++nCrossings;
                    else if (nSum < 0)
                        --nCrossings;
                    k = nEnd;
                } else {
                    bAmbiguous = true;
                    break;
                }
            }
            if (nCrossings >= 1)
                fVotes += 1;
            else if (bAmbiguous)
                fVotes += 0.5f;
        }
    }
    return fVotes / float(nRays) > 0.5f;
}

} // namespace gsk
