#include "sculpt/libmeshtools/Operators/SurfacePolylineCut.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/MeshPolyLineCut.h"

namespace gsk {

namespace {
constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Operators/SurfacePolylineCut";
}

SurfacePolylineCut::SurfacePolylineCut() { m_bSingleRegion = true; }

SurfacePolylineCut::~SurfacePolylineCut() = default;

bool SurfacePolylineCut::CheckLoopManifoldness() { return false; }
bool SurfacePolylineCut::AllowMeshBoundaryEdges() { return true; }
bool SurfacePolylineCut::AllowMeshBoundaryContact() { return true; }
bool SurfacePolylineCut::HasOutputTriangleFilter() { return true; }
bool SurfacePolylineCut::EditsUVLayer() { return false; }
void SurfacePolylineCut::ExpandRegion(const ROIComponent&, EditRegion& region) { ExpandRegionByOneRing(region); }
void SurfacePolylineCut::AllocateRegionData(int) {}
void SurfacePolylineCut::OnROIRecomputed() {}
bool SurfacePolylineCut::ComputeRegionUVEdit(int, SurfaceChange*) { return true; }

bool SurfacePolylineCut::InitializeEditROI(EditROI& eroi, int nIndex)
{
    lgASSERT(nIndex == 0);
    InitializeTrackedOrigTris(eroi, nIndex, true);
    return true;
}

void SurfacePolylineCut::GetOutputTriangles(EditROI& eroi, int nIndex, std::vector<unsigned>& vTriangles)
{
    lgASSERT(nIndex == 0);
    GetUnfixedTriangles(eroi, nIndex, vTriangles);
}

void SurfacePolylineCut::SetCurve(const PolyLine3<float>& curve) { m_Curve = curve; }
void SurfacePolylineCut::SetDirection(const Vector3f& vDirection) { m_vDirection = vDirection; }
void SurfacePolylineCut::SetCapMode(int nMode) { m_nCapMode = nMode; }
void SurfacePolylineCut::SetSideMode(int nMode) { m_nSideMode = nMode; }
void SurfacePolylineCut::SetCutOption(int nOption) { m_nCutOption = nOption; }

bool SurfacePolylineCut::ApplyEdit(EditROI& eroi, int nIndex)
{
    lgASSERT(nIndex == 0);
    if (m_Curve.GetPointCount() == 0 || m_vDirection == Vector3f(0, 0, 0))
        return false;
    EditRegion& region = m_vROIs[nIndex];
    MeshPolyLineCut cut;
    cut.SetMesh(&eroi.Mesh);
    cut.SetCurve(m_vDirection, m_Curve);
    cut.SetSpatialData(m_pSurface->Octree().IsBuilt() ? &m_pSurface->Octree() : nullptr, &region.TriangleMap, std::int32_t(m_pSurface->Mesh().GetNextGroupID()));
    // The expansion ring carries the fixed flag already; the cut only needs
    // to know which triangles it may change.
    if (region.bExpanded)
        cut.SetROI(eroi.m_vTrackedOrigTris, false);
    return cut.Cut(m_nCapMode, m_nSideMode, m_nCutOption);
}

} // namespace gsk
