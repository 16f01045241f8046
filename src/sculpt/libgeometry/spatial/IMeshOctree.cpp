#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/spatial/IMeshOctree";
constexpr std::size_t kDirtyLevelLists = 20;
constexpr unsigned kNodeBlock = 409;
constexpr unsigned kTableBlock = 4096;
constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;
// A root that cannot be doubled into reach (non-finite sizes) stops growing
// after this many tries; the triangle is then kept at the root.
constexpr int kMaxRootExpansions = 64;

bool gbSizeBasedInsertion = false;
float gfSizeFactor = 0.25f;

float MaxAbs3(const Vector3f& p, const Vector3f& c)
{
    return std::max({std::fabs(p[0] - c[0]), std::fabs(p[1] - c[1]), std::fabs(p[2] - c[2])});
}

float LargestEdge(const Box3f& box)
{
    return std::max({0.0f, box.Max[0] - box.Min[0], box.Max[1] - box.Min[1], box.Max[2] - box.Min[2]});
}

void GrowBox(Box3f& box, const Vector3f p[3])
{
    for (int k = 0; k < 3; ++k)
        BoxContain(box, p[k]);
}

} // namespace

// Where a triangle goes: its vertices, centroid and per-vertex radii.
struct IMeshOctree::TrianglePlacement
{
    Vector3f p[3];
    Vector3f c;
    float r[3];
};

IMeshOctree::IMeshOctree() : m_NodePool(kNodeBlock), m_vTriToNode(kTableBlock)
{
    EmptyBox3(m_bounds);
    EmptyBox3(m_rootBox);
    m_vDirtyByLevel.resize(kDirtyLevelLists);
}

IMeshOctree::IMeshOctree(IMesh* pMesh) : IMeshOctree() { m_pMesh = pMesh; }

IMeshOctree::~IMeshOctree() = default;

void IMeshOctree::SetSizeBasedInsertion(bool bEnable, float fFactor)
{
    gbSizeBasedInsertion = bEnable;
    gfSizeFactor = fFactor;
}

void IMeshOctree::ConfigureForTriangleCount(unsigned nTriangles)
{
    m_fRootScale = 1.1f;
    const int nLog = nTriangles == 0 ? 0 : int(std::log2(float(nTriangles)));
    m_nMaxDepth = std::max(3, nLog + 1);
}

void IMeshOctree::SetMesh(const IMesh* pMesh)
{
    ClearTree();
    m_pMesh = pMesh;
    m_pTriFilter = nullptr;
}

void IMeshOctree::Clear()
{
    ClearTree();
    m_pTriFilter = nullptr;
}

void IMeshOctree::ClearTree()
{
    m_NodePool.clear();
    m_vDirtyByLevel.assign(kDirtyLevelLists, {});
    m_pRoot = nullptr;
    EmptyBox3(m_bounds);
    m_vModifiedNodes.clear();
    m_vModifiedDisplacedNodes.clear();
    m_nLookupCost = 0;
    // Entries naming recycled nodes would be harmless (removal checks the
    // node's list), but an empty table keeps GetTriangleNode honest.
    m_vTriToNode.clear(false);
}

const IMeshOctree::OctreeNode* IMeshOctree::GetTriangleNode(std::uint32_t tID) const
{
    return tID < m_vTriToNode.size() ? m_vTriToNode[tID].pNode : nullptr;
}

void IMeshOctree::EnsureTableSize(std::size_t nSize)
{
    const std::size_t nOld = m_vTriToNode.size();
    if (nSize <= nOld)
        return;
    m_vTriToNode.resize(nSize);
    for (std::size_t i = nOld; i < nSize; ++i)
        m_vTriToNode[i] = TriInfo{nullptr, nullptr};
}

