// Normal estimation and connected components as block jobs, and the serial
// component search used when no parallel manager is free.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtilsJobs.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace gsk {

namespace {
void EstimateInto(VFTriangleMesh& mesh, unsigned vID)
{
    if (mesh.IsVertex(vID))
        mesh.SetVertexNormal(vID, MeshUtils::EstimateVertexNormal(mesh, vID, 1));
}
} // namespace

ParallelUtils_EstimateNormalsJob::ParallelUtils_EstimateNormalsJob(VFTriangleMesh* pMesh) : m_pMesh(pMesh) {}

std::uint32_t ParallelUtils_EstimateNormalsJob::GetNumBlocks()
{
    return m_pMesh->GetMaxVertexID();
}

IBlockDataPtr ParallelUtils_EstimateNormalsJob::CreateBlockData()
{
    return nullptr;
}

void ParallelUtils_EstimateNormalsJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    EstimateInto(*m_pMesh, nIndex);
}

ParallelUtils_EstimateNormalsSubsetJob::ParallelUtils_EstimateNormalsSubsetJob(
    VFTriangleMesh* pMesh, const std::vector<unsigned>* pVertices)
    : m_pMesh(pMesh), m_pVertices(pVertices)
{
}

std::uint32_t ParallelUtils_EstimateNormalsSubsetJob::GetNumBlocks()
{
    return std::uint32_t(m_pVertices->size());
}

IBlockDataPtr ParallelUtils_EstimateNormalsSubsetJob::CreateBlockData()
{
    return nullptr;
}

void ParallelUtils_EstimateNormalsSubsetJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    EstimateInto(*m_pMesh, (*m_pVertices)[nIndex]);
}

ParallelUtils_FindConnectedComponentsJob::ParallelUtils_FindConnectedComponentsJob(const VFTriangleMesh* pMesh,
                                                                                   const std::set<unsigned>& roi)
    : m_pMesh(pMesh), m_vROI(roi.begin(), roi.end()), m_vLabels(roi.size())
{
    for (auto& label : m_vLabels)
        label.store(-1, std::memory_order_relaxed);
}

std::uint32_t ParallelUtils_FindConnectedComponentsJob::GetNumBlocks()
{
    return std::uint32_t(m_vROI.size());
}

IBlockDataPtr ParallelUtils_FindConnectedComponentsJob::CreateBlockData()
{
    return nullptr;
}

// Block i claims its own entry and floods over edge neighbours inside the
// region, claiming what nobody else has; the other blocks it meets are
// noted so that GetComponents can join the claims into components.
void ParallelUtils_FindConnectedComponentsJob::ProcessBlock(IBlockData*, std::uint32_t nIndex)
{
    const std::int32_t me = std::int32_t(nIndex);
    std::int32_t expected = -1;
    if (!m_vLabels[nIndex].compare_exchange_strong(expected, me))
        return;
    std::set<std::int32_t> touching;
    std::deque<std::uint32_t> queue{nIndex};
    std::vector<unsigned> nbrs;
    while (!queue.empty()) {
        const unsigned t = m_vROI[queue.front()];
        queue.pop_front();
        nbrs.clear();
        m_pMesh->GetTriNeighbourTris(t, nbrs);
        for (unsigned n : nbrs) {
            auto it = std::lower_bound(m_vROI.begin(), m_vROI.end(), n);
            if (n == IMesh::InvalidID || it == m_vROI.end() || *it != n)
                continue;
            const std::size_t j = std::size_t(it - m_vROI.begin());
            std::int32_t label = -1;
            if (m_vLabels[j].compare_exchange_strong(label, me))
                queue.push_back(std::uint32_t(j));
            else if (label != me)
                touching.insert(label);
        }
    }
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Touching[me] = std::move(touching);
}

void ParallelUtils_FindConnectedComponentsJob::GetComponents(std::vector<std::vector<unsigned>>& vComponents)
{
    // Union-find over the claiming blocks.
    std::vector<std::int32_t> parent(m_vROI.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](std::int32_t x) {
        while (parent[std::size_t(x)] != x)
            x = parent[std::size_t(x)] = parent[std::size_t(parent[std::size_t(x)])];
        return x;
    };
    for (const auto& [block, others] : m_Touching)
        for (std::int32_t other : others) {
            const std::int32_t a = find(block), b = find(other);
            if (a != b)
                parent[std::size_t(std::max(a, b))] = std::min(a, b);
        }
    // Roots are the smallest claiming block of each component; blocks are
    // ROI indices in ascending triangle order, so walking the ROI in order
    // meets the components by their smallest triangle.
    std::vector<std::int32_t> componentOfRoot(m_vROI.size(), -1);
    vComponents.clear();
    for (std::size_t i = 0; i < m_vROI.size(); ++i) {
        const std::int32_t root = find(m_vLabels[i].load());
        if (componentOfRoot[std::size_t(root)] < 0) {
            componentOfRoot[std::size_t(root)] = std::int32_t(vComponents.size());
            vComponents.emplace_back();
        }
        vComponents[std::size_t(componentOfRoot[std::size_t(root)])].push_back(m_vROI[i]);
    }
}

} // namespace gsk

