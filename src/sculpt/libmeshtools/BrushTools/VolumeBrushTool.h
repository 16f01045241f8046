#pragma once
// The volume brush: sculpts a mesh scene object with a 3D brush operation
// and stamp (a primary and a secondary set), optionally mirrored, refining
// the mesh as it goes; each stroke is one undoable change.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushInterfaces.h"
#include "sculpt/libmeshtools/Brushes/BrushParameters.h"
#include "sculpt/libmeshtools/Core/BrushTool.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/SelectionTools/SelectionToolInterfaces.h"

#include "sculpt/libgeometry/geometry/Frame3.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libgeometry/mesh_processing/ViewProjection.h"

#include <boost/signals2/connection.hpp>

#include <vector>

namespace gsk {
class IMeshOctree;
class MirroredStamp3D;
class VFTriangleMesh;
class MultiTransformStamp3D;
class TransformedStamp3D;
class WyvillDiscStamp3D;
} // namespace gsk

namespace px {

class BrushSettingsManager;
struct BrushTarget;
class SceneObject;
class SOChangedFlagSet;

// The interfaces' reset operations share one name; these shims route each
// interface's reset to its own behaviour.
class VolBrushResetRoute : public IVolBrush
{
public:
    void ResetToDefaults() final { ResetBrushValues(); }

protected:
    virtual void ResetBrushValues() = 0;
};

class MeshRefinementResetRoute : public IMeshRefinement
{
public:
    void ResetToDefaults() final { ResetRefinementValues(); }

protected:
    virtual void ResetRefinementValues() = 0;
};

// The filters live in the settings manager; resetting them resets the brush
// values of the current set instead.
class BrushFilterResetRoute : public IBrushFilterProp
{
public:
    void ResetToDefaults() final { ResetFilterValues(); }

protected:
    virtual void ResetFilterValues() = 0;
};

class VolumeBrushTool : public BrushTool,
                        public VolBrushResetRoute,
                        public MeshRefinementResetRoute,
                        public BrushFilterResetRoute,
                        public ITransformable
{
public:
    struct RayHit {
        Wm4::Vector3<float> vPoint;
        unsigned nTriangle;
    };

    VolumeBrushTool();
    ~VolumeBrushTool() override;

    // px::Tool.
    int GetToolType() const override;
    std::string GetToolName() const override;
    bool IsTransient() const override;
    void Initialize(boost::shared_ptr<ToolManager> pManager) override;
    bool Activate() override;
    bool Deactivate() override;
    void Shutdown() override;
    int Accept() override;
    int Cancel() override;
    void Update() override;

    // px::BrushTool.
    void SetPrimaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation) override;
    boost::shared_ptr<gsk::BrushOperation3D> GetPrimaryBrushOp() const override;
    void SetPrimaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp) override;
    boost::shared_ptr<gsk::ScalarStamp3D> GetPrimaryStamp() const override;
    void SetSecondaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation) override;
    boost::shared_ptr<gsk::BrushOperation3D> GetSecondaryBrushOp() const override;
    void SetSecondaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp) override;
    boost::shared_ptr<gsk::ScalarStamp3D> GetSecondaryStamp() const override;
    bool IsSymmetric() const override;
    bool IsSecondaryActive() const override;
    void SetColor(const gsk::Color4f& color) override;
    gsk::Color4f GetColor() const override;
    void SetTarget(boost::shared_ptr<MeshSO> pTarget) override;
    boost::shared_ptr<MeshSO> GetTarget() const override;

    // Own operations of the main table.
    virtual bool SupportsBrushOnTarget() const;
    virtual bool GetBrushOnTarget() const;
    virtual void SetBrushOnTarget(bool bOnTarget);
    virtual bool SupportsAttractStrength() const;
    virtual float GetAttractStrength() const;
    virtual void SetAttractStrength(float fStrength);
    virtual Wm4::Vector3<float> GetNormal() const;
    virtual void SetNormal(const Wm4::Vector3<float>& vNormal);

    // Changed region of the current stroke.
    const gsk::ProjectedBounds& ClearChangedBounds();
    bool HasChangedBounds() const;
    void GetChangedBounds(gsk::ProjectedBounds& bounds) const;

    // px::IVolBrush.
    bool IsAvailable() const override;
    bool SupportsStrength() const override;
    float GetStrength() const override;
    void SetStrength(float fStrength) override;
    bool SupportsSize() const override;
    float GetSize() const override;
    void SetSize(float fSize) override;
    bool SupportsDepth() const override;
    float GetDepth() const override;
    void SetDepth(float fDepth) override;
    bool SupportsVolumetric() const override;
    bool GetVolumetric() const override;
    void SetVolumetric(bool bVolumetric) override;
    bool SupportsSymmetric() const override;
    bool GetSymmetric() const override;
    void SetSymmetric(bool bSymmetric) override;
    bool SupportsSurfSnap() const override;
    bool GetSurfSnap() const override;
    void SetSurfSnap(bool bSnap) override;
    bool SupportsLazyness() const override;
    float GetLazyness() const override;
    void SetLazyness(float fLazyness) override;
    bool SupportsContinuous() const override;
    bool GetContinuous() const override;
    void SetContinuous(bool bContinuous) override;
    bool SupportsColor() const override;

    // px::IMeshRefinement.
    bool SupportsEnableRefinement() const override;
    bool GetEnableRefinement() const override;
    void SetEnableRefinement(bool bEnable) override;
    bool SupportsRefine() const override;
    float GetRefine() const override;
    void SetRefine(float fRefine) override;
    bool SupportsReduce() const override;
    float GetReduce() const override;
    void SetReduce(float fReduce) override;
    bool SupportsRefineSmooth() const override;
    float GetRefineSmooth() const override;
    void SetRefineSmooth(float fSmooth) override;
    bool SupportsRefineAdaptive() const override;
    float GetRefineAdaptive() const override;
    void SetRefineAdaptive(float fAdaptive) override;

    // px::IBrushFilterProp.
    bool SupportsRestrictToGroup() const override;
    bool GetRestrictToGroup() const override;
    void SetRestrictToGroup(bool bRestrict) override;
    bool SupportsRestrictToExterior() const override;
    bool GetRestrictToExterior() const override;
    void SetRestrictToExterior(bool bRestrict) override;
    bool SupportsHoldBoundary() const override;
    bool GetHoldBoundary() const override;
    void SetHoldBoundary(bool bHold) override;
    bool SupportsPreserveGroups() const override;
    bool GetPreserveGroups() const override;
    void SetPreserveGroups(bool bPreserve) override;

    // px::ITransformable: the symmetry frame.
    bool SupportsOrigin() const override;
    Wm4::Vector3<float> GetOrigin() const override;
    void SetOrigin(const Wm4::Vector3<float>& vOrigin) override;
    bool SupportsSecondVector() const override;
    Wm4::Vector3<float> GetSecondVector() const override;
    void SetSecondVector(const Wm4::Vector3<float>& v) override;
    bool SupportsRotation() const override;
    Wm4::Matrix3<float> GetRotation() const override;
    void SetRotation(const Wm4::Matrix3<float>& mRotation) override;
    bool SupportsFrame() const override;
    gsk::Frame3<float> GetReferenceFrame() const override;
    gsk::Frame3<float> GetFrame() const override;

    // Non-virtual operations.
    void SetSecondaryActive(bool bActive);
    bool GetInvert() const { return m_bInvert; }
    void SetInvert(bool bInvert) { m_bInvert = bInvert; }
    bool IsStroking() const { return m_bInStroke; }
    void RecordActivationChanged(bool bActivated);
    void RecordParamsChanged();
    void ResetSymmetryFrame();
    void NotifyTransformChanged();

    // Strokes.
    void BeginStroke(float fPressure);
    bool Apply();
    bool ApplyDisplacementOnly();
    void EndStroke();
    void CommitStrokeChange();

    // Positioning and stamp composition.
    // The creation function of the tool registry: a tool on the one mesh
    // object of the list, or empty.
    static boost::shared_ptr<VolumeBrushTool>
    CreateVolumeBrushTool(boost::shared_ptr<ToolManager> pOwner,
                          const std::vector<boost::shared_ptr<SceneObject>>& vSelected);

    bool UpdatePosition(const Wm4::Vector3<float>& vRayOrigin, const Wm4::Vector3<float>& vRayDirection);
    bool UpdatePosition(const Wm4::Vector3<float>& vPoint);
    void QueueStamp(const Wm4::Vector3<float>& vRayOrigin, const Wm4::Vector3<float>& vRayDirection,
                    float fPressure, bool bApply, bool bUpdateViewFrame);
    void QueueStamp(const Wm4::Vector3<float>& vPoint, float fPressure, bool bApply);
    // nWhich: -1 both brushes, 0 the primary side, 1 the mirrored side.
    boost::shared_ptr<gsk::ScalarStamp3D> GetBrushStamp(bool bTransformed, bool bSymmetric, int nWhich);
    boost::shared_ptr<gsk::ScalarStamp3D> GetRefinementStamp(bool bTransformed, bool bSymmetric,
                                                             float fMinimumRadius);
    void GetStampPoints(std::vector<Wm4::Vector3<float>>& vSegmentEnds,
                        std::vector<Wm4::Vector3<float>>& vSegmentStarts,
                        std::vector<Wm4::Vector3<float>>& vSurfacePoints) const;