void IMeshOctree::Initialize()
{
    ClearTree();
    if (m_pMesh == nullptr)
        return;
    EnsureTableSize(m_pMesh->GetMaxTriangleID());
    for (auto it = m_pMesh->BeginVertices(), end = m_pMesh->EndVertices(); it != end; ++it) {
        Vector3f v;
        m_pMesh->GetVertex(*it, v);
        BoxContain(m_bounds, v);
    }
    const float g = LargestEdge(m_bounds);
    const float h = m_fRootScale * g;
    for (int i = 0; i < 3; ++i) {
        const float c = g > 0 ? (m_bounds.Min[i] + m_bounds.Max[i]) * 0.5f
                              : (m_bounds.Min[i] <= m_bounds.Max[i] ? m_bounds.Min[i] : 0.0f);
        m_rootBox.Min[i] = c - h;
        m_rootBox.Max[i] = c + h;
    }
    m_fRootSize = m_fRootScale * 2 * g;
    CreateRoot();
}

void IMeshOctree::InitializeFromMesh(const IMesh& mesh)
{
    ClearTree();
    for (auto it = mesh.BeginVertices(), end = mesh.EndVertices(); it != end; ++it) {
        Vector3f v;
        mesh.GetVertex(*it, v);
        BoxContain(m_bounds, v);
    }
    const float g = LargestEdge(m_bounds);
    for (int i = 0; i < 3; ++i) {
        const float c = g > 0 ? (m_bounds.Min[i] + m_bounds.Max[i]) * 0.5f
                              : (m_bounds.Min[i] <= m_bounds.Max[i] ? m_bounds.Min[i] : 0.0f);
        m_rootBox.Min[i] = c - 4 * g;
        m_rootBox.Max[i] = c + 4 * g;
    }
    m_fRootSize = 8 * g;
    CreateRoot();
}

void IMeshOctree::CreateRoot()
{
    m_pRoot = AllocateNode();
    m_pRoot->nLevel = 0;
    m_pRoot->x = m_pRoot->y = m_pRoot->z = 0;
    m_pRoot->box = m_rootBox;
    m_pRoot->nSubtreeTriangles = 0;
}

IMeshOctree::OctreeNode* IMeshOctree::AllocateNode()
{
    OctreeNode* pNode = m_NodePool.allocate();
    std::fill(std::begin(pNode->pChildren), std::end(pNode->pChildren), nullptr);
    pNode->nLevel = 0;
    pNode->vTriangles.clear();
    pNode->bDirty = false;
    pNode->bModified = false;
    // A recycled node must not bring displaced entries of its former life.
    pNode->vDisplacedTriangles.clear();
    pNode->bDisplacedModified = false;
    pNode->nSubtreeTriangles = 0;
    return pNode;
}

Box3f IMeshOctree::GetCellBox(int nLevel, int x, int y, int z) const
{
    const float fSize = m_fRootSize / float(std::uint64_t(1) << nLevel);
    const int c[3] = {x, y, z};
    Box3f box;
    for (int i = 0; i < 3; ++i) {
        box.Min[i] = m_rootBox.Min[i] + float(c[i]) * fSize;
        box.Max[i] = box.Min[i] + fSize;
    }
    return box;
}

IMeshOctree::OctreeNode* IMeshOctree::GetOrCreateChild(OctreeNode* pNode, int nChild)
{
    if (pNode->pChildren[nChild] != nullptr)
        return pNode->pChildren[nChild];
    OctreeNode* pChild = AllocateNode();
    pChild->nLevel = std::int16_t(pNode->nLevel + 1);
    pChild->x = std::int16_t(2 * pNode->x + (nChild & 1));
    pChild->y = std::int16_t(2 * pNode->y + ((nChild >> 1) & 1));
    pChild->z = std::int16_t(2 * pNode->z + ((nChild >> 2) & 1));
    pChild->box = GetCellBox(pChild->nLevel, pChild->x, pChild->y, pChild->z);
    pChild->nSubtreeTriangles = 0;
    pChild->bDirty = false;
    pNode->pChildren[nChild] = pChild;
    return pChild;
}

IMeshOctree::OctreeNode* IMeshOctree::FindParent(const OctreeNode* pNode) const
{
    if (pNode == m_pRoot || m_pRoot == nullptr)
        return nullptr;
    OctreeNode* r = m_pRoot;
    while (r != nullptr && r->nLevel + 1 < pNode->nLevel) {
        const int shift = pNode->nLevel - r->nLevel - 1;
        const int i = ((pNode->z >> shift) & 1) * 4 + ((pNode->y >> shift) & 1) * 2 + ((pNode->x >> shift) & 1);
        r = r->pChildren[i];
    }
    return r;
}

