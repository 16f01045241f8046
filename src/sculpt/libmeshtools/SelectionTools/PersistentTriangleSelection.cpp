#include "sculpt/libmeshtools/SelectionTools/PersistentTriangleSelection.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/SelectionTools/TriangleSelection";

} // namespace

PersistentTriangleSelection::PersistentTriangleSelection(boost::shared_ptr<MeshSO> pMesh)
    : m_wScene(pMesh ? pMesh->GetScene() : boost::shared_ptr<Scene>()), m_wMeshSO(pMesh)
{
}

PersistentTriangleSelection::~PersistentTriangleSelection()
{
    // The handler on the mesh's signal refers to this selection by plain
    // pointer: a selection released while still active must not be reached
    // by a later mesh change.
    m_meshConnection.disconnect();
    // So do the handlers on a tool still bound.
    for (auto& connection : m_vToolConnections)
        connection.disconnect();
}

void PersistentTriangleSelection::ReportModifyRefused() { lgASSERT(false); }

void PersistentTriangleSelection::Initialize()
{
    lgASSERT(!m_bAlive);
    if (m_bAlive)
        return;
    Revive(true);
    Activate(true);
}

void PersistentTriangleSelection::Discard() { Kill(true); }

bool PersistentTriangleSelection::Reactivate()
{
    lgASSERT(m_bAlive);
    if (!m_bAlive || m_bActive)
        return false;
    Activate(true);
    return true;
}

void PersistentTriangleSelection::PushNode(const boost::shared_ptr<HistoryNode>& pNode)
{
    // The scene is taken once at construction; with it gone there is no
    // history to record into.
    if (boost::shared_ptr<Scene> pScene = m_wScene.lock())
        pScene->PushHistoryNode(pNode);
}

void PersistentTriangleSelection::Revive(bool bPushHistory)
{
    boost::shared_ptr<MeshSO> pMesh = m_wMeshSO.lock();
    if (m_bAlive || !pMesh)
        return;
    m_bAlive = true;
    AliveChanged(shared_from_this(), true);
    pMesh->AddTriangleSelection(shared_from_this());
    if (bPushHistory) {
        auto pNode = boost::make_shared<TriangleSelectionLiveHistoryNode>();
        pNode->pSelection = shared_from_this();
        pNode->bAlive = true;
        PushNode(pNode);
    }
}

void PersistentTriangleSelection::Kill(bool bPushHistory)
{
    if (m_bActive)
        Deactivate(bPushHistory);
    if (!m_bAlive)
        return;
    // Held for the whole call: unregistering may drop the mesh's reference.
    boost::shared_ptr<PersistentTriangleSelection> pSelf = shared_from_this();
    m_bAlive = false;
    AliveChanged(pSelf, false);
    boost::shared_ptr<MeshSO> pMesh = m_wMeshSO.lock();
    lgASSERT(pMesh);
    if (!pMesh)
        return;
    pMesh->RemoveTriangleSelection(pSelf);
    if (bPushHistory) {
        auto pNode = boost::make_shared<TriangleSelectionLiveHistoryNode>();
        pNode->pSelection = pSelf;
        pNode->bAlive = false;
        PushNode(pNode);
    }
}

void PersistentTriangleSelection::Activate(bool bPushHistory)
{
    boost::shared_ptr<MeshSO> pMesh = m_wMeshSO.lock();
    if (!m_bAlive || m_bActive || !pMesh)
        return;
    m_bActive = true;
    m_meshConnection = pMesh->m_sigMeshChangeType.connect(boost::bind(
        &PersistentTriangleSelection::OnMeshChangedRaw, this, boost::placeholders::_1, boost::placeholders::_2));
    if (bPushHistory) {
        auto pNode = boost::make_shared<TriangleSelectionActiveHistoryNode>();
        pNode->pSelection = shared_from_this();
        pNode->bActivated = true;
        PushNode(pNode);
        PushToTool();
    } else {
        lgASSERT(m_sTriangles.empty());
    }
}

