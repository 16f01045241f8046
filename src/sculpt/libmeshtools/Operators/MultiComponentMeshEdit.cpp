// The region edit frame: ROI analysis, lazy computation of the region
// edits, deform-mode write-back and previews. The replace-mode write-back is
// in MultiComponentMeshEditReplace.cpp, the UV patches in
// MultiComponentMeshEditUV.cpp.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MaterialSetChange.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VertexChange.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/ParallelUtils.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>

namespace gsk {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/MultiComponentMeshEdit";

std::vector<unsigned> ToList(const std::set<unsigned>& s) { return std::vector<unsigned>(s.begin(), s.end()); }

bool IsBorderLoop(const ROIBoundaryLoop& loop) { return !loop.bIsMeshBoundary; }

Box3f EmptyBox()
{
    Box3f box;
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = FLT_MAX;
        box.Max[k] = -FLT_MAX;
    }
    return box;
}

void GrowBox(Box3f& box, const Box3f& other)
{
    for (int k = 0; k < 3; ++k) {
        box.Min[k] = std::min(box.Min[k], other.Min[k]);
        box.Max[k] = std::max(box.Max[k], other.Max[k]);
    }
}

} // namespace

EditRegion& EditRegion::operator=(const EditRegion& other)
{
    if (this == &other)
        return *this;
    vTriangles = other.vTriangles;
    vLoops = other.vLoops;
    bValid = other.bValid;
    SubMesh.Copy(other.SubMesh, false);
    VertexMap = other.VertexMap;
    TriangleMap = other.TriangleMap;
    SubUVMesh.Copy(other.SubUVMesh, false);
    UVVertexMap = other.UVVertexMap;
    vUVBorderVerts = other.vUVBorderVerts;
    bExpanded = other.bExpanded;
    return *this;
}

EditRegion& EditRegion::operator=(EditRegion&& other)
{
    *this = static_cast<const EditRegion&>(other);
    other.vTriangles.clear();
    other.vUVBorderVerts.clear();
    other.VertexMap = IDMap(true);
    other.TriangleMap = IDMap(true);
    other.UVVertexMap = IDMap();
    return *this;
}

UVEditROI& UVEditROI::operator=(const UVEditROI& other)
{
    if (this == &other)
        return *this;
    Mesh.Copy(other.Mesh, false);
    Mesh.SetSurfaceMesh(other.Mesh.GetSurfaceMesh());
    bHasVertexMap = other.bHasVertexMap;
    VertexMap = other.VertexMap;
    pMatImage = other.pMatImage;
    return *this;
}

MultiComponentMeshEdit::MultiComponentMeshEdit() { m_vROIBits.Resize(0); }

// ---- A. binding the surface ------------------------------------------------

void MultiComponentMeshEdit::Initialize(GSurface* pSurface)
{
    m_pSurface = pSurface;
    m_bROIValid = false;
    m_bEditComputed = false;
    MaterialSetPtr pMaterials = pSurface->GetMaterials();
    m_bHaveMaterials = pMaterials && pMaterials->HasDiffuseMaps();
    if (RequiresMaterialSet() && !m_bHaveMaterials) {
        MaterialSetPtr pSet = pSurface->GetMaterials(true);
        pSet->BeginChange();
        pSet->CreateGeneratedMaterial(true, pSet->GetDefaultMapSize(), true);
        m_pMaterialChange = pSet->EndChange();
        m_bMaterialChangeRecorded = false;
        m_bHaveMaterials = true;
    }
    m_bHaveUVs = pSurface->GetNumUVLayers() > 0 && pSurface->UVLayers()[0] &&
                 pSurface->UVLayers()[0]->GetTriangleCount() > 0;
    if (RequiresUVLayer() && !m_bHaveUVs) {
        pSurface->GetUVLayerMesh(0, true);
        m_bHaveUVs = true;
    }
    m_nTimestamp = 1;
}

void MultiComponentMeshEdit::AppendMaterialChange(SurfaceChange* pChange)
{
    if (!pChange || !m_pMaterialChange || m_bMaterialChangeRecorded)
        return;
    pChange->AppendChange(boost::shared_ptr<MaterialSetChange>(m_pMaterialChange));
    m_bMaterialChangeRecorded = true;
}

// ---- default answers of the operator queries -----------------------------

