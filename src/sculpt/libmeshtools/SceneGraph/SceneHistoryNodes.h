#pragma once
// Undo records of the scene's own changes: membership, selection,
// projection target, object names and the scene transform. The existence,
// selection and target records keep their objects alive.

#include "sculpt/libmeshtools/SceneGraph/HistoryNode.h"

#include "sculpt/libgeometry/mesh/MeshFileTransform.h"

#include <vector>

namespace px {
class Scene;
class SceneObject;
} // namespace px

class SOExistenceChangedNode : public px::HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    std::uint64_t GetMemorySize() const override;
    virtual void UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo);

    boost::shared_ptr<px::SceneObject> m_pObject;
    bool m_bAdded = false;
};

class SOSelectionChangedNode : public px::HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    virtual void UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo);

    std::vector<boost::shared_ptr<px::SceneObject>> m_vSelected;
    std::vector<boost::shared_ptr<px::SceneObject>> m_vDeselected;
};

class ProjectionTargetChangedNode : public px::HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    virtual void UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo);

    boost::shared_ptr<px::SceneObject> m_pOldTarget;
    boost::shared_ptr<px::SceneObject> m_pNewTarget;
};

class SceneObjectNameChangedNode : public px::HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    virtual void UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo);

    unsigned m_nObjectID = 0;
    std::u16string m_sOldName;
    std::u16string m_sNewName;
};

class SceneTransformChangedNode : public px::HistoryNode
{
public:
    int ContinuesStep() const override;
    std::string GetName() const override;
    virtual void UndoRedo(boost::shared_ptr<px::Scene> pScene, bool bRedo);

    gsk::MeshFileTransform m_oldTransform;
    gsk::MeshFileTransform m_newTransform;
};
