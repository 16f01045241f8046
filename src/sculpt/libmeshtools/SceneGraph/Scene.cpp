#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/SceneGraph/DecalSO.h"
#include "sculpt/libmeshtools/SceneGraph/SOFactory.h"
#include "sculpt/libmeshtools/SceneGraph/SceneHistoryNodes.h"
#include "sculpt/libmeshtools/SceneGraph/SemanticDB.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace px {
namespace {

template <typename T>
bool Contains(const std::vector<T>& v, const T& value)
{
    return std::find(v.begin(), v.end(), value) != v.end();
}

template <typename T>
bool EraseFirst(std::vector<T>& v, const T& value)
{
    auto it = std::find(v.begin(), v.end(), value);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

} // namespace

Scene::Scene(boost::weak_ptr<MeshToolsContext> pContext)
    : m_pContext(std::move(pContext)), m_pFactory(boost::make_shared<SOFactory>()),
      m_pSemanticDB(boost::make_shared<SemanticDB>(this)), m_boxEmptyBounds(0, 0, 0, 0, 0, 0)
{
}

Scene::~Scene()
{
    gsk::lgDebugPrint("[Scene::~Scene] Scene Destroyed\n");
    // Members may outlive the scene (tools, history records hold them): their
    // signals must never reach it again.
    for (const auto& pObject : m_vObjects)
        DisconnectMember(pObject);
}

Wm4::AxisAlignedBox3<float> Scene::GetBounds(bool bFlag)
{
    if (m_vObjects.empty())
        return m_boxEmptyBounds;
    Wm4::AxisAlignedBox3<float> box(FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX);
    for (const auto& pObject : m_vObjects) {
        const Wm4::AxisAlignedBox3<float> objectBox = pObject->GetBoundingBox(bFlag);
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], objectBox.Min[k]);
            box.Max[k] = std::max(box.Max[k], objectBox.Max[k]);
        }
    }
    return box;
}

void Scene::SetDefaultBounds(const Wm4::AxisAlignedBox3<float>& box) { m_boxEmptyBounds = box; }

void Scene::ClearDefaultBounds() { m_boxEmptyBounds = Wm4::AxisAlignedBox3<float>(0, 0, 0, 0, 0, 0); }

void Scene::ConnectMember(const boost::shared_ptr<SceneObject>& pObject)
{
    using HistorySlot = boost::signals2::signal<void(boost::shared_ptr<SOHistoryNode>)>::slot_type;
    using ChangedSlot = boost::signals2::signal<void(boost::shared_ptr<SceneObject>, SOChangedFlagSet)>::slot_type;
    // Tracked by the scene's own lifetime, so that a member that outlives the
    // scene never calls into it; both slots are also cut on detach.
    const boost::weak_ptr<Scene> pSelf = weak_from_this();
    MemberConnections& connections = m_mapConnections[pObject.get()];
    connections.history = pObject->m_sigHistoryNode.connect(
        HistorySlot([this](boost::shared_ptr<SOHistoryNode> pNode) { PushHistoryNode(pNode); }).track(pSelf));
    connections.changed = pObject->m_sigChanged.connect(
        ChangedSlot([this](boost::shared_ptr<SceneObject> p, SOChangedFlagSet flags) { OnMemberChanged(p, flags); })
            .track(pSelf));
}

void Scene::DisconnectMember(const boost::shared_ptr<SceneObject>& pObject)
{
    auto it = m_mapConnections.find(pObject.get());
    if (it == m_mapConnections.end())
        return;
    it->second.history.disconnect();
    it->second.changed.disconnect();
    // The same object may have been added twice; its other entry keeps its
    // own connections only when it is still a member.
    if (!Contains(m_vObjects, pObject))
        m_mapConnections.erase(it);
}

