#include "TopologyFixtures.h"

namespace Morvik::Topology::Testing {
namespace {

std::vector<OpenMesh::Vec3f> pointsOf(const Mesh& mesh)
{
    std::vector<OpenMesh::Vec3f> points;
    for (auto vh : mesh.all_vertices()) points.push_back(mesh.point(vh));
    return points;
}

// A flat grid whose interior points are pushed off their regular places
// within the plane, so tangential smoothing has work to do.
Mesh makeJitteredGrid()
{
    Mesh mesh = makeGrid(8);
    for (auto vh : mesh.vertices())
        if (!mesh.is_boundary(vh)) {
            auto p = mesh.point(vh);
            p[0] += 0.03f * float((vh.idx() * 7) % 5 - 2);
            p[1] += 0.03f * float((vh.idx() * 3) % 5 - 2);
            mesh.set_point(vh, p);
        }
    return mesh;
}

TEST(Smoothing, ZeroIterationsAndEmptyMeshChangeNothing)
{
    Mesh empty;
    EXPECT_TRUE(OpenMeshUtility::smoothMesh(empty, 0.1f, 4));
    Mesh mesh = makeJitteredGrid();
    const auto before = pointsOf(mesh);
    EXPECT_TRUE(OpenMeshUtility::smoothMesh(mesh, 0.1f, 0));
    EXPECT_EQ(pointsOf(mesh), before);
    EXPECT_FALSE(mesh.has_face_normals());
}

TEST(Smoothing, AllBoundaryMeshesKeepTheirPositions)
{
    for (Mesh mesh : {makeStrip(1), makeStrip(9)}) {
        const auto before = pointsOf(mesh);
        EXPECT_TRUE(OpenMeshUtility::smoothMesh(mesh, 0.1f, 4));
        EXPECT_EQ(pointsOf(mesh), before);
    }
}

TEST(Smoothing, MovesInteriorPointsWithinTheTangentPlaneAndKeepsTheBoundary)
{
    Mesh mesh = makeJitteredGrid();
    const auto before = pointsOf(mesh);
    OpenMeshUtility::smoothMesh(mesh, 0.1f, 4);
    int moved = 0;
    for (auto vh : mesh.all_vertices()) {
        const auto& p = mesh.point(vh);
        EXPECT_NEAR(p[2], 0.0f, 1e-6f);
        if (mesh.is_boundary(vh)) EXPECT_EQ(p, before[vh.idx()]);
        if (p != before[vh.idx()]) ++moved;
    }
    EXPECT_GT(moved, 0);
}

TEST(Smoothing, SelectionLimitsTheMovingVerticesAndErrorDoesNotMatter)
{
    Mesh a = makeJitteredGrid();
    const OpenMesh::VertexHandle chosen(4 * 9 + 4);
    a.status(chosen).set_selected(true);
    Mesh b = a;
    const auto before = pointsOf(a);
    OpenMeshUtility::smoothMesh(a, 0.1f, 3);
    OpenMeshUtility::smoothMesh(b, 0.9f, 3);
    EXPECT_EQ(pointsOf(a), pointsOf(b));
    for (auto vh : a.all_vertices())
        if (vh != chosen) EXPECT_EQ(a.point(vh), before[vh.idx()]);
    EXPECT_NE(a.point(chosen), before[chosen.idx()]);
}

} // namespace
} // namespace Morvik::Topology::Testing
