#include "sculpt/libmeshtools/SceneGraph/SOFactory.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libmeshtools/SceneGraph/MeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"
#include "sculpt/libmeshtools/SceneGraph/PivotSO.h"

#include <boost/make_shared.hpp>

namespace px {

boost::shared_ptr<SceneObject> SOFactory::Make(const std::string& sClassName)
{
    if (sClassName == "MeshSO")
        return boost::make_shared<MeshSO>();
    if (sClassName == "PivotSO")
        return boost::make_shared<PivotSO>();
    if (sClassName == "NonManifoldMeshSO")
        return boost::make_shared<NonManifoldMeshSO>();
    gsk::lgDebugPrint("[SOFactory::Make] unknown class name %s\n", sClassName.c_str());
    gsk::lgRaiseDevelError();
    return nullptr;
}

} // namespace px