bool MultiComponentMeshEdit::UseROITriangleBits() { return true; }
unsigned MultiComponentMeshEdit::GetTimestamp() { return m_nTimestamp; }
int MultiComponentMeshEdit::GetEditMode() { return 1; }
bool MultiComponentMeshEdit::RejectOverlappingRegions() { return true; }
bool MultiComponentMeshEdit::CheckLoopManifoldness() { return true; }
bool MultiComponentMeshEdit::AllowNonmanifoldHoleLoops() { return false; }
bool MultiComponentMeshEdit::AllowMultipleBorderLoops() { return true; }
bool MultiComponentMeshEdit::AllowMeshBoundaryEdges() { return false; }
bool MultiComponentMeshEdit::AllowMeshBoundaryContact() { return false; }
bool MultiComponentMeshEdit::HasOutputTriangleFilter() { return false; }
bool MultiComponentMeshEdit::KeepOriginalRegion() { return false; }
bool MultiComponentMeshEdit::GetRunnerFlag() { return false; }
bool MultiComponentMeshEdit::HasExtraChanges() { return false; }
void MultiComponentMeshEdit::AppendExtraChanges(boost::shared_ptr<SurfaceChange>) {}
bool MultiComponentMeshEdit::EditsUVLayer() { return false; }
bool MultiComponentMeshEdit::RequiresMaterialSet() { return false; }
bool MultiComponentMeshEdit::RequiresUVLayer() { return false; }
bool MultiComponentMeshEdit::AvoidDuplicateTriangles() { return false; }
bool MultiComponentMeshEdit::VerifyROI(std::string&) { return true; }
void MultiComponentMeshEdit::ExpandRegion(const ROIComponent&, EditRegion&) {}
void MultiComponentMeshEdit::AllocateRegionData(int) {}
bool MultiComponentMeshEdit::InitializeEditROI(EditROI&, int) { return true; }
void MultiComponentMeshEdit::OnROIRecomputed() {}
bool MultiComponentMeshEdit::ApplyEdit(EditROI&, int) { return true; }
void MultiComponentMeshEdit::GetOutputTriangles(EditROI&, int, std::vector<unsigned>&) {}
void MultiComponentMeshEdit::GetRegions(std::vector<EditRegion>& vRegions) { vRegions = m_vROIs; }
void MultiComponentMeshEdit::GetEditedROIs(std::vector<EditROI>& vEdited) { vEdited = m_vEditedROIs; }
void MultiComponentMeshEdit::SetRunner(IProgressRunner* pRunner) { m_pRunner = pRunner; }

// ---- invalidation ------------------------------------------------------------

bool MultiComponentMeshEdit::UpdateROI()
{
    if (m_bROIValid)
        return true;
    m_bROIValid = RecomputeROI();
    ++m_nTimestamp;
    return m_bROIValid;
}

void MultiComponentMeshEdit::InvalidateEdit()
{
    m_bEditComputed = false;
    m_nCancelState = 0;
}

void MultiComponentMeshEdit::MarkROIStale()
{
    m_bROIValid = false;
    m_bEditComputed = false;
    m_nCancelState = 0;
    m_ROIChangedSignal();
}

bool MultiComponentMeshEdit::SetROI(const std::set<unsigned>& vTriangles)
{
    if (&vTriangles != &m_vROITriangles)
        m_vROITriangles = vTriangles;
    m_bEditComputed = false;
    m_bROIValid = RecomputeROI();
    return m_bROIValid;
}

// ---- B. ROI analysis ---------------------------------------------------------

