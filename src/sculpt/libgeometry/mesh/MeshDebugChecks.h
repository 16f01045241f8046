#pragma once
// Developer checks of meshes while algorithms run. Every text goes through
// the library's debug output, so they are silent unless the "general" channel
// is enabled; with bAssert a failed comparison stops at the first difference
// through the library's assertion escalation.

#include <cstdint>
#include <vector>

namespace gsk {

class GSurface;
class IDMap;
class MeshPolygons;
class VFTriangleMesh;
struct IndexListPair;

namespace MeshDebug {
void PrintOneRing(const VFTriangleMesh& mesh, std::uint32_t vID);
} // namespace MeshDebug

bool CheckTopology(const VFTriangleMesh& mesh, bool bAssert);
bool CheckVertexRefCounts(const VFTriangleMesh& mesh, bool bAssert);
bool CompareVertices(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert);
bool CompareTriangles(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert);
bool CompareMeshes(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, bool bAssert);
bool ComparePolygons(const MeshPolygons& polygonsA, const MeshPolygons& polygonsB, bool bAssert);
bool CompareSurfaces(const GSurface& surfaceA, const GSurface& surfaceB, bool bAssert);
bool CheckTriangleMapping(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, const IDMap& triangleMap,
                          bool bAssert);
// The pair's first list holds vertices of A, the second the matching ones of B.
bool CheckVertexPairPositions(const VFTriangleMesh& meshA, const VFTriangleMesh& meshB, const IndexListPair& pairs);
// Writes a flattened copy of the mesh; the path is taken below the debug
// directory.
void DebugWritePlanarMesh(const VFTriangleMesh& mesh, const char* pPath);

// Hooks that algorithms call at their end; they do nothing.
void DebugCheckMesh(const VFTriangleMesh& mesh);
void DebugWriteMesh(const VFTriangleMesh& mesh, const char* pFileName);
void DebugWriteSurface(const GSurface& surface, const char* pName, int nIndex);

} // namespace gsk