namespace ParallelUtils {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libgeometry/mesh_processing/ParallelUtils";
constexpr unsigned kVisitedBit = 8;
} // namespace

bool EstimateNormals(gsk::VFTriangleMesh* pMesh)
{
    gsk::ParallelUtils_EstimateNormalsJob job(pMesh);
    return ParallelManager::ExecuteJobs(&job);
}

void EstimateNormalsSubset(gsk::VFTriangleMesh* pMesh, const std::vector<unsigned>& vVertices)
{
    gsk::ParallelUtils_EstimateNormalsSubsetJob job(pMesh, &vVertices);
    ParallelManager::ExecuteJobs(&job);
}

// Depth-first flood marking triangle flag bit 8; components appear in the
// order of their smallest triangle, their triangles in walk order.
void FindConnectedComponentsSerial(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& triangles,
                                   std::vector<std::vector<unsigned>>& components)
{
    gsk::VFTriangleMesh& mesh = *pMesh;
    const bool bAllocatedBit1 = mesh.ReserveTriangleFlagBit(kVisitedBit);
    if (!bAllocatedBit1)
        lgASSERT(bAllocatedBit1);
    // With the bit held by another user its marks stay untouched: visits are
    // then kept in a table of our own.
    const std::uint32_t mask = 1u << kVisitedBit;
    std::vector<bool> visitedTable(bAllocatedBit1 ? 0 : mesh.GetMaxTriangleID(), false);
    auto visited = [&](unsigned t) {
        return bAllocatedBit1 ? (mesh.GetTriangleFlags(t) & mask) != 0 : bool(visitedTable[t]);
    };
    auto visit = [&](unsigned t) {
        if (bAllocatedBit1)
            mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) | mask);
        else
            visitedTable[t] = true;
    };
    if (bAllocatedBit1)
        for (unsigned t : triangles)
            if (mesh.IsTriangle(t))
                mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) & ~mask);
    std::set<unsigned> remaining = triangles;
    std::vector<unsigned> stack, nbrs;
    stack.reserve(triangles.size());
    while (!remaining.empty()) {
        stack.assign(1, *remaining.begin());
        components.emplace_back();
        std::vector<unsigned>& component = components.back();
        while (!stack.empty()) {
            const unsigned t = stack.back();
            stack.pop_back();
            remaining.erase(t);
            if (!mesh.IsTriangle(t) || visited(t))
                continue;
            component.push_back(t);
            visit(t);
            nbrs.clear();
            mesh.GetTriNeighbourTris(t, nbrs);
            for (unsigned n : nbrs)
                if (n != gsk::IMesh::InvalidID && triangles.count(n) && !visited(n))
                    stack.push_back(n);
        }
    }
    if (bAllocatedBit1) {
        // The borrowed bit is left clear, so the mesh is as it was.
        for (unsigned t : triangles)
            if (mesh.IsTriangle(t))
                mesh.SetTriangleFlags(t, mesh.GetTriangleFlags(t) & ~mask);
        mesh.ReleaseTriangleFlagBit(kVisitedBit);
    }
}

void FindConnectedComponents(gsk::VFTriangleMesh* pMesh, const std::set<unsigned>& triangles,
                             std::vector<std::vector<unsigned>>& components)
{
    ParallelManager::ScopedManager manager;
    if (manager.Get()->IsSerial()) {
        FindConnectedComponentsSerial(pMesh, triangles, components);
        for (std::vector<unsigned>& component : components)
            std::sort(component.begin(), component.end());
        return;
    }
    gsk::ParallelUtils_FindConnectedComponentsJob job(pMesh, triangles);
    manager.Get()->RunJobs(&job, nullptr);
    job.GetComponents(components);
}

} // namespace ParallelUtils

namespace MeshUtils {

void FindConnectedComponents(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& triangleSet,
                             std::vector<std::vector<unsigned>>& vComponents)
{
    // The serial search borrows a flag bit of the mesh and gives it back
    // clear; the mesh is otherwise unchanged.
    ParallelUtils::FindConnectedComponents(const_cast<gsk::VFTriangleMesh*>(&mesh), triangleSet, vComponents);
}

} // namespace MeshUtils
