#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/SelfIntersectionFinder.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gsk::Vector3d;
using gsk::Vector3f;

TEST(SelfIntersectionFinderTest, TriangleTriangleCases)
{
    struct Case {
        const char* name;
        Vector3d a[3], b[3];
        bool bExpected;
    };
    const std::vector<Case> cases = {
        {"crossing", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0.5, 0.5, -1}, {0.5, 0.5, 1}, {1.5, 0.2, 0}}, true},
        {"apart", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}, false},
        {"coplanar overlap", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0.5, 0.5, 0}, {3, 0.5, 0}, {0.5, 3, 0}}, false},
        {"touching in a point", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0.5, 0.5, 0}, {0.5, 0.5, 1}, {1, 1.5, 1}}, false},
        {"edge through the face", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}, {{0.5, 0.5, -1}, {0.5, 0.5, 1}, {-3, -3, 5}},
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gsk::TrianglesIntersect(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.bExpected) << c.name;
        EXPECT_EQ(gsk::TrianglesIntersect(c.b[0], c.b[1], c.b[2], c.a[0], c.a[1], c.a[2]), c.bExpected) << c.name;
    }
}

// A flat grid with one extra triangle stabbing through it, away from the
// grid's vertices; and a fin of triangles sharing an edge with the grid.
struct Stabbed {
    gsk::VFTriangleMesh mesh;
    unsigned tStab = 0;
    Stabbed()
    {
        meshfix::Grid(mesh, 4);
        const unsigned a = mesh.AppendVertex(Vector3f(1.3f, 1.2f, -1));
        const unsigned b = mesh.AppendVertex(Vector3f(1.3f, 1.2f, 1));
        const unsigned c = mesh.AppendVertex(Vector3f(1.4f, 1.6f, 1));
        tStab = mesh.AppendTriangle(a, b, c);
        // Shares vertices with the grid: never reported however it lies.
        const unsigned d = mesh.AppendVertex(Vector3f(2, 2, 0));
        mesh.AppendTriangle(6, 7, d);
    }
};

TEST(SelfIntersectionFinderTest, StabbingTriangleIsFoundFromBothSides)
{
    Stabbed s;
    gsk::IMeshOctree octree(&s.mesh);
    std::vector<gsk::TrianglePair> vPairs;
    ASSERT_TRUE(gsk::FindSelfIntersections(s.mesh, octree, vPairs, nullptr));
    for (const auto& [t, u] : vPairs)
        EXPECT_TRUE(t == s.tStab || u == s.tStab) << t << " " << u;
    const auto nFromStab = std::count_if(vPairs.begin(), vPairs.end(), [&](auto p) { return p.first == s.tStab; });
    EXPECT_EQ(std::size_t(nFromStab) * 2, vPairs.size());
    EXPECT_GT(nFromStab, 0);

    // An ignored triangle is neither processed nor recorded as a partner.
    std::vector<gsk::TrianglePair> vIgnored;
    const std::vector<std::uint32_t> vIgnore{s.tStab};
    EXPECT_FALSE(gsk::FindSelfIntersections(s.mesh, octree, vIgnored, &vIgnore));
}

TEST(SelfIntersectionFinderTest, CleanMeshesGiveNothing)
{
    for (const auto& fixture : meshfix::All()) {
        gsk::VFTriangleMesh mesh;
        fixture.build(mesh);
        gsk::IMeshOctree octree(&mesh);
        std::vector<gsk::TrianglePair> vPairs;
        EXPECT_FALSE(gsk::FindSelfIntersections(mesh, octree, vPairs, nullptr)) << fixture.name;
        EXPECT_TRUE(vPairs.empty());
    }
}

} // namespace
