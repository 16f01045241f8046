// The tool stack: pushing, popping, activation with its vetoes, acceptance
// and cancellation, and the outputs tools leave with the manager.

#include "sculpt/libmeshtools/Core/ToolManager.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libmeshtools/BrushTools/BrushSettingsManager.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"
#include "sculpt/libmeshtools/Core/ToolRegistry.h"
#include "sculpt/libmeshtools/Core/ToolSequenceAction.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/PivotSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/libmeshtools/SceneGraph/TransformableSceneObject.h"
#include "sculpt/libmeshtools/SelectionTools/SelectionToolInterfaces.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ToolManager";

bool IsVeto(int nCode) { return nCode == CloseTool || nCode == CloseAllTools; }


} // namespace

ToolManager::ToolManager(boost::shared_ptr<MeshToolsContext> pContext)
    : m_pContext(pContext), m_pRegistry(boost::make_shared<ToolRegistry>()),
      m_pBrushSettings(boost::make_shared<BrushSettingsManager>()),
      m_pErrorHandler(boost::make_shared<GenericToolErrorHandler>())
{
}

ToolManager::~ToolManager()
{
    // Stacked tools are released without deactivation; they only forget
    // this manager as a listener, since a tool kept elsewhere must not call
    // into it afterwards.
    for (const ToolStackEntry& entry : m_vStack)
        if (entry.pTool)
            entry.pTool->RemoveListener(this);
}

void ToolManager::OnToolNotified(boost::shared_ptr<Tool>) { ToolNotified(); }

void ToolManager::SetErrorHandler(boost::shared_ptr<ToolErrorHandler> pHandler) { m_pErrorHandler = pHandler; }
void ToolManager::SetCamera(boost::shared_ptr<gsk::Camera> pCamera) { m_pCamera = pCamera; }
void ToolManager::SetBrushSettingsManager(boost::shared_ptr<BrushSettingsManager> pManager)
{
    m_pBrushSettings = pManager;
}
void ToolManager::SetExecutor(gsk::IGenericFunctionExecutor* pExecutor) { m_pExecutor = pExecutor; }

bool ToolManager::IsActiveToolTransient() const
{
    boost::shared_ptr<Tool> pTool = ActiveTool();
    return pTool && pTool->IsTransient();
}

bool ToolManager::ActiveToolHasSelection() const
{
    boost::shared_ptr<Tool> pTool = ActiveTool();
    auto* pSelection = dynamic_cast<ISelection*>(pTool.get());
    return pSelection && pSelection->HasSelection();
}

int ToolManager::FindStackIndex(boost::shared_ptr<Tool> pTool) const
{
    for (std::size_t i = 0; i < m_vStack.size(); ++i)
        if (m_vStack[i].pTool == pTool)
            return int(i);
    return -1;
}

void ToolManager::CollectStackTools(std::vector<boost::shared_ptr<Tool>>& out, bool bStopAtModal) const
{
    for (auto it = m_vStack.rbegin(); it != m_vStack.rend(); ++it) {
        out.push_back(it->pTool);
        if (bStopAtModal && it->pTool && it->pTool->IsModal())
            return;
    }
}

void ToolManager::NotifyStackedToolsFlush()
{
    for (auto it = m_vStack.rbegin(); it != m_vStack.rend(); ++it)
        if (it->pTool)
            it->pTool->FlushParameterChanges();
}

void ToolManager::NotifyStackedToolsRefresh()
{
    for (auto it = m_vStack.rbegin(); it != m_vStack.rend(); ++it)
        if (it->pTool)
            it->pTool->Refresh();
}

void ToolManager::UpdateActiveTool()
{
    if (boost::shared_ptr<Tool> pTool = ActiveTool())
        pTool->ProcessPendingParameterChange(true);
}

void ToolManager::IdleToolManager() {}

void ToolManager::AttachToTool(boost::shared_ptr<Tool> pTool, ToolAttachment* pObject)
{
    const int nIndex = FindStackIndex(pTool);
    if (nIndex >= 0)
        m_vStack[std::size_t(nIndex)].vAttachments.push_back(pObject);
}

void ToolManager::OnToolParameterChanged(const std::string& sName)
{
    if (IsHistoryStepping())
        return;
    if (&sName != &m_sLastChangedParameter)
        m_sLastChangedParameter = sName;
}

