#pragma once
// Remeshes the triangles of each region of a ROI in place towards a target
// edge length, projecting the result back onto the unedited surface after
// every round; a transition band fades the effect out towards the region's
// border.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {

class IMeshSpatialDS;
class MeshRefinement;
template <typename ID>
class DijkstraFrontProp;

struct BandVertex {
    int nVertex = 0;
    float fDistance = 0;
    bool bReached = false;
};

struct RemeshRegionData {
    float fMeanEdgeLength = 0;
    float fBorderEdgeLength = 0;
    bool bExpanded = false;
    std::vector<unsigned> vOutputTriangles;
    boost::shared_ptr<DijkstraFrontProp<unsigned int>> pFront;
    std::vector<BandVertex> vBandVertices;
};

class SurfaceRemesher : public MultiComponentMeshEdit
{
public:
    SurfaceRemesher();
    virtual ~SurfaceRemesher();

    bool CheckLoopManifoldness() override;
    bool AllowMeshBoundaryEdges() override;
    bool AllowMeshBoundaryContact() override;
    bool HasOutputTriangleFilter() override;
    bool EditsUVLayer() override;
    void ExpandRegion(const ROIComponent& component, EditRegion& region) override;
    void AllocateRegionData(int nRegions) override;
    bool InitializeEditROI(EditROI& eroi, int nRegion) override;
    void OnROIRecomputed() override;
    // False when the remeshed region is unusable (no triangle left, or a
    // vertex without a finite position): the region is then left as it was.
    bool ApplyEdit(EditROI& eroi, int nRegion) override;
    void GetOutputTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles) override;
    bool ComputeRegionUVEdit(int nRegion, SurfaceChange* pChange) override;

    void SetRemeshMode(int nMode);
    void SetDensity(float fDensity);
    void SetEdgeLength(float fLength);
    void SetSmoothing(float fSmoothing);
    void SetRemeshRounds(int nRounds);
    void SetProjectionRounds(int nRounds);
    void SetAngleLimit(float fLimit);
    void SetTransitionBandWidth(float fWidth);
    void SetBoundaryMode(int nMode);
    void SetPreserveMeshBoundary(bool b);
    void SetRemeshMeshBoundary(bool b);
    void SetPreserveCreases(bool b);
    void SetProjectToRegion(bool b);
    void SetCreaseAngle(float fDegrees);
    void ResetParameters();

    // The target edge length of a region (mode, density, edge length).
    float TargetEdgeLength(const RemeshRegionData& data) const;
    const std::vector<RemeshRegionData>& RegionData() const { return m_vRegionData; }
    float GetTransitionBandWidth() const { return m_fTransitionBandWidth; }
    float GetDefaultBandWidth() const { return m_fDefaultBandWidth; }
    bool GetRemeshMeshBoundary() const { return m_bRemeshMeshBoundary; }

protected:
    void ConfigureRemeshRefinement(MeshRefinement& engine, VFTriangleMesh& mesh, const std::vector<unsigned>& vROI,
                                   float fTarget, float fSmoothing);
    bool RunRounds(MeshRefinement& engine, VFTriangleMesh& mesh, IMeshSpatialDS* pTarget);

    int m_eRemeshMode = 0;
    float m_fDensity = 0.5f;
    float m_fEdgeLength = 0.05f;
    float m_fSmoothing = 0.25f;
    int m_nRemeshRounds = 10;
    int m_nProjectionRounds = 10;
    float m_fAngleLimit = 0.5f;
    float m_fTransitionBandWidth = 0;
    float m_fComputedTransitionBand = 0;
    float m_fDefaultBandWidth = 0;
    float m_fMeanEdgeLength = 0;
    float m_fMeanBorderEdgeLength = 0;
    int m_eBoundaryMode = 1;
    bool m_bPreserveMeshBoundary = false;
    bool m_bRemeshMeshBoundary = false;
    bool m_bPreserveCreases = false;
    bool m_bProjectToRegion = false;
    float m_fCreaseAngle = 45.0f;
    std::vector<RemeshRegionData> m_vRegionData;
};

} // namespace gsk
