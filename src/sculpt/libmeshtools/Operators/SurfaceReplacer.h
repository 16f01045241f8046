#pragma once
// Replaces the surface inside each region of a triangle ROI by a new patch:
// a minimal span patch over the region's border loop, or the region's own
// surface with its inner holes closed; then leaves the patch as it is,
// remeshes it towards a density, or rebuilds it as a smooth continuation of
// the surrounding surface. Every stage is cached per region, so changing a
// parameter recomputes only what depends on it. The engine of the hole-fill
// repairs.

#include "sculpt/libmeshtools/Operators/MultiComponentMeshEdit.h"

#include "sculpt/libgeometry/geometry/Frame3.h"

#include <map>
#include <set>
#include <vector>

namespace gsk {

class IMeshSpatialDS;

enum ReplaceFillMode : int { MinimalFill = 0, HoleFill = 1, HoleFillThenMinimal = 2 };
enum ReplaceRefineMode : int { NoRefine = 0, Refine = 1, RefineOnFill = 2, SmoothReconstruct = 3 };

// The surface at one border-loop vertex, with the frame that the smooth
// reconstruction lifts the patch through: Z the normal, X against the
// direction to the next loop vertex, Y = Z x X.
struct BoundaryVertexInfo {
    Vector3f vPosition{0, 0, 0};
    Vector3f vNormal{0, 0, 1};
    Frame3f Frame;
    Color4f cColor;
};

// Generalized barycentric weights of one patch vertex over the border loop.
struct BoundaryWeights {
    std::vector<double> weights;
    double sum = 1;
};

struct ReplaceRegionData {
    std::set<unsigned> vTriangles;
    float fMeanEdgeLength = 0;
    bool bValid = false;
    std::vector<unsigned> vLoop;
    std::vector<unsigned> vLoopLocal;
    std::vector<BoundaryVertexInfo> vBoundaryInfo;
    std::vector<BoundaryWeights> vWeights;
    float fTargetEdgeLength = 0;
    VFTriangleMesh HoleFillMesh;
    bool bHoleFillDone = false;
    VFTriangleMesh MinimalFillMesh;
    bool bMinimalFillDone = false;
    bool bUseHoleFill = false;
    VFTriangleMesh RefinedMesh;
    bool bRefinedDone = false;
    VFTriangleMesh ReconstructMesh;
    float fAreaRatio = 1;
    float fFittedHeightScale = 1;
    bool bPlanarDone = false;
    unsigned nGroupID = 0xFFFFFFFFu;
    std::vector<std::vector<unsigned>> vHoleLoops;
    std::vector<unsigned> vHoleGroupIDs;
    std::vector<std::vector<unsigned>> vHoleTriangles;
    std::vector<float> vHoleEdgeLengths;
};

// Patch vertex ID -> index in the border loop, with the loop and its
// border records in loop order.
struct LoopIndexMap {
    std::map<unsigned, unsigned> Index;
    std::vector<unsigned> vLoop;
    std::vector<BoundaryVertexInfo> vInfo;
};

class SurfaceReplacer : public MultiComponentMeshEdit
{
public:
    explicit SurfaceReplacer(bool bKeepUVs);
    virtual ~SurfaceReplacer();

    void Initialize(GSurface* pSurface) override;
    bool PostProcessRegion(int nRegion) override;
    bool AllowNonmanifoldHoleLoops() override;
    bool AllowMultipleBorderLoops() override;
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

    void SetRefineMode(int nMode);
    void SetFillMode(int nMode);
    void SetDensity(float fDensity);
    void SetSmoothing(float fSmoothing);
    void SetHeightScale(float fScale);
    void SetTiltAngle(float fAngle);
    void SetNewGroupPerPatch(bool bNew);
    // Mean of the regions' mean edge lengths; puts the user parameters back
    // to their defaults without invalidating anything. Call after SetROI.
    float ResetParameters();
    void InvalidateCaches(bool bMinimal, bool bHoleFill, bool bRefined, bool bPlanar);

    int GetRefineMode() const { return m_eRefineMode; }
    int GetFillMode() const { return m_eFillMode; }
    float GetDensity() const { return m_fDensity; }
    float GetHeightScale() const { return m_fHeightScale; }
    float GetTiltAngle() const { return m_fTiltAngle; }
    const std::vector<ReplaceRegionData>& RegionData() const { return m_vRegionData; }
    int GetROIStatus() const { return m_eROIStatus; }

    // Group of the triangles along a loop that are not in the interior set;
    // InvalidID when they disagree or the loop is empty.
    static unsigned FindLoopGroup(const VFTriangleMesh& mesh, const std::vector<unsigned>& vLoop,
                                  const std::set<unsigned>* pInterior);

protected:
    bool FillHoles(int nRegion, EditROI& eroi);
    bool FillMinimal(int nRegion);
    bool RefinePatch(int nRegion, VFTriangleMesh& mesh, IMeshSpatialDS* pTarget);
    // The duplicate-edge pass of a span-based result.
    bool FlipDuplicateEdges(int nRegion, VFTriangleMesh& mesh);
    void AssignGroups(VFTriangleMesh& mesh, ReplaceRegionData& data);
    void CollectHoleLoops(int nRegion, ReplaceRegionData& data);

    // Smooth reconstruction (refine mode 3).
    bool ReconstructMinimal(int nRegion);
    bool ReconstructHoles(int nRegion);
    bool PlanarWeights(VFTriangleMesh& mesh, const LoopIndexMap& map, ReplaceRegionData& data);
    bool MapBack(const ReplaceRegionData& data, const LoopIndexMap& map, VFTriangleMesh& mesh);
    bool FinalRefine(VFTriangleMesh& mesh, float fEdgeLength, const std::vector<unsigned>& vTriangles);

    int m_eRefineMode = SmoothReconstruct;
    int m_eFillMode = HoleFillThenMinimal;
    float m_fDensity = 0.5f;
    float m_fSmoothing = 1.0f;
    int m_nRefinePasses = 10;
    int m_nScaleSearchLevels = 10;
    int m_nNextGroupID = 0;
    float m_fHeightScale = 1.0f;
    float m_fTiltAngle = 0.0f;
    bool m_bNewGroupPerPatch = false;
    float m_fMaxUVPatchSize = 0.03125f;
    bool m_bKeepUVs = true;
    float m_fMeanEdgeLength = 0;
    std::vector<ReplaceRegionData> m_vRegionData;
    VFTriangleMesh m_OutputMesh;
};

// The border record of loop vertex v of the mesh, with w the next loop
// vertex.
BoundaryVertexInfo MakeBoundaryVertexInfo(const VFTriangleMesh& mesh, unsigned v, unsigned w);

} // namespace gsk
