// Bands from boundary edges out to paired target vertices.
#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

using namespace gsk;

namespace {

// A unit square (two triangles, vertices 0..3) with four targets two above
// its corners (4..7); the square's rim is the source ring.
struct Cup
{
    VFTriangleMesh mesh;
    std::vector<unsigned> S{0, 1, 3, 2}, G;
    std::vector<unsigned> edges;
    std::vector<std::pair<std::int32_t, std::int32_t>> groups{{3, 30}, {4, 40}, {5, 50}, {6, 60}};
    Cup()
    {
        meshfix::Grid(mesh, 1);
        for (unsigned v : S) {
            const Vector3f p = mesh.GetVertexRecord(v).vPosition;
            G.push_back(mesh.AppendVertex(p + Vector3f(0, 0, 2)));
        }
        for (std::size_t i = 0; i < S.size(); ++i)
            edges.push_back(mesh.FindEdge(S[i], S[(i + 1) % S.size()]));
    }
};

// Every edge with two triangles is walked once in each direction.
::testing::AssertionResult ConsistentlyWound(const VFTriangleMesh& mesh)
{
    for (unsigned e : mesh.Edges()) {
        std::vector<unsigned> tris;
        mesh.GetEdgeTriangles(e, tris);
        if (tris.size() != 2)
            continue;
        unsigned ends[2];
        mesh.GetEdge(e, ends);
        if (mesh.HasDirectedEdge(tris[0], ends[0], ends[1]) == mesh.HasDirectedEdge(tris[1], ends[0], ends[1]))
            return ::testing::AssertionFailure() << "edge " << e << " runs the same way in both triangles";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

struct RingCase {
    std::int32_t nSegments;
    float fOffset;
    unsigned nNewVertices;
    unsigned nNewTriangles;
};

class ConnectRingsCounts : public ::testing::TestWithParam<RingCase> {};

TEST_P(ConnectRingsCounts, BandsContinueTheSurface)
{
    const RingCase& c = GetParam();
    Cup cup;
    const unsigned nVertices = cup.mesh.GetVertexCount();
    std::vector<unsigned> tNew;
    ASSERT_TRUE(MeshEdits::ConnectRings(cup.mesh, cup.S, cup.G, cup.edges, {cup.S}, {cup.G}, c.nSegments, c.fOffset,
                                        &tNew, {}, nullptr, {}, cup.groups));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(cup.mesh));
    EXPECT_EQ(cup.mesh.GetVertexCount() - nVertices, c.nNewVertices);
    EXPECT_EQ(tNew.size(), c.nNewTriangles);
    EXPECT_TRUE(ConsistentlyWound(cup.mesh));
    EXPECT_TRUE(cup.mesh.GetNonManifoldEdges().empty());
    // The rim of the square is now interior; the targets form the new rim.
    for (unsigned e : cup.edges)
        EXPECT_FALSE(cup.mesh.IsBoundaryEdge(e));
    // Every triangle of edge y carries pair y in every band.
    for (std::size_t k = 0; k < tNew.size(); ++k) {
        const std::size_t y = (k / 2) % 4;
        EXPECT_EQ(cup.mesh.GetTriangleGroup(tNew[k]), std::uint32_t(cup.groups[y].first)) << k;
        EXPECT_EQ(cup.mesh.GetTriangleExtraID(tNew[k]), unsigned(cup.groups[y].second)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Bands, ConnectRingsCounts,
                         ::testing::Values(RingCase{1, 0, 0, 8}, RingCase{0, 0, 0, 8}, RingCase{3, 0.25f, 16, 40}));

TEST(ConnectRings, UVBandsPerLoopAndPerLoopTriangleLists)
{
    Cup cup;
    VFTriangleMesh uv;
    std::vector<unsigned> tNew, loop0;
    ASSERT_TRUE(MeshEdits::ConnectRings(cup.mesh, cup.S, cup.G, cup.edges, {cup.S}, {cup.G}, 2, 0, &tNew, {&loop0}, &uv,
                                        {0.5f}, cup.groups));
    // Three rows of five (the fifth is the seam); UV triangles share the IDs.
    EXPECT_EQ(uv.GetVertexCount(), 15u);
    EXPECT_EQ(loop0, tNew);
    for (unsigned t : tNew)
        EXPECT_TRUE(uv.IsTriangle(t)) << t;
    EXPECT_TRUE(meshcheck::MeshIsConsistent(uv));
    // Row B of the first loop: height = (4 pairs * 2) / 5 * 0.5.
    Box3f box;
    uv.GetBounds(box);
    EXPECT_FLOAT_EQ(box.Max[1], 8.0f / 5 * 0.5f);
    EXPECT_FLOAT_EQ(box.Max[0], 4 * 0.5f);
}
