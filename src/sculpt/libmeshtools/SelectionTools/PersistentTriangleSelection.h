#pragma once
// A triangle selection of one mesh scene object that lives through undo and
// redo: alive while registered with its mesh, active while it follows the
// mesh's changes, and editable by a face selection tool. Every transition
// and every change of its set is an undoable record.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/weak_ptr.hpp>

#include <set>
#include <vector>

namespace px {

class Scene;
class Tool;
class ToolHistoryNode;

class PersistentTriangleSelection : public boost::enable_shared_from_this<PersistentTriangleSelection>
{
public:
    // How ModifySelection combines an ascending range R with the set S.
    enum ModifyMode : int {
        Add = 0,       // adds R - S
        Remove = 1,    // removes R n S
        Intersect = 2, // removes S - R
        Toggle = 3,    // adds R - S, removes R n S
        Replace = 4,   // adds R - S, removes S - R
    };

    explicit PersistentTriangleSelection(boost::shared_ptr<MeshSO> pMesh);
    ~PersistentTriangleSelection();

    // Revives and activates a new selection, leaving two history records.
    void Initialize();
    // Kill with history.
    void Discard();
    // Activates a live, inactive selection with history; false otherwise.
    bool Reactivate();
    void Revive(bool bPushHistory);
    void Kill(bool bPushHistory);
    void Activate(bool bPushHistory);
    void Deactivate(bool bPushHistory);
    void SetTool(boost::shared_ptr<Tool> pTool);
    void PushToTool();
    // The one primitive that edits the set with history.
    void ApplyChange(std::vector<unsigned> vAdded, std::vector<unsigned> vRemoved, bool bUpdateTool);

    // Combines the ascending range [first, last) with the set; false (with
    // an assertion) when the selection is not alive and active. A template
    // over the range's iterator (ordered sets and arrays of IDs), whose body
    // belongs in this header.
    template <typename Iterator>
    static bool ModifySelection(boost::shared_ptr<PersistentTriangleSelection> pSelection, Iterator first,
                                Iterator last, ModifyMode eMode, bool bUpdateTool);
    // The assertion of a refused ModifySelection, out of line.
    static void ReportModifyRefused();

    bool IsAlive() const { return m_bAlive; }
    bool IsActive() const { return m_bActive; }
    bool HasTool() const { return !m_wTool.expired(); }
    const std::set<unsigned>& GetTriangles() const { return m_sTriangles; }

    void OnMeshChanged(boost::shared_ptr<MeshSO> pMesh, MeshSO::e_mesh_change_type eKind);
    // The form connected to the mesh's change-type signal, bound to this
    // selection's plain pointer.
    void OnMeshChangedRaw(MeshSO* pMesh, MeshSO::e_mesh_change_type eKind);
    void OnToolDeactivated(boost::shared_ptr<Tool> pTool);
    void OnToolHistory(boost::shared_ptr<ToolHistoryNode> pNode);

    boost::signals2::signal<void(boost::shared_ptr<PersistentTriangleSelection>, bool)> AliveChanged;

    // Replay of a recorded change: inserts, then erases, exactly as given,
    // and pushes the set to the tool. No history, no state check.
    void ReplayChange(const std::vector<unsigned>& vInsert, const std::vector<unsigned>& vErase);

private:
    void PushNode(const boost::shared_ptr<HistoryNode>& pNode);

    std::set<unsigned> m_sTriangles;
    bool m_bUpdatingTool = false;
    bool m_bAlive = false;
    bool m_bActive = false;
    boost::weak_ptr<Tool> m_wTool;
    boost::weak_ptr<Scene> m_wScene;
    boost::weak_ptr<MeshSO> m_wMeshSO;
    // The handler on the mesh's change-type signal while active.
    boost::signals2::connection m_meshConnection;
    // The handlers on the bound tool's activation and history signals.
    std::vector<boost::signals2::connection> m_vToolConnections;
};

// Undo records of a selection; the selection itself replays them.
class SceneTriSelHistoryNode : public HistoryNode
{
public:
    virtual void Apply(bool bRedo) = 0;
};

class TriangleSelectionActiveHistoryNode : public SceneTriSelHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(bool bRedo) override;

    boost::shared_ptr<PersistentTriangleSelection> pSelection;
    bool bActivated = false;
};

class TriangleSelectionLiveHistoryNode : public SceneTriSelHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    void Apply(bool bRedo) override;

    boost::shared_ptr<PersistentTriangleSelection> pSelection;
    bool bAlive = false;
};

class TriangleSelectionChangedHistoryNode : public SceneTriSelHistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    // 4 bytes per reserved entry of the two lists.
    std::uint64_t GetMemorySize() const override;
    void Apply(bool bRedo) override;

    std::vector<unsigned> vAdded;
    std::vector<unsigned> vRemoved;
    boost::shared_ptr<PersistentTriangleSelection> pSelection;
};

template <typename Iterator>
bool PersistentTriangleSelection::ModifySelection(boost::shared_ptr<PersistentTriangleSelection> pSelection,
                                                  Iterator first, Iterator last, ModifyMode eMode, bool bUpdateTool)
{
    constexpr unsigned kEnd = 0xFFFFFFFFu;
    if (!pSelection->m_bActive || !pSelection->m_bAlive) {
        // Only a live, active selection follows its mesh.
        ReportModifyRefused();
        return false;
    }
    const bool bAddNew = eMode == Add || eMode == Toggle || eMode == Replace;
    const bool bRemoveMissing = eMode == Intersect || eMode == Replace;
    const bool bRemoveShared = eMode == Remove || eMode == Toggle;
    std::vector<unsigned> vAdded, vRemoved;
    auto itSet = pSelection->m_sTriangles.begin();
    const auto itSetEnd = pSelection->m_sTriangles.end();
    for (;;) {
        const unsigned nInput = first == last ? kEnd : unsigned(*first);
        const unsigned nSet = itSet == itSetEnd ? kEnd : *itSet;
        if (nInput == kEnd && nSet == kEnd)
            break;
        if (nInput < nSet) {
            if (bAddNew)
                vAdded.push_back(nInput);
            ++first;
        } else if (nSet < nInput) {
            if (bRemoveMissing)
                vRemoved.push_back(nSet);
            ++itSet;
        } else {
            if (bRemoveShared)
                vRemoved.push_back(nSet);
            ++first;
            ++itSet;
        }
    }
    pSelection->ApplyChange(std::move(vAdded), std::move(vRemoved), bUpdateTool);
    return true;
}

} // namespace px
