// Offset edge loops around a closed vertex loop.
#include "sculpt/libgeometry/mesh_processing/MeshEdits.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

// The eight vertices around the centre (12) of a 4 x 4 grid.
const std::vector<unsigned> kRing{6, 7, 8, 13, 18, 17, 16, 11};

} // namespace

TEST(InsertOffsetLoops, SplitsEverySpokeAtTheOffset)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    const VFTriangleMesh before = grid;
    std::vector<unsigned> vNew, tNew;
    ASSERT_TRUE(MeshEdits::InsertOffsetLoops(grid, kRing, 0.25f, &vNew, &tNew));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
    ASSERT_FALSE(vNew.empty());
    EXPECT_EQ(tNew.size(), 2 * vNew.size()); // interior spokes: two new triangles each
    EXPECT_EQ(grid.GetTriangleCount(), before.GetTriangleCount() + tNew.size());
    // Each new vertex sits 0.25 from one loop vertex, on the line to one of
    // that vertex's old neighbours.
    for (unsigned v : vNew) {
        const Vector3f p = grid.GetVertexRecord(v).vPosition;
        bool bFound = false;
        for (unsigned l : kRing) {
            const Vector3f q = before.GetVertexRecord(l).vPosition;
            if (std::abs((p - q).Length() - 0.25f) > 1e-5f)
                continue;
            std::vector<unsigned> nbrs;
            before.GetVtxOneRing(l, nbrs, false);
            for (unsigned u : nbrs) {
                Vector3f dir = before.GetVertexRecord(u).vPosition - q;
                dir.Normalize();
                if ((q + dir * 0.25f - p).Length() < 1e-5f)
                    bFound = true;
            }
        }
        EXPECT_TRUE(bFound) << "vertex " << v;
    }
    // The loop's own edges are untouched.
    for (std::size_t i = 0; i < kRing.size(); ++i)
        EXPECT_NE(grid.FindEdge(kRing[i], kRing[(i + 1) % kRing.size()]), IMesh::InvalidID) << i;
}

TEST(InsertOffsetLoops, BoundaryLoopsAreRefusedAndEmptyLoopsDoNothing)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    const unsigned nTriangles = grid.GetTriangleCount();
    AssertCapture capture;
    EXPECT_FALSE(MeshEdits::InsertOffsetLoops(grid, {0, 1, 4, 3}, 0.1f, nullptr, nullptr));
    EXPECT_TRUE(capture.contains("MeshEdits:652"));
    EXPECT_EQ(grid.GetTriangleCount(), nTriangles);
    EXPECT_TRUE(MeshEdits::InsertOffsetLoops(grid, {}, 0.1f, nullptr, nullptr));
    EXPECT_EQ(grid.GetTriangleCount(), nTriangles);
}
