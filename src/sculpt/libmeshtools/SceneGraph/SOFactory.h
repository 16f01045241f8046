#pragma once
// Makes scene objects by class name when a scene archive is restored:
// "MeshSO", "PivotSO" and "NonManifoldMeshSO". Any other name logs, raises
// the developer error and gives an empty pointer.

#include <boost/shared_ptr.hpp>

#include <string>

namespace px {

class SceneObject;

class SOFactory
{
public:
    boost::shared_ptr<SceneObject> Make(const std::string& sClassName);
};

} // namespace px