void IMeshOctree::ExpandRoot()
{
    const float s = m_fRootSize;
    Vector3f c;
    for (int i = 0; i < 3; ++i)
        c[i] = (m_rootBox.Min[i] + m_rootBox.Max[i]) * 0.5f;
    OctreeNode* pOld = m_pRoot;
    OctreeNode* pNew = AllocateNode();
    pNew->nLevel = 0;
    pNew->x = pNew->y = pNew->z = 0;
    pNew->box = m_rootBox;
    pNew->nSubtreeTriangles = pOld->nSubtreeTriangles;
    for (int i = 0; i < 3; ++i) {
        m_rootBox.Min[i] = c[i] - s;
        m_rootBox.Max[i] = c[i] + s;
    }
    m_fRootSize = 2 * s;
    // The old root's own triangles move to the new root, so that they stay
    // indexed (the old root node is released below).
    for (std::uint32_t tID : pOld->vTriangles)
        if (tID != kRemoved && tID < m_vTriToNode.size() && m_vTriToNode[tID].pNode == pOld)
            m_vTriToNode[tID].pNode = pNew;
    pNew->vTriangles.swap(pOld->vTriangles);
    for (std::uint32_t tID : pOld->vDisplacedTriangles)
        if (tID != kRemoved && tID < m_vTriToNode.size() && m_vTriToNode[tID].pDisplacedNode == pOld)
            m_vTriToNode[tID].pDisplacedNode = pNew;
    pNew->vDisplacedTriangles.swap(pOld->vDisplacedTriangles);
    for (int i = 0; i < 3; ++i) {
        pNew->box.Min[i] = std::min(pNew->box.Min[i], pOld->box.Min[i]);
        pNew->box.Max[i] = std::max(pNew->box.Max[i], pOld->box.Max[i]);
    }
    m_pRoot = pNew;
    for (int i = 0; i < 8; ++i) {
        OctreeNode* o = pOld->pChildren[i];
        if (o == nullptr)
            continue;
        OctreeNode* p = GetOrCreateChild(pNew, i);
        // The old child's cell is the corner of p's cell that touches the
        // old root's centre: the opposite child index.
        const int j = i ^ 7;
        p->pChildren[j] = o;
        p->nSubtreeTriangles = o->nSubtreeTriangles;
        // Old boxes may reach beyond the new cells: queries prune by boxes,
        // so every box on the way down must still hold what lies below it.
        for (int a = 0; a < 3; ++a) {
            p->box.Min[a] = std::min(p->box.Min[a], o->box.Min[a]);
            p->box.Max[a] = std::max(p->box.Max[a], o->box.Max[a]);
            pNew->box.Min[a] = std::min(pNew->box.Min[a], p->box.Min[a]);
            pNew->box.Max[a] = std::max(pNew->box.Max[a], p->box.Max[a]);
        }
        // Everything below moves one level down.
        std::vector<std::pair<OctreeNode*, OctreeNode*>> stack{{p, o}};
        while (!stack.empty()) {
            auto [pParent, pNode] = stack.back();
            stack.pop_back();
            int k = 0;
            while (pParent->pChildren[k] != pNode)
                ++k;
            pNode->nLevel = std::int16_t(pParent->nLevel + 1);
            pNode->x = std::int16_t(2 * pParent->x + (k & 1));
            pNode->y = std::int16_t(2 * pParent->y + ((k >> 1) & 1));
            pNode->z = std::int16_t(2 * pParent->z + ((k >> 2) & 1));
            for (OctreeNode* pChild : pNode->pChildren)
                if (pChild != nullptr)
                    stack.emplace_back(pNode, pChild);
        }
    }
    m_nMaxDepth += 1;
    if (pOld->bModified) {
        std::replace(m_vModifiedNodes.begin(), m_vModifiedNodes.end(), pOld, pNew);
        pNew->bModified = true;
    }
    if (pOld->bDisplacedModified) {
        std::replace(m_vModifiedDisplacedNodes.begin(), m_vModifiedDisplacedNodes.end(), pOld, pNew);
        pNew->bDisplacedModified = true;
    }
    // Every node moved one level down: so do the dirty lists.
    m_vDirtyByLevel.insert(m_vDirtyByLevel.begin(), std::vector<OctreeNode*>{});
    for (auto& level : m_vDirtyByLevel)
        level.erase(std::remove(level.begin(), level.end(), pOld), level.end());
    m_NodeReleased(pOld);
    pOld->bModified = pOld->bDisplacedModified = pOld->bDirty = false;
    m_NodePool.free(pOld);
    if (m_vDirtyByLevel.size() <= std::size_t(m_nMaxDepth))
        m_vDirtyByLevel.resize(std::size_t(m_nMaxDepth) + 2);
}

