// Detaching a triangle region along a vertex line by giving the vertices
// twins.
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <set>

using gsk::VFTriangleMesh;

namespace {

constexpr std::uint32_t kBoundary = VFTriangleMesh::kBoundaryVertexFlag;

// The left two quad columns of the 4 x 4 grid.
std::set<unsigned> LeftHalf()
{
    std::set<unsigned> region;
    for (unsigned t = 0; t < 32; ++t)
        if ((t / 2) % 4 < 2)
            region.insert(t);
    return region;
}

} // namespace

TEST(SplitVertices, DetachesTheRegionAlongTheLine)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    const std::vector<unsigned> line{2, 7, 12, 17, 22}; // the middle column x = 2
    const std::set<unsigned> region = LeftHalf();
    std::vector<unsigned> twins;
    ASSERT_TRUE(m.SplitVertices(line, region, twins));
    ASSERT_EQ(twins.size(), line.size());
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_EQ(m.GetVertexCount(), 30u);
    for (std::size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(m.GetVertexRecord(twins[i]).vPosition, m.GetVertexRecord(line[i]).vPosition);
        EXPECT_TRUE(m.GetVertexFlags(line[i]) & kBoundary);
        EXPECT_TRUE(m.GetVertexFlags(twins[i]) & kBoundary);
        std::vector<unsigned> around;
        m.GetVtxTriangles(twins[i], around);
        for (unsigned t : around)
            EXPECT_EQ(region.count(t), 1u) << "twin " << twins[i] << " on triangle " << t;
        m.GetVtxTriangles(line[i], around);
        for (unsigned t : around)
            EXPECT_EQ(region.count(t), 0u) << "vertex " << line[i] << " on triangle " << t;
    }
    // The two halves no longer share an edge.
    std::vector<unsigned> reached;
    gsk::MeshIndexUtil::FloodFillTriangles(m, 0, reached);
    EXPECT_EQ(std::set<unsigned>(reached.begin(), reached.end()), region);
}

TEST(SplitVertices, EdgeCasesOfTheVertexList)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    std::vector<unsigned> twins{5};
    ASSERT_TRUE(m.SplitVertices({}, LeftHalf(), twins));
    EXPECT_TRUE(twins.empty());
    EXPECT_EQ(m.GetVertexCount(), 25u);

    // Vertex 4 (x = 4) has no triangle in the region; vertex 12 is listed twice.
    ASSERT_TRUE(m.SplitVertices({4, 12, 12}, LeftHalf(), twins));
    ASSERT_EQ(twins.size(), 3u);
    EXPECT_EQ(m.GetTriangleCount(twins[0]), 0u);
    EXPECT_TRUE(m.GetVertexFlags(4) & kBoundary);
    EXPECT_TRUE(m.GetVertexFlags(twins[0]) & kBoundary);
    EXPECT_GT(m.GetTriangleCount(twins[1]), 0u);
    EXPECT_EQ(m.GetTriangleCount(twins[2]), 0u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}
