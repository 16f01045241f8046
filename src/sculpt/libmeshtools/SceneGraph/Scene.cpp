#include "sculpt/libmeshtools/SceneGraph/Scene.h"

namespace px {

boost::shared_ptr<SceneObject> Scene::FindSceneObjectByID(unsigned nID) const
{
    for (const auto& pObject : m_vObjects)
        if (pObject && pObject->GetID() == nID)
            return pObject;
    return nullptr;
}

} // namespace px
