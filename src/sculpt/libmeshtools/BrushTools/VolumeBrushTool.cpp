// The volume brush: construction with its parameter set, creation on a
// mesh object, activation, the brush sets, the target, the closing step and
// the two history node types.

#include "sculpt/libmeshtools/BrushTools/VolumeBrushTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <cstdio>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/BrushTools/VolumeBrushTool";
constexpr int kInteractionState = 0;
constexpr int kApplicationState = 1;

gsk::Frame3<float> DefaultSymmetryFrame()
{
    return gsk::Frame3<float>(gsk::Vector3f(0, 0, 0), gsk::Vector3f(1, 0, 0));
}

} // namespace

VolumeBrushTool::VolumeBrushTool()
{
    m_ChangedBounds.SetMargin(5.0f);
    m_TransformFrame = DefaultSymmetryFrame();
    m_SymmetryFrame = m_TransformFrame;
    SetPlaneFromFrame(m_SymmetryFrame);
    m_Rotation = Wm4::Matrix3<float>(false);

    m_pSampleMirror = boost::make_shared<gsk::MirroredStamp3D>();
    m_pSampleTransform = boost::make_shared<gsk::TransformedStamp3D>(gsk::Frame3<float>());
    m_pSampleMulti = boost::make_shared<gsk::MultiTransformStamp3D>();
    // Refinement reaches past the brush: a flat top of half the radius.
    m_pRefinementDisc = boost::make_shared<gsk::WyvillDiscStamp3D>(1.0f, 0.5f);
    m_pRefinementMirror = boost::make_shared<gsk::MirroredStamp3D>();
    m_pRefinementTransform = boost::make_shared<gsk::TransformedStamp3D>(gsk::Frame3<float>());
    m_pRefinementMulti = boost::make_shared<gsk::MultiTransformStamp3D>();

    m_bBoundsResetPending = true;
    m_bStrokePlaneValid = false;
    RegisterParameters();
}

