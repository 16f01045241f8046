#pragma once
// Cuts a surface along a 3D polyline projected onto it, then deletes one
// side (optionally capping the opening) or regroups it. A region edit whose
// whole ROI is one region.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include "sculpt/libgeometry/geometry/PolyLine3.h"

namespace gsk {

class SurfacePolylineCut : public MultiComponentMeshEdit
{
public:
    SurfacePolylineCut();
    virtual ~SurfacePolylineCut();

    bool CheckLoopManifoldness() override;
    bool AllowMeshBoundaryEdges() override;
    bool AllowMeshBoundaryContact() override;
    bool HasOutputTriangleFilter() override;
    bool EditsUVLayer() override;
    void ExpandRegion(const ROIComponent& component, EditRegion& region) override;
    void AllocateRegionData(int nRegions) override;
    bool InitializeEditROI(EditROI& eroi, int nRegion) override;
    void OnROIRecomputed() override;
    bool ApplyEdit(EditROI& eroi, int nRegion) override;
    void GetOutputTriangles(EditROI& eroi, int nRegion, std::vector<unsigned>& vTriangles) override;
    bool ComputeRegionUVEdit(int nRegion, SurfaceChange* pChange) override;

    void SetCurve(const PolyLine3<float>& curve);
    // The zero vector means "not set".
    void SetDirection(const Vector3f& vDirection);
    // 0 leaves the opening, other values cap it (2 the second variant).
    void SetCapMode(int nMode);
    // 0 keeps the first side, 1 the second, 2 regroups the first side.
    void SetSideMode(int nMode);
    void SetCutOption(int nOption);

private:
    int m_nCapMode = 1;
    int m_nSideMode = 0;
    int m_nCutOption = 1;
    PolyLine3<float> m_Curve;
    Vector3f m_vDirection{0, 0, 0};
};

} // namespace gsk