void ToolManager::SetToolFrames(const std::vector<gsk::Frame3<float>>& vFrames) { m_vToolFrames = vFrames; }

void ToolManager::AddCreatedObject(boost::shared_ptr<SceneObject> pObject)
{
    if (pObject)
        m_vCreatedObjects.push_back(pObject->GetID());
}

void ToolManager::GetCreatedObjects(ObjectList& vObjects) const
{
    boost::shared_ptr<MeshToolsContext> pContext = GetContext();
    boost::shared_ptr<Scene> pScene = pContext ? pContext->GetScene() : nullptr;
    if (!pScene)
        return;
    for (unsigned nID : m_vCreatedObjects)
        if (boost::shared_ptr<SceneObject> pObject = pScene->FindSceneObjectByID(nID))
            vObjects.push_back(pObject);
}

void ToolManager::AddToolValue(std::uint64_t nValue) { m_vToolValues.push_back(nValue); }

void ToolManager::AddToolValues(const std::vector<std::uint64_t>& vValues)
{
    m_vToolValues.insert(m_vToolValues.end(), vValues.begin(), vValues.end());
}

boost::shared_ptr<Tool> ToolManager::ActivateTool(int nType, const ObjectList& targets,
                                                  IToolActivationListener* pListener,
                                                  boost::shared_ptr<ToolSequenceAction> pSequenceAction,
                                                  bool bKeepAllTargets)
{
    // A transient tool never stays below a newly activated tool.
    if (IsActiveToolTransient()) {
        while (!m_vStack.empty())
            PopTool(false, true);
        ToolStackChanged();
    }

    boost::shared_ptr<MeshToolsContext> pContext = GetContext();
    boost::shared_ptr<Scene> pScene = pContext ? pContext->GetScene() : nullptr;
    ObjectList vKept;
    for (const auto& pTarget : targets) {
        if (!pTarget)
            continue;
        if (bKeepAllTargets || pTarget->IsVisible() || (pScene && pScene->IsDecal(pTarget)))
            vKept.push_back(pTarget);
    }

    ToolTargetDescription description;
    DescribeTargets(description, &vKept);
    boost::shared_ptr<ToolBuilder> pBuilder = m_pRegistry ? m_pRegistry->FindBuilder(unsigned(nType)) : nullptr;
    if (!pBuilder || !pBuilder->IsAvailable(description, nType))
        return nullptr;

    boost::shared_ptr<Tool> pTool = CreateTool(nType, vKept);
    if (pTool && pListener && IsVeto(pListener->CheckBeforeActivation(pTool))) {
        pTool->Shutdown();
        pTool.reset();
    }
    if (!pTool)
        return nullptr;

    PushTool(pTool, vKept, true);
    if (pSequenceAction)
        PushToolSequenceAction(pSequenceAction);
    if (!ActivateTopTool(true)) {
        AbortToolActivation();
        return nullptr;
    }
    if (pListener && IsVeto(pListener->CheckAfterActivation(pTool))) {
        AbortToolActivation();
        return nullptr;
    }
    pTool->PostActivate();
    if (!pTool->IsInteractive()) {
        AcceptActiveTool();
        return nullptr;
    }
    return pTool;
}

bool ToolManager::IsToolAvailable(int nType, const ObjectList* pTargets) const
{
    boost::shared_ptr<ToolBuilder> pBuilder = m_pRegistry ? m_pRegistry->FindBuilder(unsigned(nType)) : nullptr;
    if (!pBuilder)
        return false;
    ToolTargetDescription description;
    DescribeTargets(description, pTargets);
    return pBuilder->IsAvailable(description, nType);
}

bool ToolManager::IsActiveToolBuilderFlagSet() const
{
    boost::shared_ptr<Tool> pTool = ActiveTool();
    if (!pTool || !m_pRegistry)
        return false;
    boost::shared_ptr<ToolBuilder> pBuilder = m_pRegistry->FindBuilder(unsigned(pTool->GetToolType()));
    return pBuilder && pBuilder->GetBuilderFlag();
}

