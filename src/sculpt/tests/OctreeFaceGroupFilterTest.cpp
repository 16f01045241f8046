// The filter that hides support face groups from octree queries.

#include "sculpt/libmeshtools/Operators/OverhangTracker.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(OctreeFaceGroupFilter, HidesOnlyMarkedGroups)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    mesh.SetTriangleGroup(0, 100);
    mesh.SetTriangleGroup(1, 3);
    mesh.SetTriangleGroup(2, gsk::IMesh::InvalidID);
    mesh.SetTriangleGroup(3, 101);
    gsk::OctreeFaceGroupFilter filter;
    filter.SetMesh(&mesh);
    EXPECT_TRUE(filter.AcceptTriangle(0)) << "nothing marked yet";
    filter.SetGroup(100);
    EXPECT_FALSE(filter.AcceptTriangle(0));
    EXPECT_TRUE(filter.AcceptTriangle(1));
    EXPECT_TRUE(filter.AcceptTriangle(2)) << "a triangle without group";
    EXPECT_TRUE(filter.AcceptTriangle(3)) << "group 101 lies beyond the 101 bits";
    filter.SetGroups({3, 101});
    EXPECT_FALSE(filter.AcceptTriangle(1));
    EXPECT_FALSE(filter.AcceptTriangle(3));
}

} // namespace
