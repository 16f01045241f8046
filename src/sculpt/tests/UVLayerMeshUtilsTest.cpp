#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshUtils.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace gsk;
using meshcheck::MeshIsConsistent;
namespace U = gsk::UVLayerMeshUtils;

namespace {

// 4 x 4 grid; its layer has UV = 2 x position (so UV/3D area scale 2).
struct Surface {
    VFTriangleMesh mesh;
    UVLayerMesh layer;
    Surface()
    {
        meshfix::Grid(mesh, 4);
        std::vector<Vector2f> uv(mesh.GetMaxVertexID());
        for (unsigned v : mesh.Vertices())
            uv[v] = Vector2f(2 * mesh.GetVertexRecord(v).vPosition[0], 2 * mesh.GetVertexRecord(v).vPosition[1]);
        layer.SetSurfaceMesh(&mesh);
        layer.InitializeFromUVArray(mesh, uv, 5);
    }
};

std::vector<unsigned> Ids(const auto& list) { return {list.begin(), list.end()}; }

} // namespace

TEST(UVLayerMeshUtils, SubMeshUVFollowsTheTriangleMap)
{
    Surface s;
    UVLayerMesh target;
    IDMap shift;
    shift.SetShift(0);
    U::GetSubMeshUV(s.layer, target, {}, shift);
    EXPECT_EQ(target.GetTriangleCount(), 0u);
    EXPECT_EQ(target.GetVertexCount(), 0u);

    U::GetSubMeshUV(s.layer, target, {3, 9, 10}, shift);
    EXPECT_EQ(Ids(target.Triangles()), (std::vector<unsigned>{3, 9, 10}));
    EXPECT_EQ(target.GetTriangleGroup(9), 5u);
    EXPECT_TRUE(MeshIsConsistent(target));

    IDMap dense;
    dense.Initialize(s.layer.GetMaxTriangleID(), 10);
    dense.SetMapping(3, 0);
    U::GetSubMeshUV(s.layer, target, {3, 9}, dense);
    EXPECT_EQ(Ids(target.Triangles()), (std::vector<unsigned>{0}));
}

TEST(UVLayerMeshUtils, UVAtTheNearestTriangleWithUVs)
{
    Surface s;
    IMeshOctree octree;
    octree.SetMesh(&s.mesh);
    Vector2f uv;
    ASSERT_TRUE(U::ClosestPointUVCoordinates(s.layer, s.mesh, octree, Vector3f(1.5f, 0.25f, 3), uv));
    EXPECT_NEAR(uv[0], 3.0f, 1e-5);
    EXPECT_NEAR(uv[1], 0.5f, 1e-5);
    EXPECT_EQ(octree.GetTriangleFilter(), nullptr); // the query's filter is gone again

    // Without UVs on the left half, the answer comes from the right half.
    for (unsigned t : Ids(s.layer.Triangles()))
        if (s.mesh.GetTriCentroid(t)[0] < 2)
            s.layer.RemoveTriangle(t);
    ASSERT_TRUE(U::ClosestPointUVCoordinates(s.layer, s.mesh, octree, Vector3f(0.5f, 1.5f, 0), uv));
    EXPECT_NEAR(uv[0], 4.0f, 1e-5); // x = 2 on the surface
    UVLayerMesh none;
    EXPECT_FALSE(U::ClosestPointUVCoordinates(none, s.mesh, octree, Vector3f(0, 0, 0), uv));

    Surface t;
    U::FindUVAtPoint(t.layer, 0, 6, t.mesh, nullptr, Vector3f(1.5f, 1.5f, 0), uv);
    EXPECT_NEAR(uv[0], 3.0f, 1e-5);
    EXPECT_NEAR(uv[1], 3.0f, 1e-5);
}

