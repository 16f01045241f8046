#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/spatial/IMeshBVTree.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

using gsk::Vector3f;

namespace {

struct OnlyTriangle : gsk::ITriangleFilter {
    unsigned tKeep;
    explicit OnlyTriangle(unsigned t) : tKeep(t) {}
    bool AcceptTriangle(unsigned tID) const override { return tID == tKeep; }
};

} // namespace

TEST(MeshSpatial, NearestRayAndInsideQueriesOnATetrahedron)
{
    gsk::VFTriangleMesh tet;
    meshfix::Tetrahedron(tet); // triangle 0 = (0, 2, 1) lies in z = 0
    gsk::IMeshOctree octree;
    octree.SetMesh(&tet);
    EXPECT_FALSE(octree.IsBuilt());

    Vector3f nearest;
    unsigned t = 99;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0.2f, 0.2f, -1), nearest, t));
    EXPECT_TRUE(octree.IsBuilt());
    EXPECT_EQ(t, 0u);
    EXPECT_NEAR(nearest[2], 0.0f, 1e-6);
    EXPECT_NEAR(nearest[0], 0.2f, 1e-6);

    Vector3f hit;
    ASSERT_TRUE(octree.FindNearestHitTriangle(Vector3f(0.2f, 0.2f, -1), Vector3f(0, 0, 1), hit, t));
    EXPECT_EQ(t, 0u);
    EXPECT_NEAR(hit[2], 0.0f, 1e-6);
    EXPECT_FALSE(octree.FindNearestHitTriangle(Vector3f(5, 5, -1), Vector3f(0, 0, -1), hit, t));

    EXPECT_TRUE(octree.IsInside(Vector3f(0.1f, 0.1f, 0.1f), 4, 0));
    EXPECT_FALSE(octree.IsInside(Vector3f(2, 2, 2), 4, 0));

    OnlyTriangle filter(2);
    octree.SetTriangleFilter(&filter);
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0.2f, 0.2f, -1), nearest, t));
    EXPECT_EQ(t, 2u);
    octree.SetMesh(&tet); // binding again drops the filter and the build
    EXPECT_EQ(octree.GetTriangleFilter(), nullptr);
    EXPECT_FALSE(octree.IsBuilt());

    gsk::IMeshBVTree tree;
    tree.SetMesh(&tet);
    ASSERT_TRUE(tree.FindNearestTriangle(Vector3f(0.2f, 0.2f, -1), nearest, t));
    EXPECT_EQ(t, 0u);
}

TEST(MeshSpatial, RemapAndUpdateFollowTheMesh)
{
    gsk::VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    gsk::IMeshOctree octree;
    octree.SetMesh(&grid);
    octree.Rebuild();
    grid.RemoveTriangle(0);
    octree.RemoveTriangles({0});
    Vector3f nearest;
    unsigned t;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0.9f, 0.1f, 0), nearest, t));
    EXPECT_NE(t, 0u);

    gsk::IDMap vmap, tmap;
    grid.Compact(vmap, tmap, true);
    octree.RemapTriangles(tmap);
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(1.5f, 1.5f, 0), nearest, t));
    EXPECT_TRUE(grid.IsTriangle(t));
    EXPECT_LT(grid.GetTriCentroid(t)[0], 2.0f);
}