void VolumeBrushTool::RegisterParameters()
{
    using namespace boost::placeholders;
    ToolParameterSet& p = m_Parameters;
    p.AddParameter(ToolFloatParameter("strength", boost::bind(&VolumeBrushTool::GetStrength, this),
                                      boost::bind(&VolumeBrushTool::SetStrength, this, _1)));
    p.AddParameter(ToolFloatParameter("size", boost::bind(&VolumeBrushTool::GetSize, this),
                                      boost::bind(&VolumeBrushTool::SetSize, this, _1)));
    p.AddParameter(ToolFloatParameter("depth", boost::bind(&VolumeBrushTool::GetDepth, this),
                                      boost::bind(&VolumeBrushTool::SetDepth, this, _1)));
    p.AddParameter(ToolBooleanParameter("volumetric", boost::bind(&VolumeBrushTool::GetVolumetric, this),
                                        boost::bind(&VolumeBrushTool::SetVolumetric, this, _1)));
    p.AddParameter(ToolBooleanParameter("symmetric", boost::bind(&VolumeBrushTool::GetSymmetric, this),
                                        boost::bind(&VolumeBrushTool::SetSymmetric, this, _1)));
    p.AddParameter(ToolBooleanParameter("surfSnap", boost::bind(&VolumeBrushTool::GetSurfSnap, this),
                                        boost::bind(&VolumeBrushTool::SetSurfSnap, this, _1)));
    p.AddParameter(ToolFloatParameter("lazyness", boost::bind(&VolumeBrushTool::GetLazyness, this),
                                      boost::bind(&VolumeBrushTool::SetLazyness, this, _1)));
    p.AddParameter(ToolBooleanParameter("continuous", boost::bind(&VolumeBrushTool::GetContinuous, this),
                                        boost::bind(&VolumeBrushTool::SetContinuous, this, _1)));
    p.AddGroup("IVolBrush");
    p.SetGroupCallbacks("IVolBrush", [] {}, [this] { ResetBrushValues(); });

    p.AddParameter(ToolBooleanParameter("enableRefinement", boost::bind(&VolumeBrushTool::GetEnableRefinement, this),
                                        boost::bind(&VolumeBrushTool::SetEnableRefinement, this, _1)));
    p.AddParameter(ToolFloatParameter("refine", boost::bind(&VolumeBrushTool::GetRefine, this),
                                      boost::bind(&VolumeBrushTool::SetRefine, this, _1)));
    p.AddParameter(ToolFloatParameter("reduce", boost::bind(&VolumeBrushTool::GetReduce, this),
                                      boost::bind(&VolumeBrushTool::SetReduce, this, _1)));
    p.AddParameter(ToolFloatParameter("refineSmooth", boost::bind(&VolumeBrushTool::GetRefineSmooth, this),
                                      boost::bind(&VolumeBrushTool::SetRefineSmooth, this, _1)));
    p.AddParameter(ToolFloatParameter("refineAdaptive", boost::bind(&VolumeBrushTool::GetRefineAdaptive, this),
                                      boost::bind(&VolumeBrushTool::SetRefineAdaptive, this, _1)));
    p.AddGroup("IMeshRefinement");
    p.SetGroupCallbacks("IMeshRefinement", [] {}, [this] { ResetRefinementValues(); });

    p.AddParameter(ToolBooleanParameter("restrictToGroup", boost::bind(&VolumeBrushTool::GetRestrictToGroup, this),
                                        boost::bind(&VolumeBrushTool::SetRestrictToGroup, this, _1)));
    p.AddParameter(ToolBooleanParameter("restrictToExterior",
                                        boost::bind(&VolumeBrushTool::GetRestrictToExterior, this),
                                        boost::bind(&VolumeBrushTool::SetRestrictToExterior, this, _1)));
    p.AddParameter(ToolBooleanParameter("holdBoundary", boost::bind(&VolumeBrushTool::GetHoldBoundary, this),
                                        boost::bind(&VolumeBrushTool::SetHoldBoundary, this, _1)));
    p.AddParameter(ToolBooleanParameter("preserveGroups", boost::bind(&VolumeBrushTool::GetPreserveGroups, this),
                                        boost::bind(&VolumeBrushTool::SetPreserveGroups, this, _1)));
    p.AddParameter(ToolBooleanParameter("brushOnTarget", boost::bind(&VolumeBrushTool::GetBrushOnTarget, this),
                                        boost::bind(&VolumeBrushTool::SetBrushOnTarget, this, _1)));
    p.AddParameter(ToolFloatParameter("attractStrength", boost::bind(&VolumeBrushTool::GetAttractStrength, this),
                                      boost::bind(&VolumeBrushTool::SetAttractStrength, this, _1)));
    p.AddGroup("IBrushFilterProp");
    p.SetGroupCallbacks("IBrushFilterProp", [] {}, [this] { ResetFilterValues(); });

    p.AddParameter(ToolVector3fParameter("origin", boost::bind(&VolumeBrushTool::GetOrigin, this),
                                         boost::bind(&VolumeBrushTool::SetOrigin, this, _1)));
    p.AddParameter(ToolVector3fParameter("normal", boost::bind(&VolumeBrushTool::GetNormal, this),
                                         boost::bind(&VolumeBrushTool::SetNormal, this, _1)));
    p.AddParameter(ToolMatrix3fParameter("rotation", boost::bind(&VolumeBrushTool::GetRotation, this),
                                         boost::bind(&VolumeBrushTool::SetRotation, this, _1)));
    p.AddGroup("ITransformable");
}

VolumeBrushTool::~VolumeBrushTool()
{
    m_TargetModifiedConnection.disconnect();
}

boost::shared_ptr<VolumeBrushTool>
VolumeBrushTool::CreateVolumeBrushTool(boost::shared_ptr<ToolManager> pOwner,
                                       const std::vector<boost::shared_ptr<SceneObject>>& vSelected)
{
    if (vSelected.size() != 1)
        return {};
    boost::shared_ptr<MeshSO> pMesh = boost::dynamic_pointer_cast<MeshSO>(vSelected.front());
    if (!pMesh)
        return {};
    auto pTool = boost::make_shared<VolumeBrushTool>();
    pTool->Initialize(pOwner);
    pTool->SetTarget(pMesh);
    return pTool;
}