bool MultiComponentMeshEdit::RecomputeROI()
{
    ++m_nROIComputeCount;
    m_eROIStatus = 0;
    m_bEditComputed = false;
    m_vComponents.clear();
    m_vROIs.clear();
    m_vComponentROIs.clear();
    m_vEditedROIs.clear();
    m_vNonmanifoldLoops.clear();
    VFTriangleMesh& mesh = m_pSurface->Mesh();

    if (m_bSingleRegion)
        m_vComponents.push_back(ToList(m_vROITriangles));
    else
        ParallelUtils::FindConnectedComponents(&mesh, m_vROITriangles, m_vComponents);
    const int n = int(m_vComponents.size());
    m_vComponentROIs.resize(n);

    bool bBadComponent = false;
    for (int i = 0; i < n; ++i) {
        ROIComponent& component = m_vComponentROIs[i];
        component.vTriangles.insert(m_vComponents[i].begin(), m_vComponents[i].end());
        const bool bTraced = MeshUtils::FindROIBoundaryLoops(mesh, component.vTriangles, component.vLoops);
        if (!bTraced && component.vLoops.empty())
            bBadComponent = true;
    }
    if (bBadComponent) {
        m_eROIStatus = 2;
        return false;
    }
    if (!VerifyROI(m_sROIError))
        return false;

    m_vROIs.resize(n);
    m_ROIBounds = ROIBounds();
    m_ROIBounds.Union = EmptyBox();
    for (int a = 0; a < n; ++a) {
        const ROIComponent& component = m_vComponentROIs[a];
        EditRegion& region = m_vROIs[a];
        region.bValid = true;
        for (std::size_t l = 0; l < component.vLoops.size() && region.bValid; ++l) {
            const ROIBoundaryLoop& loop = component.vLoops[l];
            if (CheckLoopManifoldness() && !loop.bIsSimple && (IsBorderLoop(loop) || !AllowNonmanifoldHoleLoops())) {
                DebugPrintf("[MultiComponentMeshEdit::RecomputeROI] Region %d - loop %d is nonmanifold\n", a, int(l));
                region.bValid = false;
                m_eROIStatus = 2;
                m_vNonmanifoldLoops.push_back(loop);
            }
            if (!AllowMeshBoundaryEdges() && loop.bHasBoundaryEdge)
                region.bValid = false;
            if (!AllowMeshBoundaryContact() && loop.bTouchesBoundary)
                region.bValid = false;
        }
        region.vTriangles = component.vTriangles;
        region.VertexMap = IDMap(true);
        region.TriangleMap = IDMap(true);
        region.vLoops.clear();
        if (region.bValid) {
            ExpandRegion(component, region);
            MeshUtils::FindROIBoundaryLoops(mesh, region.vTriangles, region.vLoops);
        }
        const auto nBorderLoops = std::count_if(region.vLoops.begin(), region.vLoops.end(), IsBorderLoop);
        if (!AllowMultipleBorderLoops() && nBorderLoops > 1)
            return false;
        if (region.bValid && RejectOverlappingRegions())
            for (int k = 0; k < a && region.bValid; ++k)
                for (unsigned t : region.vTriangles)
                    if (m_vROIs[k].vTriangles.count(t)) {
                        region.bValid = false;
                        m_eROIStatus = 1;
                        break;
                    }
        MeshUtils::GetSubMesh(mesh, region.SubMesh, ToList(region.vTriangles), &region.VertexMap,
                              &region.TriangleMap, false);
        if (EditsUVLayer() && m_bHaveUVs) {
            const UVLayerMesh* pLayer = m_pSurface->GetUVLayerMesh(0, false);
            region.UVVertexMap = IDMap(true);
            UVLayerMeshUtils::GetSubMeshUV(*pLayer, region.SubUVMesh, ToList(region.vTriangles), region.TriangleMap,
                                           &region.UVVertexMap);
            CollectUVBorderVertices(region);
        }
        Box3f box;
        region.SubMesh.GetBounds(box);
        m_ROIBounds.vRegionBounds.push_back(box);
        GrowBox(m_ROIBounds.Union, box);
    }

    AllocateRegionData(n);
    m_vEditedROIs.resize(n);
    m_vEditedUVROIs.resize(n);
    for (int i = 0; i < n; ++i)
        m_vEditedROIs[i].bEdited = m_vROIs[i].bValid ? InitializeEditROI(m_vEditedROIs[i], i) : false;
    OnROIRecomputed();
    if (UseROITriangleBits()) {
        m_vROIBits.Resize(0);
        m_vROIBits.Resize(mesh.GetMaxTriangleID());
        lgASSERT(m_vROIBits.Size() >= m_pSurface->Mesh().GetMaxTriangleID());
        for (const EditRegion& region : m_vROIs)
            for (unsigned t : region.vTriangles)
                m_vROIBits.Set(t);
    }
    return true;
}

