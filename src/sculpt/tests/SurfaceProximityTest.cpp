// The surface feature nearest to a point (boundary and group-boundary edges
// around a seed, edges and vertices of the nearest triangle) and the parts
// of a mesh inside another mesh's solid.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/SurfaceProximity.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/SpatialBruteForce.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using gsk::Vector3f;

namespace {

// The 4 x 4 grid: vertex (i, j) = 5 i + j at (j, i, 0); triangle 0 is
// (0, 1, 6), triangle 1 is (0, 6, 5).
boost::shared_ptr<gsk::GSurface> GridSurface()
{
    auto s = boost::make_shared<gsk::GSurface>();
    meshfix::Grid(s->Mesh(), 4);
    return s;
}

void ExpectNear(const Vector3f& a, const Vector3f& b, const char* what)
{
    EXPECT_NEAR((a - b).Length(), 0, 1e-5) << what << ": (" << a.X() << ", " << a.Y() << ", " << a.Z() << ")";
}

} // namespace

TEST(SurfaceProximity, NearestBoundaryEdgeWithinTheSeedsRings)
{
    auto s = GridSurface();
    const gsk::VFTriangleMesh& mesh = s->Mesh();
    struct Case
    {
        const char* name;
        Vector3f p;
        int nRings;
        Vector3f expected;
        unsigned a, b;
    };
    const Case cases[] = {
        {"below the seed's own boundary edge", Vector3f(0.5f, -1, 0), 0, Vector3f(0.5f, 0, 0), 0, 1},
        // Left of the grid: with the seed alone only its bottom edge counts.
        {"seed alone", Vector3f(-1, 0.5f, 0), 0, Vector3f(0, 0, 0), 0, 1},
        {"one ring reaches the left side", Vector3f(-1, 0.5f, 0), 1, Vector3f(0, 0.5f, 0), 0, 5},
    };
    for (const Case& c : cases) {
        Vector3f q(9, 9, 9);
        std::uint32_t eID = 77;
        ASSERT_TRUE(gsk::FindNearestBoundaryEdgePoint(s, 0, c.p, q, &eID, c.nRings)) << c.name;
        ExpectNear(q, c.expected, c.name);
        EXPECT_EQ(eID, mesh.FindEdge(c.a, c.b)) << c.name;
    }
    // The edge ID is optional.
    Vector3f q;
    EXPECT_TRUE(gsk::FindNearestBoundaryEdgePoint(s, 0, Vector3f(0.5f, -1, 0), q, nullptr, 0));

    // A closed mesh has no boundary: false, outputs untouched.
    auto closed = boost::make_shared<gsk::GSurface>();
    meshfix::Tetrahedron(closed->Mesh());
    Vector3f untouched(7, 7, 7);
    std::uint32_t eUntouched = 77;
    EXPECT_FALSE(gsk::FindNearestBoundaryEdgePoint(closed, 0, Vector3f(0, 0, 0), untouched, &eUntouched, 3));
    EXPECT_EQ(untouched, Vector3f(7, 7, 7));
    EXPECT_EQ(eUntouched, 77u);
}

TEST(SurfaceProximity, NearestGroupBoundaryEdge)
{
    auto s = GridSurface();
    gsk::VFTriangleMesh& mesh = s->Mesh();
    // Columns x >= 2 in group 1: the group boundary is the line x = 2.
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriCentroid(t).X() > 2)
            mesh.SetTriangleGroup(t, 1);
    Vector3f q;
    std::uint32_t eID = 0;
    EXPECT_FALSE(gsk::FindNearestGroupBoundaryEdgePoint(s, 0, Vector3f(0, 0, 0), q, &eID, 0));
    ASSERT_TRUE(gsk::FindNearestGroupBoundaryEdgePoint(s, 0, Vector3f(1.2f, 1.5f, 0), q, &eID, 2));
    ExpectNear(q, Vector3f(2, 1.5f, 0), "group boundary");
    EXPECT_EQ(eID, mesh.FindEdge(7, 12));
}

