#include "sculpt/libmeshtools/Operators/SurfaceRemesher.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <set>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/SurfaceRemesher";
constexpr double kPi = 3.14159265358979323846;

bool IsUsable(const VFTriangleMesh& mesh)
{
    if (mesh.GetTriangleCount() == 0)
        return false;
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return false;
    }
    return true;
}

} // namespace

SurfaceRemesher::SurfaceRemesher() = default;

SurfaceRemesher::~SurfaceRemesher() = default;

bool SurfaceRemesher::CheckLoopManifoldness() { return false; }
bool SurfaceRemesher::AllowMeshBoundaryEdges() { return true; }
bool SurfaceRemesher::AllowMeshBoundaryContact() { return true; }
bool SurfaceRemesher::EditsUVLayer() { return true; }
void SurfaceRemesher::OnROIRecomputed() {}
bool SurfaceRemesher::ComputeRegionUVEdit(int, SurfaceChange*) { return true; }

bool SurfaceRemesher::HasOutputTriangleFilter()
{
    return std::any_of(m_vRegionData.begin(), m_vRegionData.end(),
                       [](const RemeshRegionData& data) { return data.bExpanded; });
}

void SurfaceRemesher::ExpandRegion(const ROIComponent&, EditRegion& region)
{
    if (m_eBoundaryMode != 1 && m_eBoundaryMode != 3)
        ExpandRegionByOneRing(region);
}

void SurfaceRemesher::AllocateRegionData(int nRegions)
{
    m_vRegionData.resize(0);
    m_vRegionData.resize(std::size_t(std::max(0, nRegions)));
}

void SurfaceRemesher::GetOutputTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles)
{
    if (m_vRegionData[nRegion].bExpanded) {
        vTriangles.insert(vTriangles.end(), m_vRegionData[nRegion].vOutputTriangles.begin(),
                          m_vRegionData[nRegion].vOutputTriangles.end());
        return;
    }
    for (unsigned t : eroi.Mesh.Triangles())
        vTriangles.push_back(t);
}

// ---- parameters ----------------------------------------------------------------

void SurfaceRemesher::SetRemeshMode(int nMode)
{
    m_eRemeshMode = nMode;
    InvalidateEdit();
}

void SurfaceRemesher::SetDensity(float fDensity)
{
    m_fDensity = std::clamp(fDensity, 0.0f, 1.0f);
    InvalidateEdit();
}

void SurfaceRemesher::SetEdgeLength(float fLength)
{
    m_fEdgeLength = std::clamp(fLength, 0.0001f, 1000.0f);
    InvalidateEdit();
}

void SurfaceRemesher::SetSmoothing(float fSmoothing)
{
    m_fSmoothing = fSmoothing;
    InvalidateEdit();
}

void SurfaceRemesher::SetRemeshRounds(int nRounds)
{
    m_nRemeshRounds = nRounds;
    InvalidateEdit();
}

void SurfaceRemesher::SetProjectionRounds(int nRounds)
{
    m_nProjectionRounds = nRounds;
    InvalidateEdit();
}

void SurfaceRemesher::SetAngleLimit(float fLimit)
{
    m_fAngleLimit = fLimit;
    InvalidateEdit();
}

void SurfaceRemesher::SetPreserveMeshBoundary(bool b)
{
    m_bPreserveMeshBoundary = b;
    InvalidateEdit();
}

void SurfaceRemesher::SetRemeshMeshBoundary(bool b)
{
    m_bRemeshMeshBoundary = b;
    InvalidateEdit();
}

void SurfaceRemesher::SetPreserveCreases(bool b)
{
    m_bPreserveCreases = b;
    InvalidateEdit();
}

void SurfaceRemesher::SetProjectToRegion(bool b)
{
    m_bProjectToRegion = b;
    InvalidateEdit();
}

void SurfaceRemesher::SetCreaseAngle(float fDegrees)
{
    m_fCreaseAngle = fDegrees;
    InvalidateEdit();
}

// The mode decides the region expansion.
void SurfaceRemesher::SetBoundaryMode(int nMode)
{
    m_eBoundaryMode = nMode;
    MarkROIStale();
}

// A band wider than the one the region data hold needs the ROI again.
void SurfaceRemesher::SetTransitionBandWidth(float fWidth)
{
    m_fTransitionBandWidth = fWidth;
    if (fWidth > 0.9f * m_fComputedTransitionBand)
        MarkROIStale();
    else
        InvalidateEdit();
}

