#pragma once
// Operations on a UV layer together with the surface mesh it belongs to. The
// UV triangle and the surface triangle with the same ID correspond corner by
// corner.

#include "sculpt/libgeometry/base/VectorTypes.h"

#include <cstdint>
#include <set>
#include <vector>

namespace gsk {

class IDMap;
class IMeshOctree;
class UVLayerMesh;
class VFTriangleMesh;

// Corner positions of triangles, when a caller holds them elsewhere than in
// the surface mesh (a displaced view of it).
class ITriangleCornerSource
{
public:
    virtual ~ITriangleCornerSource() = default;
    virtual void GetTriangleCorners(unsigned tID, Vector3f vCorners[3]) const = 0;
};

namespace UVLayerMeshUtils {

// Timing of GetSubMeshUV's steps, printed to the debug output; off by default.
void SetSubMeshTiming(bool bOn);

// Copies the listed triangles of source into target (cleared first) under the
// IDs the triangle map gives.
void GetSubMeshUV(const UVLayerMesh& source, UVLayerMesh& target, const std::vector<unsigned>& vTriangles,
                  const IDMap& triangleMap, IDMap* pVertexMap = nullptr);
bool CopyUVTriangles(const UVLayerMesh& source, UVLayerMesh& target, const std::vector<unsigned>& vSourceTriangles,
                     const std::vector<unsigned>& vTargetTriangles, IDMap* pVertexMap, bool bCopyGroups);
bool AppendVerticesFrom(VFTriangleMesh& target, const VFTriangleMesh& source, const std::vector<unsigned>& vVertices,
                        std::vector<unsigned>& vNewIDs);
bool DetachTriangles(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles);

// UV at the surface point nearest to vPoint among triangles that have UVs.
bool ClosestPointUVCoordinates(const UVLayerMesh& layer, const VFTriangleMesh& surface, IMeshOctree& octree,
                               const Vector3f& vPoint, Vector2f& vUV);
void FindUVAtPoint(const UVLayerMesh& layer, unsigned tStart, unsigned vUVVertex, const VFTriangleMesh& surface,
                   const ITriangleCornerSource* pCorners, const Vector3f& vPoint, Vector2f& vUV);

// sqrt(UV area / 3D area) over the listed triangles the layer has; 1 when
// either sum is zero or not finite.
float GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer, const std::set<unsigned>& vTriangles);
float GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer, unsigned tBegin, unsigned tEnd);
float GetUVAreaScale(const VFTriangleMesh& surface, const UVLayerMesh& layer);
float GetBoundaryUVScale(const VFTriangleMesh& surface, const UVLayerMesh& layer, const std::vector<unsigned>& vLoop);

void SetTriangleGroups(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles, std::uint32_t nGroup);
void SetAllTriangleGroups(VFTriangleMesh& mesh, std::uint32_t nGroup);
void GetTriangleGroups(const VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                       std::vector<std::uint32_t>& vGroups);

// Makes the layer from a planar parameterization of source; mode 1 writes the
// source vertices' own UVs on the way.
bool ComputeUVLayer(VFTriangleMesh& source, UVLayerMesh& target, std::uint32_t nGroup, int nMode);
// Scales the layer so its larger side spans 1, centred on (0.5, 0.5); with
// bAlignToOrigin its lower corner then moves to (0, 0). A layer whose
// positions all coincide is only moved.
void NormalizeToUnitSquare(UVLayerMesh& layer, bool bAlignToOrigin);

} // namespace UVLayerMeshUtils
} // namespace gsk