int VolumeBrushTool::GetToolType() const { return VOLUME_BRUSH_TOOL; }
std::string VolumeBrushTool::GetToolName() const { return "VolBrush"; }
bool VolumeBrushTool::IsTransient() const { return true; }

BrushSettingsManager* VolumeBrushTool::Settings() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? pManager->GetBrushSettingsManager().get() : nullptr;
}

// Only the values an operation owns come from the stored record; the filter
// flags, volumetric and invert stay the tool's.
void VolumeBrushTool::LoadParameters(boost::shared_ptr<gsk::BrushOperation3D> pOperation, BrushParameters& parameters)
{
    BrushSettingsManager* pSettings = Settings();
    if (!pOperation || !pSettings)
        return;
    const BrushParameters stored = pSettings->GetOperationParameters(pOperation);
    parameters.strength = stored.strength;
    parameters.depth = stored.depth;
    parameters.spare = stored.spare;
    parameters.iterations = stored.iterations;
    parameters.enableRefinement = stored.enableRefinement;
    parameters.refine = stored.refine;
    parameters.reduce = stored.reduce;
    parameters.refineSmooth = stored.refineSmooth;
    parameters.refineAdaptive = stored.refineAdaptive;
}

void VolumeBrushTool::Initialize(boost::shared_ptr<ToolManager> pManager)
{
    Tool::Initialize(pManager);
    m_bBrushOnTarget = false;
    m_fAttractStrength = 0;
    BrushSettingsManager* pSettings = Settings();
    if (!pSettings)
        return;
    m_fSize = pSettings->GetBrushSize();
    m_Color = pSettings->GetBrushColor();
    m_bSymmetric = pSettings->GetSymmetric();
    m_bSurfSnap = pSettings->GetSurfSnap();
    m_fLazyness = pSettings->GetLazyness();
    m_pPrimaryOp = pSettings->GetPrimaryOperation3D();
    LoadParameters(m_pPrimaryOp, m_PrimaryParameters);
    m_pPrimaryStamp = pSettings->GetPrimaryStamp3D();
    m_pPrimaryStamp->SetRadius(m_fSize);
    m_pSecondaryOp = pSettings->GetSecondaryOperation3D();
    LoadParameters(m_pSecondaryOp, m_SecondaryParameters);
    m_pSecondaryStamp = pSettings->GetSecondaryStamp3D();
    m_pSecondaryStamp->SetRadius(m_fSize);
}

bool VolumeBrushTool::Activate()
{
    Tool::Activate();
    // A tool without a target has nothing to brush; it stays inert rather
    // than reaching through an empty pointer.
    if (m_pTarget && m_pTarget->GetSurface()) {
        gsk::GSurface& surface = *m_pTarget->GetSurface();
        m_pOctree = &surface.Octree();
        m_pOctree->Compact(false);
        m_pOctree->SetTrackDirtyNodes(true);
        m_ChangeTracker.Initialize(&surface.Mesh());
        for (gsk::UVLayerMesh* pLayer : surface.UVLayers())
            m_ChangeTracker.AddUVLayer(pLayer);
        surface.Mesh().UpdateAllVertexBoundaryFlags();
    }
    m_fSceneScale = 16.0f;
    if (BrushSettingsManager* pSettings = Settings()) {
        m_TransformFrame.Origin = pSettings->GetSymmetryOrigin();
        m_SymmetryFrame = pSettings->GetSymmetryFrame();
        SetPlaneFromFrame(m_SymmetryFrame);
        m_Rotation = pSettings->GetSymmetryRotation();
    }
    m_bBoundsResetPending = true;
    m_bPositionValid = false;
    m_bTopologyChanged = false;
    return true;
}

bool VolumeBrushTool::Deactivate()
{
    if (m_pTarget && m_pTarget->GetSurface()) {
        gsk::GSurface& surface = *m_pTarget->GetSurface();
        if (m_bTopologyChanged && surface.Polygons())
            surface.Polygons()->Clear();
        surface.Octree().Compact(false);
        surface.Octree().SetTrackDirtyNodes(false);
    }
    return Tool::Deactivate();
}

