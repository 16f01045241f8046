#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Stamps/InsertPolygon.h"

#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vec2 = Wm4::Vector2<float>;

// A 4 x 4 quad grid whose per-vertex UVs equal the vertices' (x, y), and its
// boundary loop counter-clockwise from the origin.
struct UVGrid {
    gsk::VFTriangleMesh mesh;
    std::vector<unsigned> vLoop;
    std::vector<gsk::UVLayerMesh*> vLayers;
    std::map<std::uint64_t, unsigned> vertexMap;
    std::map<gsk::PlanarPolygon::Edge, std::vector<unsigned>> splits;
    std::vector<unsigned> newGroups;

    UVGrid()
    {
        meshfix::Grid(mesh, 4);
        for (unsigned v = 0; v < 25; ++v) {
            gsk::Vector3f p;
            mesh.GetVertex(v, p);
            mesh.SetVertexUV(v, gsk::Vector2f(p.X(), p.Y()));
        }
        for (unsigned j = 0; j < 4; ++j)
            vLoop.push_back(j);
        for (unsigned i = 0; i < 4; ++i)
            vLoop.push_back(i * 5 + 4);
        for (unsigned j = 4; j > 0; --j)
            vLoop.push_back(20 + j);
        for (unsigned i = 4; i > 0; --i)
            vLoop.push_back(i * 5);
    }
    bool Insert(const std::vector<Vec2>& vPoints)
    {
        return gsk::InsertPolygon(mesh, vLayers, nullptr, gsk::PlanarPolygon(vPoints), nullptr, vLoop, vertexMap,
                                  splits, newGroups);
    }
    // The UV area of the triangles of one group.
    float GroupArea(unsigned nGroup) const
    {
        float fArea = 0;
        for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
            if (!mesh.IsTriangle(t) || mesh.GetTriangleGroup(t) != nGroup)
                continue;
            unsigned tri[3];
            mesh.GetTriangle(t, tri);
            const gsk::Vector2f a = mesh.GetVertexUV(tri[0]), b = mesh.GetVertexUV(tri[1]), c = mesh.GetVertexUV(tri[2]);
            fArea += 0.5f * std::fabs((b - a).X() * (c - a).Y() - (b - a).Y() * (c - a).X());
        }
        return fArea;
    }
};

TEST(InsertPolygonTest, InnerSquareBecomesItsOwnGroup)
{
    UVGrid g;
    ASSERT_TRUE(g.Insert({{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}, {1.5f, 2.5f}}));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(g.mesh));
    ASSERT_EQ(g.vertexMap.size(), 4u);
    ASSERT_EQ(g.newGroups.size(), 1u);
    EXPECT_NEAR(g.GroupArea(g.newGroups[0]), 1.0f, 1e-4f);
    EXPECT_NEAR(g.GroupArea(0), 15.0f, 1e-4f);
    // Each side crossed the grid line x = 2 or y = 2 once.
    for (const auto& [edge, vNew] : g.splits)
        EXPECT_EQ(vNew.size(), 1u) << edge.first;
    // New vertices sit where their UV says.
    for (const auto& [i, v] : g.vertexMap) {
        gsk::Vector3f p;
        g.mesh.GetVertex(v, p);
        EXPECT_NEAR(p.X(), g.mesh.GetVertexUV(v).X(), 1e-5f);
        EXPECT_NEAR(p.Y(), g.mesh.GetVertexUV(v).Y(), 1e-5f);
    }
}

TEST(InsertPolygonTest, PointOnAnEdgeSplitsTheEdge)
{
    UVGrid g;
    ASSERT_TRUE(g.Insert({{1.5f, 1.0f}, {2.5f, 1.5f}, {2.0f, 2.5f}}));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(g.mesh));
    gsk::Vector3f p;
    g.mesh.GetVertex(g.vertexMap.at(0), p);
    EXPECT_NEAR(p.X(), 1.5f, 1e-5f);
    EXPECT_NEAR(p.Y(), 1.0f, 1e-5f);
    ASSERT_EQ(g.newGroups.size(), 1u);
    EXPECT_NEAR(g.GroupArea(g.newGroups[0]), 0.625f, 1e-4f);
}

TEST(InsertPolygonTest, FailureIsReported)
{
    {
        UVGrid g; // one point far outside the mesh
        EXPECT_FALSE(g.Insert({{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 10.0f}}));
        EXPECT_EQ(g.vertexMap.size(), 2u);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(g.mesh));
    }
    {
        UVGrid g; // no boundary vertex to seed the regrouping
        g.vLoop.clear();
        EXPECT_FALSE(g.Insert({{1.5f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.5f}}));
    }
}

} // namespace

#include "sculpt/libmeshtools/Core/pxCoreUtil.h"

namespace {

TEST(GrowByNormalAngleTest, StopsAtFoldsSteeperThanTheLimit)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    // Fold the last row of quads up by 90 degrees.
    for (unsigned j = 0; j <= 2; ++j)
        mesh.SetVertex(6 + j, gsk::Vector3f(float(j), 1, 1));
    std::set<unsigned> result{99};
    px::GrowByNormalAngle({0}, mesh, result, std::cos(10.0f * 3.14159265f / 180.0f));
    EXPECT_EQ(result, (std::set<unsigned>{0, 1, 2, 3, 99}));
    result.clear();
    px::GrowByNormalAngle({0}, mesh, result, -0.5f);
    EXPECT_EQ(result.size(), 8u);
}

} // namespace

namespace {

TEST(MeshLoopUtilsTest, BoundaryLoopsAndEdgeStatistics)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    EXPECT_TRUE(px::IsBoundaryLoop(mesh, {}));
    EXPECT_TRUE(px::IsBoundaryLoop(mesh, {0, 1, 2, 5, 8, 7, 6, 3}));
    EXPECT_TRUE(px::IsBoundaryLoop(mesh, {0, 1})) << "one boundary edge, tested both ways";
    EXPECT_FALSE(px::IsBoundaryLoop(mesh, {0, 1, 2, 5, 8, 7, 6})) << "not closed";
    EXPECT_FALSE(px::IsBoundaryLoop(mesh, {0, 4, 8})) << "through the interior";

    float fMin, fMax, fMean;
    // (0, 1, 4) and (0, 4, 3): 0-1, 1-4 and 0-4 run from the smaller ID.
    px::GetEdgeLengthStats(mesh, {0, 1}, fMin, fMax, fMean);
    EXPECT_FLOAT_EQ(fMin, 1.0f);
    EXPECT_FLOAT_EQ(fMax, std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(fMean, (2.0f + std::sqrt(2.0f)) / 3.0f);
    px::GetEdgeLengthStats(mesh, {}, fMin, fMax, fMean);
    EXPECT_EQ(fMean, 0.0f);
    EXPECT_EQ(fMin, 3.4028235e38f);

    mesh.SetVertexFlags(4, gsk::VFTriangleMesh::kBoundaryVertexFlag);
    px::UpdateBoundaryMarks(mesh, std::vector<unsigned>{4, 0});
    EXPECT_EQ(mesh.GetVertexFlags(4) & gsk::VFTriangleMesh::kBoundaryVertexFlag, 0u);
    EXPECT_NE(mesh.GetVertexFlags(0) & gsk::VFTriangleMesh::kBoundaryVertexFlag, 0u);
}

} // namespace
