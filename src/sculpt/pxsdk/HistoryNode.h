#pragma once
// A counted reference to a point of a context's undo history.

namespace QPX {

class IMP_HISTORY_NODE;

// Handle functions over the shared node: a new node has count 1, no history
// node and is not journaled; release deletes it at count 0.
IMP_HISTORY_NODE* create_history_node();
IMP_HISTORY_NODE* share_history_node(IMP_HISTORY_NODE* pNode);
void release_history_node(IMP_HISTORY_NODE* pNode);
bool is_history_node_valid(const IMP_HISTORY_NODE* pNode);

class HISTORY_NODE
{
public:
    HISTORY_NODE();
    explicit HISTORY_NODE(IMP_HISTORY_NODE* pNode);
    HISTORY_NODE(const HISTORY_NODE& other);
    HISTORY_NODE& operator=(const HISTORY_NODE& other);
    ~HISTORY_NODE();
    bool operator==(const HISTORY_NODE& other) const;
    // The history node still exists.
    bool is_valid() const;
    IMP_HISTORY_NODE* get_impl() const { return m_pImpl; }

private:
    IMP_HISTORY_NODE* m_pImpl;
};

} // namespace QPX