void Scene::AddSceneObject(boost::shared_ptr<SceneObject> pObject, bool bSelect)
{
    pObject->AttachToScene(shared_from_this());
    unsigned nFlags = FlagSet::ObjectAdded;
    if (m_vObjects.empty())
        nFlags |= FlagSet::SceneRepopulated;
    m_vObjects.push_back(pObject);
    ConnectMember(pObject);
    if (nFlags & FlagSet::SceneRepopulated)
        UpdateWorldUnitIncrement(2.0f);
    NotifySceneObjectChanged(pObject, FlagSet(nFlags));
    RecordExistenceChanged(pObject, true);
    if (bSelect)
        Select(pObject, false, false);
}

boost::shared_ptr<SceneObject> Scene::AddDecal(boost::shared_ptr<SceneObject> pObject, bool bSelect)
{
    auto pTarget = boost::dynamic_pointer_cast<MeshSO>(pObject);
    if (!pTarget)
        return nullptr;
    auto pDecal = boost::make_shared<DecalSO>(pTarget);
    m_vDecals.push_back(pDecal);
    AddSceneObject(pDecal, bSelect);
    return pDecal;
}

void Scene::RemoveSceneObject(boost::shared_ptr<SceneObject> pObject)
{
    Deselect(pObject);
    const bool bWasMember = EraseFirst(m_vObjects, pObject);
    EraseFirst(m_vDecals, pObject);
    if (!bWasMember)
        return;
    DisconnectMember(pObject);
    pObject->m_sigRemoved(pObject);
    pObject->DetachFromScene();
    NotifySceneObjectChanged(pObject, FlagSet(FlagSet::ObjectRemoved));
    RecordExistenceChanged(pObject, false);
}

void Scene::OnMemberChanged(boost::shared_ptr<SceneObject> pObject, SOChangedFlagSet flags)
{
    m_sigSceneObjectModified(pObject, FlagSet(flags.Bits()));
    if (flags.Has(SOChangedFlagSet::SO_REMOVE_REQUESTED))
        RemoveSceneObject(pObject);
}

void Scene::Clear()
{
    ClearSelection();
    ClearProjectionTarget();
    const std::vector<boost::shared_ptr<SceneObject>> vMembers = m_vObjects;
    m_vObjects.clear();
    for (const auto& pObject : vMembers) {
        DisconnectMember(pObject);
        pObject->DetachFromScene();
        RecordExistenceChanged(pObject, false);
    }
    m_vDecals.clear();
    m_pSemanticDB = boost::make_shared<SemanticDB>(this);
    NotifySceneCleared();
}

void Scene::Reset()
{
    Clear();
    m_eWorldUnits = 3;
    m_dWorldUnitsScale = 1.0;
    m_dWorldUnitIncrement = 1.0;
}

boost::shared_ptr<SceneObject> Scene::FindSceneObjectByID(unsigned nID) const
{
    for (const auto& pObject : m_vObjects)
        if (pObject->GetID() == nID)
            return pObject;
    return nullptr;
}

boost::shared_ptr<SceneObject> Scene::FindSceneObjectByUUID(const std::string& sUUID) const
{
    for (const auto& pObject : m_vObjects)
        if (pObject->GetUUID() == sUUID)
            return pObject;
    return nullptr;
}

boost::shared_ptr<SceneObject> Scene::FindSceneObjectByName(const std::u16string& sName) const
{
    for (const auto& pObject : m_vObjects)
        if (pObject->GetName() == sName)
            return pObject;
    return nullptr;
}

void Scene::FindSceneObjectsByNamePart(const std::u16string& sText,
                                       std::vector<boost::shared_ptr<SceneObject>>& vFound) const
{
    for (const auto& pObject : m_vObjects)
        if (pObject->GetName().find(sText) != std::u16string::npos)
            vFound.push_back(pObject);
}

bool Scene::IsDecal(boost::shared_ptr<SceneObject> pObject) const { return Contains(m_vDecals, pObject); }