void SurfaceRemesher::ResetParameters()
{
    double fMean = 0, fBorder = 0;
    for (const RemeshRegionData& data : m_vRegionData) {
        fMean += data.fMeanEdgeLength;
        fBorder += data.fBorderEdgeLength;
    }
    const double n = m_vRegionData.empty() ? 1.0 : double(m_vRegionData.size());
    m_fMeanEdgeLength = float(fMean / n);
    m_fMeanBorderEdgeLength = float(fBorder / n);
    m_fEdgeLength = m_fMeanEdgeLength;
    m_eRemeshMode = 0;
    m_fDensity = 0.5f;
    m_fSmoothing = 0.25f;
    m_fAngleLimit = 0.5f;
    m_fTransitionBandWidth = 0;
    m_nRemeshRounds = 10;
    m_eBoundaryMode = 1;
    m_bPreserveMeshBoundary = false;
    m_bRemeshMeshBoundary = true;
    m_bPreserveCreases = false;
    m_fCreaseAngle = 45.0f;
    m_fDefaultBandWidth = 2.0f * m_fMeanBorderEdgeLength;
    InvalidateEdit();
}

float SurfaceRemesher::TargetEdgeLength(const RemeshRegionData& data) const
{
    if (m_eRemeshMode == 0 || m_eRemeshMode == 1 || m_eRemeshMode == 4) {
        const float c = m_fDensity;
        return (3.0f * c * c - 6.5f * c + 4.0f) * data.fMeanEdgeLength;
    }
    return m_fEdgeLength * 4.0f / 3.0f;
}

// ---- B. region data and the transition band ---------------------------------------

bool SurfaceRemesher::InitializeEditROI(EditROI& eroi, int i)
{
    RemeshRegionData& data = m_vRegionData[i];
    const EditRegion& region = m_vROIs[i];
    const ROIComponent& component = m_vComponentROIs[i];
    data.bExpanded = component.vTriangles.size() < region.vTriangles.size();
    InitializeTrackedOrigTris(eroi, i, false);
    float fMin = 0, fMax = 0;
    MeshUtils::GetEdgeLengthStats(region.SubMesh, fMin, fMax, data.fMeanEdgeLength);
    double fSum = 0;
    for (const ROIBoundaryLoop& loop : component.vLoops) {
        float fLoopMin = 0, fLoopMax = 0, fLoopMean = 0;
        MeshUtils::GetLoopEdgeLengthStats(m_pSurface->Mesh(), loop.vLoop, fLoopMin, fLoopMax, fLoopMean);
        fSum += fLoopMean;
    }
    data.fBorderEdgeLength = component.vLoops.empty() ? 0.0f : float(fSum / double(component.vLoops.size()));
    if (!(m_fTransitionBandWidth > 0))
        return true;

    MeshPositionSource positions(&region.SubMesh);
    MeshOneRingSource neighbours(&region.SubMesh);
    data.pFront = boost::make_shared<DijkstraFrontProp<unsigned int>>();
    data.pFront->SetSources(&positions, &neighbours);
    std::vector<std::vector<unsigned>> vLoops;
    MeshUtils::FindBoundaryLoops(region.SubMesh, vLoops);
    std::set<unsigned> border;
    for (const auto& loop : vLoops)
        border.insert(loop.begin(), loop.end());
    std::set<unsigned> seeds = border;
    if (data.bExpanded) {
        std::set<unsigned> own;
        for (const ROIBoundaryLoop& loop : component.vLoops)
            for (unsigned v : loop.vLoop)
                own.insert(region.VertexMap.GetMapping(v));
        seeds.clear();
        std::set_symmetric_difference(border.begin(), border.end(), own.begin(), own.end(),
                                      std::inserter(seeds, seeds.begin()));
    }
    data.pFront->AddSeeds(std::vector<unsigned>(seeds.begin(), seeds.end()), 0.0f);
    data.pFront->SetMaxDistance(2.0f * m_fTransitionBandWidth);
    data.pFront->Compute();
    data.vBandVertices.clear();
    for (const auto& node : data.pFront->Nodes())
        data.vBandVertices.push_back(BandVertex{int(node.nID), node.fDistance, node.bFrozen});
    data.pFront.reset();
    m_fComputedTransitionBand = 2.0f * m_fTransitionBandWidth;
    return true;
}

// ---- C, D, E. the remeshing ---------------------------------------------------------