bool IMeshOctree::ComputePlacement(std::uint32_t tID, bool bIsDisplacedTriangle, TrianglePlacement& t) const
{
    // Displaced entries sit where the overlay has the triangle; without an
    // overlay, where the mesh has it.
    if (bIsDisplacedTriangle && m_pDisplacement != nullptr)
        m_pDisplacement->GetDisplacedTriangle(tID, t.p, nullptr);
    else
        m_pMesh->GetTriVertices(tID, t.p);
    for (int i = 0; i < 3; ++i)
        t.c[i] = (t.p[2][i] + (t.p[1][i] + t.p[0][i])) * 0.33333334f;
    for (int k = 0; k < 3; ++k)
        t.r[k] = MaxAbs3(t.p[k], t.c);
    return std::isfinite(t.c[0]) && std::isfinite(t.c[1]) && std::isfinite(t.c[2]);
}

bool IMeshOctree::ContainCentroidInRoot(const Vector3f& c, const char* pOperation)
{
    for (int nTry = 0; nTry < kMaxRootExpansions; ++nTry) {
        const Box3f cell = GetCellBox(0, 0, 0, 0);
        if (BoxContainsPoint(cell, c[0], c[1], c[2]))
            return true;
        lgDebugPrint("[IMeshOctree::%s] FAIL: centroid (%f,%f,%f) is not contained in root box\n", pOperation,
                     double(c[0]), double(c[1]), double(c[2]));
        lgDebugPrint("   [IMeshOctree::%s] Trying to expand root box...\n", pOperation);
        if (!(m_fRootSize > 0) || !std::isfinite(m_fRootSize)) {
            // A point-sized root cannot be doubled into reach: give it a size
            // that holds the centroid, centred where it was.
            float fHalf = 0;
            for (int i = 0; i < 3; ++i)
                fHalf = std::max(fHalf, std::fabs(c[i] - (m_rootBox.Min[i] + m_rootBox.Max[i]) * 0.5f));
            if (!std::isfinite(fHalf))
                return false;
            fHalf = std::max(fHalf * 1.5f, FLT_MIN);
            for (int i = 0; i < 3; ++i) {
                const float fMid = (m_rootBox.Min[i] + m_rootBox.Max[i]) * 0.5f;
                m_rootBox.Min[i] = fMid - fHalf;
                m_rootBox.Max[i] = fMid + fHalf;
            }
            m_fRootSize = 2 * fHalf;
            for (int i = 0; i < 3; ++i) {
                m_pRoot->box.Min[i] = std::min(m_pRoot->box.Min[i], m_rootBox.Min[i]);
                m_pRoot->box.Max[i] = std::max(m_pRoot->box.Max[i], m_rootBox.Max[i]);
            }
            continue;
        }
        ExpandRoot();
    }
    return false;
}

void IMeshOctree::MarkModified(OctreeNode* pNode)
{
    if (!pNode->bModified) {
        pNode->bModified = true;
        m_vModifiedNodes.push_back(pNode);
    }
}