bool Scene::SetSceneObjectName(boost::shared_ptr<SceneObject> pObject, const std::u16string& sName,
                               bool bRequireUnique)
{
    bool bMember = false;
    bool bTaken = false;
    for (const auto& pMember : m_vObjects) {
        if (pMember == pObject)
            bMember = true;
        else if (pMember->GetName() == sName)
            bTaken = true;
    }
    if (!bMember || (bRequireUnique && bTaken))
        return false;
    const std::u16string sOldName = pObject->GetName();
    pObject->SetName(sName);
    RecordNameChanged(pObject->GetID(), sOldName, sName);
    NotifySceneObjectChanged(pObject, FlagSet(FlagSet::ObjectRenamed));
    return true;
}

std::u16string Scene::MakeUniqueName(const std::u16string& sBaseName) const
{
    std::u16string sCandidate = sBaseName;
    int n = 1;
    for (bool bRestart = true; bRestart;) {
        bRestart = false;
        for (const auto& pObject : m_vObjects) {
            if (pObject->GetName() != sCandidate)
                continue;
            char sSuffix[24];
            std::snprintf(sSuffix, sizeof(sSuffix), " (%d)", n++);
            sCandidate = sBaseName + std::u16string(sSuffix, sSuffix + std::char_traits<char>::length(sSuffix));
            bRestart = true;
            break;
        }
    }
    return sCandidate;
}

// ---- selection --------------------------------------------------------------

void Scene::FinishSelectionChange(std::vector<boost::shared_ptr<SceneObject>> vSelected,
                                  std::vector<boost::shared_ptr<SceneObject>> vDeselected)
{
    RecordSelectionChanged(std::move(vSelected), std::move(vDeselected));
    m_sigSelectionChanged();
}

void Scene::Select(boost::shared_ptr<SceneObject> pObject, bool bToggle, bool bReplace)
{
    if (pObject == m_pProjectionTarget)
        return;
    std::vector<boost::shared_ptr<SceneObject>> vSelected, vDeselected;
    if (bReplace) {
        for (const auto& pSelected : m_vSelection)
            if (pSelected != pObject)
                vDeselected.push_back(pSelected);
        m_vSelection.clear();
    }
    if (bToggle && IsSelected(pObject)) {
        EraseFirst(m_vSelection, pObject);
        vDeselected.push_back(pObject);
    } else if (!IsSelected(pObject)) {
        m_vSelection.push_back(pObject);
        vSelected.push_back(pObject);
    }
    FinishSelectionChange(std::move(vSelected), std::move(vDeselected));
}

void Scene::Deselect(boost::shared_ptr<SceneObject> pObject)
{
    if (!EraseFirst(m_vSelection, pObject))
        return;
    FinishSelectionChange({}, {pObject});
}

void Scene::SelectAll()
{
    std::vector<boost::shared_ptr<SceneObject>> vSelected;
    for (const auto& pObject : m_vObjects) {
        if (pObject == m_pProjectionTarget || IsSelected(pObject))
            continue;
        m_vSelection.push_back(pObject);
        vSelected.push_back(pObject);
    }
    FinishSelectionChange(std::move(vSelected), {});
}

void Scene::ClearSelection()
{
    std::vector<boost::shared_ptr<SceneObject>> vDeselected;
    vDeselected.swap(m_vSelection);
    FinishSelectionChange({}, std::move(vDeselected));
}

bool Scene::IsSelected(boost::shared_ptr<SceneObject> pObject) const { return Contains(m_vSelection, pObject); }

void Scene::SetProjectionTarget(boost::shared_ptr<SceneObject> pObject)
{
    if (pObject == m_pProjectionTarget)
        return;
    RecordProjectionTargetChanged(m_pProjectionTarget, pObject);
    m_pProjectionTarget = pObject;
    if (pObject && IsSelected(pObject))
        Deselect(pObject);
    m_sigProjectionTargetChanged();
}

void Scene::ClearProjectionTarget()
{
    if (!m_pProjectionTarget)
        return;
    RecordProjectionTargetChanged(m_pProjectionTarget, nullptr);
    m_pProjectionTarget.reset();
    m_sigProjectionTargetChanged();
}

