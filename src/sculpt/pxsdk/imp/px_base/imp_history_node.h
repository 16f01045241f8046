#pragma once
// The SDK's history node: a weak reference to an entry of the action
// history, a count of the handles that share it, and whether the journal
// has named it.

#include <boost/weak_ptr.hpp>

namespace px {
class ActionHistoryNode;
}

namespace QPX {

class IMP_HISTORY_NODE
{
public:
    IMP_HISTORY_NODE() = default;
    // Writes the node's deletion entry when it was journaled.
    virtual ~IMP_HISTORY_NODE();
    // Both entries still exist and are the same history state.
    bool is_same_node(const IMP_HISTORY_NODE& other) const;

    boost::weak_ptr<px::ActionHistoryNode> m_pNode;
    int m_nRefCount = 1;
    bool m_bJournaled = false;
};

} // namespace QPX