void IMeshOctree::MarkDirty(OctreeNode* pNode)
{
    if (!pNode->bDirty) {
        pNode->bDirty = true;
        if (m_bTrackDirty) {
            if (m_vDirtyByLevel.size() <= std::size_t(pNode->nLevel))
                m_vDirtyByLevel.resize(std::size_t(pNode->nLevel) + 1);
            m_vDirtyByLevel[pNode->nLevel].push_back(pNode);
        }
    }
}

void IMeshOctree::StoreTriangle(OctreeNode* pNode, std::uint32_t tID, bool bIsDisplacedTriangle)
{
    if (bIsDisplacedTriangle) {
        m_vTriToNode[tID].pDisplacedNode = pNode;
        pNode->vDisplacedTriangles.push_back(tID);
        if (!pNode->bDisplacedModified) {
            pNode->bDisplacedModified = true;
            m_vModifiedDisplacedNodes.push_back(pNode);
        }
    } else {
        m_vTriToNode[tID].pNode = pNode;
        pNode->vTriangles.push_back(tID);
        MarkModified(pNode);
    }
    MarkDirty(pNode);
}

bool IMeshOctree::InsertTriangle_MaxDepth(std::uint32_t tID, bool bIsDisplacedTriangle)
{
    TrianglePlacement t;
    if (!ComputePlacement(tID, bIsDisplacedTriangle, t))
        return false;
    EnsureTableSize(std::size_t(tID) + 1);
    OctreeNode* n = m_pRoot;
    if (!ContainCentroidInRoot(t.c, "InsertTriangle_MaxDepth")) {
        GrowBox(m_pRoot->box, t.p);
        StoreTriangle(m_pRoot, tID, bIsDisplacedTriangle);
        return true;
    }
    n = m_pRoot;
    while (true) {
        GrowBox(n->box, t.p);
        if (n->nLevel >= m_nMaxDepth)
            break;
        const float s = m_fRootSize / float(std::uint64_t(1) << n->nLevel);
        const Box3f cell = GetCellBox(n->nLevel, n->x, n->y, n->z);
        Vector3f d;
        for (int i = 0; i < 3; ++i)
            d[i] = t.c[i] - (cell.Min[i] + cell.Max[i]) * 0.5f;
        if (gbSizeBasedInsertion) {
            const float fLimit = gfSizeFactor * s;
            if (t.r[0] > fLimit || t.r[1] > fLimit || t.r[2] > fLimit)
                break;
        } else {
            const float m = std::min({std::fabs(d[0]) - t.r[0], std::fabs(d[1]) - t.r[1], std::fabs(d[2]) - t.r[2]});
            if (-m > 0.25f * s)
                break;
        }
        const int i = (d[0] > 0 ? 1 : 0) + (d[1] > 0 ? 2 : 0) + (d[2] > 0 ? 4 : 0);
        n = GetOrCreateChild(n, i);
    }
    StoreTriangle(n, tID, bIsDisplacedTriangle);
    return true;
}

