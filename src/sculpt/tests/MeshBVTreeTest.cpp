// The lazily refined bounding-volume tree against measuring every triangle,
// and its splitting rules on small meshes.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/spatial/IMeshBVTree.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/SpatialBruteForce.h"

#include <gtest/gtest.h>

#include <functional>

using gsk::Vector3f;
using namespace spatialbrute;

namespace {

using BVNode = gsk::IMeshBVTree::IMeshBVNode;

// Leaves reached so far and whether every node's box holds its children's.
std::size_t CountLeaves(const BVNode* n)
{
    if (n->pLeft == nullptr)
        return (n->nPayload & 0x80000000u) ? 0 : 1;
    for (const BVNode* c : {n->pLeft, n->pRight})
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(n->box.Min[i], c->box.Min[i]);
            EXPECT_GE(n->box.Max[i], c->box.Max[i]);
        }
    return CountLeaves(n->pLeft) + CountLeaves(n->pRight);
}

} // namespace

TEST(MeshBVTree, QueriesAgreeWithMeasuringEveryTriangle)
{
    for (unsigned nSeed : {4u, 9u}) {
        std::mt19937 random(nSeed);
        std::uniform_real_distribution<float> coord(-1.6f, 1.6f);
        gsk::VFTriangleMesh mesh;
        BumpySphere(mesh, 12 + nSeed, 18);
        gsk::IMeshBVTree tree(&mesh);
        EXPECT_FALSE(tree.IsBuilt());
        for (int q = 0; q < 150; ++q) {
            const Vector3f p(coord(random), coord(random), coord(random));
            Vector3f nearest;
            unsigned t = gsk::IMesh::InvalidID;
            ASSERT_TRUE(tree.FindNearestTriangle(p, nearest, t));
            const float fExpected = float(std::sqrt(BruteNearestSquared(mesh, p)));
            EXPECT_NEAR((nearest - p).Length(), fExpected, 1e-5);
            EXPECT_NEAR(tree.GetLastQueryDistance(), fExpected, 1e-5);

            const Vector3f d = UnitDirection(random);
            const BruteHit expected = BruteFirstHit(mesh, p, d);
            Vector3f hit;
            ASSERT_EQ(tree.FindNearestHitTriangle(p, d, hit, t), expected.bHit);
            if (expected.bHit)
                EXPECT_NEAR((hit - p).Length(), expected.t, 1e-5);
        }
        // Refinement went only where the queries did; a full build finishes
        // it with one leaf per triangle.
        EXPECT_LT(CountLeaves(tree.GetRoot()), std::size_t(mesh.GetTriangleCount()));
        gsk::IMeshBVTree full(&mesh);
        full.BuildFull();
        EXPECT_EQ(CountLeaves(full.GetRoot()), std::size_t(mesh.GetTriangleCount()));
    }
}

TEST(MeshBVTree, SmallAndDegenerateMeshes)
{
    Vector3f nearest, hit;
    unsigned t = 77;
    {
        gsk::VFTriangleMesh one;
        meshfix::Triangle(one);
        gsk::IMeshBVTree tree(&one);
        EXPECT_FALSE(tree.FindNearestTriangle(Vector3f(0, 0, 1), nearest, t));
        EXPECT_EQ(tree.GetLastQueryDistance(), FLT_MAX);
        EXPECT_FALSE(tree.FindNearestHitTriangle(Vector3f(0.1f, 0.1f, 1), Vector3f(0, 0, -1), hit, t));
        EXPECT_EQ(t, 77u);
    }
    {
        // Identical triangles share one centroid: the split deals them out in
        // turn, and every one of them still ends in its own leaf.
        gsk::VFTriangleMesh same;
        same.AppendVertex(Vector3f(0, 0, 0));
        same.AppendVertex(Vector3f(1, 0, 0));
        same.AppendVertex(Vector3f(0, 1, 0));
        for (int k = 0; k < 5; ++k)
            same.AppendTriangle(0, 1, 2);
        gsk::IMeshBVTree tree(&same);
        tree.BuildFull();
        EXPECT_EQ(CountLeaves(tree.GetRoot()), 5u);
        // The tie goes to the first leaf reached.
        ASSERT_TRUE(tree.FindNearestTriangle(Vector3f(0.2f, 0.2f, 1), nearest, t));
        EXPECT_TRUE(same.IsTriangle(t));
    }
    {
        // A ray from inside the root box still enters it.
        gsk::VFTriangleMesh tet;
        meshfix::Tetrahedron(tet);
        gsk::IMeshBVTree tree(&tet);
        ASSERT_TRUE(tree.FindNearestHitTriangle(Vector3f(0.1f, 0.1f, 0.1f), Vector3f(0, 0, -1), hit, t));
        EXPECT_NEAR(hit[2], 0.0f, 1e-6);
        EXPECT_EQ(t, 0u);
        unsigned v = 99;
        // Equidistant from vertices 1 and 2 of the tetrahedron's base: the
        // earlier corner of the nearest triangle wins.
        ASSERT_TRUE(tree.FindNearestVertex(Vector3f(0.9f, 0.9f, -0.5f), v));
        EXPECT_TRUE(v == 1u || v == 2u);
        EXPECT_NEAR(tree.GetLastQueryDistance(), (tet.GetVertexRecord(v).vPosition - Vector3f(0.9f, 0.9f, -0.5f)).Length(), 1e-6);
    }
}

TEST(MeshBVTree, EditsAreRefusedAndRebuildCatchesUp)
{
    gsk::VFTriangleMesh grid;
    meshfix::Grid(grid, 3);
    gsk::IMeshBVTree tree(&grid);
    const gsk::Box3f before = tree.GetBounds();
    EXPECT_TRUE(tree.IsBuilt());
    {
        const int nMode = gsk::lgGetAssertMode();
        gsk::lgSetAssertMode(1);
        EXPECT_THROW(tree.RemoveTriangles({0}), const char*);
        EXPECT_THROW(tree.UpdateTriangles({0}), const char*);
        gsk::lgSetAssertMode(nMode);
    }
    const gsk::Box3f after = tree.GetBounds();
    EXPECT_EQ(before.Max[0], after.Max[0]);

    // Moving a vertex: the tree follows only after a rebuild.
    grid.SetVertex(0, Vector3f(-5, -5, 0));
    tree.Rebuild();
    EXPECT_EQ(tree.GetBounds().Min[0], -5.0f);
}
