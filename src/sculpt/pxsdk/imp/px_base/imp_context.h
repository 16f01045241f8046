#pragma once
// The implementation of a context: the sculpting tools context, the mesh
// handles it created (in creation order; a handle's position is its
// absolute index), its history switch, and its scene listener that creates
// and (de)activates mesh handles as mesh objects come and go.

#include "sculpt/libmeshtools/Core/ToolErrorHandler.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"
#include "sculpt/pxsdk/Outcome.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {
class VFTriangleMesh;
}

namespace px {
class MeshSO;
class MeshToolsContext;
class Tool;
} // namespace px

namespace QPX {

class CONTEXT;
class HISTORY_NODE;
class IMP_HISTORY_NODE;
class IMP_MESH;
class IMP_SELECTION;
class INDEX_MESH_INTERFACE;
class MESH;
class SELECTION;

// One error a tool reported: 0 fatal, 1 abort-or-continue, 2 warning.
struct ToolErrorRecord {
    boost::weak_ptr<px::Tool> pTool;
    std::int32_t nKind = 0;
    std::uint32_t nCode = 0;
};

// Logs like the generic handler and keeps each report for the SDK to take.
class QpxToolErrorHandler : public px::ToolErrorHandler
{
public:
    ~QpxToolErrorHandler() override;
    void OnFatalError(boost::shared_ptr<px::Tool> pTool, int nCode) override;
    // Answers false (abort).
    bool OnAbortContinueError(boost::shared_ptr<px::Tool> pTool, int nCode) override;
    void OnWarning(boost::shared_ptr<px::Tool> pTool, int nCode) override;

    std::vector<ToolErrorRecord> m_vRecords;
};

class IMP_CONTEXT : public px::Scene::IListener
{
public:
    explicit IMP_CONTEXT(CONTEXT* pOwner);
    ~IMP_CONTEXT() override;

    OUTCOME copy_mesh(MESH* pSource, MESH*& pNewMesh);
    OUTCOME copy_selection(MESH* pSource, SELECTION* pSelection, MESH*& pNewMesh);
    OUTCOME make_mesh(INDEX_MESH_INTERFACE& source, MESH*& pNewMesh);
    // Takes ownership of the mesh.
    OUTCOME add_new_mesh(gsk::VFTriangleMesh* pMesh, bool bJournal, MESH*& pNewMesh);
    MESH* find_mesh_for_object(boost::shared_ptr<px::MeshSO> pObject) const;
    void get_active_meshes(std::vector<MESH*>& meshes) const;
    // The mesh's scene object belongs to this context's scene.
    bool owns_mesh(const IMP_MESH* pMesh) const;
    bool owns_selection(const IMP_SELECTION* pSelection) const;
    boost::shared_ptr<px::MeshToolsContext> get_tools_context() const { return m_pToolsContext; }
    bool is_history_enabled() const { return m_bHistoryEnabled; }
    IMP_HISTORY_NODE* get_current_history_node();
    bool discard_history_before_node(const HISTORY_NODE& node);
    bool move_to_history_node(const HISTORY_NODE& node);
    void set_history_enabled(bool bEnabled);
    void set_maximum_history_size(std::uint64_t nMegabytes);
    OUTCOME get_changed_triangles_since(const HISTORY_NODE& node, MESH* pMesh, std::uint32_t& nStatus,
                                        std::vector<unsigned>& vRemoved, std::vector<unsigned>& vAdded);
    void take_tool_errors(boost::shared_ptr<px::Tool> pTool, std::vector<ToolErrorRecord>& vRecords);
    MESH* get_mesh_absolute_index(unsigned nIndex) const;

    void OnSceneCleared() override;
    void OnSceneChanged(boost::shared_ptr<px::SceneObject> pObject, const px::FlagSet& flags) override;

private:
    boost::shared_ptr<px::MeshToolsContext> m_pToolsContext;
    std::vector<MESH*> m_vMeshes;
    bool m_bHistoryEnabled = false;
    CONTEXT* m_pOwner;
};

} // namespace QPX