bool IMeshOctree::InsertTriangle_Split(std::uint32_t tID, bool bIsDisplacedTriangle)
{
    if (bIsDisplacedTriangle)
        lgASSERT(!bIsDisplacedTriangle);
    TrianglePlacement t;
    if (!ComputePlacement(tID, false, t))
        return false;
    EnsureTableSize(std::size_t(tID) + 1);
    if (!ContainCentroidInRoot(t.c, "InsertTriangle_Split")) {
        GrowBox(m_pRoot->box, t.p);
        StoreTriangle(m_pRoot, tID, false);
        return true;
    }
    // Child index and margin of a placement against a node's cell.
    auto classify = [this](const OctreeNode* n, const TrianglePlacement& tp, int& nChild) {
        const Box3f cell = GetCellBox(n->nLevel, n->x, n->y, n->z);
        Vector3f d;
        for (int i = 0; i < 3; ++i)
            d[i] = tp.c[i] - (cell.Min[i] + cell.Max[i]) * 0.5f;
        nChild = (d[0] > 0 ? 1 : 0) + (d[1] > 0 ? 2 : 0) + (d[2] > 0 ? 4 : 0);
        return std::min({std::fabs(d[0]) - tp.r[0], std::fabs(d[1]) - tp.r[1], std::fabs(d[2]) - tp.r[2]});
    };
    OctreeNode* n = m_pRoot;
    while (true) {
        GrowBox(n->box, t.p);
        const bool bLeaf = std::all_of(std::begin(n->pChildren), std::end(n->pChildren),
                                       [](const OctreeNode* c) { return c == nullptr; });
        if (bLeaf && int(n->vTriangles.size()) + 1 < n->nLevel + 10) {
            StoreTriangle(n, tID, false);
            m_nMaxDepth = std::max<std::int32_t>(m_nMaxDepth, n->nLevel);
            return true;
        }
        const float s = m_fRootSize / float(std::uint64_t(1) << n->nLevel);
        int nChild = 0;
        const float m = classify(n, t, nChild);
        if (-m > 0.25f * s)
            break;
        if (bLeaf) {
            std::vector<std::uint32_t> vKept;
            for (std::uint32_t tOther : n->vTriangles) {
                TrianglePlacement other;
                ComputePlacement(tOther, false, other);
                int nOtherChild = 0;
                const float mOther = classify(n, other, nOtherChild);
                if (0.25f * s > -mOther) {
                    OctreeNode* pChild = GetOrCreateChild(n, nOtherChild);
                    pChild->vTriangles.push_back(tOther);
                    MarkModified(pChild);
                    MarkDirty(pChild);
                    m_vTriToNode[tOther].pNode = pChild;
                } else {
                    vKept.push_back(tOther);
                }
            }
            n->vTriangles.swap(vKept);
            MarkDirty(n);
            MarkModified(n);
        }
        n = GetOrCreateChild(n, nChild);
    }
    StoreTriangle(n, tID, false);
    return true;
}

void IMeshOctree::Rebuild()
{
    Initialize();
    if (m_pRoot == nullptr)
        return;
    for (auto it = m_pMesh->BeginTriangles(), end = m_pMesh->EndTriangles(); it != end; ++it)
        InsertTriangle_MaxDepth(*it, false);
    FlushModifiedNodes();
    std::int32_t nCounter = 0;
    CompactSubtree(m_pRoot, nCounter);
}

void IMeshOctree::EnsureBuilt()
{
    if (m_pRoot != nullptr)
        return;
    // The build belongs to the query that triggered it: a filter installed for
    // that query must still apply to it, although rebuilding resets the filter.
    const ITriangleFilter* pFilter = m_pTriFilter;
    Rebuild();
    m_pTriFilter = pFilter;
}

void IMeshOctree::BuildFromTriangles(const std::vector<std::uint32_t>& vTriangles)
{
    Initialize();
    if (m_pRoot == nullptr)
        return;
    for (std::uint32_t tID : vTriangles)
        InsertTriangle_MaxDepth(tID, false);
    FlushModifiedNodes();
    std::int32_t nCounter = 0;
    CompactSubtree(m_pRoot, nCounter);
}

void IMeshOctree::BuildFromTriangles(const std::set<std::uint32_t>& triangles)
{
    BuildFromTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
}

void IMeshOctree::MarkTrianglesRemoved(const std::vector<std::uint32_t>& vTriangles)
{
    if (m_pRoot == nullptr)
        return;
    std::set<std::pair<OctreeNode*, std::size_t>> entries;
    for (std::uint32_t tID : vTriangles) {
        if (tID >= m_vTriToNode.size())
            continue;
        OctreeNode* n = m_vTriToNode[tID].pNode;
        m_vTriToNode[tID].pNode = nullptr;
        if (m_vTriToNode[tID].pDisplacedNode != nullptr)
            lgASSERT(m_vTriToNode[tID].pDisplacedNode == NULL);
        if (n == nullptr)
            continue;
        auto it = std::find(n->vTriangles.begin(), n->vTriangles.end(), tID);
        if (it != n->vTriangles.end())
            entries.emplace(n, std::size_t(it - n->vTriangles.begin()));
    }
    for (const auto& [n, nIndex] : entries) {
        n->vTriangles[nIndex] = kRemoved;
        MarkModified(n);
        MarkDirty(n);
    }
    m_pTriFilter = nullptr;
}

