#include "sculpt/libmeshtools/Operators/MeshDefectTracker.h"
#include "sculpt/libmeshtools/Operators/MeshDefects.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"

#include <boost/make_shared.hpp>

#include <set>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/MeshDefectTracker";

using DefectPtr = boost::shared_ptr<MeshDefect>;

std::vector<unsigned> OneRing(const VFTriangleMesh& mesh, const std::vector<unsigned>& vVertices)
{
    std::vector<unsigned> vTriangles;
    MeshIndexUtil::VerticesToTriangles(mesh, vVertices, vTriangles);
    return vTriangles;
}

bool IsCleanLoop(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    const std::size_t n = vLoop.size();
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned e = mesh.FindEdge(vLoop[k], vLoop[(k + 1) % n]);
        if (e == IMesh::InvalidID || mesh.IsNonManifold(e))
            return false;
    }
    return true;
}

bool IsSimpleLoop(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop)
{
    for (unsigned v : vLoop) {
        std::vector<unsigned> vTriangles;
        mesh.GetVtxTriangles(v, vTriangles);
        if (int(mesh.GetVertexEdgeCount(v)) - int(vTriangles.size()) > 1)
            return false;
    }
    return true;
}

} // namespace

MeshDefectTracker::MeshDefectTracker() = default;

MeshDefectTracker::~MeshDefectTracker() = default;

void MeshDefectTracker::SetSurface(boost::shared_ptr<GSurface> pSurface) { m_pSurface = pSurface; }

void MeshDefectTracker::SetFillType(int nFillType)
{
    if (nFillType == m_nFillType)
        return;
    m_nFillType = nFillType;
    for (const DefectPtr& pDefect : m_Defects) {
        if (auto* pBoundary = dynamic_cast<BoundaryDefect*>(pDefect.get()))
            pBoundary->m_nFillType = nFillType;
        else if (auto* pNonManifold = dynamic_cast<NonManifoldDefect*>(pDefect.get()))
            pNonManifold->m_nFillType = nFillType;
    }
}

void MeshDefectTracker::SetSmallComponentAreaFraction(double dFraction) { m_dSmallComponentAreaFraction = dFraction; }

boost::shared_ptr<MeshDefect> MeshDefectTracker::GetDefectForTriangle(unsigned tID) const
{
    auto it = m_mapT.find(tID);
    return it == m_mapT.end() ? DefectPtr() : it->second;
}

void MeshDefectTracker::MapTriangles(const std::vector<unsigned>& vTriangles, boost::shared_ptr<MeshDefect> pDefect,
                                     bool bCheck)
{
    for (unsigned tID : vTriangles) {
        if (bCheck)
            lgASSERT(m_mapT.find(tID) == m_mapT.end());
        m_mapT[tID] = pDefect;
    }
}

void MeshDefectTracker::RemoveDefect(boost::shared_ptr<MeshDefect> pDefect)
{
    for (auto it = m_Defects.begin(); it != m_Defects.end(); ++it)
        if (it->get() == pDefect.get()) {
            m_Defects.erase(it);
            return;
        }
}

