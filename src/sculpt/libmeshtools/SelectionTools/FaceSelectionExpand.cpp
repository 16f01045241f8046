// Whole-selection operations of the face selection tool: growing,
// shrinking, inverting and cleaning the selection, selecting by face group,
// and the interactive geodesic and flood growth.

#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SelectionTools/SelectionFloodControls.h"

#include <algorithm>
#include <cmath>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/FaceSelectionTool";

} // namespace

void FaceSelectionTool::ExpandRings(bool bRecord, int nRings)
{
    if (m_pSurfaceSelection && nRings > 0)
        m_pSurfaceSelection->GrowRings(std::uint32_t(nRings));
    FinishOperation(bRecord);
}

void FaceSelectionTool::ContractRings(bool bRecord, int nIters, bool bKeepMeshBorder)
{
    lgASSERT(nIters == 1);
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->ContractRing(bKeepMeshBorder);
    FinishOperation(bRecord);
}

void FaceSelectionTool::ExpandToConnected(bool bConnectedOnly, bool bRecord)
{
    if (m_pSurfaceSelection) {
        if (bConnectedOnly)
            m_pSurfaceSelection->SelectConnected();
        else
            m_pSurfaceSelection->SelectWholeMesh();
    }
    FinishOperation(bRecord);
}

void FaceSelectionTool::ExpandAlongConnectedBoundary(bool bRecord)
{
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->ExpandAlongBoundary(true);
    FinishOperation(bRecord);
}

void FaceSelectionTool::ExpandToConnectedGroups(bool bRecord)
{
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->ExpandToConnectedGroups();
    FinishOperation(bRecord);
}

void FaceSelectionTool::ExpandToGroups(bool bRecord)
{
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->SelectTouchedGroups();
    FinishOperation(bRecord);
}

void FaceSelectionTool::InvertSelection(bool bConnectedOnly, bool bRecord)
{
    if (m_pSurfaceSelection) {
        if (bConnectedOnly)
            m_pSurfaceSelection->InvertToLargestRegion();
        else
            m_pSurfaceSelection->Invert();
    }
    FinishOperation(bRecord);
}

void FaceSelectionTool::OptimizeBoundary(bool bRecord)
{
    if (m_pSurfaceSelection && m_pSurfaceSelection->OptimizeBoundary()) {
        if (bRecord)
            CommitSelectionChange(true);
        else
            m_StateChangedSignal(shared_from_this());
    }
    NotifyListeners();
}

void FaceSelectionTool::SelectGroupUnderBrush(bool bRecord, bool bDeselect)
{
    if (!m_pSurfaceSelection || m_nBrushTriangle == gsk::IMesh::InvalidID)
        return;
    if (m_bRestrictToExterior && !IsExterior(m_nBrushTriangle))
        return;
    m_pSurfaceSelection->SelectGroupRegionAt(m_nBrushTriangle, bDeselect);
    FinishOperation(bRecord);
}

void FaceSelectionTool::FillRegionUnderBrush(bool bRecord, bool bDeselect)
{
    if (!m_pSurfaceSelection || m_nBrushTriangle == gsk::IMesh::InvalidID)
        return;
    m_pSurfaceSelection->SelectRegionAt(m_nBrushTriangle, bDeselect);
    FinishOperation(bRecord);
}

void FaceSelectionTool::SelectByGroupIDs(const std::vector<unsigned>& vGroups, bool bRecord, int eCombination)
{
    if (!m_pSurfaceSelection || !m_pTarget || !m_pTarget->GetSurface())
        return;
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    const std::set<unsigned> groups(vGroups.begin(), vGroups.end());
    std::set<unsigned> triangles;
    for (unsigned t : mesh.Triangles())
        if (groups.count(mesh.GetTriangleGroup(t)))
            triangles.insert(t);
    SetSelection(triangles, bRecord, eCombination);
}

bool FaceSelectionTool::BeginGeodesicExpand()
{
    if (!HasSelection())
        return false;
    m_eCurState = GEODESIC_EXPAND;
    return true;
}

void FaceSelectionTool::SetGeodesicDistance(float fDistance, bool bRelative)
{
    if (!m_pSurfaceSelection)
        return;
    const float fNew = bRelative ? fDistance + m_pSurfaceSelection->GetGeodesicDistance() : fDistance;
    m_pSurfaceSelection->SelectByGeodesicDistance(fNew, true, m_bImmediateMode);
    if (!m_bImmediateMode)
        m_bGeodesicDirty = true;
}

float FaceSelectionTool::GetGeodesicDistance() const
{
    return m_pSurfaceSelection ? m_pSurfaceSelection->GetGeodesicDistance() : 0.0f;
}

bool FaceSelectionTool::BeginFloodExpand()
{
    if (!HasSelection())
        return false;
    lgASSERT(m_eExpandContractMode != GeodesicDistance);
    m_eCurState = FLOOD_EXPAND;
    if (m_eExpandContractMode == CreaseAngle) {
        m_fFloodAngle = 0;
    } else if (m_eExpandContractMode == VertexColor) {
        m_fFloodColorDistance = 0;
        // The mean colour of the selection's vertices, each counted once.
        std::vector<std::uint32_t> vVertices;
        m_pSurfaceSelection->GetVertices(vVertices, true);
        std::sort(vVertices.begin(), vVertices.end());
        vVertices.erase(std::unique(vVertices.begin(), vVertices.end()), vVertices.end());
        gsk::Color4f mean(0, 0, 0, 0);
        const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
        for (std::uint32_t v : vVertices) {
            const gsk::Color4f c = mesh.GetVertexColor(v);
            mean.r += c.r, mean.g += c.g, mean.b += c.b, mean.a += c.a;
        }
        const float n = vVertices.empty() ? 1.0f : float(vVertices.size());
        m_FloodSeedColor = gsk::Color4f(mean.r / n, mean.g / n, mean.b / n, 1.0f);
    }
    m_pSurfaceSelection->SaveSelection();
    return true;
}

