// Removing triangles from a mesh, each saved in an optional change tracker
// first, collecting the vertices they touched.
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

using namespace gsk;

namespace MeshUtils {

namespace {

void RemoveOne(VFTriangleMesh& mesh, unsigned tID, std::set<unsigned>& touchedVertices, MeshChangeTracker* pTracker)
{
    if (pTracker)
        pTracker->SaveTriangle(tID);
    unsigned tri[3];
    mesh.GetTriangle(tID, tri);
    mesh.RemoveTriangle(tID);
    touchedVertices.insert(tri, tri + 3);
}

} // namespace

void RemoveTriangles(VFTriangleMesh& mesh, const std::set<unsigned>& vTriangles, std::set<unsigned>& touchedVertices,
                     bool bKeepListed, MeshChangeTracker* pTracker)
{
    if (!bKeepListed) {
        for (unsigned t : vTriangles)
            if (mesh.IsTriangle(t))
                RemoveOne(mesh, t, touchedVertices, pTracker);
        return;
    }
    std::vector<unsigned> vDoomed;
    for (unsigned t : mesh.Triangles())
        if (vTriangles.count(t) == 0)
            vDoomed.push_back(t);
    for (unsigned t : vDoomed)
        RemoveOne(mesh, t, touchedVertices, pTracker);
}

void RemoveTriangles(VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                     std::set<unsigned>& touchedVertices, bool bKeepListed, MeshChangeTracker* pTracker)
{
    if (bKeepListed) {
        RemoveTriangles(mesh, std::set<unsigned>(vTriangles.begin(), vTriangles.end()), touchedVertices, true,
                        pTracker);
        return;
    }
    for (unsigned t : vTriangles)
        if (mesh.IsTriangle(t))
            RemoveOne(mesh, t, touchedVertices, pTracker);
}

} // namespace MeshUtils