// UV vertices of the region's UV triangles that lie on a UV edge shared with
// a UV triangle outside the region, in submesh UV IDs.
void MultiComponentMeshEdit::CollectUVBorderVertices(EditRegion& region)
{
    const UVLayerMesh* pLayer = m_pSurface->GetUVLayerMesh(0, false);
    std::set<unsigned> border;
    for (unsigned t : region.vTriangles) {
        if (!pLayer->IsTriangle(t))
            continue;
        unsigned nbrs[3];
        pLayer->GetTriNeighbours(t, nbrs);
        for (unsigned nb : nbrs) {
            if (nb == IMesh::InvalidID || region.TriangleMap.GetMapping(nb) != IMesh::InvalidID)
                continue;
            const unsigned* a = pLayer->GetTriangle(t);
            const unsigned* b = pLayer->GetTriangle(nb);
            int nShared = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (a[i] == b[j]) {
                        border.insert(a[i]);
                        ++nShared;
                    }
            lgASSERT(nShared == 2);
            break;
        }
    }
    region.vUVBorderVerts.clear();
    for (unsigned v : border) {
        const unsigned vSub = region.UVVertexMap.GetMapping(v);
        if (vSub != IMesh::InvalidID)
            region.vUVBorderVerts.insert(vSub);
    }
}

// ---- C and D. computing the edits --------------------------------------------

bool MultiComponentMeshEdit::ComputeEdit(bool bPostProcess)
{
    if (m_nCancelState == 1)
        return false;
    if (!m_bEditComputed) {
        if (!m_bROIValid)
            m_bROIValid = RecomputeROI();
        if (m_bROIValid) {
            if (!m_pRunner) {
                m_bEditComputed = ComputeEdits(nullptr);
            } else {
                boost::function<bool(ProgressMonitor*)> compute =
                    boost::bind(&MultiComponentMeshEdit::ComputeEdits, this, boost::placeholders::_1);
                m_bEditComputed = m_pRunner->Run(compute, !bPostProcess && GetRunnerFlag());
            }
        }
        ++m_nTimestamp;
    }
    if (bPostProcess) {
        PostProcessAll();
        ++m_nTimestamp;
    }
    return m_bEditComputed;
}

void MultiComponentMeshEdit::PostProcessAll()
{
    for (std::size_t i = 0; i < m_vROIs.size() && i < m_vEditedROIs.size(); ++i) {
        if (!m_vROIs[i].bValid)
            m_vEditedROIs[i].bEdited = false;
        else if (m_vEditedROIs[i].bEdited)
            PostProcessRegion(int(i));
    }
}

bool MultiComponentMeshEdit::ComputeEdits(ProgressMonitor* pProgress)
{
    ++m_nComputeCount;
    if (pProgress)
        m_pProgress = pProgress;
    m_vRegionProgress.assign(m_vROIs.size(), RegionProgress());
    bool bAnyEdited = false;
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        EditROI& eroi = m_vEditedROIs[i];
        if (!m_vROIs[i].bValid) {
            eroi.bEdited = false;
            continue;
        }
        eroi.Mesh.Copy(m_vROIs[i].SubMesh, false);
        eroi.bHasVertexMap = false;
        if (eroi.m_bFixedBoundaryRingMode)
            eroi.Mesh.SetExcludedTriangles(&eroi.m_vTrackedOrigTris);
        if (EditsUVLayer() && m_bHaveUVs) {
            UVEditROI& uvroi = m_vEditedUVROIs[i];
            uvroi.Mesh.Copy(m_vROIs[i].SubUVMesh, false);
            uvroi.Mesh.SetSurfaceMesh(&eroi.Mesh);
            uvroi.bHasVertexMap = false;
        }
        eroi.bEdited = ApplyEdit(eroi, int(i));
        bAnyEdited = bAnyEdited || eroi.bEdited;
        if (m_nCancelState == 1) {
            for (std::size_t k = i + 1; k < m_vEditedROIs.size(); ++k)
                m_vEditedROIs[k].bEdited = false;
            m_pProgress = nullptr;
            return false;
        }
    }
    m_pProgress = nullptr;
    return bAnyEdited;
}

// ---- progress and cancellation -----------------------------------------------

void MultiComponentMeshEdit::Cancel() { m_nCancelState = 1; }
void MultiComponentMeshEdit::ClearCancel() { m_nCancelState = 0; }

