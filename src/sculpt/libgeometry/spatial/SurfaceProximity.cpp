// Nearest mesh features to a point on a surface, and the parts of one mesh
// inside the solid of another.

#include "sculpt/libgeometry/spatial/SurfaceProximity.h"

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Segment3.h"

#include <cfloat>
#include <set>

namespace gsk {

namespace {

// The point's distance to the segment a-b and the nearest point on it.
float SegmentDistance(const Vector3f& p, const Vector3f& a, const Vector3f& b, Vector3f& vNearest)
{
    Wm4::DistVector3Segment3<float> query(p, SegmentFromEndpoints(a, b));
    const float fDistance = query.Get();
    vNearest = query.GetClosestPoint1();
    return fDistance;
}

// The strictly nearest edge of the seed's N-ring that passes the test.
template <typename EdgeTest>
bool NearestEdgeAround(const VFTriangleMesh& mesh, std::uint32_t tSeed, const Vector3f& p, Vector3f& vNearest,
                       std::uint32_t* pEdgeID, int nRings, EdgeTest isWanted)
{
    if (!mesh.IsTriangle(tSeed))
        return false;
    std::vector<unsigned> vTriangles{tSeed};
    for (int k = 0; k < nRings; ++k)
        MeshIndexUtil::GrowByOneRing(mesh, vTriangles);
    std::vector<unsigned> vEdges;
    MeshIndexUtil::TrianglesToEdges(mesh, vTriangles, vEdges);
    float fBest = FLT_MAX;
    unsigned eBest = IMesh::InvalidID;
    Vector3f vBest;
    for (unsigned eID : vEdges) {
        unsigned v[2];
        mesh.GetEdgeVertices(eID, v);
        if (!isWanted(v[0], v[1]))
            continue;
        Vector3f vOnEdge;
        const float fDistance = SegmentDistance(p, mesh.GetVertexRecord(v[0]).vPosition,
                                                mesh.GetVertexRecord(v[1]).vPosition, vOnEdge);
        if (fDistance < fBest) {
            fBest = fDistance;
            vBest = vOnEdge;
            eBest = eID;
        }
    }
    if (eBest == IMesh::InvalidID)
        return false;
    vNearest = vBest;
    if (pEdgeID != nullptr)
        *pEdgeID = eBest;
    return true;
}

} // namespace

bool FindNearestBoundaryEdgePoint(boost::shared_ptr<GSurface> pSurface, std::uint32_t tSeed, const Vector3f& p,
                                  Vector3f& vNearest, std::uint32_t* pEdgeID, int nRings)
{
    const VFTriangleMesh& mesh = pSurface->Mesh();
    return NearestEdgeAround(mesh, tSeed, p, vNearest, pEdgeID, nRings,
                             [&](unsigned a, unsigned b) { return mesh.IsBoundaryEdge(a, b); });
}

bool FindNearestGroupBoundaryEdgePoint(boost::shared_ptr<GSurface> pSurface, std::uint32_t tSeed,
                                       const Vector3f& p, Vector3f& vNearest, std::uint32_t* pEdgeID, int nRings)
{
    const VFTriangleMesh& mesh = pSurface->Mesh();
    return NearestEdgeAround(mesh, tSeed, p, vNearest, pEdgeID, nRings,
                             [&](unsigned a, unsigned b) { return mesh.IsGroupBoundaryEdge(a, b); });
}

void FindNearestEdgePointOfTriangle(boost::shared_ptr<GSurface> pSurface, std::uint32_t tID, const Vector3f& p,
                                    Vector3f& vNearest, std::uint32_t* pEdgeID)
{
    const VFTriangleMesh& mesh = pSurface->Mesh();
    if (!mesh.IsTriangle(tID))
        return;
    unsigned vTri[3];
    mesh.GetTriangle(tID, vTri);
    float fBest = FLT_MAX;
    int nBest = -1;
    for (int i = 0; i < 3; ++i) {
        Vector3f vOnEdge;
        const float fDistance = SegmentDistance(p, mesh.GetVertexRecord(vTri[i]).vPosition,
                                                mesh.GetVertexRecord(vTri[(i + 1) % 3]).vPosition, vOnEdge);
        if (fDistance < fBest) {
            fBest = fDistance;
            vNearest = vOnEdge;
            nBest = i;
        }
    }
    if (nBest >= 0 && pEdgeID != nullptr)
        *pEdgeID = mesh.FindEdge(vTri[nBest], vTri[(nBest + 1) % 3]);
}

void FindNearestEdgePoint(boost::shared_ptr<GSurface> pSurface, const Vector3f& p, Vector3f& vNearest,
                          std::uint32_t* pEdgeID)
{
    unsigned tID = IMesh::InvalidID;
    // A surface without triangles has no nearest edge: the outputs stay.
    if (!pSurface->Octree().FindNearestTriangle(p, vNearest, tID))
        return;
    FindNearestEdgePointOfTriangle(pSurface, tID, p, vNearest, pEdgeID);
}

void FindNearestSurfaceVertex(boost::shared_ptr<GSurface> pSurface, const Vector3f& p, Vector3f& vPosition,
                              std::uint32_t* pVertexID)
{
    unsigned vID = IMesh::InvalidID;
    if (!pSurface->Octree().FindNearestVertex(p, vID) || !pSurface->Mesh().IsVertex(vID))
        return;
    vPosition = pSurface->Mesh().GetVertexRecord(vID).vPosition;
    if (pVertexID != nullptr)
        *pVertexID = vID;
}

void FindNearestVertexOfTriangle(boost::shared_ptr<GSurface> pSurface, std::uint32_t tID, const Vector3f& p,
                                 Vector3f& vPosition, std::uint32_t* pVertexID)
{
    const VFTriangleMesh& mesh = pSurface->Mesh();
    if (!mesh.IsTriangle(tID))
        return;
    unsigned vTri[3];
    mesh.GetTriangle(tID, vTri);
    float fBest = FLT_MAX;
    for (unsigned vID : vTri) {
        const Vector3f& q = mesh.GetVertexRecord(vID).vPosition;
        const Vector3d d(double(q[0]) - p[0], double(q[1]) - p[1], double(q[2]) - p[2]);
        const float fDistance = float(d.Length());
        if (fDistance < fBest) {
            fBest = fDistance;
            vPosition = q;
            if (pVertexID != nullptr)
                *pVertexID = vID;
        }
    }
}

void CollectVerticesInsideSolid(IMeshOctree& octree, const VFTriangleMesh& mesh,
                                std::vector<std::uint32_t>& vVertices)
{
    for (auto it = mesh.BeginVertices(), end = mesh.EndVertices(); it != end; ++it)
        if (octree.IsInside(mesh.GetVertexRecord(*it).vPosition, 4, 0))
            vVertices.push_back(*it);
}

void CollectTrianglesInsideSolid(IMeshOctree& octree, const VFTriangleMesh& mesh,
                                 std::vector<std::uint32_t>& vTriangles)
{
    std::vector<std::uint32_t> vInside;
    CollectVerticesInsideSolid(octree, mesh, vInside);
    const std::set<unsigned> inside(vInside.begin(), vInside.end());
    MeshIndexUtil::VerticesToContainedTriangles(mesh, inside, vTriangles);
}

void UpdateSpatialWithMappedTriangles(IMeshSpatialDS& spatial, const VFTriangleMesh& component, const IDMap& map)
{
    std::vector<unsigned> vTriangles;
    MeshUtils::GetTriangleIDs(component, vTriangles);
    for (unsigned& tID : vTriangles)
        tID = map.GetMapping(tID);
    spatial.UpdateTriangles(vTriangles);
}

} // namespace gsk