int FaceSelectionTool::SetFloodThreshold(float fThreshold, bool bRelative)
{
    const float fCurrent = GetFloodThreshold();
    const float fValue = bRelative ? fCurrent + fThreshold : fThreshold;
    if (m_eExpandContractMode == CreaseAngle)
        m_fFloodAngle = std::clamp(fValue, 0.0f, 90.0f);
    else if (m_eExpandContractMode == VertexColor)
        m_fFloodColorDistance = std::clamp(fValue, 0.0f, 1.0f);
    if (GetFloodThreshold() != fCurrent)
        m_bFloodDirty = true;
    return m_eExpandContractMode;
}

float FaceSelectionTool::GetFloodThreshold() const
{
    switch (m_eExpandContractMode) {
    case CreaseAngle: return m_fFloodAngle;
    case VertexColor: return m_fFloodColorDistance;
    default: return 0.0f;
    }
}

bool FaceSelectionTool::EndExpand()
{
    m_eCurState = IDLE;
    CommitSelectionChange(true);
    return true;
}

bool FaceSelectionTool::EndExpandAndClear()
{
    m_eCurState = IDLE;
    if (m_pSurfaceSelection) {
        m_pSurfaceSelection->DiscardSavedSelection();
        m_pSurfaceSelection->ClearGeodesicDistances();
    }
    CommitSelectionChange(true);
    return true;
}

void FaceSelectionTool::RunDeferredExpansion()
{
    if (m_eCurState == GEODESIC_EXPAND && m_bGeodesicDirty) {
        m_pSurfaceSelection->SelectByGeodesicDistance(m_pSurfaceSelection->GetGeodesicDistance(), true, true);
        m_bGeodesicDirty = false;
    } else if (m_eCurState == FLOOD_EXPAND && m_bFloodDirty) {
        const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
        if (m_eExpandContractMode == CreaseAngle) {
            CreaseAngleFloodControl control(&mesh, m_fFloodAngle);
            m_pSurfaceSelection->FloodWithControl(control);
        } else if (m_eExpandContractMode == VertexColor) {
            VertexColorFloodControl control(&mesh, m_fFloodColorDistance, m_FloodSeedColor);
            m_pSurfaceSelection->FloodWithControl(control);
        } else {
            lgASSERT(false);
        }
        m_bFloodDirty = false;
    }
}

} // namespace px

#include "sculpt/libmeshtools/SceneGraph/Camera.h"

namespace px {

// Vertices are visible when the ray from them towards the viewer hits
// nothing; a triangle is taken when its three vertices are visible or,
// failing that, when its centroid is.
void FaceSelectionTool::SelectVisible(bool bRecord, int eCombination)
{
    boost::shared_ptr<gsk::Camera> pCamera = GetCamera();
    if (!m_pSurfaceSelection || !m_pTarget || !m_pTarget->GetSurface() || !pCamera)
        return;
    gsk::GSurface& surface = *m_pTarget->GetSurface();
    const gsk::VFTriangleMesh& mesh = surface.Mesh();
    gsk::CameraState state;
    pCamera->GetState(state);
    const bool bPerspective = state.bPerspective != 0;
    const gsk::Vector3f vEye = pCamera->GetViewPosition();
    const gsk::Vector3f vView = pCamera->GetViewDirection();
    constexpr float kOffset = 1.1920929e-7f;
    auto unobstructed = [&surface](const gsk::Vector3f& vFrom, const gsk::Vector3f& vDirection) {
        gsk::Vector3f vHit;
        unsigned tHit;
        return !surface.Octree().FindNearestHitTriangle(vFrom + kOffset * vDirection, vDirection, vHit, tHit);
    };

    std::vector<unsigned char> vVisible(mesh.GetMaxVertexID(), 0);
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        if (!mesh.IsVertex(v))
            continue;
        gsk::Vector3f p;
        mesh.GetVertex(v, p);
        gsk::Vector3f d = p - vEye;
        d.Normalize();
        if (d.Dot(vView) < 0)
            continue;
        vVisible[v] = unobstructed(p, bPerspective ? -d : -vView) ? 1 : 0;
    }
    std::set<unsigned> taken;
    for (unsigned t : mesh.Triangles()) {
        unsigned tri[3];
        mesh.GetTriangle(t, tri);
        if (vVisible[tri[0]] && vVisible[tri[1]] && vVisible[tri[2]]) {
            taken.insert(t);
            continue;
        }
        gsk::Vector3f vTri[3];
        mesh.GetTriVertices(t, vTri);
        const gsk::Vector3f c = (vTri[0] + vTri[1] + vTri[2]) / 3.0f;
        gsk::Vector3f d = c - vEye;
        d.Normalize();
        if (d.Dot(vView) >= 0 && unobstructed(c, -d))
            taken.insert(t);
    }
    const int eMode = (eCombination == AddToSelection || eCombination == RemoveFromSelection) ? eCombination
                                                                                             : ReplaceSelection;
    m_pSurfaceSelection->SetTriangles(taken, eMode);
    if (m_pSurfaceSelection->OptimizeBoundary())
        m_pSurfaceSelection->OptimizeBoundary();
    FinishOperation(bRecord);
}

} // namespace px