void SurfaceRemesher::ConfigureRemeshRefinement(MeshRefinement& engine, VFTriangleMesh& mesh,
                                                const std::vector<unsigned>& vROI, float fTarget, float fSmoothing)
{
    engine.SetMesh(&mesh, nullptr);
    engine.SetBoundaryRefineMode(m_eBoundaryMode == 3 ? 1 : m_eBoundaryMode);
    engine.SetROI(vROI, false);
    if (m_bPreserveMeshBoundary)
        engine.SetFixedBoundary(true);
    engine.SetPreserveCreases(m_bPreserveCreases);
    engine.SetCreaseThreshold(float(std::cos(double(m_fCreaseAngle) * kPi / 180.0)));
    engine.SetPreventFlips(true);
    engine.SetEdgeLengthRange(fTarget / 2, fTarget);
    engine.SetSmoothSpeed(fSmoothing);
    if (fSmoothing == 0) {
        engine.SetEdgeLengthRange(0, fTarget);
        engine.SetCollapseTips(false);
        engine.SetEnableFlips(false);
    }
    engine.SetPreserveROIBoundary(true);
    if (m_eRemeshMode == 1 || m_eRemeshMode == 3) {
        engine.SetCollapseMode(1);
        engine.SetCollapseAngles(float(-kPi), float(10.0 * m_fAngleLimit * kPi / 180.0));
    }
}

bool SurfaceRemesher::ApplyEdit(EditROI& eroi, int i)
{
    RemeshRegionData& data = m_vRegionData[i];
    IMeshOctree regionTree;
    IMeshSpatialDS* pTarget = nullptr;
    if (m_bProjectToRegion) {
        regionTree.SetMesh(&m_pSurface->Mesh());
        regionTree.ConfigureForTriangleCount(unsigned(m_vROIs[i].vTriangles.size()));
        regionTree.BuildFromTriangles(m_vROIs[i].vTriangles);
        pTarget = &regionTree;
    } else {
        if (!m_pSurface->Octree().IsBuilt())
            m_pSurface->Octree().Rebuild();
        pTarget = &m_pSurface->Octree();
    }
    MeshRefinement engine;
    const std::vector<unsigned> vROI(eroi.m_vTrackedOrigTris.begin(), eroi.m_vTrackedOrigTris.end());
    ConfigureRemeshRefinement(engine, eroi.Mesh, vROI, TargetEdgeLength(data), m_eRemeshMode == 4 ? 0.0f : m_fSmoothing);
    if (m_bHaveUVs) {
        m_vEditedUVROIs[i].Mesh.SetSurfaceMesh(&eroi.Mesh);
        engine.AddUVLayer(&m_vEditedUVROIs[i].Mesh);
    }
    lgASSERT(m_fTransitionBandWidth <= m_fComputedTransitionBand);
    const float c = m_fTransitionBandWidth;
    bool bBand = false;
    if (c > 0) {
        if (data.vBandVertices.empty()) {
            m_fTransitionBandWidth = 0;
        } else {
            for (const BandVertex& band : data.vBandVertices) {
                if (!eroi.Mesh.IsVertex(unsigned(band.nVertex)))
                    continue;
                const float d = band.fDistance;
                const float q = 1.0f - (d / c) * (d / c);
                Color4f color = eroi.Mesh.GetVertexColor(unsigned(band.nVertex));
                color.a = d < c ? 1.0f - q * q : 1.0f;
                eroi.Mesh.SetVertexColor(unsigned(band.nVertex), color);
            }
            engine.SetSmoothWeightFromAlpha(true);
            bBand = true;
        }
    }
    engine.SetPreserveROIBoundary(m_eBoundaryMode == 1 || m_eBoundaryMode == 3 || data.bExpanded);
    RunRounds(engine, eroi.Mesh, pTarget);
    if (data.bExpanded)
        data.vOutputTriangles = engine.GetROITriangles();
    if (bBand)
        for (unsigned v : eroi.Mesh.Vertices()) {
            Color4f color = eroi.Mesh.GetVertexColor(v);
            color.a = 1.0f;
            eroi.Mesh.SetVertexColor(v, color);
        }
    return IsUsable(eroi.Mesh);
}

bool SurfaceRemesher::RunRounds(MeshRefinement& engine, VFTriangleMesh& mesh, IMeshSpatialDS* pTarget)
{
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < m_nRemeshRounds; ++r) {
        engine.RefineStep();
        if (pTarget)
            ParallelUtils::ProjectToTarget(mesh, *pTarget, false);
        ParallelUtils::EstimateNormals(&mesh);
    }
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    DebugPrintf("[SurfaceRemesher::ApplyEdit] remesh (%3d rounds) took %f\n", m_nRemeshRounds, fSeconds);
    if (m_nProjectionRounds > 0) {
        engine.SetEdgeLengthRange(0, FLT_MAX);
        engine.SetFixedBoundary(true);
        for (int r = 0; r < m_nProjectionRounds; ++r) {
            engine.RefineStep();
            if (pTarget)
                ParallelUtils::ProjectToTarget(mesh, *pTarget, false);
        }
    }
    ParallelUtils::EstimateNormals(&mesh);
    return true;
}

} // namespace gsk