void ToolManager::DescribeTargets(ToolTargetDescription& out, const ObjectList* pTargets) const
{
    boost::shared_ptr<MeshToolsContext> pContext = GetContext();
    boost::shared_ptr<Scene> pScene = pContext ? pContext->GetScene() : nullptr;
    static const ObjectList kNone;
    const ObjectList& targets = pTargets ? *pTargets : (pScene ? pScene->GetSelection() : kNone);

    out = ToolTargetDescription();
    if (HaveActiveTool())
        out.nStateFlags |= 2;
    if (IsActiveToolTransient())
        out.nStateFlags |= 4;
    if (ActiveToolHasSelection())
        out.nStateFlags |= 8;
    if (HaveProjectionTarget())
        out.nStateFlags |= 16;
    out.nSceneObjects = pScene ? int(pScene->GetSceneObjectCount()) : 0;
    out.nTargets = int(targets.size());
    for (const auto& pTarget : targets) {
        if (!pTarget)
            continue;
        if (dynamic_cast<const TransformableSceneObject*>(pTarget.get()))
            ++out.nTransformableTargets;
        if (dynamic_cast<const PivotSO*>(pTarget.get()))
            ++out.nPivotTargets;
        else if (dynamic_cast<const NonManifoldMeshSO*>(pTarget.get()))
            ++out.nNonManifoldMeshTargets;
        else if (dynamic_cast<const MeshSO*>(pTarget.get()))
            ++out.nMeshTargets;
    }
}

boost::shared_ptr<Tool> ToolManager::CreateTool(int nType, const ObjectList& targets)
{
    boost::shared_ptr<ToolBuilder> pBuilder = m_pRegistry ? m_pRegistry->FindBuilder(unsigned(nType)) : nullptr;
    if (!pBuilder) {
        lgASSERT(false);
        return nullptr;
    }
    return pBuilder->CreateTool(shared_from_this(), targets);
}

bool ToolManager::PushTool(boost::shared_ptr<Tool> pTool, const ObjectList& targets, bool bRecord)
{
    if (!pTool)
        return false;
    pTool->AddListener(this);
    // The slots reach this manager by plain pointer; each is tied to the
    // manager's life, so a tool that outlives it never calls into a dead
    // manager. The tool's Shutdown cuts the slots on its own signals when it
    // leaves the stack.
    const boost::weak_ptr<ToolManager> pSelf = shared_from_this();
    auto tracked = [&pSelf](auto& signal, auto slot) {
        using Slot = typename std::remove_reference_t<decltype(signal)>::slot_type;
        signal.connect(Slot(slot).track_foreign(pSelf));
    };
    tracked(pTool->m_StateChangedSignal, [this](boost::shared_ptr<Tool>) { ToolStateChanged(); });
    tracked(pTool->m_ChangedSignal, [this](boost::shared_ptr<Tool>) { ToolChanged(); });
    tracked(pTool->m_HistorySignal, [this](boost::shared_ptr<ToolHistoryNode> pNode) { PushHistoryNode(pNode); });
    tracked(pTool->m_FramesSignal,
            [this](const std::vector<gsk::Frame3<float>>& vFrames) { SetToolFrames(vFrames); });
    tracked(pTool->GetParameters().m_ParameterChangedSignal,
            [this](const std::string sName) { OnToolParameterChanged(sName); });

    if (pTool->GetToolType() != Tool::FACE_SELECTION_TOOL) {
        m_vCreatedObjects.clear();
        m_vToolValues.clear();
    }
    ToolStackEntry entry;
    entry.nToolType = pTool->GetToolType();
    entry.vTargets = targets;
    entry.pTool = pTool;
    return PushToolEntry(std::move(entry), bRecord);
}

bool ToolManager::PushToolEntry(ToolStackEntry entry, bool bRecord)
{
    if (!m_vStack.empty())
        DeactivateTopTool(true);
    m_vStack.push_back(std::move(entry));
    if (bRecord)
        RecordStackChange(true, m_vStack.back().pTool && m_vStack.back().pTool->IsTransient());
    ToolStackChanged();
    return true;
}

bool ToolManager::PopTool(bool bNotify, bool bRecord)
{
    if (m_vStack.empty())
        return false;
    DeactivateTopTool(true);
    if (bRecord && !IsActiveToolTransient())
        RecordStackChange(false, false);

    RemoveTopEntry();
    if (m_vStack.empty())
        m_vSequenceActions.clear();
    else
        ActivateTopTool(true);
    if (bNotify)
        ToolStackChanged();
    return true;
}