bool MultiComponentMeshEdit::SetRegionProgress(int nRegion, int nCurrent, int nMax, const char* pMessage)
{
    if (nRegion >= 0 && std::size_t(nRegion) < m_vRegionProgress.size()) {
        RegionProgress& entry = m_vRegionProgress[nRegion];
        if (nCurrent < 0) {
            entry.nCurrent = entry.nMax;
        } else {
            entry.nCurrent = nCurrent;
            if (nMax >= 0)
                entry.nMax = nMax;
        }
    }
    if (!m_pProgress)
        return true;
    if (pMessage)
        m_pProgress->SetProgress(nCurrent, nMax, pMessage);
    else
        m_pProgress->SetProgress(nCurrent, nMax);
    return !m_pProgress->IsCancelled();
}

bool MultiComponentMeshEdit::IsProgressCancelled() const { return m_pProgress && m_pProgress->IsCancelled(); }

// ---- applying ------------------------------------------------------------------

bool MultiComponentMeshEdit::Apply(SurfaceChange* pChange)
{
    switch (GetEditMode()) {
    case 1:
        return ApplyReplaceToSurface(pChange);
    case 0:
        return ApplyDeformToSurface(pChange);
    default:
        lgASSERT(false);
        return false;
    }
}

bool MultiComponentMeshEdit::Apply(GSurface* pTarget)
{
    switch (GetEditMode()) {
    case 1:
        return ApplyReplaceToMesh(pTarget);
    case 0:
        return ApplyDeformToMesh(pTarget);
    default:
        lgASSERT(false);
        return false;
    }
}

// The edit computed with its post-processing, and the UV patches placed.
bool MultiComponentMeshEdit::ComputeForApply(SurfaceChange* pChange)
{
    m_nCancelState = 0;
    if (!ComputeEdit(true))
        return false;
    return !m_bHaveUVs || ComputeUVEdits(pChange);
}

// E. Deform mode with undo records.
bool MultiComponentMeshEdit::ApplyDeformToSurface(SurfaceChange* pChange)
{
    if (!ComputeForApply(pChange))
        return false;
    AppendMaterialChange(pChange);
    VFTriangleMesh& mesh = m_pSurface->Mesh();
    IMeshOctree* pOctree = m_pSurface->Octree().IsBuilt() ? &m_pSurface->Octree() : nullptr;
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        const EditROI& eroi = m_vEditedROIs[i];
        if (!eroi.bEdited)
            continue;
        auto pVertexChange = boost::make_shared<VertexChange>();
        const IDMap& vertexMap = m_vROIs[i].VertexMap;
        for (unsigned vEdit : eroi.Mesh.Vertices()) {
            const unsigned vBase = vertexMap.GetInverseMapping(vEdit);
            if (vBase == IMesh::InvalidID || !mesh.IsVertex(vBase))
                continue;
            const auto& before = mesh.GetVertexRecord(vBase);
            const auto& after = eroi.Mesh.GetVertexRecord(vEdit);
            pVertexChange->RecordVertex(mesh, vBase, before.vPosition, before.vNormal, before.vColor,
                                        after.vPosition, after.vNormal, after.vColor);
        }
        pVertexChange->Apply(mesh, true, pOctree);
        pChange->AppendChange(pVertexChange);
    }
    if (HasExtraChanges()) {
        auto pExtra = boost::make_shared<SurfaceChange>();
        AppendExtraChanges(pExtra);
        pExtra->Apply(*m_pSurface, true, false);
        pChange->AppendChange(pExtra);
    }
    return !pChange->Entries().empty();
}

// F. Deform mode without undo records.
bool MultiComponentMeshEdit::ApplyDeformToMesh(GSurface* pTarget)
{
    if (!ComputeForApply(nullptr))
        return false;
    VFTriangleMesh& target = pTarget->Mesh();
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        const EditROI& eroi = m_vEditedROIs[i];
        if (!eroi.bEdited)
            continue;
        std::vector<unsigned> vVertices;
        MeshIndexUtil::TrianglesToVertices(target, m_vComponentROIs[i].vTriangles, vVertices);
        for (unsigned v : vVertices) {
            const unsigned vEdit = m_vROIs[i].VertexMap.GetMapping(v);
            if (vEdit == IMesh::InvalidID || !eroi.Mesh.IsVertex(vEdit))
                continue;
            Vector3f vPosition, vNormal;
            eroi.Mesh.GetVertex(vEdit, vPosition, &vNormal);
            target.SetVertex(v, vPosition, &vNormal);
        }
    }
    return true;
}

// ---- G. previews ---------------------------------------------------------------

