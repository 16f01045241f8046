// Face-group queries on a grid whose left and right columns share a group
// separated by a middle column of another group.

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/FaceGroupUtils.h"

#include "support/MeshFixtures.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Grid(3): column j of quads gets group 5, 9, 5.
boost::shared_ptr<gsk::GSurface> Striped()
{
    auto pSurface = boost::make_shared<gsk::GSurface>();
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    meshfix::Grid(mesh, 3);
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, (t / 2) % 3 == 1 ? 9 : 5);
    return pSurface;
}

TEST(FaceGroupQueries, TrianglesAndGroups)
{
    auto pSurface = Striped();
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    std::vector<unsigned> vTriangles{99};
    FaceGroupUtils::GetGroupTriangles(mesh, 42, vTriangles);
    EXPECT_EQ(vTriangles, std::vector<unsigned>{99});
    FaceGroupUtils::GetGroupTriangles(mesh, 9, vTriangles);
    EXPECT_EQ(vTriangles.size(), 7u);

    std::vector<unsigned> vGroups;
    FaceGroupUtils::GetGroupIDs(mesh, vGroups);
    EXPECT_EQ(vGroups, (std::vector<unsigned>{5, 9}));
    std::vector<unsigned> vOfTriangles;
    FaceGroupUtils::GetGroupIDsOfTriangles(mesh, {0, 2, 12345}, vOfTriangles);
    EXPECT_EQ(vOfTriangles, (std::vector<unsigned>{5, 9}));

    // Seed in the left column: the right column has the same group but is
    // cut off by the middle one.
    std::vector<unsigned> vConnected;
    FaceGroupUtils::GetConnectedGroupTriangles(mesh, 0, vConnected);
    EXPECT_EQ(vConnected.size(), 6u);

    mesh.RemoveTriangle(1);
    gsk::BitSet bits;
    FaceGroupUtils::MarkTrianglesWithID(mesh, 5, true, bits);
    EXPECT_TRUE(bits.Test(0));
    EXPECT_FALSE(bits.Test(1)) << "a free ID stays clear";
    EXPECT_FALSE(bits.Test(2));
}

TEST(FaceGroupQueries, BoundariesSetGroupAndLookup)
{
    auto pSurface = Striped();
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    EXPECT_TRUE(FaceGroupUtils::HasGroupBoundaries(mesh));
    gsk::VFTriangleMesh single;
    meshfix::Grid(single, 2);
    EXPECT_FALSE(FaceGroupUtils::HasGroupBoundaries(single));
    EXPECT_FALSE(FaceGroupUtils::HasGroupBoundaries(gsk::VFTriangleMesh()));

    gsk::VFTriangleMesh bound;
    meshfix::Grid(bound, 1);
    bound.SetNextGroupID(3);
    FaceGroupUtils::SetGroup(bound, {0}, 7);
    EXPECT_EQ(bound.GetNextGroupID(), 8u);

    const gsk::Vector3f a(1.2f, 0.2f, 0), b(1.8f, 0.2f, 0), c(1.5f, 0.8f, 0);
    EXPECT_EQ(FaceGroupUtils::FindGroupAtTriangle(*pSurface, a, b, c), 9u);
}

} // namespace
