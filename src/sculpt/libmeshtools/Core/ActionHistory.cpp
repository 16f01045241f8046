#include "sculpt/libmeshtools/Core/ActionHistory.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/Core/MeshToolsContext.h"
#include "sculpt/libmeshtools/Core/Tool.h"
#include "sculpt/libmeshtools/Core/ToolManager.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace px {
namespace {

constexpr const char* lgAssertSourcePath = "Src/libmeshtools/Core/ActionHistory";

constexpr int kInteractionState = 0;
constexpr int kApplicationState = 1;
// The face selection tool's type: its interaction states end a step even
// when the step is interactive.
constexpr int kFaceSelectionToolType = 2;
constexpr std::uint64_t kNoLimit = 2147483647;

unsigned Kb(std::uint64_t nBytes) { return unsigned(nBytes >> 10); }

std::uint64_t RecordMemory(const boost::shared_ptr<ActionHistoryNode>& pEntry)
{
    return pEntry && pEntry->pNode ? pEntry->pNode->GetMemorySize() : 0;
}

int StateType(const boost::shared_ptr<ActionHistoryNode>& pEntry)
{
    return pEntry && pEntry->pNode ? pEntry->pNode->ContinuesStep() : kApplicationState;
}

bool IsInteractionState(const boost::shared_ptr<ActionHistoryNode>& pEntry)
{
    return StateType(pEntry) == kInteractionState;
}

std::string RecordName(const boost::shared_ptr<ActionHistoryNode>& pEntry)
{
    return pEntry && pEntry->pNode ? pEntry->pNode->GetName() : std::string();
}

const char* ActionTypeText(int nType)
{
    switch (nType) {
    case ActionHistoryNode::ControlAction: return "[ControlAction]";
    case ActionHistoryNode::ToolAction: return "[ToolAction]";
    case ActionHistoryNode::SceneAction: return "[SceneAction]";
    default: return "UNKNOWN ACTION";
    }
}

const char* StateTypeText(int nState)
{
    switch (nState) {
    case kInteractionState: return "[InteractionState]";
    case kApplicationState: return "[ApplicationState]";
    default: return "UNKNOWN STATETYPE";
    }
}

// Finds the entry by identity; -1 when it is not in the list.
long FindEntry(const std::vector<boost::shared_ptr<ActionHistoryNode>>& vNodes,
               const boost::shared_ptr<ActionHistoryNode>& pEntry)
{
    auto it = std::find(vNodes.begin(), vNodes.end(), pEntry);
    return it == vNodes.end() ? -1 : long(it - vNodes.begin());
}

// What the active tool means for a step: whether one is active, whether it
// is the face selection tool and whether it is transient.
struct ActiveToolState {
    bool bHasTool = false;
    bool bSelectionTool = false;
    bool bTransient = false;
};

ActiveToolState ReadActiveTool(const boost::shared_ptr<MeshToolsContext>& pContext)
{
    ActiveToolState state;
    if (!pContext)
        return state;
    boost::shared_ptr<ToolManager> pManager = pContext->GetToolManager();
    if (!pManager || !pManager->HaveActiveTool())
        return state;
    state.bHasTool = true;
    if (boost::shared_ptr<Tool> pTool = pManager->ActiveTool()) {
        state.bSelectionTool = pTool->GetToolType() == kFaceSelectionToolType;
        state.bTransient = pTool->IsTransient();
    }
    return state;
}

// Hands the entry's record to whoever replays it. Control actions carry no
// change; an unknown action type is a developer error.
void Replay(const boost::shared_ptr<MeshToolsContext>& pContext, const ActionHistoryNode& entry, bool bRedo)
{
    switch (entry.nType) {
    case ActionHistoryNode::ControlAction:
        return;
    case ActionHistoryNode::ToolAction:
        if (boost::shared_ptr<ToolManager> pManager = pContext ? pContext->GetToolManager() : nullptr) {
            if (bRedo)
                pManager->RedoHistoryNode(entry.pNode);
            else
                pManager->UndoHistoryNode(entry.pNode);
        }
        return;
    case ActionHistoryNode::SceneAction:
        if (boost::shared_ptr<Scene> pScene = pContext ? pContext->GetScene() : nullptr) {
            if (bRedo)
                pScene->RedoHistoryNode(entry.pNode);
            else
                pScene->UndoHistoryNode(entry.pNode);
        }
        return;
    default:
        gsk::lgRaiseDevelError();
        return;
    }
}

// Clears the stepping flag however the step ends.
class SteppingScope
{
public:
    explicit SteppingScope(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
    ~SteppingScope() { m_bFlag = false; }
    SteppingScope(const SteppingScope&) = delete;
    SteppingScope& operator=(const SteppingScope&) = delete;

private:
    bool& m_bFlag;
};

} // namespace

int InteractionGuardHistoryNode::ContinuesStep() const { return kInteractionState; }

std::string InteractionGuardHistoryNode::GetName() const { return "[InteractionGuard]"; }

ActionHistory::ActionHistory(boost::shared_ptr<MeshToolsContext> pContext) : m_pContext(pContext)
{
    PushInteractionGuard();
}

ActionHistory::~ActionHistory() = default;

void ActionHistory::PushAction(boost::shared_ptr<ActionHistoryNode> pAction)
{
    if (!m_bEnableHistory)
        return;
    lgASSERT(!m_locked);
    // Records made while a step replays entries must not be recorded; the
    // callers test IsStepping first, so reaching here is their mistake.
    if (m_bStepping)
        gsk::lgRaiseDevelError();

    const auto& vNodes = m_History.m_vNodes;
    const bool bAtEnd = !vNodes.empty() && m_History.CurrentIndex() == vNodes.size() - 1;
    m_History.Push(pAction);
    if (bAtEnd)
        m_nTotalMemory += RecordMemory(pAction);
    else
        RecountMemory();

    gsk::lgDebugPrint("[ActionHistory] Pushed Action Node: %-20s  (%d kb)\n", RecordName(pAction).c_str(),
                      int(Kb(RecordMemory(pAction))));
    gsk::lgDebugPrint("[ActionHistory] cur total is %d of %d kb  (actual max is %dkb)\n", int(Kb(m_nTotalMemory)),
                      int(Kb(m_nMemoryBudget)), int(Kb(m_nCompactTarget)));

    if (m_bLimitMemory && m_nTotalMemory > m_nMemoryBudget)
        Compact(m_nMinUndoSteps, kNoLimit, m_nCompactTarget);
}

void ActionHistory::PushInteractionGuard()
{
    if (!m_bEnableHistory)
        return;
    m_History.Push(boost::make_shared<ActionHistoryNode>(ActionHistoryNode::ControlAction,
                                                         boost::make_shared<InteractionGuardHistoryNode>()));
}

void ActionHistory::StepBackward(bool bInteractive, bool bStopAtInteraction)
{
    Step(false, bInteractive, bStopAtInteraction);
}

void ActionHistory::StepForward(bool bInteractive, bool bStopAtInteraction)
{
    Step(true, bInteractive, bStopAtInteraction);
}

void ActionHistory::Step(bool bForward, bool bInteractive, bool bStopAtInteraction)
{
    lgASSERT(m_bEnableHistory);
    lgASSERT(!m_locked);
    if (!m_bEnableHistory)
        return;
    SteppingScope stepping(m_bStepping);
    if (!bForward)
        PrintDump();

    const auto& vNodes = m_History.m_vNodes;
    bool bCheckStop = bStopAtInteraction;
    for (;;) {
        if (bForward ? (vNodes.empty() || m_History.m_nCurrent + 1 >= vNodes.size()) : m_History.m_nCurrent == 0)
            break;
        if (bForward)
            ++m_History.m_nCurrent;
        else
            --m_History.m_nCurrent;
        // Held by value: a replay may not shorten the list, but the entry
        // must outlive its own replay whatever happens.
        const boost::shared_ptr<ActionHistoryNode> pEntry = vNodes[m_History.m_nCurrent];
        gsk::lgDebugPrint(bForward ? "[ActionHistory] StepForward into state %-20s\n"
                                   : "[ActionHistory] StepBackward into state %-20s\n",
                          RecordName(pEntry).c_str());

        const boost::shared_ptr<MeshToolsContext> pContext = m_pContext.lock();
        const ActiveToolState tool = ReadActiveTool(pContext);
        bool bContinueAnyway = false;
        switch (pEntry->nType) {
        case ActionHistoryNode::ControlAction:
            bContinueAnyway = bInteractive && tool.bHasTool && !tool.bSelectionTool && !tool.bTransient;
            break;
        case ActionHistoryNode::ToolAction:
            Replay(pContext, *pEntry, bForward);
            if (bInteractive && !(tool.bSelectionTool && IsInteractionState(pEntry)))
                bContinueAnyway = true;
            else
                bCheckStop = true;
            break;
        case ActionHistoryNode::SceneAction:
            Replay(pContext, *pEntry, bForward);
            bCheckStop = true;
            break;
        default:
            Replay(pContext, *pEntry, bForward);
            break;
        }
        if (!bContinueAnyway && bCheckStop && IsInteractionState(pEntry))
            break;
    }
}

void ActionHistory::StepBackwardOnce()
{
    if (m_History.m_nCurrent == 0)
        return;
    SteppingScope stepping(m_bStepping);
    PrintDump();
    m_History.m_nCurrent -= 1;
    const boost::shared_ptr<ActionHistoryNode> pEntry = m_History.m_vNodes[m_History.m_nCurrent];
    gsk::lgDebugPrint("[ActionHistory] StepBackward into state %-20s\n", RecordName(pEntry).c_str());
    Replay(m_pContext.lock(), *pEntry, false);
}

bool ActionHistory::MoveToNode(boost::weak_ptr<ActionHistoryNode> pNode)
{
    lgASSERT(m_bEnableHistory);
    lgASSERT(!m_locked);
    if (!m_bEnableHistory)
        return false;
    const boost::shared_ptr<ActionHistoryNode> pEntry = pNode.lock();
    if (!pEntry)
        return false;
    if (!IsInteractionState(pEntry)) {
        lgASSERT(false);
        return false;
    }
    const long nTarget = FindEntry(m_History.m_vNodes, pEntry);
    if (nTarget < 0)
        return false;
    const unsigned nTargetIndex = unsigned(nTarget);
    // Every step stops at the first interaction state, so the walk never
    // passes the target; a step that makes no progress ends the walk.
    while (m_History.CurrentIndex() != nTargetIndex) {
        const unsigned nBefore = m_History.CurrentIndex();
        if (nBefore < nTargetIndex)
            StepForward(false, true);
        else
            StepBackward(false, true);
        if (m_History.CurrentIndex() == nBefore)
            break;
    }
    lgASSERT(m_History.CurrentIndex() == nTargetIndex);
    return true;
}

boost::weak_ptr<ActionHistoryNode> ActionHistory::GetCurrentNode() const
{
    const auto& vNodes = m_History.m_vNodes;
    if (m_History.CurrentIndex() >= vNodes.size())
        return {};
    const boost::shared_ptr<ActionHistoryNode>& pEntry = vNodes[m_History.CurrentIndex()];
    if (!IsInteractionState(pEntry)) {
        lgASSERT(false);
        return {};
    }
    return pEntry;
}

bool ActionHistory::IsAtInteractionState() const
{
    const auto& vNodes = m_History.m_vNodes;
    return m_History.CurrentIndex() < vNodes.size() && IsInteractionState(vNodes[m_History.CurrentIndex()]);
}

bool ActionHistory::DiscardHistoryBefore(boost::weak_ptr<ActionHistoryNode> pNode)
{
    const boost::shared_ptr<ActionHistoryNode> pEntry = pNode.lock();
    if (!pEntry)
        return false;
    if (!IsInteractionState(pEntry)) {
        lgASSERT(false);
        return false;
    }
    const long nFound = FindEntry(m_History.m_vNodes, pEntry);
    if (nFound < 0 || unsigned(nFound) > m_History.CurrentIndex())
        return false;
    m_History.Crop(std::size_t(nFound), m_History.m_vNodes.size());
    RecountMemory();
    return true;
}

int ActionHistory::CollectChangesSince(boost::weak_ptr<ActionHistoryNode> pNode, boost::shared_ptr<MeshSO> pMesh,
                                       std::set<unsigned>& removed, std::set<unsigned>& added)
{
    lgASSERT(m_bEnableHistory);
    lgASSERT(!m_locked);
    if (!m_bEnableHistory)
        return 4;
    const boost::shared_ptr<ActionHistoryNode> pEntry = pNode.lock();
    if (!pEntry)
        return 3;
    if (!IsInteractionState(pEntry)) {
        lgASSERT(false);
        return 3;
    }
    const long nFound = FindEntry(m_History.m_vNodes, pEntry);
    if (nFound < 0 || unsigned(nFound) > m_History.CurrentIndex())
        return 3;
    if (!pMesh)
        return 0;
    for (unsigned k = unsigned(nFound); k < m_History.CurrentIndex(); ++k) {
        const boost::shared_ptr<ActionHistoryNode>& pStep = m_History.m_vNodes[k];
        auto pSONode = boost::dynamic_pointer_cast<SOHistoryNode>(pStep->pNode);
        if (!pSONode || pSONode->m_nSceneObjectID != pMesh->GetID())
            continue;
        if (int nResult = pMesh->AccumulateTriangleChanges(pSONode, removed, added))
            return nResult;
    }
    return 0;
}

void ActionHistory::TruncateRedo()
{
    auto& vNodes = m_History.m_vNodes;
    if (m_History.CurrentIndex() + 1 < vNodes.size())
        vNodes.resize(m_History.CurrentIndex() + 1);
    RecountMemory();
    PrintDump();
}

void ActionHistory::SetMemoryLimits(bool bEnable, std::uint64_t nBudget, std::uint64_t nTarget, int nMinUndoSteps)
{
    m_bLimitMemory = bEnable;
    m_nMemoryBudget = nBudget;
    m_nCompactTarget = nTarget;
    m_nMinUndoSteps = nMinUndoSteps;
}

void ActionHistory::SetEnabled(bool bEnabled)
{
    if (bEnabled == m_bEnableHistory)
        return;
    if (bEnabled) {
        m_bEnableHistory = true;
        PushInteractionGuard();
    } else {
        Clear();
        m_bEnableHistory = false;
    }
}

void ActionHistory::Clear()
{
    m_History.m_vNodes.clear();
    m_History.m_nCurrent = 0;
    m_nTotalMemory = 0;
}

void ActionHistory::Lock()
{
    lgASSERT(!m_locked);
    m_locked = true;
}

void ActionHistory::Unlock()
{
    lgASSERT(m_locked);
    m_locked = false;
}

void ActionHistory::Compact(int nMinSteps, std::uint64_t nMaxEntries, std::uint64_t nMaxBytes)
{
    const auto& vNodes = m_History.m_vNodes;
    const std::uint64_t n = vNodes.size();
    if (n == 0)
        return;
    if (n < nMaxEntries && m_nTotalMemory < nMaxBytes)
        return;
    // The minimum is widened with its sign and then compared unsigned, so a
    // negative minimum can never be met.
    const std::uint64_t nMinStepsWide = std::uint64_t(std::int64_t(nMinSteps));
    std::uint64_t nKept = 0;
    std::uint64_t nBytes = 0;
    std::uint64_t nSteps = 0;
    std::uint64_t i = n - 1;
    while (i > 0) {
        if ((nKept >= nMaxEntries || nBytes >= nMaxBytes) && nSteps >= nMinStepsWide)
            break;
        nBytes += RecordMemory(vNodes[i]);
        if (IsInteractionState(vNodes[i]))
            ++nSteps;
        ++nKept;
        --i;
    }
    // The oldest kept entry must be a point the history can stop at.
    while (i > 0 && !IsInteractionState(vNodes[i])) {
        nBytes += RecordMemory(vNodes[i]);
        ++nKept;
        --i;
    }
    gsk::lgDebugPrint("[ActionHistory::Compact]\n");
    gsk::lgDebugPrint("  Cropped from %d nodes, %d kb  to %d nodes, %d kb (%d undo steps)\n", int(n),
                      int(Kb(m_nTotalMemory)), int(nKept), int(Kb(nBytes)), int(nSteps));
    // A cursor below the cut would leave the list without a current entry:
    // the cut then stops at the cursor.
    const std::uint64_t nCut = std::min<std::uint64_t>(i, m_History.CurrentIndex());
    m_History.Crop(std::size_t(nCut), std::size_t(n));
    if (nCut == i)
        m_nTotalMemory = nBytes;
    else
        RecountMemory();
}

void ActionHistory::RecountMemory()
{
    m_nTotalMemory = 0;
    for (const auto& pEntry : m_History.m_vNodes)
        m_nTotalMemory += RecordMemory(pEntry);
}

void ActionHistory::PrintDump() const
{
    std::uint64_t nSum = 0;
    const auto& vNodes = m_History.m_vNodes;
    for (std::size_t i = 0; i < vNodes.size(); ++i) {
        const std::uint64_t nBytes = RecordMemory(vNodes[i]);
        nSum += nBytes;
        gsk::lgDebugPrint("[%3d] %-70s %-15s %s %dkb\n", int(i), RecordName(vNodes[i]).c_str(),
                          ActionTypeText(vNodes[i]->nType), StateTypeText(StateType(vNodes[i])), int(Kb(nBytes)));
    }
    gsk::lgDebugPrint("...%d actions, %d kb\n", int(vNodes.size()), int(Kb(nSum)));
}

} // namespace px
