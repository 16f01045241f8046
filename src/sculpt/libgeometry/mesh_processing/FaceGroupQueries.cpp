// The common questions about face groups: which triangles form a group,
// which groups a set touches, where groups meet, which group lies under a
// point.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/PairValidityFunction.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/FaceGroupUtils.h"

namespace FaceGroupUtils {

void GetGroupTriangles(const gsk::VFTriangleMesh& mesh, unsigned nGroup, std::vector<unsigned>& vTriangles)
{
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriangleGroup(t) == nGroup)
            vTriangles.push_back(t);
}

void GetTrianglesInGroups(const gsk::VFTriangleMesh& mesh, const std::set<unsigned>& groups,
                          std::vector<unsigned>& vTriangles)
{
    for (unsigned t : mesh.Triangles())
        if (groups.count(mesh.GetTriangleGroup(t)))
            vTriangles.push_back(t);
}

void GetTrianglesWithIDPair(const gsk::VFTriangleMesh& mesh, const std::pair<unsigned, unsigned>& ids,
                            std::vector<unsigned>& vTriangles)
{
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriangleGroup(t) == ids.first && mesh.GetTriangleExtraID(t) == ids.second)
            vTriangles.push_back(t);
}

void MarkTrianglesWithID(const gsk::VFTriangleMesh& mesh, unsigned nID, bool bGroup, gsk::BitSet& bits)
{
    bits.Resize(0);
    bits.Resize(mesh.GetMaxTriangleID());
    for (unsigned t : mesh.Triangles()) {
        const unsigned id = bGroup ? mesh.GetTriangleGroup(t) : mesh.GetTriangleExtraID(t);
        if (id == nID)
            bits.Set(t);
        else
            bits.Clear(t);
    }
}

void GetConnectedGroupTriangles(gsk::VFTriangleMesh& mesh, unsigned tSeed, std::vector<unsigned>& vTriangles)
{
    gsk::SameGroupValidityFunction sameGroup(&mesh);
    gsk::MeshIndexUtil::FloodFillTriangles(mesh, tSeed, vTriangles, &sameGroup);
}

void GetGroupIDs(const gsk::VFTriangleMesh& mesh, std::set<unsigned>& groups)
{
    for (unsigned t : mesh.Triangles())
        groups.insert(mesh.GetTriangleGroup(t));
}

void GetGroupIDs(const gsk::VFTriangleMesh& mesh, std::vector<unsigned>& vGroups)
{
    std::set<unsigned> groups;
    GetGroupIDs(mesh, groups);
    vGroups.insert(vGroups.end(), groups.begin(), groups.end());
}

void GetGroupIDsOfTriangles(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                            std::set<unsigned>& groups)
{
    for (unsigned t : vTriangles)
        if (mesh.IsTriangle(t))
            groups.insert(mesh.GetTriangleGroup(t));
}

void GetGroupIDsOfTriangles(const gsk::VFTriangleMesh& mesh, const std::vector<unsigned>& vTriangles,
                            std::vector<unsigned>& vGroups)
{
    std::set<unsigned> groups;
    GetGroupIDsOfTriangles(mesh, vTriangles, groups);
    vGroups.insert(vGroups.end(), groups.begin(), groups.end());
}

bool HasGroupBoundaries(const gsk::VFTriangleMesh& mesh)
{
    for (unsigned e : mesh.Edges())
        if (mesh.IsGroupBoundaryEdge(e))
            return true;
    return false;
}

unsigned FindGroupAtTriangle(gsk::GSurface& surface, const gsk::Vector3f& a, const gsk::Vector3f& b,
                             const gsk::Vector3f& c)
{
    gsk::Vector3f vCentroid;
    for (int k = 0; k < 3; ++k)
        vCentroid[k] = (a[k] + b[k] + c[k]) * 0.33333334f;
    gsk::IMeshOctree& octree = surface.Octree();
    if (!octree.IsBuilt())
        octree.Rebuild();
    gsk::Vector3f vNearest;
    unsigned tID = gsk::IMesh::InvalidID;
    if (!octree.FindNearestTriangle(vCentroid, vNearest, tID) || !surface.Mesh().IsTriangle(tID))
        return gsk::IMesh::InvalidID;
    return surface.Mesh().GetTriangleGroup(tID);
}

void SetGroup(gsk::VFTriangleMesh& mesh, const std::set<unsigned>& vTriangles, unsigned nGroup)
{
    for (unsigned t : vTriangles)
        mesh.SetTriangleGroup(t, nGroup);
}

} // namespace FaceGroupUtils
