// The displaced index of the triangle octree: a second entry per triangle,
// placed by the positions a displacement overlay gives while a brush or the
// remesher moves vertices without writing them to the mesh.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/IMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/spatial/IMeshOctree";
constexpr std::uint32_t kRemoved = 0xFFFFFFFFu;
} // namespace

void IMeshOctree::SetDisplacement(MeshDisplacement* pDisplacement)
{
    lgASSERT(m_pDisplacement == NULL);
    m_pDisplacement = pDisplacement;
}

void IMeshOctree::ClearDisplacement()
{
    m_pDisplacement = nullptr;
}

void IMeshOctree::InsertDisplacedTriangles(const std::vector<std::uint32_t>& vTriangles)
{
    if (m_pRoot == nullptr)
        Rebuild();
    if (m_pRoot == nullptr || m_pDisplacement == nullptr)
        return;
    MarkDisplacedTrianglesRemoved(vTriangles);
    for (std::uint32_t tID : vTriangles) {
        if (m_pMesh->IsTriangle(tID) && InsertTriangle_MaxDepth(tID, true)) {
            Vector3f p[3];
            m_pDisplacement->GetDisplacedTriangle(tID, p, nullptr);
            for (const Vector3f& v : p)
                BoxContain(m_bounds, v);
        }
    }
    m_pTriFilter = nullptr;
}

void IMeshOctree::MarkDisplacedTrianglesRemoved(const std::vector<std::uint32_t>& vTriangles)
{
    if (m_pRoot == nullptr || m_pDisplacement == nullptr)
        return;
    std::set<std::pair<OctreeNode*, std::size_t>> entries;
    for (std::uint32_t tID : vTriangles) {
        if (tID >= m_vTriToNode.size())
            continue;
        OctreeNode* n = m_vTriToNode[tID].pDisplacedNode;
        m_vTriToNode[tID].pDisplacedNode = nullptr;
        if (n == nullptr)
            continue;
        auto it = std::find(n->vDisplacedTriangles.begin(), n->vDisplacedTriangles.end(), tID);
        if (it != n->vDisplacedTriangles.end())
            entries.emplace(n, std::size_t(it - n->vDisplacedTriangles.begin()));
    }
    for (const auto& [n, nIndex] : entries) {
        n->vDisplacedTriangles[nIndex] = kRemoved;
        if (!n->bDisplacedModified) {
            n->bDisplacedModified = true;
            m_vModifiedDisplacedNodes.push_back(n);
        }
        MarkDirty(n);
    }
    m_pTriFilter = nullptr;
}

void IMeshOctree::RemoveDisplacedTriangles(const std::vector<std::uint32_t>& vTriangles)
{
    MarkDisplacedTrianglesRemoved(vTriangles);
    FlushModifiedNodes();
}

void IMeshOctree::CheckNoDisplacement()
{
    lgASSERT(m_pDisplacement == NULL);
    for (std::size_t k = 0; k < m_vTriToNode.size(); ++k)
        lgASSERT(m_vTriToNode[k].pDisplacedNode == NULL);
    if (m_pRoot == nullptr)
        return;
    std::vector<const OctreeNode*> stack{m_pRoot};
    while (!stack.empty()) {
        const OctreeNode* pCur = stack.back();
        stack.pop_back();
        lgASSERT(pCur->vDisplacedTriangles.empty());
        for (const OctreeNode* c : pCur->pChildren)
            if (c != nullptr)
                stack.push_back(c);
    }
}

} // namespace gsk