void VolumeBrushTool::Shutdown()
{
    Tool::Shutdown();
    m_TargetModifiedConnection.disconnect();
    if (m_pTarget)
        m_pTarget->PopTool();
}

void VolumeBrushTool::CloseWithSymmetryFrame()
{
    if (BrushSettingsManager* pSettings = Settings())
        PublishFrame(pSettings->GetSymmetryFrame());
    if (m_pTarget && m_pTarget->GetSurface()) {
        gsk::GSurface& surface = *m_pTarget->GetSurface();
        surface.Octree().Compact(false);
        surface.UpdateSpatialStructures(true, false, false);
        m_pTarget->ClearDirtyBounds();
    }
}

int VolumeBrushTool::Accept()
{
    CloseWithSymmetryFrame();
    return 8;
}

int VolumeBrushTool::Cancel()
{
    CloseWithSymmetryFrame();
    return 4;
}

// ---- brush sets ----

void VolumeBrushTool::SetPrimaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation)
{
    if (!pOperation)
        return;
    m_pPrimaryOp = pOperation;
    LoadParameters(pOperation, m_PrimaryParameters);
    if (BrushSettingsManager* pSettings = Settings())
        pSettings->SetPrimaryOperation3D(pOperation);
    NotifyBrushSetChanged(false);
}

void VolumeBrushTool::SetSecondaryBrushOp(boost::shared_ptr<gsk::BrushOperation3D> pOperation)
{
    if (!pOperation)
        return;
    m_pSecondaryOp = pOperation;
    LoadParameters(pOperation, m_SecondaryParameters);
    if (BrushSettingsManager* pSettings = Settings())
        pSettings->SetSecondaryOperation3D(pOperation);
    NotifyBrushSetChanged(false);
}

boost::shared_ptr<gsk::BrushOperation3D> VolumeBrushTool::GetPrimaryBrushOp() const { return m_pPrimaryOp; }
boost::shared_ptr<gsk::BrushOperation3D> VolumeBrushTool::GetSecondaryBrushOp() const { return m_pSecondaryOp; }

void VolumeBrushTool::SetPrimaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    if (!pStamp)
        return;
    m_pPrimaryStamp = pStamp;
    m_pPrimaryStamp->SetRadius(m_fSize);
    if (BrushSettingsManager* pSettings = Settings())
        pSettings->SetPrimaryStamp3D(pStamp);
}

void VolumeBrushTool::SetSecondaryStamp(boost::shared_ptr<gsk::ScalarStamp3D> pStamp)
{
    if (!pStamp)
        return;
    m_pSecondaryStamp = pStamp;
    m_pSecondaryStamp->SetRadius(m_fSize);
    if (BrushSettingsManager* pSettings = Settings())
        pSettings->SetSecondaryStamp3D(pStamp);
}

boost::shared_ptr<gsk::ScalarStamp3D> VolumeBrushTool::GetPrimaryStamp() const { return m_pPrimaryStamp; }
boost::shared_ptr<gsk::ScalarStamp3D> VolumeBrushTool::GetSecondaryStamp() const { return m_pSecondaryStamp; }
bool VolumeBrushTool::IsSymmetric() const { return m_bSymmetric; }
bool VolumeBrushTool::IsSecondaryActive() const { return m_bSecondaryActive; }

BrushParameters& VolumeBrushTool::ActiveParameters()
{
    return m_bSecondaryActive ? m_SecondaryParameters : m_PrimaryParameters;
}
const BrushParameters& VolumeBrushTool::ActiveParameters() const
{
    return m_bSecondaryActive ? m_SecondaryParameters : m_PrimaryParameters;
}
boost::shared_ptr<gsk::BrushOperation3D> VolumeBrushTool::ActiveOperation() const
{
    return m_bSecondaryActive ? m_pSecondaryOp : m_pPrimaryOp;
}
boost::shared_ptr<gsk::ScalarStamp3D> VolumeBrushTool::ActiveStamp() const
{
    return m_bSecondaryActive ? m_pSecondaryStamp : m_pPrimaryStamp;
}

