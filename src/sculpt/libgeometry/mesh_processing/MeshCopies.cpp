#include "sculpt/libgeometry/mesh_processing/MeshCopies.h"

#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include <set>

using namespace gsk;

namespace MeshUtils {

namespace {

// The set exists afterwards, empty and sized for the mesh.
void PrepareEmptyUVSet(IMesh& mesh, unsigned nSet)
{
    while (!mesh.HasUVSet(nSet))
        mesh.AppendUVSet();
    mesh.InitializeUVSet(nSet);
}

// Grows the set's bucket table when the destination ID lies beyond the range
// it was sized for, so that no UV is dropped silently.
void PutUV(IMesh& mesh, unsigned vID, unsigned nSet, const Vector2f& uv) { mesh.SetUVGrow(vID, nSet, uv); }

template <typename Accept, typename Target>
void CopyOverVertices(const VFTriangleMesh& source, IMesh& destination, unsigned nSourceSet, unsigned nDestinationSet,
                      bool bBoundaryOnly, Accept accept, Target target)
{
    PrepareEmptyUVSet(destination, nDestinationSet);
    if (!source.HasUVSet(nSourceSet))
        return;
    for (unsigned v : source.Vertices()) {
        if ((bBoundaryOnly && !source.IsBoundaryVertex(v)) || !accept(v))
            continue;
        Vector2f uv;
        const unsigned w = target(v);
        if (w != IMesh::InvalidID && source.GetUV(v, nSourceSet, uv))
            PutUV(destination, w, nDestinationSet, uv);
    }
}

} // namespace

void CopyUVs(const IMesh& source, IMesh& destination, unsigned nSourceSet, unsigned nDestinationSet,
             const std::vector<unsigned>& vSourceIDs, const std::vector<unsigned>& vDestinationIDs)
{
    PrepareEmptyUVSet(destination, nDestinationSet);
    if (!source.HasUVSet(nSourceSet))
        return;
    for (std::size_t i = 0; i < vSourceIDs.size() && i < vDestinationIDs.size(); ++i) {
        Vector2f uv;
        if (source.GetUV(vSourceIDs[i], nSourceSet, uv))
            PutUV(destination, vDestinationIDs[i], nDestinationSet, uv);
    }
}

void CopyUVSet(const VFTriangleMesh& source, IMesh& destination, unsigned nSourceSet, unsigned nDestinationSet,
               bool bBoundaryOnly)
{
    CopyOverVertices(
        source, destination, nSourceSet, nDestinationSet, bBoundaryOnly, [](unsigned) { return true; },
        [](unsigned v) { return v; });
}

void CopyUVSetMapped(const VFTriangleMesh& source, IMesh& destination, unsigned nSourceSet, unsigned nDestinationSet,
                     const IDMap& vertexMap, bool bBoundaryOnly)
{
    CopyOverVertices(
        source, destination, nSourceSet, nDestinationSet, bBoundaryOnly, [](unsigned) { return true; },
        [&](unsigned v) { return vertexMap.GetMapping(v); });
}

void SetPlanarUVs(VFTriangleMesh& mesh, const std::array<int, 2>& axes, unsigned nUVSet)
{
    PrepareEmptyUVSet(mesh, nUVSet);
    for (unsigned v : mesh.Vertices()) {
        const Vector3f& p = mesh.GetVertexRecord(v).vPosition;
        PutUV(mesh, v, nUVSet, Vector2f(p[axes[0]], p[axes[1]]));
    }
}

void CopyMesh(const IMesh& source, VFTriangleMesh& destination, IDMap* pVertexMap, IDMap* pTriangleMap,
              bool bUsedVerticesOnly)
{
    destination.Clear();
    IDMap localMap(true);
    IDMap& vertexMap = pVertexMap ? *pVertexMap : localMap;
    vertexMap.Initialize(source.GetMaxVertexID(), source.GetMaxVertexID());

    std::set<unsigned> used;
    if (bUsedVerticesOnly)
        for (auto it = source.BeginTriangles(), end = source.EndTriangles(); it != end; ++it) {
            unsigned tri[3];
            source.GetTriangle(*it, tri);
            used.insert(tri, tri + 3);
        }
    for (auto it = source.BeginVertices(), end = source.EndVertices(); it != end; ++it) {
        const unsigned v = *it;
        unsigned w = IMesh::InvalidID;
        if (!bUsedVerticesOnly || used.count(v) != 0) {
            Vector3f p, n;
            source.GetVertex(v, p, &n);
            w = destination.AppendVertex(p, &n);
        }
        vertexMap.SetMapping(v, w);
    }
    if (pTriangleMap)
        pTriangleMap->Initialize(source.GetMaxTriangleID(), source.GetMaxTriangleID());
    for (auto it = source.BeginTriangles(), end = source.EndTriangles(); it != end; ++it) {
        unsigned tri[3];
        source.GetTriangle(*it, tri);
        const unsigned t = destination.AppendTriangle(vertexMap.GetMapping(tri[0]), vertexMap.GetMapping(tri[1]),
                                                      vertexMap.GetMapping(tri[2]), 0, IMesh::InvalidID);
        if (pTriangleMap)
            pTriangleMap->SetMapping(*it, t);
    }
}

} // namespace MeshUtils