TEST(UVLayerMeshUtils, ScalesBetweenUVAnd3D)
{
    Surface s;
    EXPECT_NEAR(U::GetUVAreaScale(s.mesh, s.layer), 2.0f, 1e-5);
    EXPECT_NEAR(U::GetUVAreaScale(s.mesh, s.layer, std::set<unsigned>{0, 1}), 2.0f, 1e-5);
    EXPECT_NEAR(U::GetUVAreaScale(s.mesh, s.layer, 4u, 8u), 2.0f, 1e-5);
    EXPECT_EQ(U::GetUVAreaScale(s.mesh, s.layer, std::set<unsigned>{}), 1.0f);

    VFTriangleMesh flat; // zero-area triangles
    flat.AppendVertex(Vector3f(0, 0, 0));
    flat.AppendVertex(Vector3f(1, 0, 0));
    flat.AppendVertex(Vector3f(2, 0, 0));
    flat.AppendTriangle(0, 1, 2);
    UVLayerMesh flatLayer;
    flatLayer.InitializeFromVertexUVs(flat, 0);
    EXPECT_EQ(U::GetUVAreaScale(flat, flatLayer), 1.0f);

    // The whole outer boundary, closed.
    EXPECT_NEAR(U::GetBoundaryUVScale(s.mesh, s.layer, {0, 1, 2, 3, 4, 9, 14, 19, 24, 23, 22, 21, 20, 15, 10, 5}),
                2.0f, 1e-5);
}

TEST(UVLayerMeshUtils, NormalizeToTheUnitSquare)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 1);
    UVLayerMesh layer;
    layer.InitializeFromUVArray(mesh, {Vector2f(1, 1), Vector2f(5, 1), Vector2f(1, 3), Vector2f(5, 3)}, 0);
    U::NormalizeToUnitSquare(layer, false);
    Box3f box;
    layer.GetBounds(box);
    EXPECT_NEAR(box.Min[0], 0.0f, 1e-6);
    EXPECT_NEAR(box.Max[0], 1.0f, 1e-6);
    EXPECT_NEAR(box.Min[1], 0.25f, 1e-6);
    EXPECT_NEAR(box.Max[1], 0.75f, 1e-6);
    U::NormalizeToUnitSquare(layer, true);
    layer.GetBounds(box);
    EXPECT_NEAR(box.Min[1], 0.0f, 1e-6);
    EXPECT_NEAR(box.Max[1], 0.5f, 1e-6);

    UVLayerMesh point; // every position the same: moved, never divided by zero
    point.InitializeFromUVArray(mesh, std::vector<Vector2f>(4, Vector2f(3, 3)), 0);
    U::NormalizeToUnitSquare(point, false);
    point.GetBounds(box);
    EXPECT_EQ(box.Min[0], 0.5f);
}

TEST(UVLayerMeshUtils, CopyTrianglesGroupsAndDetach)
{
    Surface s;
    UVLayerMesh target;
    EXPECT_FALSE(U::CopyUVTriangles(s.layer, target, {0, 1}, {7}, nullptr, true));
    EXPECT_EQ(target.GetVertexCount(), 0u);
    EXPECT_TRUE(U::CopyUVTriangles(s.layer, target, {0, 1}, {20, 21}, nullptr, true));
    EXPECT_EQ(Ids(target.Triangles()), (std::vector<unsigned>{20, 21}));
    EXPECT_EQ(target.GetVertexCount(), 4u);
    EXPECT_EQ(target.GetTriangleGroup(21), 5u);

    U::SetTriangleGroups(s.mesh, {0, 1, 2}, 9);
    std::vector<std::uint32_t> groups;
    U::GetTriangleGroups(s.mesh, {0, 1, 2, 3}, groups);
    EXPECT_EQ(groups, (std::vector<std::uint32_t>{0, 9}));
    EXPECT_EQ(s.mesh.GetNextGroupID(), 10u);

    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    const unsigned nBefore = grid.GetVertexCount();
    EXPECT_TRUE(U::DetachTriangles(grid, {0, 1}));
    EXPECT_EQ(grid.GetVertexCount(), nBefore + 3); // the quad's three shared corners
    EXPECT_TRUE(MeshIsConsistent(grid));
    std::vector<unsigned> nbrs;
    grid.GetTriNeighbourTris(1, nbrs);
    for (unsigned n : nbrs)
        EXPECT_TRUE(n == 0 || n == IMesh::InvalidID);
}

