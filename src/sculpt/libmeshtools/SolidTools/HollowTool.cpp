// The hollowing tool: activation and its size-derived defaults, the clamped
// parameters, the lazily computed inner surface, the hole points and the
// accept step that turns the target into a shell.

#include "sculpt/libmeshtools/SolidTools/HollowTool.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Core/LengthUnits.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/Core/pxCoreUtil.h"
#include "sculpt/libmeshtools/Operators/MakeSolid.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace px {

namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SolidTools/HollowTool";
constexpr const char* kGroup = "IHollow";

} // namespace

HollowTool::HollowTool()
{
    using namespace boost::placeholders;
    m_Parameters.AddParameter(ToolIntParameter("hollowType", boost::bind(&HollowTool::GetHollowTypeParam, this),
                                               boost::bind(&HollowTool::SetHollowTypeParam, this, _1)));
    m_Parameters.AddParameter(ToolIntParameter("solidResolution", boost::bind(&HollowTool::GetSolidResolution, this),
                                               boost::bind(&HollowTool::SetSolidResolution, this, _1)));
    m_Parameters.AddParameter(ToolIntParameter("meshResolution", boost::bind(&HollowTool::GetMeshResolution, this),
                                               boost::bind(&HollowTool::SetMeshResolution, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("offsetDistance",
                                                 boost::bind(&HollowTool::GetOffsetDistance, this),
                                                 boost::bind(&HollowTool::SetOffsetDistance, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("offsetDistanceWorld",
                                                 boost::bind(&HollowTool::GetOffsetDistanceWorld, this),
                                                 boost::bind(&HollowTool::SetOffsetDistanceWorld, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("holeRadiusWorld",
                                                 boost::bind(&HollowTool::GetHoleRadiusWorld, this),
                                                 boost::bind(&HollowTool::SetHoleRadiusWorld, this, _1)));
    m_Parameters.AddParameter(ToolFloatParameter("holeTaperWorld",
                                                 boost::bind(&HollowTool::GetHoleTaperWorld, this),
                                                 boost::bind(&HollowTool::SetHoleTaperWorld, this, _1)));
    m_Parameters.AddParameter(ToolIntParameter("holesPerComponent",
                                               boost::bind(&HollowTool::GetHolesPerComponent, this),
                                               boost::bind(&HollowTool::SetHolesPerComponent, this, _1)));
    m_Parameters.AddGroup(kGroup);
    m_Parameters.SetGroupCallbacks(kGroup, boost::bind(&HollowTool::NotifyPotentialStateCheckpoint, this),
                                   boost::bind(&HollowTool::ResetToDefaults, this));
}

HollowTool::~HollowTool() = default;

boost::shared_ptr<HollowTool>
HollowTool::CreateHollowTool(boost::shared_ptr<ToolManager> pOwner,
                             const std::vector<boost::shared_ptr<SceneObject>>& selection)
{
    if (selection.size() != 1)
        return nullptr;
    boost::shared_ptr<MeshSO> pMesh = boost::dynamic_pointer_cast<MeshSO>(selection.front());
    if (!pMesh)
        return nullptr;
    auto pTool = boost::make_shared<HollowTool>();
    pTool->Initialize(pOwner);
    pTool->SetTarget(pMesh);
    return pTool;
}

void HollowTool::SetTarget(boost::shared_ptr<MeshSO> pTarget)
{
    m_pTarget = pTarget;
    if (m_pTarget)
        m_pTarget->PushTool(this);
}

int HollowTool::GetToolType() const { return HOLLOW_TOOL; }
std::string HollowTool::GetToolName() const { return "Hollow"; }

float HollowTool::ToScene(float fWorld) const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? pManager->WorldToSceneLength(fWorld) : fWorld;
}

// In double precision: the size-derived resolution truncates a quotient by
// it, and a float millimetre (0.1 for centimetres) would lose a cell.
double HollowTool::SceneMillimeter() const
{
    constexpr int kMillimeters = 3;
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? pManager->GetSceneScale() * UnitConversionFactor(pManager->GetWorldUnits(), kMillimeters) : 1.0;
}

bool HollowTool::Activate()
{
    lgASSERT(m_pTarget);
    if (!m_pTarget)
        return false;
    Tool::Activate();
    m_pSolidBuilder = boost::make_shared<gsk::MakeSolid>();
    m_pSolidBuilder->SetSource(m_pTarget->GetSurface().get());

    const double mm = SceneMillimeter();
    const Wm4::AxisAlignedBox3<float> box = m_pTarget->GetBoundingBox(true);
    const double maxDim =
        std::max({double(box.Max[0]) - box.Min[0], double(box.Max[1]) - box.Min[1], double(box.Max[2]) - box.Min[2]});
    const double fOffset = maxDim * 0.0625 < 2 * mm ? maxDim * 0.0625 : 2 * mm;
    m_pSolidBuilder->SetOffsetDistance(-float(fOffset));
    m_pSolidBuilder->SetMode(2);
    m_pSolidBuilder->SetRemoveSmallParts(true);
    const double fCells = maxDim / (mm * 0.5);
    const int nResolution = fCells >= 4096 ? 4096 : std::clamp(int(fCells), 8, 4096);
    m_pSolidBuilder->SetSolidResolution(nResolution);

    m_nHollowType = 1;
    m_nSolidResolution = m_pSolidBuilder->GetParameters().m_nTargetGridResolution;
    m_nMeshResolution = m_pSolidBuilder->GetParameters().nMeshResolution;
    m_fOffsetDistance = -m_pSolidBuilder->GetParameters().fOffsetDistance;
    m_fHoleRadiusWorld = 1.5f;
    m_fHoleTaperWorld = 0;
    m_nHolesPerComponent = 2;
    m_bHolesDirty = false;
    ParametersChanged();
    RecordActivation(true);
    return true;
}

bool HollowTool::Deactivate()
{
    Tool::Deactivate();
    RecordActivation(false);
    return true;
}

void HollowTool::PreDeactivate() { Tool::PreDeactivate(); }

void HollowTool::Shutdown()
{
    Tool::Shutdown();
    if (m_pTarget)
        m_pTarget->PopTool();
}

int HollowTool::Accept() { return 8; }
int HollowTool::Cancel() { return 4; }
void HollowTool::PostAccept() { AcceptResult(); }

void HollowTool::RecordActivation(bool bActivated)
{
    if (IsHistoryStepping())
        return;
    auto pNode = boost::make_shared<HollowActivationChangedHistoryNode>();
    pNode->bActivated = bActivated;
    m_HistorySignal(pNode);
}

// ---- parameters ----

template <typename T>
bool HollowTool::StoreParameter(T& member, T value)
{
    if (!IsActive() || value == member)
        return false;
    BeginParameterChange();
    member = value;
    return true;
}

bool HollowTool::SupportsSolidResolution() const { return true; }
int HollowTool::GetSolidResolution() const { return m_nSolidResolution; }
void HollowTool::SetSolidResolution(int nResolution)
{
    nResolution = std::clamp(nResolution, 8, 4096);
    if (StoreParameter(m_nSolidResolution, nResolution))
        ParametersChanged();
}

bool HollowTool::SupportsMeshResolution() const { return true; }
int HollowTool::GetMeshResolution() const { return m_nMeshResolution; }
void HollowTool::SetMeshResolution(int nResolution)
{
    nResolution = std::clamp(nResolution, 8, 4096);
    if (StoreParameter(m_nMeshResolution, nResolution))
        ParametersChanged();
}

bool HollowTool::SupportsHollowType() const { return true; }
int HollowTool::GetHollowType() const { return m_nHollowType; }
void HollowTool::SetHollowType(int nType)
{
    if (StoreParameter(m_nHollowType, nType))
        ParametersChanged();
}
int HollowTool::GetHollowTypeParam() const { return GetHollowType(); }
void HollowTool::SetHollowTypeParam(int nType) { SetHollowType(nType); }

bool HollowTool::SupportsOffsetDistance() const { return true; }
float HollowTool::GetOffsetDistance() const { return m_fOffsetDistance; }
void HollowTool::SetOffsetDistance(float fDistance)
{
    fDistance = std::clamp(fDistance, 0.0f, 3.4028235e38f);
    if (StoreParameter(m_fOffsetDistance, fDistance))
        ParametersChanged();
}

float HollowTool::GetOffsetDistanceWorld() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? pManager->SceneToWorldLength(m_fOffsetDistance) : m_fOffsetDistance;
}

void HollowTool::SetOffsetDistanceWorld(float fDistance) { SetOffsetDistance(ToScene(fDistance)); }

float HollowTool::GetHoleRadiusWorld() const { return m_fHoleRadiusWorld; }
void HollowTool::SetHoleRadiusWorld(float fRadius)
{
    fRadius = std::clamp(fRadius, 0.0f, 100.0f);
    if (!StoreParameter(m_fHoleRadiusWorld, fRadius))
        return;
    m_fHoleTaperWorld = std::max(m_fHoleTaperWorld, -0.4f * fRadius);
    m_bHolesDirty = true;
    ParametersChanged();
}

float HollowTool::GetHoleTaperWorld() const { return m_fHoleTaperWorld; }
void HollowTool::SetHoleTaperWorld(float fTaper)
{
    fTaper = std::clamp(fTaper, -0.4f * m_fHoleRadiusWorld, 100.0f);
    if (!StoreParameter(m_fHoleTaperWorld, fTaper))
        return;
    m_bHolesDirty = true;
    ParametersChanged();
}

int HollowTool::GetHolesPerComponent() const { return m_nHolesPerComponent; }
void HollowTool::SetHolesPerComponent(int nHoles)
{
    nHoles = std::clamp(nHoles, 0, 100);
    if (StoreParameter(m_nHolesPerComponent, nHoles))
        ParametersChanged();
}

void HollowTool::PushSolidParameters()
{
    m_pSolidBuilder->SetMode(m_nHollowType != 0 ? 2 : 1);
    m_pSolidBuilder->SetSolidResolution(m_nSolidResolution);
    m_pSolidBuilder->SetMeshResolution(m_nMeshResolution);
    m_pSolidBuilder->SetOffsetDistance(-m_fOffsetDistance);
    m_pSolidBuilder->SetReductionFactor(1.0f);
    m_pSolidBuilder->SetRasterize(true);
}

float HollowTool::UpdateSolidParameters()
{
    if (!m_pSolidBuilder)
        return 0;
    const float fPrevious = m_pSolidBuilder->GetParameters().fReductionFactor;
    PushSolidParameters();
    m_pSolidBuilder->ClearFailed();
    return fPrevious;
}

void HollowTool::ParametersChanged()
{
    if (m_bHolesDirty) {
        ClearHoleMeshes();
        m_bHolesDirty = false;
    }
    m_ChangedSignal();
    m_Parameters.NotifyGroupChanged(kGroup);
    NotifyListeners();
}

void HollowTool::NotifyPotentialStateCheckpoint()
{
    if (m_Parameters.EndValueChange())
        PushInteractionGuard();
    if (m_bHolesDirty) {
        ClearHoleMeshes();
        m_bHolesDirty = false;
    }
}

void HollowTool::ResetToDefaults()
{
    if (!IsActive() || !m_pSolidBuilder)
        return;
    BeginParameterChange();
    m_pSolidBuilder->ResetDefaults();
    m_nSolidResolution = m_pSolidBuilder->GetParameters().m_nTargetGridResolution;
    m_nMeshResolution = m_pSolidBuilder->GetParameters().nMeshResolution;
    m_fOffsetDistance = -m_pSolidBuilder->GetParameters().fOffsetDistance;
    m_fHoleRadiusWorld = 1.5f;
    m_fHoleTaperWorld = 0;
    m_nHolesPerComponent = 2;
    ParametersChanged();
}

boost::shared_ptr<MeshSO> HollowTool::GetTarget() const { return m_pTarget; }

// ---- the inner surface ----

boost::shared_ptr<gsk::GSurface> HollowTool::GetHollowSurface()
{
    if (!m_pSolidBuilder)
        return nullptr;
    // The builder learns of changed settings only when they are pushed, so
    // they are pushed before asking whether its result is stale. A stale
    // result is rebuilt by the owner's execution controller; the holes sat
    // on the old surface and go first.
    PushSolidParameters();
    boost::shared_ptr<gsk::MakeSolid> pBuilder = m_pSolidBuilder;
    if (!m_pSolidBuilder->IsValid()) {
        RemoveAllPoints();
        boost::function<bool()> compute = [pBuilder] { return pBuilder->Compute(nullptr); };
        if (boost::shared_ptr<ToolManager> pManager = Manager())
            pManager->ExecuteFunction(compute, true);
        else
            compute();
    }
    return m_pSolidBuilder->GetResult(nullptr);
}

bool HollowTool::FindSurfaceHit(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                                gsk::Frame3<float>& frame, unsigned& nTriangle)
{
    boost::shared_ptr<gsk::GSurface> pHollow = GetHollowSurface();
    if (!pHollow)
        return false;
    gsk::Vector3f vHit;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!pHollow->Octree().FindNearestHitTriangle(vOrigin, vDirection, vHit, tID))
        return false;
    frame = gsk::Frame3<float>(vHit, pHollow->Mesh().GetTriNormal(tID));
    nTriangle = tID;
    return true;
}

// ---- hole points ----

boost::shared_ptr<Tool> HollowTool::GetTool() { return shared_from_this(); }

bool HollowTool::HandlePointAdded(unsigned pID, const SurfaceFrame& frame)
{
    auto pHole = boost::make_shared<Hole>(int(pID));
    pHole->innerFrame = frame.frame;
    pHole->nInnerTriangle = frame.tID;
    PlaceHole(*pHole);
    m_lHoles.push_back(pHole);
    NotifyListeners();
    return true;
}

bool HollowTool::HandlePointRemoved(unsigned pID)
{
    auto it = std::find_if(m_lHoles.begin(), m_lHoles.end(),
                           [pID](const boost::shared_ptr<Hole>& p) { return p->nID == int(pID); });
    if (it == m_lHoles.end())
        return false;
    m_lHoles.erase(it);
    NotifyListeners();
    return true;
}

bool HollowTool::HandlePointMoved(unsigned pID, const SurfaceFrame& frame)
{
    auto it = std::find_if(m_lHoles.begin(), m_lHoles.end(),
                           [pID](const boost::shared_ptr<Hole>& p) { return p->nID == int(pID); });
    if (it == m_lHoles.end())
        return false;
    (*it)->innerFrame = frame.frame;
    (*it)->nInnerTriangle = frame.tID;
    PlaceHole(**it);
    NotifyListeners();
    return true;
}

bool HollowTool::ValidateFrame(SurfaceFrame& frame)
{
    boost::shared_ptr<gsk::GSurface> pHollow = GetHollowSurface();
    if (!pHollow)
        return false;
    gsk::Vector3f vNearest;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!pHollow->Octree().FindNearestTriangle(frame.frame.Origin, vNearest, tID))
        return false;
    frame.tID = tID;
    frame.frame = gsk::Frame3<float>(vNearest, pHollow->Mesh().GetTriNormal(tID));
    return true;
}

bool HollowTool::AddHoleAt(const gsk::Frame3<float>& frame, unsigned& nID)
{
    SurfaceFrame point;
    point.tID = gsk::IMesh::InvalidID;
    point.frame = frame;
    if (!ValidateFrame(point))
        return false;
    return AddPoint(point, nID);
}

bool HollowTool::UpdateHoleAt(unsigned nID, const gsk::Frame3<float>& frame)
{
    SurfaceFrame point;
    point.tID = gsk::IMesh::InvalidID;
    point.frame = frame;
    if (!ValidateFrame(point))
        return false;
    return MovePoint(nID, point);
}

bool HollowTool::RemoveHole(unsigned nID) { return RemovePoint(nID); }
bool HollowTool::RemoveAllHoles() { return RemoveAllPoints(); }

bool HollowTool::AddHolePoint(const Wm4::Vector3<float>& p)
{
    gsk::Frame3<float> frame;
    frame.Origin = p;
    unsigned nID = 0;
    return AddHoleAt(frame, nID);
}

void HollowTool::ClearHoleMeshes()
{
    for (const boost::shared_ptr<Hole>& pHole : m_lHoles)
        pHole->pTube.reset();
}

void HollowTool::RemapHoleTriangles(const gsk::IDMap& triangleMap)
{
    for (const boost::shared_ptr<Hole>& pHole : m_lHoles)
        if (pHole->nInnerTriangle != gsk::IMesh::InvalidID)
            pHole->nInnerTriangle = triangleMap.GetMapping(pHole->nInnerTriangle);
}

// ---- accept ----

void HollowTool::AcceptResult()
{
    boost::shared_ptr<gsk::GSurface> pHollow = GetHollowSurface();
    if (!pHollow || !m_pTarget)
        return;
    // The inner surface faces into the cavity.
    pHollow->Mesh().ReverseOrientation(true);
    gsk::IDMap compactTriangles;
    pHollow->CompactMesh(nullptr, &compactTriangles);
    RemapHoleTriangles(compactTriangles);

    m_pTarget->BeginExternalChange();
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    gsk::IDMap appendedTriangles;
    AppendSurface(*m_pTarget->GetSurface(), *pHollow, pChange, false, true, &appendedTriangles);
    m_pTarget->EndExternalChange(pChange, true, false);

    if (!m_lHoles.empty())
        CutHoles();
}

// ---- history node ----

int HollowActivationChangedHistoryNode::ContinuesStep() const { return 1; }

std::string HollowActivationChangedHistoryNode::GetName() const
{
    return std::string("[HollowTool - ActivationChanged (") + (bActivated ? "Activated" : "Deactivated") + ")]";
}

void HollowActivationChangedHistoryNode::Apply(boost::shared_ptr<Tool> pTool, bool)
{
    // The node only marks the step in the history.
    (void)boost::dynamic_pointer_cast<HollowTool>(pTool);
}

} // namespace px