void IMeshOctree::FlushModifiedNodes()
{
    m_nLookupCost = 0;
    auto flush = [](std::vector<std::uint32_t>& v) {
        std::sort(v.begin(), v.end());
        while (!v.empty() && v.back() == kRemoved)
            v.pop_back();
    };
    for (OctreeNode* n : m_vModifiedNodes) {
        flush(n->vTriangles);
        n->bModified = false;
    }
    m_vModifiedNodes.clear();
    for (OctreeNode* n : m_vModifiedDisplacedNodes) {
        flush(n->vDisplacedTriangles);
        n->bDisplacedModified = false;
    }
    m_vModifiedDisplacedNodes.clear();
}

void IMeshOctree::RemoveTriangles(const std::vector<unsigned>& vTriangles)
{
    MarkTrianglesRemoved(vTriangles);
    FlushModifiedNodes();
}

void IMeshOctree::UpdateTriangles(const std::vector<unsigned>& vTriangles)
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot == nullptr)
        return;
    const std::uint32_t m = vTriangles.empty() ? 0 : *std::max_element(vTriangles.begin(), vTriangles.end());
    if (m >= m_vTriToNode.size())
        EnsureTableSize(std::size_t(m) + 2048);
    MarkTrianglesRemoved(vTriangles);
    for (std::uint32_t tID : vTriangles) {
        if (m_pMesh->IsTriangle(tID) && InsertTriangle_MaxDepth(tID, false)) {
            Vector3f p[3];
            m_pMesh->GetTriVertices(tID, p);
            GrowBox(m_bounds, p);
        }
    }
    FlushModifiedNodes();
    m_pTriFilter = nullptr;
}

void IMeshOctree::UpdateTriangles(const std::set<std::uint32_t>& triangles)
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (triangles.empty())
        return;
    UpdateTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
}

void IMeshOctree::ApplyTriangleIDMap(const IDMap& triangleMap)
{
    if (m_pRoot == nullptr)
        return;
    // The table is rebuilt under the new IDs, so that later removals by new
    // ID find their triangles.
    m_vTriToNode.clear(false);
    std::vector<OctreeNode*> stack{m_pRoot};
    while (!stack.empty()) {
        OctreeNode* n = stack.back();
        stack.pop_back();
        if (!n->vTriangles.empty()) {
            std::vector<std::uint32_t> vMapped;
            vMapped.reserve(n->vTriangles.size());
            for (std::uint32_t tID : n->vTriangles) {
                const unsigned tNew = triangleMap.GetMapping(tID);
                if (tNew != IMesh::InvalidID)
                    vMapped.push_back(tNew);
            }
            std::sort(vMapped.begin(), vMapped.end());
            n->vTriangles.swap(vMapped);
            for (std::uint32_t tID : n->vTriangles) {
                EnsureTableSize(std::size_t(tID) + 1);
                m_vTriToNode[tID].pNode = n;
            }
        }
        for (OctreeNode* c : n->pChildren)
            if (c != nullptr)
                stack.push_back(c);
    }
}

void IMeshOctree::SetTrackDirtyNodes(bool bTrack) { m_bTrackDirty = bTrack; }

void IMeshOctree::ReleaseNode(OctreeNode* pNode)
{
    // Displaced entries may still name the node: they lose their displaced
    // entry with it, so that no table entry points into the pool.
    for (std::uint32_t tID : pNode->vDisplacedTriangles)
        if (tID != kRemoved && tID < m_vTriToNode.size() && m_vTriToNode[tID].pDisplacedNode == pNode)
            m_vTriToNode[tID].pDisplacedNode = nullptr;
    auto forget = [pNode](std::vector<OctreeNode*>& v) { v.erase(std::remove(v.begin(), v.end(), pNode), v.end()); };
    if (pNode->bDirty && std::size_t(pNode->nLevel) < m_vDirtyByLevel.size())
        forget(m_vDirtyByLevel[pNode->nLevel]);
    if (pNode->bModified)
        forget(m_vModifiedNodes);
    if (pNode->bDisplacedModified)
        forget(m_vModifiedDisplacedNodes);
    pNode->bDirty = pNode->bModified = pNode->bDisplacedModified = false;
    m_NodeReleased(pNode);
    m_NodePool.free(pNode);
}

