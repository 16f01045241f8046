#include "sculpt/libmeshtools/SceneGraph/NonManifoldMeshSO.h"

#include "sculpt/libgeometry/mesh/GSurface.h"

#include <boost/make_shared.hpp>

namespace px {

NonManifoldMeshSO::~NonManifoldMeshSO() = default;

std::string NonManifoldMeshSO::GetClassName() const { return "NonManifoldMeshSO"; }

boost::shared_ptr<SceneObject> NonManifoldMeshSO::Clone()
{
    auto pClone = boost::make_shared<NonManifoldMeshSO>();
    // Unlike a plain mesh object, the copy gets freshly estimated normals.
    pClone->SetSurface(boost::make_shared<gsk::GSurface>(*m_pSurface), false, true);
    pClone->SetFileTransform(m_FileTransform, false);
    pClone->SetFilename(m_sFilename);
    pClone->SetLocalFrame(GetLocalFrame(), false);
    return pClone;
}

} // namespace px