bool Scene::ShowSceneObject(boost::shared_ptr<SceneObject> pObject)
{
    if (!Contains(m_vObjects, pObject))
        return false;
    pObject->SetVisible(true);
    return true;
}

bool Scene::HideSceneObject(boost::shared_ptr<SceneObject> pObject)
{
    if (!Contains(m_vObjects, pObject))
        return false;
    pObject->SetVisible(false);
    return true;
}

void Scene::ShowAll()
{
    for (const auto& pObject : m_vObjects)
        pObject->SetVisible(true);
}

void Scene::ToggleSelectedVisibility()
{
    const std::size_t n = m_vSelection.size();
    const std::size_t v =
        std::size_t(std::count_if(m_vSelection.begin(), m_vSelection.end(), [](const auto& p) { return p->IsVisible(); }));
    const bool bShow = v <= n / 2;
    for (const auto& pObject : m_vSelection)
        pObject->SetVisible(bShow);
}

// ---- ray queries ------------------------------------------------------------

bool Scene::IsRayCandidate(const boost::shared_ptr<SceneObject>& pObject, const ObjectFilter* pFilter) const
{
    return pObject->IsVisible() && pObject != m_pProjectionTarget && (!pFilter || (*pFilter)(pObject));
}

bool Scene::FindRayHits(const Wm4::Vector3<float>& vOrigin, const Wm4::Vector3<float>& vDirection,
                        std::vector<SceneRayHit>& vHits, const ObjectFilter* pFilter)
{
    for (const auto& pObject : m_vObjects) {
        if (!IsRayCandidate(pObject, pFilter))
            continue;
        SceneRayHit record;
        if (!pObject->FindRayIntersection(vOrigin, vDirection, record.hit))
            continue;
        record.pObject = pObject;
        vHits.push_back(record);
    }
    std::sort(vHits.begin(), vHits.end(), [&](const SceneRayHit& a, const SceneRayHit& b) {
        return (a.hit.frame.Origin - vOrigin).SquaredLength() < (b.hit.frame.Origin - vOrigin).SquaredLength();
    });
    return !vHits.empty();
}

boost::shared_ptr<SceneObject> Scene::FindNearestRayHit(const Wm4::Vector3<float>& vOrigin,
                                                        const Wm4::Vector3<float>& vDirection, SurfaceFrame& hit,
                                                        const ObjectFilter* pFilter)
{
    boost::shared_ptr<SceneObject> pBest;
    float fBest = FLT_MAX;
    for (const auto& pObject : m_vObjects) {
        if (!IsRayCandidate(pObject, pFilter))
            continue;
        SurfaceFrame record;
        if (!pObject->FindRayIntersection(vOrigin, vDirection, record))
            continue;
        const float fDistance = (record.frame.Origin - vOrigin).Length();
        if (fDistance < fBest) {
            fBest = fDistance;
            pBest = pObject;
            hit = record;
        }
    }
    return pBest;
}

boost::shared_ptr<SceneObject> Scene::FindNearestRayHit(const Wm4::Vector3<float>& vOrigin,
                                                        const Wm4::Vector3<float>& vDirection, SurfaceFrame& hit)
{
    return FindNearestRayHit(vOrigin, vDirection, hit, nullptr);
}

// ---- listeners --------------------------------------------------------------

void Scene::AddListener(IListener* pListener) { m_sListeners.insert(pListener); }

void Scene::RemoveListener(IListener* pListener) { m_sListeners.erase(pListener); }

void Scene::NotifySceneObjectChanged(boost::shared_ptr<SceneObject> pObject, const FlagSet& flags)
{
    for (auto it = m_sListeners.begin(); it != m_sListeners.end();) {
        IListener* pListener = *it++;
        pListener->OnSceneChanged(pObject, flags);
    }
    m_sigSceneChanged(pObject, flags);
}

void Scene::NotifySceneCleared()
{
    for (auto it = m_sListeners.begin(); it != m_sListeners.end();) {
        IListener* pListener = *it++;
        pListener->OnSceneCleared();
    }
    m_sigSceneCleared();
}

} // namespace px
