#include "topology/VxmPXSurface.h"

#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include <gtest/gtest.h>

#include <cmath>

using Morvik::Topology::VxmPXSurface;
using Morvik::Topology::VxmPXTriangleMesh;

namespace {

constexpr unsigned kInvalid = gsk::IMesh::InvalidID;

// 3 x 3 grid of quads; vertex (i, j) = 4i + j at (j, i); triangles (a, b, d),
// (a, d, c) per quad. Its outer boundary loop, counter-clockwise seen from +Z.
void Grid(gsk::VFTriangleMesh& m)
{
    for (unsigned i = 0; i <= 3; ++i)
        for (unsigned j = 0; j <= 3; ++j)
            m.AppendVertex(gsk::Vector3f(float(j), float(i), 0));
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j) {
            const unsigned a = 4 * i + j, b = a + 1, c = a + 4, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

const std::vector<unsigned> kBoundary = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4};

boost::shared_ptr<VxmPXSurface> Surface(bool bWithLayer)
{
    boost::shared_ptr<VxmPXSurface> s(new VxmPXSurface());
    Grid(s->getMesh());
    if (bWithLayer)
        s->GetUVLayerMesh(0, true)->InitializeFromVertexUVs(s->Mesh(), 0);
    return s;
}

} // namespace

TEST(VxmPXTriangleMesh, LoopEdgeStatistics)
{
    VxmPXTriangleMesh m;
    m.AppendVertex(gsk::Vector3f(0, 0, 0));
    m.AppendVertex(gsk::Vector3f(3, 0, 0));
    m.AppendVertex(gsk::Vector3f(0, 4, 0));
    m.AppendVertex(gsk::Vector3f(1, 0, 0));
    EXPECT_EQ(m.computeAverageEdgeLength({}), 0.0f);
    EXPECT_EQ(m.computeAverageEdgeLength({0}), 0.0f);
    EXPECT_FLOAT_EQ(m.computeAverageEdgeLength({0, 1}), 3.0f);
    EXPECT_FLOAT_EQ(m.computeStandardDeviationEdgeLength({0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(m.computeAverageEdgeLength({0, 1, 2}), 4.0f); // 3, 5, 4
    EXPECT_NEAR(m.computeStandardDeviationEdgeLength({0, 1, 2}), std::sqrt(2.0f / 3), 1e-6);
    const auto P = m.getCoordinates({2, 3});
    ASSERT_EQ(P.size(), 2u);
    EXPECT_EQ(P[0].y, 4.0f);
    EXPECT_EQ(P[1].x, 1.0f);
}

TEST(VxmPXTriangleMesh, TrianglesAroundVerticesAndLoopOrientation)
{
    auto s = Surface(false);
    VxmPXTriangleMesh& m = s->getMesh();
    EXPECT_TRUE(m.getTrianglesSharingVertices({}).empty());
    EXPECT_TRUE(m.getTrianglesSharingVertices({5, 6, 9, 10}).empty());
    EXPECT_EQ(m.getTrianglesSharingVertices({5}).size(), 6u);
    EXPECT_EQ(m.getTrianglesSharingVertices({0, 1}).size(), 1u); // boundary edge
    EXPECT_EQ(m.getTrianglesSharingVertices({5, 10}).size(), 2u); // interior diagonal
    EXPECT_TRUE(m.getTrianglesSharingVertices({0, 15}).empty());

    // The boundary's first edge 0 -> 1 runs along triangle (0, 1, 5).
    std::vector<unsigned> loop = kBoundary;
    m.makeLoopCounterClockwise(loop);
    EXPECT_EQ(loop.front(), 4u);
    EXPECT_EQ(loop.back(), 0u);
    const auto once = loop;
    m.makeLoopCounterClockwise(loop);
    EXPECT_EQ(loop, once);
    m.makeLoopClockwise(loop);
    EXPECT_EQ(loop, kBoundary);
    std::vector<unsigned> two{0, 1};
    m.makeLoopCounterClockwise(two);
    EXPECT_EQ(two, (std::vector<unsigned>{0, 1}));
    m.makeLoopClockwise(two);
    EXPECT_EQ(two, (std::vector<unsigned>{1, 0}));
}

TEST(VxmPXSurface, UVVerticesAndUVLoops)
{
    auto bare = Surface(false);
    EXPECT_EQ(bare->getUVLayer(), nullptr);
    EXPECT_TRUE(bare->getUVBoundaryLoop(kBoundary).empty());
    EXPECT_EQ(bare->getUVVertexID(0, 0), kInvalid);

    auto s = Surface(true);
    ASSERT_NE(s->getUVLayer(), nullptr);
    EXPECT_EQ(s->getUVVertexID(0, 5), 5u); // one UV vertex per surface vertex
    EXPECT_EQ(s->getUVVertexID(0, 7), kInvalid); // not a corner
    EXPECT_EQ(s->getUVVertexID(kInvalid, 0), kInvalid);
    s->getUVLayer()->RemoveTriangle(0);
    EXPECT_EQ(s->getUVVertexID(0, 0), kInvalid); // triangle missing from the layer
    EXPECT_TRUE(s->getUVBoundaryLoop({0}).empty());
    const auto uv = s->getUVBoundaryLoop(kBoundary);
    ASSERT_EQ(uv.size(), kBoundary.size());
    EXPECT_EQ(uv[0], kInvalid); // its edge's triangle has no UVs now
    EXPECT_EQ(uv[1], 1u);

    auto copy = boost::shared_ptr<VxmPXSurface>(new VxmPXSurface(*s));
    EXPECT_EQ(copy->getMesh().GetTriangleCount(), s->Mesh().GetTriangleCount());
    EXPECT_EQ(VxmPXSurface::castDown(VxmPXSurface::castUp(copy)), copy);
}

TEST(VxmPXSurface, FusingShortensLoopsAndDropsUVTriangles)
{
    auto s = Surface(true);
    unsigned removed = 12345;
    EXPECT_FALSE(s->fuseVertices(0, 15, &removed)); // not joined by an edge
    EXPECT_EQ(removed, 12345u);

    // Move vertex 2 next to vertex 1: the pair (1, 2) coincides.
    s->Mesh().SetVertex(2, gsk::Vector3f(1.001f, 0, 0));
    std::vector<unsigned> loop = kBoundary;
    EXPECT_TRUE(s->fuseCoincidentVertices(loop, 0.01f));
    EXPECT_EQ(loop.size(), kBoundary.size() - 1);
    EXPECT_FALSE(s->getUVLayer()->IsTriangle(2)); // (1, 2, 6) went with the collapse
    for (unsigned t : s->getUVLayer()->Triangles())
        EXPECT_TRUE(s->Mesh().IsTriangle(t));
    const auto before = loop;
    EXPECT_FALSE(s->fuseCoincidentVertices(loop, 0.01f));
    EXPECT_EQ(loop, before);
    std::vector<unsigned> two{0, 1};
    EXPECT_FALSE(s->fuseCoincidentVertices(two, 10.0f));

    // Along the straight side x = 3, vertex 7 lies midway between 3 and 11.
    auto t = Surface(true);
    std::vector<unsigned> side = kBoundary;
    EXPECT_TRUE(t->fuseCollinearVertices(side, 1e-4f));
    EXPECT_LT(side.size(), kBoundary.size());
    std::vector<unsigned> bent{0, 1, 5}; // no three consecutive points on a line
    auto u = Surface(true);
    EXPECT_FALSE(u->fuseCollinearVertices(bent, 1e-4f));
    EXPECT_EQ(bent, (std::vector<unsigned>{0, 1, 5}));
}
