#pragma once
// The mesh feature nearest to a point on a surface (boundary edge, group
// boundary edge, edge, vertex), and the relation of a mesh to the solid or
// spatial structure of another. The surface is read only; optional outputs
// are skipped when null.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class IDMap;
class IMeshOctree;
class IMeshSpatialDS;
class VFTriangleMesh;

bool FindNearestBoundaryEdgePoint(boost::shared_ptr<GSurface> pSurface, std::uint32_t tSeed, const Vector3f& p,
                                  Vector3f& vNearest, std::uint32_t* pEdgeID, int nRings);
bool FindNearestGroupBoundaryEdgePoint(boost::shared_ptr<GSurface> pSurface, std::uint32_t tSeed,
                                       const Vector3f& p, Vector3f& vNearest, std::uint32_t* pEdgeID, int nRings);
void FindNearestEdgePoint(boost::shared_ptr<GSurface> pSurface, const Vector3f& p, Vector3f& vNearest,
                          std::uint32_t* pEdgeID);
void FindNearestEdgePointOfTriangle(boost::shared_ptr<GSurface> pSurface, std::uint32_t tID, const Vector3f& p,
                                    Vector3f& vNearest, std::uint32_t* pEdgeID);
void FindNearestSurfaceVertex(boost::shared_ptr<GSurface> pSurface, const Vector3f& p, Vector3f& vPosition,
                              std::uint32_t* pVertexID);
void FindNearestVertexOfTriangle(boost::shared_ptr<GSurface> pSurface, std::uint32_t tID, const Vector3f& p,
                                 Vector3f& vPosition, std::uint32_t* pVertexID);
// Appends the triangles (vertices) of the mesh inside the solid bounded by
// the octree's mesh.
void CollectTrianglesInsideSolid(IMeshOctree& octree, const VFTriangleMesh& mesh,
                                 std::vector<std::uint32_t>& vTriangles);
void CollectVerticesInsideSolid(IMeshOctree& octree, const VFTriangleMesh& mesh,
                                std::vector<std::uint32_t>& vVertices);
// Re-inserts a component's triangles after their IDs were mapped into the
// surface.
void UpdateSpatialWithMappedTriangles(IMeshSpatialDS& spatial, const VFTriangleMesh& component, const IDMap& map);

} // namespace gsk