void PersistentTriangleSelection::Deactivate(bool bPushHistory)
{
    if (!m_bActive)
        return;
    if (bPushHistory) {
        if (!m_sTriangles.empty()) {
            const unsigned* pNone = nullptr;
            ModifySelection(shared_from_this(), pNone, pNone, Replace, true);
        } else {
            PushToTool();
        }
    } else {
        lgASSERT(m_sTriangles.empty());
    }
    m_bActive = false;
    boost::shared_ptr<MeshSO> pMesh = m_wMeshSO.lock();
    lgASSERT(pMesh);
    if (!pMesh)
        return;
    m_meshConnection.disconnect();
    if (bPushHistory) {
        auto pNode = boost::make_shared<TriangleSelectionActiveHistoryNode>();
        pNode->pSelection = shared_from_this();
        pNode->bActivated = false;
        PushNode(pNode);
    }
}

void PersistentTriangleSelection::ApplyChange(std::vector<unsigned> vAdded, std::vector<unsigned> vRemoved,
                                              bool bUpdateTool)
{
    if (vAdded.empty() && vRemoved.empty())
        return;
    auto pNode = boost::make_shared<TriangleSelectionChangedHistoryNode>();
    pNode->vAdded = vAdded;
    pNode->vRemoved = vRemoved;
    pNode->pSelection = shared_from_this();
    // Recorded before the set changes.
    PushNode(pNode);
    m_sTriangles.insert(vAdded.begin(), vAdded.end());
    for (unsigned tID : vRemoved)
        m_sTriangles.erase(tID);
    if (bUpdateTool)
        PushToTool();
}

void PersistentTriangleSelection::ReplayChange(const std::vector<unsigned>& vInsert,
                                               const std::vector<unsigned>& vErase)
{
    m_sTriangles.insert(vInsert.begin(), vInsert.end());
    for (unsigned tID : vErase)
        m_sTriangles.erase(tID);
    PushToTool();
}

void PersistentTriangleSelection::OnMeshChangedRaw(MeshSO* pMesh, MeshSO::e_mesh_change_type eKind)
{
    boost::shared_ptr<MeshSO> pShared = m_wMeshSO.lock();
    OnMeshChanged(pShared && pShared.get() == pMesh ? pShared : boost::shared_ptr<MeshSO>(), eKind);
}

void PersistentTriangleSelection::OnMeshChanged(boost::shared_ptr<MeshSO>, MeshSO::e_mesh_change_type eKind)
{
    if (eKind == 0 || eKind == 1)
        return;
    // During a replay the history itself restores the selection's records.
    boost::shared_ptr<Scene> pScene = m_wScene.lock();
    if (pScene && !pScene->IsHistoryStepping())
        Deactivate(true);
}

// ---- history nodes ----------------------------------------------------------

int TriangleSelectionActiveHistoryNode::ContinuesStep() const { return 1; }
std::string TriangleSelectionActiveHistoryNode::GetName() const { return "[TriangleSelection - SelectionActive]"; }
void TriangleSelectionActiveHistoryNode::Apply(bool bRedo)
{
    if (bRedo == bActivated)
        pSelection->Activate(false);
    else
        pSelection->Deactivate(false);
}

int TriangleSelectionLiveHistoryNode::ContinuesStep() const { return 1; }
std::string TriangleSelectionLiveHistoryNode::GetName() const { return "[TriangleSelection - SelectionLive]"; }
void TriangleSelectionLiveHistoryNode::Apply(bool bRedo)
{
    if (bRedo == bAlive)
        pSelection->Revive(false);
    else
        pSelection->Kill(false);
}

int TriangleSelectionChangedHistoryNode::ContinuesStep() const { return 1; }
std::string TriangleSelectionChangedHistoryNode::GetName() const { return "[TriangleSelection - SelectionChanged]"; }
std::uint64_t TriangleSelectionChangedHistoryNode::GetMemorySize() const
{
    return 4 * std::uint64_t(vAdded.capacity() + vRemoved.capacity());
}
void TriangleSelectionChangedHistoryNode::Apply(bool bRedo)
{
    if (bRedo)
        pSelection->ReplayChange(vAdded, vRemoved);
    else
        pSelection->ReplayChange(vRemoved, vAdded);
}

} // namespace px
