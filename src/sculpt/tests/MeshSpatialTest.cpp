#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/spatial/IMeshBVTree.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/ITriangleFilter.h"
#include "sculpt/libgeometry/geometry/TriangleQueries.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

TEST(MeshSpatial, AFilterInstalledBeforeTheFirstQueryAppliesToIt)
{
    gsk::VFTriangleMesh tet;
    meshfix::Tetrahedron(tet);
    gsk::IMeshOctree octree;
    octree.SetMesh(&tet);
    OnlyTriangle filter(2);
    octree.SetTriangleFilter(&filter);
    ASSERT_FALSE(octree.IsBuilt());

    Vector3f nearest;
    unsigned t = 99;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0.2f, 0.2f, -1), nearest, t));
    EXPECT_EQ(t, 2u);
    EXPECT_EQ(octree.GetTriangleFilter(), &filter);
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0.2f, 0.2f, -1), nearest, t));
    EXPECT_EQ(t, 2u);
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

namespace {

// A wavy grid of 30 x 30 quads with jittered vertices.
void WavyGrid(gsk::VFTriangleMesh& m, unsigned nSeed)
{
    std::srand(nSeed);
    auto jitter = [] { return float(std::rand() % 1000) / 4000.0f; };
    const unsigned n = 30;
    for (unsigned i = 0; i <= n; ++i)
        for (unsigned j = 0; j <= n; ++j)
            m.AppendVertex(Vector3f(j + jitter(), i + jitter(), std::sin(0.3f * j) * std::cos(0.2f * i) * 3));
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const unsigned a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
}

// The plain answer: every triangle measured.
double BruteNearest(const gsk::VFTriangleMesh& m, const Vector3f& p)
{
    double best = 1e300;
    for (unsigned t : m.Triangles()) {
        Vector3f v[3];
        m.GetTriVertices(t, v);
        const double q[3] = {p[0], p[1], p[2]}, a[3] = {v[0][0], v[0][1], v[0][2]}, b[3] = {v[1][0], v[1][1], v[1][2]},
                     c[3] = {v[2][0], v[2][1], v[2][2]};
        double cl[3], bary[3];
        best = std::min(best, gsk::PointTriangleDistanceSquared(q, a, b, c, cl, bary));
    }
    return best;
}

} // namespace

TEST(MeshSpatial, TreeAnswersMatchMeasuringEveryTriangle)
{
    gsk::VFTriangleMesh m;
    WavyGrid(m, 7);
    gsk::IMeshOctree octree;
    octree.SetMesh(&m);
    std::srand(11);
    auto coord = [] { return float(std::rand() % 3400) / 100.0f - 2; };
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 60; ++k) {
            const Vector3f p(coord(), coord(), coord() / 4);
            Vector3f nearest;
            unsigned t;
            ASSERT_TRUE(octree.FindNearestTriangle(p, nearest, t));
            const Vector3f d = nearest - p;
            EXPECT_NEAR(d.Dot(d), BruteNearest(m, p), 1e-3) << "round " << round;
            EXPECT_TRUE(m.IsTriangle(t));
            // A vertical ray well inside the grid hits the surface.
            Vector3f hit;
            unsigned tHit;
            if (round == 0 && p[0] > 1 && p[0] < 29 && p[1] > 1 && p[1] < 29) {
                ASSERT_TRUE(octree.FindNearestHitTriangle(Vector3f(p[0], p[1], -10), Vector3f(0, 0, 1), hit, tHit));
                EXPECT_NEAR(hit[0], p[0], 1e-4);
            }
        }
        // Edit the mesh between rounds: drop some triangles, move some vertices.
        std::vector<unsigned> removed, moved;
        for (unsigned t = round; t < m.GetMaxTriangleID(); t += 37)
            if (m.IsTriangle(t)) {
                m.RemoveTriangle(t);
                removed.push_back(t);
            }
        octree.RemoveTriangles(removed);
        for (unsigned v = 5 + round; v < m.GetMaxVertexID(); v += 53)
            if (m.IsVertex(v)) {
                m.SetVertex(v, m.GetVertexRecord(v).vPosition + Vector3f(0, 0, 2));
                std::vector<unsigned> tris;
                m.GetVtxTriangles(v, tris, false);
                moved.insert(moved.end(), tris.begin(), tris.end());
            }
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        octree.UpdateTriangles(moved);
    }
}