bool IMeshOctree::CompactSubtree(OctreeNode* pNode, std::int32_t& nCounter)
{
    if (pNode == nullptr)
        return false;
    std::uint64_t nSum = 0;
    bool bKeptChild = false;
    // The box shrinks to what the node and its subtree hold: the walks prune
    // by boxes, and the empty part of a cell only costs them visits.
    Box3f tight;
    EmptyBox3(tight);
    for (std::uint32_t tID : pNode->vTriangles) {
        if (tID == kRemoved)
            continue;
        Vector3f p[3];
        m_pMesh->GetTriVertices(tID, p);
        GrowBox(tight, p);
    }
    for (OctreeNode*& c : pNode->pChildren) {
        if (c == nullptr)
            continue;
        if (CompactSubtree(c, nCounter)) {
            ReleaseNode(c);
            c = nullptr;
            ++nCounter;
            continue;
        }
        nSum += c->nSubtreeTriangles;
        bKeptChild = true;
        for (int i = 0; i < 3; ++i) {
            tight.Min[i] = std::min(tight.Min[i], c->box.Min[i]);
            tight.Max[i] = std::max(tight.Max[i], c->box.Max[i]);
        }
    }
    if (pNode->vDisplacedTriangles.empty() && tight.Min[0] <= tight.Max[0])
        pNode->box = tight;
    pNode->nSubtreeTriangles = nSum + pNode->vTriangles.size();
    pNode->bDirty = false;
    if (pNode == m_pRoot)
        for (auto& level : m_vDirtyByLevel)
            level.clear();
    m_pTriFilter = nullptr;
    return !bKeptChild && pNode->vTriangles.empty();
}

void IMeshOctree::Compact(bool bVerbose)
{
    std::int32_t nCounter = 0;
    if (m_pRoot != nullptr)
        CompactSubtree(m_pRoot, nCounter);
    if (bVerbose)
        lgDebugPrint("[IMeshOctree::Compact] compacted %d nodes\n", nCounter);
}

void IMeshOctree::PartialCompact(int nRootChild, bool bVerbose)
{
    std::int32_t nCounter = 0;
    if (m_pRoot != nullptr && nRootChild >= 0 && nRootChild < 8 && m_pRoot->pChildren[nRootChild] != nullptr)
        CompactSubtree(m_pRoot->pChildren[nRootChild], nCounter);
    if (bVerbose)
        lgDebugPrint("[IMeshOctree::PartialCompact] compacted %d nodes\n", nCounter);
}

void IMeshOctree::CompactDirtyNodes(std::int32_t& nCounter)
{
    if (!m_bTrackDirty)
        return;
    // Deepest level first: a node's parent is listed one level up and is
    // handled later in the same call, so chains of emptied nodes go at once.
    for (std::size_t L = m_vDirtyByLevel.size(); L-- > 0;) {
        const std::size_t nListed = m_vDirtyByLevel[L].size();
        for (std::size_t k = 0; k < nListed; ++k) {
            OctreeNode* r = m_vDirtyByLevel[L][k];
            OctreeNode* p = FindParent(r);
            if (p != nullptr && !p->bDirty)
                MarkDirty(p);
            std::uint64_t nSum = 0;
            for (OctreeNode*& c : r->pChildren) {
                if (c == nullptr)
                    continue;
                const bool bLeaf = std::all_of(std::begin(c->pChildren), std::end(c->pChildren),
                                               [](const OctreeNode* g) { return g == nullptr; });
                if (c->vTriangles.empty() && bLeaf) {
                    ReleaseNode(c);
                    c = nullptr;
                    ++nCounter;
                } else {
                    nSum += c->nSubtreeTriangles;
                }
            }
            r->nSubtreeTriangles = nSum + r->vTriangles.size();
            r->bDirty = false;
        }
        m_vDirtyByLevel[L].clear();
    }
    m_pTriFilter = nullptr;
}

} // namespace gsk