TEST(UVLayerMeshUtils, ComputedLayersAreFoldFree)
{
    for (int nMode : {1, 2}) {
        VFTriangleMesh mesh;
        meshfix::Grid(mesh, 4);
        for (unsigned v : mesh.Vertices()) { // lift it off the plane
            Vector3f p = mesh.GetVertexRecord(v).vPosition;
            p[2] = 0.1f * p[0] * p[1];
            mesh.SetVertex(v, p);
        }
        UVLayerMesh layer;
        layer.SetSurfaceMesh(&mesh);
        ASSERT_TRUE(U::ComputeUVLayer(mesh, layer, 4, nMode));
        EXPECT_EQ(Ids(layer.Triangles()), Ids(mesh.Triangles()));
        EXPECT_TRUE(meshcheck::UVLayerIsConsistent(layer));
        int nPositive = 0;
        for (unsigned t : layer.Triangles())
            nPositive += layer.GetTriNormal(t)[2] > 0;
        EXPECT_TRUE(nPositive == 0 || nPositive == int(layer.GetTriangleCount())) << "mode " << nMode;
        if (nMode == 1)
            EXPECT_NE(mesh.GetVertexUV(24)[0], mesh.GetVertexUV(0)[0]);
    }
    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    UVLayerMesh layer;
    EXPECT_FALSE(U::ComputeUVLayer(closed, layer, 0, 2));
}

TEST(MeshIndexUtil, VerticesFloodFillAndSubMesh)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::vector<unsigned> verts;
    MeshIndexUtil::TrianglesToVertices(grid, std::vector<unsigned>{1, 0, 99}, verts);
    EXPECT_EQ(verts, (std::vector<unsigned>{0, 1, 3, 4}));

    for (unsigned t : {0u, 1u, 2u, 3u})
        grid.SetTriangleGroup(t, 1);
    SameGroupValidityFunction sameGroup(&grid);
    std::vector<unsigned> region{42};
    MeshIndexUtil::FloodFillTriangles(grid, 0, region, sameGroup);
    std::sort(region.begin() + 1, region.end());
    EXPECT_EQ(region, (std::vector<unsigned>{42, 0, 1, 2, 3}));
    EXPECT_TRUE(grid.ReserveTriangleFlagBit(8)); // released again; its next user clears the marks
    grid.ReleaseTriangleFlagBit(8);

    VFTriangleMesh sub;
    IDMap vmap, tmap;
    MeshUtils::GetSubMesh(grid, sub, {5, 2}, &vmap, &tmap, false);
    EXPECT_EQ(sub.GetTriangleCount(), 2u);
    EXPECT_EQ(tmap.GetMapping(5), 0u);
    EXPECT_EQ(tmap.GetMapping(2), 1u);
    EXPECT_EQ(tmap.GetMapping(0), IMesh::InvalidID);
    const unsigned* p = sub.GetTriangle(0);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(vmap.GetInverseMapping(p[j]), grid.GetTriangle(5)[j]);
    EXPECT_TRUE(MeshIsConsistent(sub));
}

TEST(UVLayerMeshUtils, SubMeshTimingGoesToTheDebugOutput)
{
    Surface s;
    std::ostringstream out;
    qvt_debug::get_outputter()->use_stream(&out);
    qvt_debug::set_message_level("general", 1);
    UVLayerMesh target;
    IDMap shift;
    shift.SetShift(0);
    U::GetSubMeshUV(s.layer, target, {0, 1}, shift); // timing off: silent
    EXPECT_TRUE(out.str().empty());
    U::SetSubMeshTiming(true);
    U::GetSubMeshUV(s.layer, target, {0, 1}, shift);
    U::SetSubMeshTiming(false);
    qvt_debug::set_message_level("general", 0);
    qvt_debug::get_outputter()->use_stream(nullptr);
    for (const char* step : {"make vert list", "create local vertmap", "add verts", "add tris"})
        EXPECT_NE(out.str().find(std::string("UVLayerMeshUtils::GetSubMeshUV - ") + step), std::string::npos) << step;
}
