#pragma once
// The undo history of the sculpting tools: a list of entries with a current
// position. Scene and tool records are pushed as entries; stepping backward
// undoes and forward redoes them, one interaction state at a time.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace px {

class MeshSO;
class MeshToolsContext;

// The guard entry: marks a point the history can stop at; it carries no
// change.
class InteractionGuardHistoryNode : public HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
};

// One history entry: who replays the record (its action type) and the record.
class ActionHistoryNode
{
public:
    enum ActionType : int {
        ControlAction = 0,
        ToolAction = 1,
        SceneAction = 2,
    };

    ActionHistoryNode(int nType, boost::shared_ptr<HistoryNode> pNode) : nType(nType), pNode(std::move(pNode)) {}
    virtual ~ActionHistoryNode() = default;
    boost::shared_ptr<HistoryNode> GetHistoryNode() const { return pNode; }

    const int nType;
    const boost::shared_ptr<HistoryNode> pNode;
};

// A list with a cursor on its current entry.
template <typename T>
class History
{
public:
    virtual ~History() = default;
    // Drops the entries after the current one, appends the value and makes
    // it current.
    void Push(T value)
    {
        if (!m_vNodes.empty() && m_nCurrent + 1 < m_vNodes.size())
            m_vNodes.resize(m_nCurrent + 1);
        m_vNodes.push_back(std::move(value));
        m_nCurrent = unsigned(m_vNodes.size() - 1);
    }
    // Keeps the entries [nStart, nEnd) and moves the cursor with them.
    void Crop(std::size_t nStart, std::size_t nEnd)
    {
        m_vNodes.erase(m_vNodes.begin() + nEnd, m_vNodes.end());
        m_vNodes.erase(m_vNodes.begin(), m_vNodes.begin() + nStart);
        m_nCurrent -= unsigned(nStart);
    }
    unsigned CurrentIndex() const { return m_nCurrent; }

    std::vector<T> m_vNodes;
    unsigned m_nCurrent = 0;
};

class ActionHistory
{
public:
    explicit ActionHistory(boost::shared_ptr<MeshToolsContext> pContext);
    virtual ~ActionHistory();

    void PushAction(boost::shared_ptr<ActionHistoryNode> pAction);
    void PushInteractionGuard();
    void StepBackward(bool bInteractive, bool bStopAtInteraction);
    void StepForward(bool bInteractive, bool bStopAtInteraction);
    void StepBackwardOnce();
    bool MoveToNode(boost::weak_ptr<ActionHistoryNode> pNode);
    boost::weak_ptr<ActionHistoryNode> GetCurrentNode() const;
    bool IsAtInteractionState() const;
    bool DiscardHistoryBefore(boost::weak_ptr<ActionHistoryNode> pNode);
    // Adds the IDs of the mesh's elements changed since the entry to the two
    // sets; 0 when done, 3 when the entry is not found, 4 when the history
    // is disabled.
    // 3 also when the entry is newer than the current one.
    int CollectChangesSince(boost::weak_ptr<ActionHistoryNode> pNode, boost::shared_ptr<MeshSO> pMesh,
                            std::set<unsigned>& removed, std::set<unsigned>& added);
    void TruncateRedo();
    void SetMemoryLimits(bool bEnable, std::uint64_t nBudget, std::uint64_t nTarget, int nMinUndoSteps);
    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnableHistory; }
    void Clear();
    void Lock();
    void Unlock();
    void Compact(int nMinSteps, std::uint64_t nMaxEntries, std::uint64_t nMaxBytes);
    bool IsStepping() const { return m_bStepping; }

    // Read access for the SDK and tests.
    std::size_t GetNodeCount() const { return m_History.m_vNodes.size(); }
    unsigned GetCurrentIndex() const { return m_History.CurrentIndex(); }
    boost::shared_ptr<ActionHistoryNode> GetNode(std::size_t nIndex) const { return m_History.m_vNodes.at(nIndex); }
    std::uint64_t GetTotalMemory() const { return m_nTotalMemory; }
    bool IsLocked() const { return m_locked; }

private:
    // One step in either direction: replays entries until the stop rule
    // holds or an end of the list is reached.
    void Step(bool bForward, bool bInteractive, bool bStopAtInteraction);
    void RecountMemory();
    // Prints every entry with its types and memory to the debug output.
    void PrintDump() const;

    boost::weak_ptr<MeshToolsContext> m_pContext;
    bool m_bLimitMemory = false;
    std::uint64_t m_nMemoryBudget = 2147483647;
    std::uint64_t m_nCompactTarget = 2147483647;
    int m_nMinUndoSteps = 2147483647;
    bool m_bEnableHistory = true;
    History<boost::shared_ptr<ActionHistoryNode>> m_History;
    std::uint64_t m_nTotalMemory = 0;
    bool m_bStepping = false;
    bool m_locked = false;
};

} // namespace px