void MultiComponentMeshEdit::GetPreviewGeometry(std::vector<RegionPreview>& out)
{
    ComputeEdit(false);
    out.resize(0);
    out.resize(m_vROIs.size());
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        const bool bShown = m_vROIs[i].bValid && i < m_vEditedROIs.size() && m_vEditedROIs[i].bEdited;
        out[i].nMode = bShown ? 0 : 1;
        out[i].vMeshes.push_back(bShown ? &m_vEditedROIs[i].Mesh : &m_vROIs[i].SubMesh);
    }
    if (out.empty())
        return;
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    for (const ROIBoundaryLoop& loop : m_vNonmanifoldLoops) {
        GBPolyline& line = out[0].Lines.AddPolyline();
        line.cColor = Color4f(1, 0, loop.bIsSimple ? 1.0f : 0.0f, 1);
        line.fWidth = 4.0f;
        for (unsigned v : loop.vLoop) {
            Vector3f p;
            mesh.GetVertex(v, p);
            line.vPoints.push_back(p);
        }
    }
}

void MultiComponentMeshEdit::VisitRegionMeshes(IRegionMeshVisitor& visitor)
{
    ComputeEdit(false);
    for (std::size_t i = 0; i < m_vROIs.size(); ++i) {
        const bool bShown = m_vROIs[i].bValid && i < m_vEditedROIs.size() && m_vEditedROIs[i].bEdited;
        if (bShown)
            visitor.VisitRegionMesh(int(i), m_vEditedROIs[i].Mesh, true);
        else
            visitor.VisitRegionMesh(int(i), m_vROIs[i].SubMesh, false);
    }
}

// ---- helpers for derived operators -------------------------------------------

void MultiComponentMeshEdit::ExpandRegionByOneRing(EditRegion& region)
{
    const std::size_t nBefore = region.vTriangles.size();
    MeshIndexUtil::GrowByOneRing(m_pSurface->Mesh(), region.vTriangles);
    if (region.vTriangles.size() > nBefore)
        region.bExpanded = true;
}

void MultiComponentMeshEdit::InitializeTrackedOrigTris(EditROI& eroi, int nRegion, bool bFixedRing)
{
    const EditRegion& region = m_vROIs[nRegion];
    for (unsigned t : m_vComponentROIs[nRegion].vTriangles)
        eroi.m_vTrackedOrigTris.insert(region.TriangleMap.GetMapping(t));
    lgASSERT(eroi.m_vTrackedOrigTris.count(IMesh::InvalidID) == 0);
    if (bFixedRing && region.bExpanded)
        eroi.m_bFixedBoundaryRingMode = true;
}

void MultiComponentMeshEdit::GetUnfixedTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles)
{
    vTriangles.clear();
    if (m_vROIs[nRegion].bExpanded) {
        lgASSERT(eroi.m_bFixedBoundaryRingMode);
        for (unsigned t : eroi.Mesh.Triangles())
            if ((eroi.Mesh.GetTriangleFlags(t) & VFTriangleMesh::kExcludedTriangleFlag) == 0)
                vTriangles.push_back(t);
        return;
    }
    for (unsigned t : eroi.Mesh.Triangles())
        vTriangles.push_back(t);
}

bool MultiComponentMeshEdit::IsSetBorderEdge(const std::set<unsigned>& vTriangles, int nEdge) const
{
    const VFTriangleMesh& mesh = m_pSurface->Mesh();
    if (unsigned(nEdge) == IMesh::InvalidID || !mesh.IsEdge(unsigned(nEdge)))
        return false;
    std::vector<unsigned> vEdgeTriangles;
    mesh.GetEdgeTriangles(unsigned(nEdge), vEdgeTriangles);
    const auto nIn = std::count_if(vEdgeTriangles.begin(), vEdgeTriangles.end(),
                                   [&](unsigned t) { return vTriangles.count(t) != 0; });
    return nIn == 1;
}

bool MultiComponentMeshEdit::IsRegionBorderVertex(const EditRegion& region, const VFTriangleMesh& mesh,
                                                  int nVertex) const
{
    std::vector<unsigned> vTriangles;
    mesh.GetVtxTriangles(unsigned(nVertex), vTriangles);
    for (unsigned t : vTriangles)
        if (region.TriangleMap.GetMapping(t) == IMesh::InvalidID)
            return true;
    return false;
}

} // namespace gsk
