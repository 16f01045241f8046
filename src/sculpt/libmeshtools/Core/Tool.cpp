#include "sculpt/libmeshtools/Core/Tool.h"

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Core/ActionHistory.h"
#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/EditTools/ToolStateChange.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/Tool";
constexpr int kApplicationState = 1;

} // namespace

Tool::Tool()
{
    m_Parameters.m_NewHistoryNodeSignal.connect(
        boost::bind(&Tool::OnParameterHistoryNode, this, boost::placeholders::_1));
}

Tool::~Tool()
{
    m_vAssociatedObjects.clear();
    m_pManager.reset();
}

int Tool::GetToolType() const { return GENERIC_TOOL; }
std::string Tool::GetToolName() const { return "[UNKNOWN]"; }
bool Tool::IsInteractive() const { return true; }
bool Tool::IsTransient() const { return false; }
bool Tool::IsModal() const { return true; }

void Tool::Initialize(boost::shared_ptr<ToolManager> pManager) { m_pManager = pManager; }

bool Tool::Activate()
{
    m_bActive = true;
    m_ActivationSignal(shared_from_this());
    return true;
}

bool Tool::Deactivate()
{
    m_bActive = false;
    m_bStarted = false;
    m_ActivationSignal(shared_from_this());
    return true;
}

bool Tool::IsActive() const { return m_bActive; }

void Tool::PostActivate()
{
    if (m_bActive)
        m_bStarted = true;
}

bool Tool::IsStarted() const { return m_bStarted; }
void Tool::PreDeactivate() {}

void Tool::Shutdown()
{
    m_ChangedSignal.disconnect_all_slots();
    m_StateChangedSignal.disconnect_all_slots();
    m_ActivationSignal.disconnect_all_slots();
    m_TransformSignal.disconnect_all_slots();
    m_FramesSignal.disconnect_all_slots();
    m_HistorySignal.disconnect_all_slots();
    m_Listeners.clear();
}

void Tool::PostAccept() {}
void Tool::Update() {}
void Tool::FlushParameterChanges() { FinishAsyncParameterChange(true); }
void Tool::Refresh() {}
bool Tool::HasBrushState() const { return false; }
void Tool::GetBrushState(void*) const {}
void Tool::ExtraHook() {}

void Tool::ApplyHistoryNode(boost::shared_ptr<ToolHistoryNode> pNode, bool bRedo)
{
    if (pNode)
        pNode->Apply(shared_from_this(), bRedo);
}

void Tool::BeginAsyncParameterChange(int nID)
{
    lgASSERT(! m_bAsyncParameterChangePending);
    m_bAsyncParameterChangePending = true;
    m_nAsyncParameterChangeID = nID;
    m_Parameters.BeginValueChange();
}

bool Tool::IsOtherAsyncParameterChangePending(int nID) const
{
    return m_bAsyncParameterChangePending && nID != m_nAsyncParameterChangeID;
}

bool Tool::IsAsyncParameterChangePending(int nID) const
{
    return m_bAsyncParameterChangePending && (nID == 0 || nID == m_nAsyncParameterChangeID);
}

void Tool::ProcessPendingParameterChange(bool bFlag) { FinishAsyncParameterChange(bFlag); }

void Tool::BeginAboutToMakeAsyncParamChange()
{
    lgASSERT(!m_bAboutToMakeAsyncParamChange);
    m_bAboutToMakeAsyncParamChange = true;
}

void Tool::EndAboutToMakeAsyncParamChange()
{
    lgASSERT(m_bAboutToMakeAsyncParamChange);
    m_bAboutToMakeAsyncParamChange = false;
}

void Tool::ApplyAsyncParameterChange(bool) { lgASSERT(false); }

void Tool::FinishAsyncParameterChange(bool bFlag)
{
    if (!m_bAsyncParameterChangePending)
        return;
    ApplyAsyncParameterChange(bFlag);
    m_bAsyncParameterChangePending = false;
    m_nAsyncParameterChangeID = 0;
}

void Tool::AddAssociatedObject(boost::shared_ptr<void> pObject) { m_vAssociatedObjects.push_back(pObject); }