void VolumeBrushTool::SetSecondaryActive(bool bActive)
{
    if (bActive == m_bSecondaryActive)
        return;
    m_bSecondaryActive = bActive;
    m_VolBrushChanged();
    m_RefinementChanged();
    m_Parameters.NotifyGroupChanged("IMeshRefinement");
    m_FilterChanged();
    m_Parameters.NotifyGroupChanged("IBrushFilterProp");
    m_DynamicChangeSignal(boost::dynamic_pointer_cast<BrushTool>(shared_from_this()), DynamicChangeType(0));
}

// ---- target ----

void VolumeBrushTool::SetTarget(boost::shared_ptr<MeshSO> pTarget)
{
    if (!pTarget)
        return;
    pTarget->PushTool(this);
    m_pTarget = pTarget;
    m_bTargetIsNonManifold = boost::dynamic_pointer_cast<NonManifoldMeshSO>(pTarget) != nullptr;
    m_TargetModifiedConnection.disconnect();
    m_TargetModifiedConnection = pTarget->m_sigChanged.connect(
        [this](boost::shared_ptr<SceneObject> pObject, SOChangedFlagSet flags) { OnTargetModified(pObject, flags); });
}

boost::shared_ptr<MeshSO> VolumeBrushTool::GetTarget() const { return m_pTarget; }

void VolumeBrushTool::OnTargetModified(boost::shared_ptr<SceneObject> pObject, const SOChangedFlagSet& flags)
{
    if (m_bInStroke || !m_pTarget || pObject.get() != static_cast<SceneObject*>(m_pTarget.get()) ||
        !flags.Has(SOChangedFlagSet::SO_GEOMETRY_CHANGED))
        return;
    m_ChangeTracker.Initialize(&m_pTarget->GetSurface()->Mesh());
}

// ---- changed bounds ----

const gsk::ProjectedBounds& VolumeBrushTool::ClearChangedBounds()
{
    m_ChangedBounds.Reset();
    m_bBoundsResetPending = true;
    return m_ChangedBounds;
}

bool VolumeBrushTool::HasChangedBounds() const { return m_ChangedBounds.HasPoints(); }
void VolumeBrushTool::GetChangedBounds(gsk::ProjectedBounds& bounds) const { bounds = m_ChangedBounds; }

// ---- history nodes ----

void VolumeBrushTool::RecordActivationChanged(bool bActivated)
{
    if (IsHistoryStepping())
        return;
    auto pNode = boost::make_shared<VolumeBrushActivationChangedHistoryNode>();
    pNode->bActivated = bActivated;
    m_HistorySignal(pNode);
}

void VolumeBrushTool::RecordParamsChanged()
{
    if (IsHistoryStepping())
        return;
    m_HistorySignal(boost::make_shared<VolumeBrushParamsChangedHistoryNode>());
}

int VolumeBrushActivationChangedHistoryNode::ContinuesStep() const { return kApplicationState; }

std::string VolumeBrushActivationChangedHistoryNode::GetName() const
{
    return std::string("[VolumeBrushTool - ActivationChanged (") + (bActivated ? "Activated" : "Deactivated") + ")]";
}

void VolumeBrushActivationChangedHistoryNode::Apply(boost::shared_ptr<Tool> /*pTool*/, bool /*bRedo*/) {}

int VolumeBrushParamsChangedHistoryNode::ContinuesStep() const { return kInteractionState; }
std::string VolumeBrushParamsChangedHistoryNode::GetName() const { return "[VolumeBrushTool - ParamsChanged]"; }

void VolumeBrushParamsChangedHistoryNode::Apply(boost::shared_ptr<Tool> pTool, bool /*bRedo*/)
{
    boost::shared_ptr<VolumeBrushTool> pBrush = boost::dynamic_pointer_cast<VolumeBrushTool>(pTool);
    lgASSERT_FATAL(pBrush);
}

} // namespace px