void MeshDefectTracker::FindDefects()
{
    m_Defects.clear();
    m_mapT.clear();
    VFTriangleMesh& mesh = m_pSurface->Mesh();
    const double A = MeshUtils::GetMeshArea(mesh);

    std::vector<std::vector<unsigned>> vComponents;
    MeshUtils::FindConnectedComponents(mesh, vComponents);
    for (const std::vector<unsigned>& vComponent : vComponents) {
        const double a = MeshUtils::GetTrianglesArea(mesh, vComponent);
        if (m_dSmallComponentAreaFraction > a / A) {
            auto pDefect = boost::make_shared<SmallComponentDefect>();
            pDefect->Initialize(m_pSurface, vComponent);
            m_Defects.push_back(pDefect);
            MapTriangles(vComponent, pDefect, true);
        }
    }

    std::vector<std::vector<unsigned>> vLoops;
    MeshUtils::FindBoundaryLoops(mesh, vLoops);
    for (const std::vector<unsigned>& vLoop : vLoops) {
        const std::vector<unsigned> T = OneRing(mesh, vLoop);
        if (MergeOverlappingDefects(T, 1))
            continue;
        DefectPtr pDefect;
        if (IsCleanLoop(mesh, vLoop) && IsSimpleLoop(mesh, vLoop)) {
            auto pBoundary = boost::make_shared<BoundaryDefect>();
            pBoundary->Initialize(m_pSurface, vLoop, m_nFillType);
            pDefect = pBoundary;
        } else {
            auto pNonManifold = boost::make_shared<NonManifoldDefect>();
            pNonManifold->Initialize(m_pSurface, T, m_nFillType, &vLoop);
            pDefect = pNonManifold;
        }
        MapTriangles(T, pDefect, true);
        m_Defects.push_back(pDefect);
    }

    std::set<unsigned> nonManifold;
    for (unsigned e : mesh.GetNonManifoldEdges()) {
        unsigned ends[2];
        mesh.GetEdgeV(e, ends);
        for (unsigned v : ends) {
            std::vector<unsigned> vTriangles;
            mesh.GetVtxTriangles(v, vTriangles);
            nonManifold.insert(vTriangles.begin(), vTriangles.end());
        }
    }
    std::vector<std::vector<unsigned>> vRegions;
    if (!nonManifold.empty())
        ParallelUtils::FindConnectedComponents(&mesh, nonManifold, vRegions);
    for (const std::vector<unsigned>& C : vRegions) {
        if (MergeOverlappingDefects(C, 1))
            continue;
        auto pDefect = boost::make_shared<NonManifoldDefect>();
        pDefect->Initialize(m_pSurface, C, m_nFillType, nullptr);
        MapTriangles(C, pDefect, true);
        m_Defects.push_back(pDefect);
    }

    DefectsChanged();
    DebugPrintf("[MeshDefectTracker::FindDefects] Found %d defects\n", int(m_Defects.size()));
}

bool MeshDefectTracker::MergeOverlappingDefectsAtVertices(const std::vector<unsigned>& vVertices, int nRings)
{
    return MergeOverlappingDefects(OneRing(m_pSurface->Mesh(), vVertices), nRings);
}

bool MeshDefectTracker::MergeOverlappingDefects(const std::vector<unsigned>& vCandidate, int nRings)
{
    std::set<MeshDefect*> seen;
    std::vector<DefectPtr> H;
    auto add = [&](unsigned tID) {
        DefectPtr pDefect = GetDefectForTriangle(tID);
        if (pDefect && seen.insert(pDefect.get()).second)
            H.push_back(pDefect);
    };
    for (unsigned tID : vCandidate)
        add(tID);
    std::set<unsigned> G;
    if (nRings > 0) {
        G.insert(vCandidate.begin(), vCandidate.end());
        for (int r = 0; r < nRings; ++r)
            MeshIndexUtil::GrowByOneRing(m_pSurface->Mesh(), G);
        for (unsigned tID : G)
            add(tID);
    }
    if (H.empty())
        return false;
    MergeDefects(H, nRings > 0 ? &G : nullptr);
    return true;
}