void ToolManager::RemoveTopEntry()
{
    ToolStackEntry entry = std::move(m_vStack.back());
    m_vStack.pop_back();
    if (entry.pTool)
        entry.pTool->Shutdown();
    entry.pTool.reset();
    for (ToolAttachment* pAttachment : entry.vAttachments) {
        pAttachment->OnToolClosed(true);
        delete pAttachment;
    }
}

void ToolManager::PopAllTools()
{
    if (m_vStack.empty())
        return;
    while (!m_vStack.empty())
        PopTool(false, true);
    ToolStackChanged();
}

void ToolManager::CloseAllTools(bool bPushGuard)
{
    if (m_vStack.empty())
        return;
    PopAllTools();
    if (bPushGuard)
        PushGuard();
}

bool ToolManager::ActivateTopTool(bool bRecord)
{
    ToolActivationStarting();
    m_bInToolActivation = true;
    boost::shared_ptr<Tool> pTool = ActiveTool();
    const bool bActivated = pTool && pTool->Activate();
    m_bInToolActivation = false;
    ToolActivationFinished();
    if (!bActivated)
        return false;
    if (bRecord) {
        if (pTool->IsTransient())
            RecordTransientActivation();
        else
            RecordActivationChange(true);
    }
    return true;
}

bool ToolManager::DeactivateTopTool(bool bRecord)
{
    m_sLastChangedParameter = "";
    boost::shared_ptr<Tool> pTool = ActiveTool();
    if (!pTool)
        return true;
    pTool->PreDeactivate();
    if (bRecord && !pTool->IsTransient())
        RecordActivationChange(false);
    if (!pTool->Deactivate())
        gsk::lgRaiseDevelError();
    return true;
}

void ToolManager::AcceptActiveTool()
{
    boost::shared_ptr<Tool> pTool = ActiveTool();
    if (!pTool)
        return;
    switch (pTool->Accept()) {
    case CloseToolAndContinue:
        if (m_vSequenceActions.empty()) {
            PopAllTools();
            pTool->PostAccept();
            PushGuard();
        } else {
            const auto vQueued = m_vSequenceActions;
            std::vector<boost::shared_ptr<Tool>> vPrevious;
            for (const ToolStackEntry& entry : m_vStack)
                vPrevious.push_back(entry.pTool);
            while (!m_vStack.empty())
                PopTool(false, true);
            ToolStackChanged();
            m_vSequenceActions = vQueued;
            pTool->PostAccept();
            if (!RunNextToolSequenceAction(vPrevious))
                lgASSERT(false);
        }
        break;
    case CloseTool:
        PopTool(true, true);
        PushGuard();
        break;
    case ToolResult::CloseAllTools: CloseAllTools(true); break;
    default: break;
    }
    ToolStackChanged();
}

void ToolManager::CancelActiveTool()
{
    boost::shared_ptr<Tool> pTool = ActiveTool();
    if (!pTool)
        return;
    DebugPrintf("[REMINDER] Do we really need a cancel if we have interaction state? Isn't cancel just a step "
                "backwards? ...\n");
    const int nCode = pTool->Cancel();
    if (nCode == CloseTool || nCode == CloseToolAndContinue) {
        PopTool(true, true);
        PushGuard();
    }
    ToolStackChanged();
}

bool ToolManager::AbortToolActivation()
{
    if (m_vStack.empty())
        return false;
    const boost::shared_ptr<Tool> pAborted = ActiveTool();
    boost::shared_ptr<ActionHistory> pHistory = GetActionHistory();
    if (pHistory && pHistory->IsEnabled()) {
        pHistory->StepBackward(false, false);
        pHistory->TruncateRedo();
    }
    // The rollback cannot reach a push that is the newest entry (a tool whose
    // activation failed records nothing after it), nor one that a disabled
    // history never recorded: such a refused tool is taken off directly.
    if (!m_vStack.empty() && m_vStack.back().pTool == pAborted) {
        DeactivateTopTool(false);
        RemoveTopEntry();
        if (m_vStack.empty())
            m_vSequenceActions.clear();
        else if (!ActiveTool()->IsActive() && ActivateTopTool(false))
            ActiveTool()->PostActivate();
    }
    ToolStackChanged();
    return true;
}

void ToolManager::PushGuard()
{
    if (boost::shared_ptr<ActionHistory> pHistory = GetActionHistory())
        pHistory->PushInteractionGuard();
}

} // namespace px
