#pragma once
// Undo records. Every change the tools or the scene make becomes one
// history node that the action history keeps and replays.

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace px {

class SceneObject;

class HistoryNode
{
public:
    virtual ~HistoryNode() = default;
    // 0 when the node ends an undo step (an interaction state): stepping one
    // step at a time stops right after it. 1 when it does not.
    virtual int ContinuesStep() const = 0;
    // Description printed in the history's log lines, e.g.
    // "[MeshSO - VertexChanged]".
    virtual std::string GetName() const = 0;
    // Bytes of undo data the node keeps alive.
    virtual std::uint64_t GetMemorySize() const { return 0; }
};

// A record about one scene object, which the scene finds by ID each time the
// node is undone or redone; the node holds no pointer to it.
class SOHistoryNode : public HistoryNode
{
public:
    // Reverts (bRedo false) or reapplies (bRedo true) the recorded
    // transition on the object.
    virtual void UndoRedo(boost::shared_ptr<SceneObject> pObject, bool bRedo) = 0;

    unsigned m_nSceneObjectID = 0;
};

} // namespace px
