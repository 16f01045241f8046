// Polygon insertion's helpers: the fill rule at polygon edges, closing a
// chain along the shorter boundary arc, edges on a common triangle, the 2D
// box and the centre form of a segment.

#include "sculpt/libmeshtools/Stamps/InsertPolygonSupport.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

using Chain = std::vector<std::pair<unsigned, unsigned>>;

TEST(InsertPolygonSupport, FillRuleStopsOnlyAtPolygonEdges)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    // Quad (0, 0) is triangles 0 (0, 1, 4) and 1 (0, 4, 3); its diagonal
    // 0-4 is a polygon edge.
    gsk::EdgeLoopCrossingFilter filter(&mesh, {0, 4, 8});
    EXPECT_FALSE(filter.IsValid(0, 1));
    EXPECT_TRUE(filter.IsValid(0, 3)) << "shared edge 1-4 is not the polygon's";
    EXPECT_TRUE(filter.IsValid(1, 6)) << "no shared edge";
}

TEST(InsertPolygonSupport, ChainFollowsTheShorterArc)
{
    gsk::VFTriangleMesh mesh;
    const std::vector<unsigned> loop{0, 1, 2, 3, 4, 5, 6, 7};
    // Splits of edges 0-1 (new vertex 10, the start) and 3-4 (new vertex 11).
    const std::vector<gsk::BoundaryEdgeSplit> splits{{0, 1, 10, true}, {3, 4, 11, false}};
    Chain chain;
    gsk::CloseChainAlongBoundary(splits, loop, mesh, chain);
    EXPECT_EQ(chain, (Chain{{10, 1}, {1, 2}, {2, 3}, {3, 11}}));

    Chain untouched{{1, 1}};
    const std::vector<gsk::BoundaryEdgeSplit> three{splits[0], splits[1], splits[1]};
    testing::internal::CaptureStderr();
    gsk::CloseChainAlongBoundary(three, loop, mesh, untouched);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("odd number of boundary edge splits"), std::string::npos);
    EXPECT_EQ(untouched, (Chain{{1, 1}}));
}

TEST(InsertPolygonSupport, EdgesBoxesAndSegments)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    EXPECT_TRUE(gsk::EdgesShareTriangle(mesh, mesh.FindEdge(0, 1), mesh.FindEdge(1, 4)));
    EXPECT_FALSE(gsk::EdgesShareTriangle(mesh, mesh.FindEdge(0, 1), mesh.FindEdge(7, 8)));

    for (unsigned v : mesh.Vertices())
        mesh.SetVertexUV(v, gsk::Vector2f(1.0f + 0.1f * float(v), 2.0f));
    const gsk::Box2f box = gsk::GetVertexUVBounds(mesh);
    EXPECT_EQ(box.Min[0], 0.0f);
    EXPECT_EQ(box.Min[1], 0.0f);
    EXPECT_FLOAT_EQ(box.Max[0], 1.8f);
    EXPECT_EQ(box.Max[1], 2.0f);

    const float a[2] = {0, 0}, b[2] = {3, 4};
    const Wm4::Segment2<float> s = gsk::MakeSegment2(a, b);
    EXPECT_FLOAT_EQ(s.Origin[0], 1.5f);
    EXPECT_FLOAT_EQ(s.Direction[1], 0.8f);
    EXPECT_FLOAT_EQ(s.Extent, 2.5f);
    const Wm4::Segment2<float> point = gsk::MakeSegment2(b, b);
    EXPECT_EQ(point.Extent, 0.0f);
    EXPECT_EQ(point.Direction[0], 0.0f);
}

} // namespace