protected:
    void ResetBrushValues() override;
    void ResetRefinementValues() override;
    void ResetFilterValues() override;

private:
    // A stamp placement: the triangle under it (InvalidID off the mesh) and
    // its frame (origin the centre, Z the normal).
    struct HitRecord {
        unsigned nTriangle = 0xFFFFFFFFu;
        gsk::Frame3<float> frame;
    };

    void RegisterParameters();
    BrushSettingsManager* Settings() const;
    BrushParameters& ActiveParameters();
    const BrushParameters& ActiveParameters() const;
    boost::shared_ptr<gsk::BrushOperation3D> ActiveOperation() const;
    boost::shared_ptr<gsk::ScalarStamp3D> ActiveStamp() const;
    void LoadParameters(boost::shared_ptr<gsk::BrushOperation3D> pOperation, BrushParameters& parameters);
    void StoreActiveParameters();
    void NotifyVolBrushChanged();
    void NotifyMeshRefinementChanged();
    void NotifyBrushSetChanged(bool bStoreParameters);
    void OnTargetModified(boost::shared_ptr<SceneObject> pObject, const SOChangedFlagSet& flags);
    void CloseWithSymmetryFrame();

    // Positioning.
    bool HitMesh(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection, HitRecord& hit,
                 Wm4::Vector3<float>& vSurfacePoint);
    bool HitTarget(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection, HitRecord& hit);
    bool HitViewPlane(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection, HitRecord& hit);
    void BuildStrokePlane(const Wm4::Vector3<float>& vCentre);
    Wm4::Vector3<float> ViewDirection() const;
    Wm4::Vector3<float> MirrorPoint(const Wm4::Vector3<float>& v) const;
    Wm4::Vector3<float> MirrorDirection(const Wm4::Vector3<float>& v) const;
    void MirrorStrokePoints();
    bool CastMirroredRay(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection);
    Wm4::Vector3<float> NearestSurfacePoint(const Wm4::Vector3<float>& v) const;
    bool StampFollowsSurface() const;
    void SetPlaneFromFrame(const gsk::Frame3<float>& frame);
    gsk::Frame3<float> RotatedTransformFrame() const;
    void AnnounceTransformChange();

    // Strokes and regions.
    bool BeginApplication(BrushTarget& target, float& fUnscaledStrength, bool bRefining);
    void ApplySamples(BrushTarget& target, bool bRefining);
    // roiTriangles = the one-rings of the modified vertices, ascending.
    void GatherModifiedOneRing(const gsk::VFTriangleMesh& mesh);
    void UpdateNormals(const std::vector<unsigned>& vVertices);
    void RefineRegion(BrushTarget& target);
    void GatherRegions(std::size_t& nVertexTotal, gsk::Box3f& firstBox);

    boost::shared_ptr<MeshSO> m_pTarget;
    bool m_bTargetIsNonManifold = false;
    gsk::IMeshOctree* m_pOctree = nullptr;
    bool m_bTopologyChanged = false;
    std::vector<RayHit> m_vRayHits;
    float m_fSceneScale = 1.0f;
    gsk::Frame3<float> m_TransformFrame;
    Wm4::Matrix3<float> m_Rotation{false};
    gsk::Frame3<float> m_SymmetryFrame;
    bool m_bInStroke = false;
    bool m_bStrokeRefines = false;
    bool m_bBoundsResetPending = true;
    bool m_bInvert = false;
    bool m_bSecondaryActive = false;
    bool m_bSymmetric = false;
    Wm4::Vector3<float> m_vSymmetryPlaneOrigin{0, 0, 0};
    Wm4::Vector3<float> m_vSymmetryPlaneNormal{1, 0, 0};
    float m_fSymmetryPlaneConstant = 0;
    bool m_bSurfSnap = false;
    bool m_bBrushOnTarget = false;
    float m_fAttractStrength = 0;
    unsigned m_nStrokeGroup = 0xFFFFFFFFu;
    float m_fSize = 0;
    boost::shared_ptr<gsk::BrushOperation3D> m_pPrimaryOp;
    BrushParameters m_PrimaryParameters;
    boost::shared_ptr<gsk::BrushOperation3D> m_pSecondaryOp;
    BrushParameters m_SecondaryParameters;
    boost::shared_ptr<gsk::ScalarStamp3D> m_pPrimaryStamp;
    boost::shared_ptr<gsk::ScalarStamp3D> m_pSecondaryStamp;
    boost::shared_ptr<gsk::TransformedStamp3D> m_pSampleTransform;
    boost::shared_ptr<gsk::MirroredStamp3D> m_pSampleMirror;
    boost::shared_ptr<gsk::MultiTransformStamp3D> m_pSampleMulti;
    boost::shared_ptr<gsk::WyvillDiscStamp3D> m_pRefinementDisc;
    boost::shared_ptr<gsk::TransformedStamp3D> m_pRefinementTransform;
    boost::shared_ptr<gsk::MirroredStamp3D> m_pRefinementMirror;
    boost::shared_ptr<gsk::MultiTransformStamp3D> m_pRefinementMulti;
    gsk::Color4f m_Color;
    std::vector<StampRegion> m_vSamples;
    bool m_bRoiReady = false;
    bool m_bPositionValid = false;
    float m_fStrokePressure = 1.0f;
    gsk::Frame3<float> m_StrokePlaneFrame;
    bool m_bStrokePlaneValid = false;
    float m_fLazyness = 0;
    Wm4::Vector3<float> m_vSegmentStart, m_vSegmentEnd, m_vSurfacePoint;
    Wm4::Vector3<float> m_vMirrorSegmentStart, m_vMirrorSegmentEnd, m_vMirrorSurfacePoint;
    bool m_bApplyRequested = false;
    std::vector<unsigned> m_vModifiedVertices;
    std::vector<unsigned> m_vRoiTriangles;
    std::vector<unsigned> m_vScratchIndices;
    std::vector<Wm4::Vector3<float>> m_vScratchNormals;
    // Margin 5; empty until a stroke changes something.
    gsk::ProjectedBounds m_ChangedBounds;
    gsk::ViewProjection m_View;
    gsk::MeshChangeTracker m_ChangeTracker;
    boost::signals2::connection m_TargetModifiedConnection;
};

class VolumeBrushActivationChangedHistoryNode : public ToolHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;

    bool bActivated = false;
};

class VolumeBrushParamsChangedHistoryNode : public ToolHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;
};

} // namespace px
