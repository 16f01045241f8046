#pragma once
// Mesh edits of a mesh scene object that are recorded as undoable changes:
// splitting non-manifold vertices, removing duplicate triangles, cutting
// along a polyline and separating connected components.

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace gsk {
class IDMap;
class VFTriangleMesh;
template <typename Real>
class PolyLine3;
} // namespace gsk

namespace px {

class MeshSO;

namespace EditUtils {

// False, with no change, when the mesh has no non-manifold vertex.
bool SplitNonManifoldVertices(boost::shared_ptr<MeshSO> pMeshSO);
// Removes triangles repeating another's three vertices in the same cyclic
// order, as one undoable change when anything was removed.
void RemoveDuplicateTriangles(boost::shared_ptr<MeshSO> pMeshSO);
bool CutAlongPolyline(boost::shared_ptr<MeshSO> pMeshSO, const gsk::PolyLine3<float>& curve,
                      const Wm4::Vector3<float>& vReferencePoint, int nOption1, int nOption2);
bool SeparateComponents(boost::shared_ptr<MeshSO> pMeshSO, unsigned nMinTriangles, gsk::IDMap* pTriangleMap);
bool SeparateComponentsInPlace(boost::shared_ptr<MeshSO> pMeshSO, unsigned nMinTriangles,
                               gsk::IDMap* pTriangleMap);
void DuplicateTriangles(gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, gsk::IDMap& vertexMap,
                        gsk::IDMap* pTriangleMap);

} // namespace EditUtils
} // namespace px