void MeshDefectTracker::MergeDefects(const std::vector<boost::shared_ptr<MeshDefect>>& H,
                                     const std::set<unsigned>* pExtra)
{
    if (H.size() == 1 && dynamic_cast<SmallComponentDefect*>(H[0].get()))
        return;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    std::set<unsigned> U;
    bool bReplaceFirst = true;
    bool bSmall = false;
    for (const DefectPtr& D : H) {
        if (auto* pBoundary = dynamic_cast<BoundaryDefect*>(D.get())) {
            MeshIndexUtil::VerticesToTriangles(mesh, pBoundary->m_vLoop, U);
        } else if (auto* pNonManifold = dynamic_cast<NonManifoldDefect*>(D.get())) {
            U.insert(pNonManifold->m_vTriangles.begin(), pNonManifold->m_vTriangles.end());
            bReplaceFirst = bReplaceFirst && pNonManifold->m_bReplaceFirst;
        } else if (auto* pSmall = dynamic_cast<SmallComponentDefect*>(D.get())) {
            U.insert(pSmall->m_vTriangles.begin(), pSmall->m_vTriangles.end());
            bSmall = true;
            bReplaceFirst = false;
        } else {
            lgASSERT_FATAL(false);
        }
        RemoveDefect(D);
    }
    if (pExtra)
        U.insert(pExtra->begin(), pExtra->end());
    DefectPtr pMerged;
    if (bSmall) {
        auto pSmall = boost::make_shared<SmallComponentDefect>();
        pSmall->Initialize(m_pSurface, U);
        pMerged = pSmall;
    } else {
        auto pNonManifold = boost::make_shared<NonManifoldDefect>();
        pNonManifold->Initialize(m_pSurface, U, m_nFillType, nullptr);
        pNonManifold->m_bReplaceFirst = bReplaceFirst;
        pMerged = pNonManifold;
    }
    MapTriangles(std::vector<unsigned>(U.begin(), U.end()), pMerged, false);
    m_Defects.push_back(pMerged);
}

bool MeshDefectTracker::TryRepairDefect(boost::shared_ptr<MeshDefect> pDefect, boost::shared_ptr<SurfaceChange> pChange)
{
    auto it = m_Defects.begin();
    while (it != m_Defects.end() && it->get() != pDefect.get())
        ++it;
    if (it == m_Defects.end())
        return false;
    const std::list<DefectPtr> saved = m_Defects;
    m_Defects.erase(it);
    if (pDefect->TryAutoRepair(pChange)) {
        DefectRepaired(pDefect);
        return true;
    }
    m_Defects = saved;
    return false;
}

int MeshDefectTracker::TryAutoRepairAll(boost::shared_ptr<SurfaceChange> pChange, int nMaxPasses, bool bRecompute,
                                        ProgressMonitor* pProgress)
{
    const int N0 = int(m_Defects.size());
    DebugPrintf("[MeshDefectTracker::TryAutoRepairAll] %d initial defects\n", N0);
    int nTotal = N0, nTried = 0;
    if (pProgress)
        pProgress->SetProgress(0, nTotal);
    for (int pass = 1; pass <= nMaxPasses; ++pass) {
        DebugPrintf("[MeshDefectTracker::TryAutoRepairAll] starting iteration %d , %d defects remaining\n", pass,
                    int(m_Defects.size()));
        const std::vector<DefectPtr> vPass(m_Defects.begin(), m_Defects.end());
        const int nCount = int(vPass.size());
        int nFailed = 0;
        for (int j = 0; j < nCount; ++j) {
            auto pStep = boost::make_shared<SurfaceChange>();
            const bool bRepaired = TryRepairDefect(vPass[j], pStep);
            DebugPrintf("[MeshDefectTracker::TryAutoRepairAll] defect %d: %s\n", j, bRepaired ? "SUCCESS" : "FAILED");
            if (bRepaired)
                pChange->AppendChange(pStep);
            else
                ++nFailed;
            ++nTried;
            if (pProgress)
                pProgress->SetProgress(j, nCount, "Trying defect %1 of %2\n");
        }
        const int nBefore = int(m_Defects.size());
        bool bChanged = false;
        if (bRecompute) {
            if (pProgress)
                pProgress->SetStatusText("Recomputing Defects...\n");
            FindDefects();
            DebugPrintf("[MeshDefectTracker::TryAutoRepairAll] recomputed defects, had %d, now have %d\n", nBefore,
                        int(m_Defects.size()));
            bChanged = int(m_Defects.size()) != nBefore;
        }
        nTotal += int(m_Defects.size());
        if (pProgress)
            pProgress->SetProgress(nTried, nTotal);
        if (!bChanged && (nFailed == 0 || nFailed == nCount))
            break;
    }
    const int nLeft = int(m_Defects.size());
    DebugPrintf("[MeshDefectTracker::TryAutoRepairAll] Fixed %d of %d defects, %d could not be repaired\n", N0 - nLeft,
                N0, nLeft);
    return nLeft;
}

} // namespace gsk
