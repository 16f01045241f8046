#pragma once
// The client's context: owns the sculpting tools context (scene, tool
// manager, undo history) and the meshes found in its scene.

#include "sculpt/pxsdk/HistoryNode.h"
#include "sculpt/pxsdk/Outcome.h"

#include <cstdint>

namespace QPX {

class IMP_CONTEXT;
class INDEX_MESH_INTERFACE;
class MESH;
class SELECTION;
template <typename T>
class vec;

class CONTEXT
{
public:
    CONTEXT();
    virtual ~CONTEXT();
    CONTEXT(const CONTEXT&) = delete;
    CONTEXT& operator=(const CONTEXT&) = delete;

    bool discard_history_before_node(const HISTORY_NODE& node);
    HISTORY_NODE get_current_history_node();
    bool move_to_history_node(const HISTORY_NODE& node);
    void set_history_enabled(bool bEnabled);
    void set_maximum_history_size(std::uint64_t nMegabytes);
    bool is_history_enabled() const;
    void get_active_meshes(vec<MESH*>& meshes);
    // Null when the index is not below the number of meshes.
    MESH* get_mesh_absolute_index(unsigned nIndex) const;
    IMP_CONTEXT* get_impl() const { return m_pImpl; }

private:
    IMP_CONTEXT* m_pImpl;
};

OUTCOME copy_mesh(CONTEXT& context, MESH& source, MESH*& pNewMesh);
OUTCOME copy_selection(CONTEXT& context, MESH& mesh, SELECTION& selection, MESH*& pNewMesh);
OUTCOME make_mesh(CONTEXT& context, INDEX_MESH_INTERFACE& source, MESH*& pNewMesh);

} // namespace QPX