TEST(SurfaceProximity, NearestEdgesAndVerticesOfTriangles)
{
    auto s = GridSurface();
    const gsk::VFTriangleMesh& mesh = s->Mesh();
    Vector3f q;
    std::uint32_t id = 0;
    // Equally near sides V0V1 and V1V2 at corner V1 = vertex 1: the first
    // side, V0V1, wins.
    gsk::FindNearestEdgePointOfTriangle(s, 0, Vector3f(2, -1, 0), q, &id);
    ExpectNear(q, Vector3f(1, 0, 0), "corner");
    EXPECT_EQ(id, mesh.FindEdge(0, 1));

    // Through the octree: the point above triangle 0's interior snaps to its
    // nearest edge, the diagonal.
    gsk::FindNearestEdgePoint(s, Vector3f(0.7f, 0.3f, 5), q, &id);
    ExpectNear(q, Vector3f(0.5f, 0.5f, 0), "edge of the nearest triangle");
    EXPECT_EQ(id, mesh.FindEdge(0, 6));

    gsk::FindNearestSurfaceVertex(s, Vector3f(2.2f, 2.9f, 1), q, &id);
    EXPECT_EQ(id, 17u);
    EXPECT_EQ(q, Vector3f(2, 3, 0));

    // Corners of triangle 1 = (0, 6, 5): (1, 1) is nearest.
    gsk::FindNearestVertexOfTriangle(s, 1, Vector3f(0.9f, 0.8f, 0), q, &id);
    EXPECT_EQ(id, 6u);
    EXPECT_EQ(q, Vector3f(1, 1, 0));
}

TEST(SurfaceProximity, PartsOfAMeshInsideASolid)
{
    gsk::VFTriangleMesh sphere;
    spatialbrute::BumpySphere(sphere, 12, 16);
    gsk::IMeshOctree octree;
    octree.SetMesh(&sphere);
    // A 4 x 4 grid of unit cells shifted so that its middle lies at the
    // sphere's centre: vertices within radius 0.7 are surely inside the
    // faceted sphere (radius 0.9 to 1.1), those beyond 1.12 surely outside.
    gsk::VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    for (unsigned v = 0; v < grid.GetMaxVertexID(); ++v) {
        const Vector3f p = grid.GetVertexRecord(v).vPosition;
        grid.SetVertex(v, Vector3f((p.X() - 2) * 0.4f, (p.Y() - 2) * 0.4f, 0));
    }
    std::vector<std::uint32_t> vertices{999};
    gsk::CollectVerticesInsideSolid(octree, grid, vertices);
    ASSERT_FALSE(vertices.empty());
    EXPECT_EQ(vertices.front(), 999u) << "appended, not cleared";
    std::set<std::uint32_t> inside(vertices.begin() + 1, vertices.end());
    for (unsigned v = 0; v < grid.GetMaxVertexID(); ++v) {
        const float r = grid.GetVertexRecord(v).vPosition.Length();
        if (r < 0.7f)
            EXPECT_TRUE(inside.count(v)) << v;
        if (r > 1.12f)
            EXPECT_FALSE(inside.count(v)) << v;
    }
    std::vector<std::uint32_t> triangles;
    gsk::CollectTrianglesInsideSolid(octree, grid, triangles);
    EXPECT_FALSE(triangles.empty());
    for (std::uint32_t t : triangles) {
        unsigned v[3];
        grid.GetTriangle(t, v);
        for (unsigned k : v)
            EXPECT_TRUE(inside.count(k)) << "triangle " << t;
    }
}

TEST(SurfaceProximity, MappedComponentTrianglesEnterTheSpatialStructure)
{
    auto s = GridSurface();
    gsk::VFTriangleMesh& mesh = s->Mesh();
    gsk::IMeshOctree& octree = s->Octree();
    octree.Rebuild();
    // A component triangle added to the surface far from the grid.
    gsk::VFTriangleMesh component;
    meshfix::addVertices(component, {{10, 10, 0}, {11, 10, 0}, {10, 11, 0}});
    component.AppendTriangle(0, 1, 2);
    const unsigned a = mesh.AppendVertex(Vector3f(10, 10, 0)), b = mesh.AppendVertex(Vector3f(11, 10, 0)),
                   c = mesh.AppendVertex(Vector3f(10, 11, 0));
    const unsigned tNew = mesh.AppendTriangle(a, b, c);
    gsk::IDMap map(1, tNew + 1, true);
    map.SetMapping(0, tNew);
    gsk::UpdateSpatialWithMappedTriangles(octree, component, map);
    Vector3f q;
    unsigned tID = 0;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(10.2f, 10.2f, 1), q, tID));
    EXPECT_EQ(tID, tNew);
}
