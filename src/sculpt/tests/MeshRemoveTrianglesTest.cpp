// Removing listed or unlisted triangles, with and without a change tracker.
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"

#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

using namespace gsk;

TEST(MeshRemoveTriangles, ListedUnlistedAndGoneTriangles)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    std::set<unsigned> touched;
    MeshUtils::RemoveTriangles(grid, std::vector<unsigned>{0, 0, 99}, touched, false, nullptr);
    EXPECT_FALSE(grid.IsTriangle(0));
    EXPECT_EQ(grid.GetTriangleCount(), 7u);
    EXPECT_EQ(touched, (std::set<unsigned>{0, 1, 4}));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));

    // Keeping an empty set removes every triangle and touches every vertex
    // that had one.
    touched.clear();
    MeshUtils::RemoveTriangles(grid, std::set<unsigned>{}, touched, true, nullptr);
    EXPECT_EQ(grid.GetTriangleCount(), 0u);
    EXPECT_EQ(touched.size(), 9u);

    VFTriangleMesh kept;
    meshfix::Grid(kept, 2);
    touched.clear();
    MeshUtils::RemoveTriangles(kept, std::vector<unsigned>{6, 7}, touched, true, nullptr);
    EXPECT_EQ(kept.GetTriangleCount(), 2u);
    EXPECT_TRUE(kept.IsTriangle(6) && kept.IsTriangle(7));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(kept));
}

TEST(MeshRemoveTriangles, TrackedRemovalUndoesExactly)
{
    boost::shared_ptr<GSurface> surface(new GSurface());
    VFTriangleMesh& mesh = surface->Mesh();
    meshfix::Grid(mesh, 3);
    MeshChangeTracker tracker;
    tracker.Initialize(&mesh);
    tracker.BeginChange(true);
    const std::string sBefore = meshcheck::FullState(mesh);
    std::set<unsigned> touched;
    MeshUtils::RemoveTriangles(mesh, std::set<unsigned>{2, 3, 9}, touched, false, &tracker);
    const std::string sAfter = meshcheck::FullState(mesh);
    MeshChange change;
    ASSERT_TRUE(tracker.EndChange(change, true));
    change.Apply(*surface, false, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(mesh), sBefore);
    change.Apply(*surface, true, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(mesh), sAfter);
}