void Tool::RemoveAssociatedObject(boost::shared_ptr<void> pObject)
{
    for (auto it = m_vAssociatedObjects.begin(); it != m_vAssociatedObjects.end(); ++it) {
        if (it->lock() == pObject) {
            m_vAssociatedObjects.erase(it);
            return;
        }
    }
}

void Tool::ClearAssociatedObjects() { m_vAssociatedObjects.clear(); }

std::list<boost::weak_ptr<void>>& Tool::GetAssociatedObjects() { return m_vAssociatedObjects; }

void Tool::ReportFatalError(int nCode)
{
    if (boost::shared_ptr<ToolManager> pManager = Manager())
        if (boost::shared_ptr<ToolErrorHandler> pHandler = pManager->GetErrorHandler())
            pHandler->OnFatalError(shared_from_this(), nCode);
}

bool Tool::ReportAbortContinueError(int nCode)
{
    if (boost::shared_ptr<ToolManager> pManager = Manager())
        if (boost::shared_ptr<ToolErrorHandler> pHandler = pManager->GetErrorHandler())
            return pHandler->OnAbortContinueError(shared_from_this(), nCode);
    // Nobody to ask: giving up is the safe answer.
    return false;
}

void Tool::ReportWarning(int nCode)
{
    if (boost::shared_ptr<ToolManager> pManager = Manager())
        if (boost::shared_ptr<ToolErrorHandler> pHandler = pManager->GetErrorHandler())
            pHandler->OnWarning(shared_from_this(), nCode);
}

boost::shared_ptr<ToolManager> Tool::Manager() const { return m_pManager.lock(); }

boost::shared_ptr<gsk::Camera> Tool::GetCamera() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager ? pManager->GetCamera() : nullptr;
}

void Tool::AddListener(Tool_IListener* pListener) { m_Listeners.insert(pListener); }

void Tool::RemoveListener(Tool_IListener* pListener) { m_Listeners.erase(pListener); }

void Tool::NotifyListeners()
{
    // A copy, so that a listener may add another during the call.
    const std::set<Tool_IListener*> listeners = m_Listeners;
    for (Tool_IListener* pListener : listeners)
        pListener->OnToolNotified(shared_from_this());
}

bool Tool::IsHistoryStepping() const
{
    boost::shared_ptr<ToolManager> pManager = Manager();
    return pManager && pManager->IsHistoryStepping();
}

void Tool::PushInteractionGuard()
{
    if (boost::shared_ptr<ToolManager> pManager = Manager())
        if (boost::shared_ptr<ActionHistory> pHistory = pManager->GetActionHistory())
            pHistory->PushInteractionGuard();
}

void Tool::RecordToolStateChange(boost::shared_ptr<ToolStateChange> pChange, bool bCloseInteraction)
{
    if (IsHistoryStepping())
        return;
    m_HistorySignal(boost::make_shared<ToolStateChangedHistoryNode>(kApplicationState, pChange));
    if (bCloseInteraction)
        PushInteractionGuard();
}

void Tool::PublishFrame(const gsk::Frame3<float>& frame)
{
    const std::vector<gsk::Frame3<float>> vFrames{frame};
    m_FramesSignal(vFrames);
}

void Tool::BeginParameterChange()
{
    if (IsHistoryStepping())
        return;
    if (!m_bAboutToMakeAsyncParamChange)
        ProcessPendingParameterChange(true);
    m_Parameters.BeginValueChange();
}

void Tool::OnParameterHistoryNode(boost::shared_ptr<ToolHistoryNode> pNode)
{
    if (!IsHistoryStepping())
        m_HistorySignal(pNode);
}

ToolStateChangedHistoryNode::ToolStateChangedHistoryNode(int nStateType, boost::shared_ptr<ToolStateChange> pChange)
    : nStateType(nStateType), pChange(std::move(pChange))
{
}

int ToolStateChangedHistoryNode::ContinuesStep() const { return nStateType; }

std::string ToolStateChangedHistoryNode::GetName() const
{
    return gsk::FormatString("[ToolStateChanged - %s]", pChange ? pChange->ToString().c_str() : "");
}

void ToolStateChangedHistoryNode::Apply(boost::shared_ptr<Tool> pTool, bool bRedo)
{
    if (!pChange)
        return;
    if (bRedo)
        pChange->Apply(pTool);
    else
        pChange->Revert(pTool);
}

} // namespace px
