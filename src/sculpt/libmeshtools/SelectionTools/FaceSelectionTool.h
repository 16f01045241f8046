#pragma once
// The interactive face selection tool: selects triangles of one mesh scene
// object by brush painting (with optional mirror symmetry), by growing,
// shrinking and flooding, and by screen, space and surface curves. Its
// settings are shared with the other brush tools through the brush settings
// manager, and every selection change can be undone.

#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolHistoryNode.h"
#include "sculpt/libmeshtools/SceneGraph/CameraFrustum.h"
#include "sculpt/libmeshtools/SelectionTools/SelectionToolInterfaces.h"

#include "platform/wildmagic4/Wm4/Wm4Vector2.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace gsk {
class SurfaceAreaSelection;
class VFTriangleMesh;
} // namespace gsk

namespace px {

class MeshSO;
class SceneObject;
class ToolManager;

class FaceSelectionTool : public Tool,
                          public IBrush,
                          public ISelection,
                          public ISelectionFilterProp,
                          public ITransformable
{
public:
    enum State : int {
        IDLE = 0,
        PAINT_SELECTION = 1,
        DRAW_SURFCURVE = 2,
        DRAW_SCREENCURVE = 3,
        DRAW_SPACECURVE = 4,
        GEODESIC_EXPAND = 5,
        FLOOD_EXPAND = 6,
    };
    enum ExpandMode : int { GeodesicDistance = 0, CreaseAngle = 1, VertexColor = 2 };
    enum BrushType : int { Sphere = 0, ConnectedVertices = 1, Geodesic = 2, ConnectedTriangles = 3 };
    // Any other number given by a caller means ReplaceSelection.
    enum SelectionCombination : int { ReplaceSelection = 0, AddToSelection = 1, RemoveFromSelection = 2 };

    // The view through which a space curve is projected to pixels.
    struct CurveProjection {
        Wm4::Vector3<float> vPosition, vForward, vRight, vUp;
        float fImagePlaneDistance = 0;
        Wm4::Vector3<float> vSidePlaneNormals[4];
        float fSidePlaneConstants[4] = {};
        float fPixelScale = 0;
        bool bOrthographic = false;
        // A screen curve sees through the tool camera's frustum, whose
        // pixels are the viewport's, instead of the virtual camera.
        bool bCameraView = false;
        gsk::CameraFrustum cameraView;
    };
    struct Dab {
        gsk::Frame3<float> frame;
        unsigned nTriangle;
        bool bSelect;
    };

    FaceSelectionTool();
    ~FaceSelectionTool() override;

    // Creates, initialises and targets a tool when the list holds exactly
    // one mesh scene object; empty otherwise.
    static boost::shared_ptr<FaceSelectionTool>
    CreateForSceneObjects(boost::shared_ptr<ToolManager> pManager,
                          const std::vector<boost::shared_ptr<SceneObject>>& objects);

    // px::Tool.
    int GetToolType() const override;
    std::string GetToolName() const override;
    void Initialize(boost::shared_ptr<ToolManager> pManager) override;
    bool Activate() override;
    bool Deactivate() override;
    void PostActivate() override;
    void PreDeactivate() override;
    void Shutdown() override;
    int Accept() override;
    int Cancel() override;
    void Update() override;
    void FlushParameterChanges() override;
    void Refresh() override;
    void ApplyAsyncParameterChange(bool bFlag) override;
    void FinishAsyncParameterChange(bool bFlag) override;

    virtual int GetBrushTypeParam() const;
    virtual void SetBrushTypeParam(int nType);
    virtual float GetRadiusWorld() const;
    virtual void SetRadiusWorld(float fRadius);
    virtual void SetBrushRadius(float fRadius);
    int GetExpandMode() const override;
    void SetExpandMode(int nMode) override;
    virtual Wm4::Vector3<float> GetNormal() const;
    virtual void SetNormal(const Wm4::Vector3<float>& vNormal);
    virtual boost::shared_ptr<MeshSO> GetTarget() const;

    // px::IBrush.
    bool SupportsBrushType() const override;
    int GetBrushType() const override;
    void SetBrushType(int nType) override;
    bool SupportsBrushStrength() const override;
    float GetBrushStrength() const override;
    void SetBrushStrength(float fStrength) override;
    bool SupportsBrushSize() const override;
    float GetBrushSize() const override;
    void SetBrushSize(float fRadius) override;
    bool SupportsBrushDepth() const override;
    float GetBrushDepth() const override;
    void SetBrushDepth(float fDepth) override;
    bool SupportsSymmetry() const override;
    bool GetSymmetry() const override;
    void SetSymmetry(bool bSymmetry) override;
    bool SupportsSymmetryOrigin() const override;
    bool SupportsSymmetryNormal() const override;
    void ResetSymmetry() override;
    bool SupportsBrushFalloff() const override;
    bool SupportsBrushStamp() const override;
    void ResetBrushStamp() override;
    bool SupportsBrushSpacing() const override;
    float GetBrushSpacing() const override;
    void SetBrushSpacing(float fSpacing) override;
    bool SupportsBrushColor() const override;
    gsk::Color4f GetBrushColor() const override;
    void BrushHook() override;

    // px::ISelection.
    bool HasSelection() const override;
    void GetSelection(std::set<unsigned>& triangles) const override;

    // px::ISelectionFilterProp.
    bool SupportsAllowBackFaces() const override;
    bool GetAllowBackFaces() const override;
    void SetAllowBackFaces(bool bAllow) override;
    bool SupportsRestrictToExterior() const override;
    bool GetRestrictToExterior() const override;
    void SetRestrictToExterior(bool bRestrict) override;
    bool SupportsCreaseAngleThreshold() const override;
    float GetCreaseAngleThreshold() const override;
    void SetCreaseAngleThreshold(float fDegrees) override;
    bool SupportsExpandMode() const override;

    // Every interface of the tool is available.
    bool IsAvailable() const override;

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

    // The filter interface's checkpoint (no effect) and reset (crease angle
    // threshold 0). The brush and transform interfaces name the same
    // operations and share these; nothing calls theirs.
    void NotifyPotentialStateCheckpoint() override;
    void ResetToDefaults() override;

    void SetTarget(boost::shared_ptr<MeshSO> pTarget);
    void RecreateSurfaceSelection();
    void CommitSelectionChange(bool bRecorded);
    void SetSelection(const std::set<unsigned>& triangles, bool bRecord, int eCombination);
    void SetImmediateMode(bool bImmediate);
    bool IsBusy() const { return m_eCurState != IDLE; }
    bool IsGeodesicExpanding() const { return m_eCurState == GEODESIC_EXPAND; }
    bool IsFloodExpanding() const { return m_eCurState == FLOOD_EXPAND; }
    const gsk::SurfaceAreaSelection* GetSurfaceSelection() const { return m_pSurfaceSelection; }

    // Symmetry frame.
    void ResetSymmetryFrame();
    // The reflection in the mirror plane, row-major 4 x 4.
    std::array<float, 16> GetSymmetryMirror() const;
    void NotifyTransformChanged();

    // Brush painting.
    bool BeginPaintStroke();
    void SetBrushPosition(const gsk::Frame3<float>& frame, unsigned nTriangle);
    void ClearBrushPosition();
    void ApplyPaintDab(bool bSelect);
    bool EndPaintStroke();
    bool ComputeBrushFootprint();
    bool ApplyFootprint(bool bSelect);
    void ResetStrokeState();
    std::vector<unsigned> GetBrushFootprint();
    std::vector<gsk::Frame3<float>> GetBrushFootprintFrames();
    std::vector<unsigned> GetBrushCandidates();
    void QueryBrushRegion(const gsk::Frame3<float>& frame, unsigned nSeed, float fRadius,
                          std::vector<unsigned>& vOutput, std::vector<unsigned>& vCandidates);
    bool FootprintTouchesBoundary() const;

    // Expand, contract and flood.
    void ExpandRings(bool bRecord, int nRings);
    void ContractRings(bool bRecord, int nIters, bool bKeepMeshBorder);
    void ExpandToConnected(bool bConnectedOnly, bool bRecord);
    void ExpandAlongConnectedBoundary(bool bRecord);
    void ExpandToConnectedGroups(bool bRecord);
    void ExpandToGroups(bool bRecord);
    void InvertSelection(bool bConnectedOnly, bool bRecord);
    void OptimizeBoundary(bool bRecord);
    void SelectGroupUnderBrush(bool bRecord, bool bDeselect);
    void FillRegionUnderBrush(bool bRecord, bool bDeselect);
    void SelectByGroupIDs(const std::vector<unsigned>& vGroups, bool bRecord, int eCombination);
    void SelectVisible(bool bRecord, int eCombination);
    bool BeginGeodesicExpand();
    void SetGeodesicDistance(float fDistance, bool bRelative);
    float GetGeodesicDistance() const;
    bool BeginFloodExpand();
    int SetFloodThreshold(float fThreshold, bool bRelative);
    float GetFloodThreshold() const;
    bool EndExpand();
    bool EndExpandAndClear();

    // Curves.
    bool BeginScreenCurve();
    void AddCurvePoint(const Wm4::Vector2<float>& vPixel);
    bool EndScreenCurve(int eCombination, bool bInsidePolygon);
    void CancelScreenCurve();
    bool BeginSpaceCurve(const Wm4::Vector3<float>& vViewDirection, const Wm4::Vector3<float>& vCameraPosition,
                         const Wm4::Vector3<float>& vEye);
    void AddSpaceCurvePoint(const Wm4::Vector3<float>& vPoint);
    void RemoveLastCurvePoint();
    void RemoveLastSpaceCurvePoint();
    const std::vector<Wm4::Vector3<float>>& GetSpaceCurvePoints() const { return m_vSpaceCurvePoints; }
    bool EndSpaceCurve(int eCombination, bool bInsidePolygon, bool bOcclusion);
    bool BeginSurfaceCurve();
    void AddSurfaceCurvePoint(const gsk::Frame3<float>& frame);
    bool EndSurfaceCurve();

private:
    // Brush operations of one dab.
    void OnTargetMeshChanged(int eChangeType);
    bool IsExterior(unsigned nTriangle) const;
    bool IsBackFacing() const;
    void RunFootprint(const gsk::Frame3<float>& frame, unsigned nSeed, float fReach, std::vector<unsigned>& vOutput,
                      std::vector<unsigned>& vCandidates);
    void FloodCandidates(unsigned nSeed, const gsk::Vector3f& vCentre, bool bByTriangleDistance,
                         std::vector<unsigned>& vCandidates) const;
    void FilterFootprint(unsigned nSeed, const std::vector<unsigned>& vCandidates, std::vector<unsigned>& vOutput);
    bool MirrorFrame(gsk::Frame3<float>& mirrored, unsigned& nTriangle) const;
    void SetPlaneFrom(const gsk::Frame3<float>& frame);
    void NotifyFrameChanged();
    void FinishOperation(bool bRecord);
    void ApplySelectionEdit(const std::vector<unsigned>& vTriangles, bool bSelect);
    // Curve selection: projection through the curve's virtual camera,
    // classification of the mesh vertices and their triangles.
    Wm4::Vector2<float> ProjectToCurvePixels(const Wm4::Vector3<float>& vPoint) const;
    bool InsideCurveView(const Wm4::Vector3<float>& vPoint) const;
    bool IsCurveCandidate(const gsk::VFTriangleMesh& mesh, unsigned nVertex) const;
    void CollectVerticesInPolygon(bool bOcclusion, std::vector<unsigned>& vIn);
    void ClassifyVerticesByCurve(bool bPolygonMode, bool bOcclusion, std::vector<unsigned>& vIn);
    void FilterOccluded(std::vector<unsigned>& vVertices);
    void CombineVertexSelection(const std::vector<unsigned>& vVertices, int eCombination);
    // Applies a stored geodesic distance or a changed flood threshold.
    void RunDeferredExpansion();

    boost::signals2::connection m_MeshChangedConnection;
    gsk::SurfaceAreaSelection* m_pSurfaceSelection = nullptr;
    boost::shared_ptr<MeshSO> m_pTarget;
    State m_eCurState = IDLE;
    std::vector<Wm4::Vector2<float>> m_vCurvePoints;
    std::vector<Wm4::Vector3<float>> m_vSpaceCurvePoints;
    CurveProjection m_CurveProjection;
    Wm4::Vector3<float> m_vCurveEye;
    int m_nBrushType = Geodesic;
    float m_fBrushRadius = 0.0f;
    gsk::Frame3<float> m_BrushFrame;
    unsigned m_nBrushTriangle = 0xFFFFFFFFu;
    unsigned m_nBrushGroup = 0xFFFFFFFFu;
    gsk::Frame3<float> m_SymmetryFrame;
    Wm4::Matrix3<float> m_SymmetryRotation{false};
    gsk::Frame3<float> m_RotatedSymmetryFrame;
    gsk::Frame3<float> m_ReferenceSymmetryFrame;
    bool m_bSymmetry = false;
    Wm4::Vector3<float> m_vSymmetryPlaneOrigin{0, 0, 0};
    Wm4::Vector3<float> m_vSymmetryPlaneNormal{1, 0, 0};
    float m_fSymmetryPlaneConstant = 0;
    bool m_bAllowBackFaces = false;
    bool m_bSeeThrough = false;
    bool m_bRestrictToExterior = true;
    float m_fCreaseAngleThreshold = 0.0f;
    ExpandMode m_eExpandContractMode = GeodesicDistance;
    bool m_bGeodesicDirty = false;
    float m_fFloodAngle = 0;
    float m_fFloodColorDistance = 0;
    gsk::Color4f m_FloodSeedColor;
    bool m_bFloodDirty = false;
    std::vector<gsk::Frame3<float>> m_vFootprintFrames;
    std::vector<Dab> m_vQueuedDabs;
    bool m_bBrushing = false;
    bool m_bBrushOnSurface = false;
    bool m_bFootprintValid = false;
    std::vector<unsigned> m_vFootprintTriangles;
    std::vector<unsigned> m_vCandidateTriangles;
    std::vector<unsigned> m_vFootprintVertices;
    std::vector<std::pair<float, float>> m_vExpMapCoordinates;
    std::vector<unsigned> m_vDefaultFootprintOutput;
    std::vector<unsigned> m_vFootprintScratch;
    bool m_bImmediateMode = true;
};

// The complete selection after a change; ends an undo step.
class SelectionChangedHistoryNode : public ToolHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(boost::shared_ptr<Tool> pTool, bool bRedo) override;

    std::set<unsigned> m_sTriangles;
};

// The same record replayed with its neighbours.
class SelectionChangedHistoryNode_Silent : public SelectionChangedHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
};

} // namespace px
