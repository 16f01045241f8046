#pragma once
// A mesh scene object whose mesh may be non-manifold; only its class name
// and its clone differ from the mesh object's.

#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"

namespace px {

class NonManifoldMeshSO : public MeshSO
{
public:
    ~NonManifoldMeshSO() override;
    std::string GetClassName() const override;
    boost::shared_ptr<SceneObject> Clone() override;
};

} // namespace px
