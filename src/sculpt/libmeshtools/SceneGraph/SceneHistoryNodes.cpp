#include "sculpt/libmeshtools/SceneGraph/SceneHistoryNodes.h"

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/Scene.h"

int SOExistenceChangedNode::ContinuesStep() const { return 1; }

std::string SOExistenceChangedNode::GetName() const
{
    return std::string("[Scene - Existence Changed - ") + (m_bAdded ? "Added" : "Removed") + "]";
}

std::uint64_t SOExistenceChangedNode::GetMemorySize() const
{
    if (m_bAdded)
        return 0;
    auto pMeshSO = boost::dynamic_pointer_cast<px::MeshSO>(m_pObject);
    return pMeshSO && pMeshSO->GetSurface() ? pMeshSO->GetSurface()->GetMemoryUsage() : 0;
}

void SOExistenceChangedNode::UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo)
{
    if (!m_pObject)
        return;
    if (bRedo != m_bAdded) {
        pScene->RemoveSceneObject(m_pObject);
        return;
    }
    // The re-addition gives the object its default name; the name it bore
    // comes back after.
    const std::u16string sKept = m_pObject->GetName();
    pScene->AddSceneObject(m_pObject, false);
    if (m_pObject->GetName() != sKept)
        pScene->SetSceneObjectName(m_pObject, sKept, true);
}

int SOSelectionChangedNode::ContinuesStep() const { return 1; }

std::string SOSelectionChangedNode::GetName() const { return "[Scene - Selection Changed]"; }

void SOSelectionChangedNode::UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo)
{
    const auto& vDeselect = bRedo ? m_vDeselected : m_vSelected;
    const auto& vSelect = bRedo ? m_vSelected : m_vDeselected;
    for (const auto& pObject : vDeselect)
        pScene->Deselect(pObject);
    for (const auto& pObject : vSelect)
        pScene->Select(pObject, false, false);
}

int ProjectionTargetChangedNode::ContinuesStep() const { return 1; }

std::string ProjectionTargetChangedNode::GetName() const { return "[Scene - ProjectionTarget Changed]"; }

void ProjectionTargetChangedNode::UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo)
{
    pScene->SetProjectionTarget(bRedo ? m_pNewTarget : m_pOldTarget);
}

int SceneObjectNameChangedNode::ContinuesStep() const { return 1; }

std::string SceneObjectNameChangedNode::GetName() const { return "[Scene - SceneObjectNameChanged]"; }

void SceneObjectNameChangedNode::UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo)
{
    // A member no longer there, or a name another member now bears, leaves
    // the names as they are.
    if (boost::shared_ptr<px::SceneObject> pObject = pScene->FindSceneObjectByID(m_nObjectID))
        pScene->SetSceneObjectName(pObject, bRedo ? m_sNewName : m_sOldName, true);
}

int SceneTransformChangedNode::ContinuesStep() const { return 1; }

std::string SceneTransformChangedNode::GetName() const { return "[Scene - SceneTransformChanged]"; }

void SceneTransformChangedNode::UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo)
{
    pScene->SetSceneTransform(bRedo ? m_newTransform : m_oldTransform);
}
