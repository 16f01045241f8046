// The face selection tool: its parameters and interfaces, activation,
// commits of selection changes into the history, and the symmetry frame.

#include "sculpt/libmeshtools/SelectionTools/FaceSelectionTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/SurfaceAreaSelection.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/FaceSelectionTool";
constexpr int kInteractionState = 0;
constexpr int kApplicationState = 1;

// The settings store shared with the other brush tools, when the tool has a
// manager that keeps one.
BrushSettingsManager* SettingsOf(const Tool& tool)
{
    boost::shared_ptr<ToolManager> pManager = tool.Manager();
    return pManager ? pManager->GetBrushSettingsManager().get() : nullptr;
}

} // namespace

FaceSelectionTool::FaceSelectionTool()
{
    using namespace boost::placeholders;
    m_SymmetryFrame = gsk::Frame3<float>(Wm4::Vector3<float>(0, 0, 0), Wm4::Vector3<float>(1, 0, 0));
    m_RotatedSymmetryFrame = m_SymmetryFrame;
    m_ReferenceSymmetryFrame = gsk::Frame3<float>();

    m_Parameters.AddParameter(ToolIntParameter("brushType", boost::bind(&FaceSelectionTool::GetBrushTypeParam, this),
                                               boost::bind(&FaceSelectionTool::SetBrushTypeParam, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("size", boost::bind(&IBrush::GetBrushSize, this),
                                                 boost::bind(&IBrush::SetBrushSize, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("radiusWorld", boost::bind(&FaceSelectionTool::GetRadiusWorld, this),
                                                 boost::bind(&FaceSelectionTool::SetRadiusWorld, this, _1)));
    m_Parameters.AddParameter(ToolBooleanParameter("symmetry", boost::bind(&IBrush::GetSymmetry, this),
                                                   boost::bind(&IBrush::SetSymmetry, this, _1)));
    m_Parameters.AddGroup("IBrush");
    m_Parameters.SetGroupCallbacks("IBrush", boost::bind(&Tool::EndAboutToMakeAsyncParamChange, this), [] {});

    m_Parameters.AddParameter(ToolBooleanParameter("allowBackFaces",
                                                   boost::bind(&ISelectionFilterProp::GetAllowBackFaces, this),
                                                   boost::bind(&ISelectionFilterProp::SetAllowBackFaces, this, _1)));
    m_Parameters.AddParameter(ToolBooleanParameter(
        "restrictToExterior", boost::bind(&ISelectionFilterProp::GetRestrictToExterior, this),
        boost::bind(&ISelectionFilterProp::SetRestrictToExterior, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter(
        "creaseAngleThreshold", boost::bind(&ISelectionFilterProp::GetCreaseAngleThreshold, this),
        boost::bind(&ISelectionFilterProp::SetCreaseAngleThreshold, this, _1)));
    m_Parameters.AddParameter(ToolIntParameter("expandMode", boost::bind(&FaceSelectionTool::GetExpandMode, this),
                                               boost::bind(&FaceSelectionTool::SetExpandMode, this, _1)));
    m_Parameters.AddGroup("ISelectionFilterProp");
    m_Parameters.SetGroupCallbacks("ISelectionFilterProp",
                                   boost::bind(&FaceSelectionTool::NotifyPotentialStateCheckpoint, this),
                                   boost::bind(&FaceSelectionTool::ResetToDefaults, this));

    m_Parameters.AddParameter(ToolVector3fParameter("origin", boost::bind(&ITransformable::GetOrigin, this),
                                                    boost::bind(&ITransformable::SetOrigin, this, _1)));
    m_Parameters.AddParameter(ToolVector3fParameter("normal", boost::bind(&FaceSelectionTool::GetNormal, this),
                                                    boost::bind(&FaceSelectionTool::SetNormal, this, _1)));
    m_Parameters.AddParameter(ToolMatrix3fParameter("rotation", boost::bind(&ITransformable::GetRotation, this),
                                                    boost::bind(&ITransformable::SetRotation, this, _1)));
    m_Parameters.AddGroup("ITransformable");
}

FaceSelectionTool::~FaceSelectionTool()
{
    m_MeshChangedConnection.disconnect();
    delete m_pSurfaceSelection;
    m_pSurfaceSelection = nullptr;
}

boost::shared_ptr<FaceSelectionTool>
FaceSelectionTool::CreateForSceneObjects(boost::shared_ptr<ToolManager> pManager,
                                         const std::vector<boost::shared_ptr<SceneObject>>& objects)
{
    if (objects.size() != 1)
        return nullptr;
    boost::shared_ptr<MeshSO> pMesh = boost::dynamic_pointer_cast<MeshSO>(objects.front());
    if (!pMesh)
        return nullptr;
    auto pTool = boost::make_shared<FaceSelectionTool>();
    pTool->Initialize(pManager);
    pTool->SetTarget(pMesh);
    return pTool;
}

int FaceSelectionTool::GetToolType() const { return FACE_SELECTION_TOOL; }
std::string FaceSelectionTool::GetToolName() const { return "Selection"; }

void FaceSelectionTool::Initialize(boost::shared_ptr<ToolManager> pManager)
{
    Tool::Initialize(pManager);
    if (BrushSettingsManager* pSettings = SettingsOf(*this)) {
        m_fBrushRadius = pSettings->GetBrushSize();
        m_bSymmetry = pSettings->GetSymmetric();
        m_fCreaseAngleThreshold = pSettings->GetCreaseAngleThreshold();
        m_bAllowBackFaces = pSettings->GetAllowBackFaces();
        m_bRestrictToExterior = pSettings->GetRestrictToExterior();
        m_eExpandContractMode = ExpandMode(pSettings->GetExpandContractMode());
    }
}

bool FaceSelectionTool::Activate()
{
    if (!m_pSurfaceSelection)
        RecreateSurfaceSelection();
    m_bBrushOnSurface = false;
    m_bFootprintValid = false;
    Tool::Activate();
    if (BrushSettingsManager* pSettings = SettingsOf(*this)) {
        m_SymmetryFrame.Origin = pSettings->GetSymmetryOrigin();
        m_RotatedSymmetryFrame = pSettings->GetSymmetryFrame();
        m_ReferenceSymmetryFrame = m_RotatedSymmetryFrame;
        SetPlaneFrom(m_RotatedSymmetryFrame);
        m_SymmetryRotation = pSettings->GetSymmetryRotation();
    }
    return true;
}

bool FaceSelectionTool::Deactivate() { return Tool::Deactivate(); }

void FaceSelectionTool::PostActivate() { CommitSelectionChange(false); }

void FaceSelectionTool::PreDeactivate()
{
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        PublishFrame(pSettings->GetSymmetryFrame());
    else
        PublishFrame(m_RotatedSymmetryFrame);
    CommitSelectionChange(false);
}

void FaceSelectionTool::Shutdown()
{
    Tool::Shutdown();
    if (m_pTarget) {
        m_MeshChangedConnection.disconnect();
        m_pTarget->PopTool();
    }
}

int FaceSelectionTool::Accept() { return ToolStays; }
int FaceSelectionTool::Cancel() { return CloseTool; }
void FaceSelectionTool::FlushParameterChanges() { Tool::FlushParameterChanges(); }
void FaceSelectionTool::Refresh() { Tool::Refresh(); }
void FaceSelectionTool::ApplyAsyncParameterChange(bool) {}

void FaceSelectionTool::FinishAsyncParameterChange(bool bFlag)
{
    if (m_eCurState == GEODESIC_EXPAND) {
        m_eCurState = IDLE;
        CommitSelectionChange(true);
    }
    Tool::FinishAsyncParameterChange(bFlag);
}

int FaceSelectionTool::GetBrushTypeParam() const { return m_nBrushType; }
void FaceSelectionTool::SetBrushTypeParam(int nType) { m_nBrushType = nType; }

float FaceSelectionTool::GetRadiusWorld() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? float(m_fBrushRadius * pManager->GetInverseSceneScale()) : m_fBrushRadius;
}

void FaceSelectionTool::SetRadiusWorld(float fRadius)
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    SetBrushSize(pManager ? float(fRadius * pManager->GetSceneScale()) : fRadius);
}

void FaceSelectionTool::SetBrushRadius(float fRadius)
{
    m_fBrushRadius = fRadius;
    m_bFootprintValid = false;
}

boost::shared_ptr<MeshSO> FaceSelectionTool::GetTarget() const { return m_pTarget; }

// IBrush.
bool FaceSelectionTool::IsAvailable() const { return true; }
bool FaceSelectionTool::SupportsBrushType() const { return true; }
int FaceSelectionTool::GetBrushType() const { return m_nBrushType; }

void FaceSelectionTool::SetBrushType(int nType)
{
    if (!IsActive() || nType == m_nBrushType)
        return;
    m_nBrushType = nType;
    m_bFootprintValid = false;
    m_BrushChanged();
    m_Parameters.NotifyGroupChanged("IBrush");
    NotifyListeners();
}

bool FaceSelectionTool::SupportsBrushStrength() const { return false; }
float FaceSelectionTool::GetBrushStrength() const { return 0; }
void FaceSelectionTool::SetBrushStrength(float) {}
bool FaceSelectionTool::SupportsBrushSize() const { return true; }
float FaceSelectionTool::GetBrushSize() const { return m_fBrushRadius; }

void FaceSelectionTool::SetBrushSize(float fRadius)
{
    // A NaN differs from everything, so it is stored like any new value.
    if (!IsActive() || fRadius == m_fBrushRadius)
        return;
    m_fBrushRadius = fRadius;
    m_bFootprintValid = false;
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetBrushSize(fRadius);
    m_BrushChanged();
    m_Parameters.NotifyGroupChanged("IBrush");
    NotifyListeners();
}

bool FaceSelectionTool::SupportsBrushDepth() const { return false; }
float FaceSelectionTool::GetBrushDepth() const { return 0; }
void FaceSelectionTool::SetBrushDepth(float) {}
bool FaceSelectionTool::SupportsSymmetry() const { return true; }
bool FaceSelectionTool::GetSymmetry() const { return m_bSymmetry; }

void FaceSelectionTool::SetSymmetry(bool bSymmetry)
{
    if (!IsActive() || bSymmetry == m_bSymmetry)
        return;
    m_bSymmetry = bSymmetry;
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetSymmetric(bSymmetry);
}

bool FaceSelectionTool::SupportsSymmetryOrigin() const { return false; }
bool FaceSelectionTool::SupportsSymmetryNormal() const { return false; }
void FaceSelectionTool::ResetSymmetry() {}
bool FaceSelectionTool::SupportsBrushFalloff() const { return false; }
bool FaceSelectionTool::SupportsBrushStamp() const { return false; }
void FaceSelectionTool::ResetBrushStamp() {}
bool FaceSelectionTool::SupportsBrushSpacing() const { return false; }
float FaceSelectionTool::GetBrushSpacing() const { return 0; }
void FaceSelectionTool::SetBrushSpacing(float) {}
bool FaceSelectionTool::SupportsBrushColor() const { return false; }
gsk::Color4f FaceSelectionTool::GetBrushColor() const { return gsk::Color4f(1, 1, 1, 1); }
void FaceSelectionTool::BrushHook() {}

// ISelection.
bool FaceSelectionTool::HasSelection() const { return m_pSurfaceSelection && m_pSurfaceSelection->HasSelection(); }

void FaceSelectionTool::GetSelection(std::set<unsigned>& triangles) const
{
    if (!m_pSurfaceSelection || &triangles == &m_pSurfaceSelection->Selected())
        return;
    triangles = m_pSurfaceSelection->Selected();
}

// ISelectionFilterProp.
bool FaceSelectionTool::SupportsAllowBackFaces() const { return true; }
bool FaceSelectionTool::GetAllowBackFaces() const { return m_bAllowBackFaces; }

void FaceSelectionTool::SetAllowBackFaces(bool bAllow)
{
    if (!IsActive() || bAllow == m_bAllowBackFaces)
        return;
    m_bAllowBackFaces = bAllow;
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetAllowBackFaces(bAllow);
}

bool FaceSelectionTool::SupportsRestrictToExterior() const { return true; }
bool FaceSelectionTool::GetRestrictToExterior() const { return m_bRestrictToExterior; }

void FaceSelectionTool::SetRestrictToExterior(bool bRestrict)
{
    if (!IsActive())
        return;
    if (bRestrict != m_bRestrictToExterior) {
        m_bRestrictToExterior = bRestrict;
        if (BrushSettingsManager* pSettings = SettingsOf(*this))
            pSettings->SetRestrictToExterior(bRestrict);
    }
    if (!m_pSurfaceSelection || !m_pTarget)
        return;
    if (bRestrict) {
        // Bound to the target, which the filter keeps alive.
        boost::shared_ptr<MeshSO> pTarget = m_pTarget;
        m_pSurfaceSelection->SetTriangleFilter([pTarget](std::uint32_t tID) {
            const auto pSurface = pTarget->GetSurface();
            return pSurface && pSurface->Mesh().GetTriangleExtraID(tID) == gsk::IMesh::InvalidID;
        });
    } else {
        m_pSurfaceSelection->SetTriangleFilter([](std::uint32_t) { return true; });
    }
}

bool FaceSelectionTool::SupportsCreaseAngleThreshold() const { return true; }
float FaceSelectionTool::GetCreaseAngleThreshold() const { return m_fCreaseAngleThreshold; }

void FaceSelectionTool::SetCreaseAngleThreshold(float fDegrees)
{
    const float fClamped = std::clamp(fDegrees, 0.0f, 90.0f);
    if (!IsActive() || fClamped == m_fCreaseAngleThreshold)
        return;
    m_fCreaseAngleThreshold = fClamped;
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetCreaseAngleThreshold(fClamped);
}

bool FaceSelectionTool::SupportsExpandMode() const { return true; }
int FaceSelectionTool::GetExpandMode() const { return m_eExpandContractMode; }

void FaceSelectionTool::SetExpandMode(int nMode)
{
    if (!IsActive() || nMode == m_eExpandContractMode)
        return;
    m_eExpandContractMode = ExpandMode(nMode);
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetExpandContractMode(nMode);
}

void FaceSelectionTool::NotifyPotentialStateCheckpoint() { (void)IsStarted(); }

void FaceSelectionTool::ResetToDefaults()
{
    m_fCreaseAngleThreshold = 0.0f;
    if (BrushSettingsManager* pSettings = SettingsOf(*this))
        pSettings->SetCreaseAngleThreshold(0.0f);
}

// ITransformable: the symmetry frame.
bool FaceSelectionTool::SupportsOrigin() const { return true; }
Wm4::Vector3<float> FaceSelectionTool::GetOrigin() const { return m_SymmetryFrame.Origin; }

void FaceSelectionTool::SetOrigin(const Wm4::Vector3<float>& vOrigin)
{
    if ((vOrigin - m_SymmetryFrame.Origin).SquaredLength() <= 1.1920929e-7f)
        return;
    m_SymmetryFrame.Origin = vOrigin;
    m_RotatedSymmetryFrame = m_SymmetryFrame;
    m_RotatedSymmetryFrame.Rotate(m_SymmetryRotation, true);
    if (BrushSettingsManager* pSettings = SettingsOf(*this)) {
        pSettings->SetSymmetryOrigin(vOrigin);
        pSettings->SetSymmetryFrame(m_RotatedSymmetryFrame);
    }
    SetPlaneFrom(m_RotatedSymmetryFrame);
    NotifyFrameChanged();
}

bool FaceSelectionTool::SupportsSecondVector() const { return false; }
Wm4::Vector3<float> FaceSelectionTool::GetSecondVector() const { return Wm4::Vector3<float>(0, 0, 0); }
void FaceSelectionTool::SetSecondVector(const Wm4::Vector3<float>&) {}
bool FaceSelectionTool::SupportsRotation() const { return true; }
Wm4::Matrix3<float> FaceSelectionTool::GetRotation() const { return m_SymmetryRotation; }

void FaceSelectionTool::SetRotation(const Wm4::Matrix3<float>& mRotation)
{
    if (std::memcmp(&mRotation, &m_SymmetryRotation, sizeof(mRotation)) == 0)
        return;
    m_SymmetryRotation = mRotation;
    m_RotatedSymmetryFrame = m_ReferenceSymmetryFrame;
    m_RotatedSymmetryFrame.Rotate(mRotation, true);
    m_RotatedSymmetryFrame.Origin = m_SymmetryFrame.Origin;
    if (BrushSettingsManager* pSettings = SettingsOf(*this)) {
        pSettings->SetSymmetryFrame(m_RotatedSymmetryFrame);
        pSettings->SetSymmetryRotation(mRotation);
    }
    SetPlaneFrom(m_RotatedSymmetryFrame);
    NotifyFrameChanged();
}

bool FaceSelectionTool::SupportsFrame() const { return true; }
gsk::Frame3<float> FaceSelectionTool::GetReferenceFrame() const { return m_ReferenceSymmetryFrame; }
gsk::Frame3<float> FaceSelectionTool::GetFrame() const { return m_RotatedSymmetryFrame; }

Wm4::Vector3<float> FaceSelectionTool::GetNormal() const { return m_RotatedSymmetryFrame.Z(); }

void FaceSelectionTool::SetNormal(const Wm4::Vector3<float>& vNormal)
{
    Wm4::Matrix3<float> mRotation;
    gsk::MakeAlignmentRotation(m_ReferenceSymmetryFrame.Z(), vNormal, mRotation);
    SetRotation(mRotation);
}

void FaceSelectionTool::ResetSymmetryFrame()
{
    m_SymmetryFrame = gsk::Frame3<float>(Wm4::Vector3<float>(0, 0, 0), Wm4::Vector3<float>(1, 0, 0));
    m_RotatedSymmetryFrame = m_SymmetryFrame;
    SetPlaneFrom(m_RotatedSymmetryFrame);
    m_SymmetryRotation = Wm4::Matrix3<float>(false);
    if (BrushSettingsManager* pSettings = SettingsOf(*this)) {
        pSettings->SetSymmetryOrigin(m_SymmetryFrame.Origin);
        pSettings->SetSymmetryFrame(m_RotatedSymmetryFrame);
        pSettings->SetSymmetryRotation(m_SymmetryRotation);
    }
    NotifyFrameChanged();
}

std::array<float, 16> FaceSelectionTool::GetSymmetryMirror() const
{
    const Wm4::Vector3<float>& n = m_vSymmetryPlaneNormal;
    const float k = 2.0f * m_vSymmetryPlaneOrigin.Dot(n);
    std::array<float, 16> m{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[std::size_t(4 * i + j)] = (i == j ? 1.0f : 0.0f) - 2.0f * n[i] * n[j];
        m[std::size_t(4 * i + 3)] = k * n[i];
    }
    m[15] = 1.0f;
    return m;
}

void FaceSelectionTool::NotifyTransformChanged()
{
    m_TransformChanged();
    NotifyListeners();
}

void FaceSelectionTool::SetPlaneFrom(const gsk::Frame3<float>& frame)
{
    m_vSymmetryPlaneOrigin = frame.Origin;
    m_vSymmetryPlaneNormal = frame.Z();
    const Wm4::Vector3<float>& n = m_vSymmetryPlaneNormal;
    const Wm4::Vector3<float>& o = m_vSymmetryPlaneOrigin;
    m_fSymmetryPlaneConstant = n.Y() * o.Y() + n.X() * o.X() + n.Z() * o.Z();
}

void FaceSelectionTool::NotifyFrameChanged()
{
    m_TransformSignal(shared_from_this());
    m_TransformChanged();
    NotifyListeners();
}

// Target, selection and commits.
void FaceSelectionTool::SetTarget(boost::shared_ptr<MeshSO> pTarget)
{
    if (!pTarget)
        return;
    pTarget->PushTool(this);
    m_MeshChangedConnection.disconnect();
    m_pTarget = pTarget;
    // The slot reaches this tool by plain pointer; the connection is cut
    // when the tool goes or detaches, so the target never calls a dead tool.
    m_MeshChangedConnection = m_pTarget->m_sigMeshChangeType.connect(
        [this](MeshSO*, MeshSO::e_mesh_change_type eType) { OnTargetMeshChanged(int(eType)); });
}

void FaceSelectionTool::OnTargetMeshChanged(int eChangeType)
{
    // Types 2 and 3 change triangles: the brush and its footprint refer to
    // triangles that may be gone.
    if (eChangeType < 2)
        return;
    lgASSERT(!m_bBrushing);
    m_bBrushOnSurface = false;
    m_bFootprintValid = false;
    m_vFootprintTriangles.clear();
    m_vCandidateTriangles.clear();
    m_vFootprintFrames.clear();
}

void FaceSelectionTool::RecreateSurfaceSelection()
{
    delete m_pSurfaceSelection;
    m_pSurfaceSelection = new gsk::SurfaceAreaSelection();
    if (m_pTarget && m_pTarget->GetSurface()) {
        gsk::GSurface& surface = *m_pTarget->GetSurface();
        m_pSurfaceSelection->Initialize(&surface.Mesh(), surface.Polygons(), &surface.Octree());
    }
}

void FaceSelectionTool::CommitSelectionChange(bool bRecorded)
{
    if (IsHistoryStepping())
        return;
    boost::shared_ptr<SelectionChangedHistoryNode> pNode =
        bRecorded ? boost::make_shared<SelectionChangedHistoryNode>()
                  : boost::make_shared<SelectionChangedHistoryNode_Silent>();
    if (m_pSurfaceSelection)
        pNode->m_sTriangles = m_pSurfaceSelection->Selected();
    m_HistorySignal(pNode);
    m_StateChangedSignal(shared_from_this());
}

void FaceSelectionTool::FinishOperation(bool bRecord)
{
    if (bRecord)
        CommitSelectionChange(true);
    else
        m_StateChangedSignal(shared_from_this());
    NotifyListeners();
}

void FaceSelectionTool::SetSelection(const std::set<unsigned>& triangles, bool bRecord, int eCombination)
{
    if (!m_pSurfaceSelection)
        return;
    const int eMode = (eCombination == AddToSelection || eCombination == RemoveFromSelection) ? eCombination
                                                                                             : ReplaceSelection;
    m_pSurfaceSelection->SetTriangles(triangles, eMode);
    FinishOperation(bRecord);
}

void FaceSelectionTool::SetImmediateMode(bool bImmediate) { m_bImmediateMode = bImmediate; }

bool FaceSelectionTool::IsExterior(unsigned nTriangle) const
{
    if (!m_pTarget || !m_pTarget->GetSurface())
        return false;
    const gsk::VFTriangleMesh& mesh = m_pTarget->GetSurface()->Mesh();
    return mesh.IsTriangle(nTriangle) && mesh.GetTriangleExtraID(nTriangle) == gsk::IMesh::InvalidID;
}

void FaceSelectionTool::Update()
{
    if (m_bImmediateMode || !m_pSurfaceSelection)
        return;
    switch (m_eCurState) {
    case PAINT_SELECTION: {
        const std::vector<Dab> vDabs = std::move(m_vQueuedDabs);
        m_vQueuedDabs.clear();
        for (const Dab& dab : vDabs) {
            SetBrushPosition(dab.frame, dab.nTriangle);
            if (ComputeBrushFootprint())
                ApplySelectionEdit(m_vFootprintTriangles, dab.bSelect);
        }
        break;
    }
    case GEODESIC_EXPAND:
    case FLOOD_EXPAND:
        if (m_pTarget && m_pTarget->GetSurface())
            RunDeferredExpansion();
        break;
    default: break;
    }
}

void FaceSelectionTool::ApplySelectionEdit(const std::vector<unsigned>& vTriangles, bool bSelect)
{
    if (m_pSurfaceSelection)
        m_pSurfaceSelection->AddOrRemoveTriangles(vTriangles, bSelect);
}

// History nodes.
int SelectionChangedHistoryNode::ContinuesStep() const { return kInteractionState; }

std::string SelectionChangedHistoryNode::GetName() const { return "[FaceSelectionTool - SelectionChanged]"; }

void SelectionChangedHistoryNode::Apply(boost::shared_ptr<Tool> pTool, bool)
{
    boost::shared_ptr<FaceSelectionTool> pSelTool = boost::dynamic_pointer_cast<FaceSelectionTool>(pTool);
    lgASSERT(pSelTool);
    if (!pSelTool)
        return;
    pSelTool->SetSelection(m_sTriangles, false, FaceSelectionTool::ReplaceSelection);
}

int SelectionChangedHistoryNode_Silent::ContinuesStep() const { return kApplicationState; }

std::string SelectionChangedHistoryNode_Silent::GetName() const
{
    return "[FaceSelectionTool - SelectionChanged (Silent)]";
}

} // namespace px
