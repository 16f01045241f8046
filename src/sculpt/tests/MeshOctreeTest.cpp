// The triangle octree against measuring every triangle, through seeded
// random sequences of inserted, removed and moved triangles, and its
// placement rules on small hand-made meshes.

#include "sculpt/libgeometry/geometry/VectorUtil.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/libgeometry/spatial/SpatialTests.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/SpatialBruteForce.h"

#include "platform/wildmagic4/Wm4/Wm4DistVector3Triangle3.h"
#include "platform/wildmagic4/Wm4/Wm4IntrRay3Triangle3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <set>

using gsk::Vector3d;
using gsk::Vector3f;
using namespace spatialbrute;

namespace {

using Node = gsk::IMeshOctree::OctreeNode;

// Every used triangle in exactly one node, the table naming that node, and
// every node box holding its subtree's triangles.
void ExpectConsistent(gsk::IMeshOctree& octree, const gsk::VFTriangleMesh& mesh)
{
    std::multiset<unsigned> stored;
    std::vector<const Node*> path;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        path.push_back(n);
        EXPECT_TRUE(std::is_sorted(n->vTriangles.begin(), n->vTriangles.end()));
        for (unsigned t : n->vTriangles) {
            stored.insert(t);
            EXPECT_EQ(octree.GetTriangleNode(t), n) << "triangle " << t;
            Vector3f v[3];
            mesh.GetTriVertices(t, v);
            // The node's box and every ancestor's hold the triangle.
            for (const Node* a : path)
                for (const Vector3f& p : v)
                    EXPECT_TRUE(gsk::BoxContainsPoint(a->box, p[0], p[1], p[2])) << "triangle " << t;
        }
        for (const Node* c : n->pChildren)
            if (c != nullptr) {
                EXPECT_EQ(c->nLevel, n->nLevel + 1);
                walk(c);
            }
        path.pop_back();
    };
    ASSERT_NE(octree.GetRoot(), nullptr);
    walk(octree.GetRoot());
    std::multiset<unsigned> used;
    for (unsigned t : mesh.Triangles())
        used.insert(t);
    EXPECT_EQ(stored, used);
}

} // namespace

// Removals, additions (new triangles and reused IDs) and moved vertices in
// random order; after each batch every query agrees with measuring each
// triangle and the stored entries agree with the mesh.
TEST(MeshOctree, RandomEditSequencesAgreeWithMeasuringEveryTriangle)
{
    for (unsigned nSeed : {1u, 2u, 3u}) {
        SCOPED_TRACE(nSeed);
        std::mt19937 random(nSeed);
        std::uniform_real_distribution<float> coord(-2.5f, 2.5f), unit(0.0f, 1.0f);
        gsk::VFTriangleMesh mesh;
        BumpySphere(mesh, 14, 20);
        gsk::IMeshOctree octree;
        octree.SetMesh(&mesh);
        if (nSeed == 3)
            octree.ConfigureForTriangleCount(mesh.GetTriangleCount());
        octree.Rebuild();
        ExpectConsistent(octree, mesh);
        for (int nBatch = 0; nBatch < 12; ++nBatch) {
            std::vector<unsigned> vChanged;
            const int nOp = int(random() % 3);
            if (nOp == 0) {
                for (unsigned t : mesh.Triangles())
                    if (unit(random) < 0.08f)
                        vChanged.push_back(t);
                for (unsigned t : vChanged)
                    mesh.RemoveTriangle(t);
            } else if (nOp == 1) {
                for (int k = 0; k < 15; ++k) {
                    const Vector3f c(coord(random), coord(random), coord(random));
                    const unsigned a = mesh.AppendVertex(c);
                    const unsigned b = mesh.AppendVertex(c + UnitDirection(random) * 0.3f);
                    const unsigned d = mesh.AppendVertex(c + UnitDirection(random) * 0.3f);
                    vChanged.push_back(mesh.AppendTriangle(a, b, d));
                }
                // Far outside the root cell: the root grows.
                const Vector3f far(40.0f * (nBatch + 1), -30, 5);
                vChanged.push_back(mesh.AppendTriangle(mesh.AppendVertex(far), mesh.AppendVertex(far + Vector3f(1, 0, 0)),
                                                       mesh.AppendVertex(far + Vector3f(0, 1, 0))));
            } else {
                std::set<unsigned> touched;
                for (unsigned v : mesh.Vertices())
                    if (unit(random) < 0.05f) {
                        mesh.SetVertex(v, mesh.GetVertexRecord(v).vPosition + UnitDirection(random) * 0.4f);
                        std::vector<unsigned> tris;
                        mesh.GetVtxTriangles(v, tris, false);
                        touched.insert(tris.begin(), tris.end());
                    }
                vChanged.assign(touched.begin(), touched.end());
            }
            octree.UpdateTriangles(vChanged);
            ExpectConsistent(octree, mesh);

            for (int q = 0; q < 40; ++q) {
                const Vector3f p(coord(random), coord(random), coord(random));
                Vector3f nearest;
                unsigned t = gsk::IMesh::InvalidID;
                ASSERT_TRUE(octree.FindNearestTriangle(p, nearest, t));
                ASSERT_TRUE(mesh.IsTriangle(t));
                const Vector3f d = nearest - p;
                EXPECT_NEAR(d.Dot(d), BruteNearestSquared(mesh, p), 1e-4);

                const Vector3f dir = UnitDirection(random);
                const BruteHit expected = BruteFirstHit(mesh, p, dir);
                Vector3f hit;
                unsigned tHit = gsk::IMesh::InvalidID;
                ASSERT_EQ(octree.FindNearestHitTriangle(p, dir, hit, tHit), expected.bHit);
                if (expected.bHit)
                    EXPECT_NEAR((hit - p).Length(), expected.t, 1e-4);

                std::vector<gsk::RayHitEntry> hits;
                octree.FindAllHitTriangles(p, dir, hits, true);
                EXPECT_EQ(hits.size(), BruteHitCount(mesh, p, dir));
                for (std::size_t k = 1; k < hits.size(); ++k)
                    EXPECT_LE(dir.Dot(Vector3f(hits[k - 1].x, hits[k - 1].y, hits[k - 1].z)),
                              dir.Dot(Vector3f(hits[k].x, hits[k].y, hits[k].z)));
            }
        }
    }
}

TEST(MeshOctree, InsideTestsOnAClosedSphere)
{
    gsk::VFTriangleMesh mesh;
    BumpySphere(mesh, 16, 24);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    struct Case
    {
        Vector3f p;
        bool bInside;
    };
    const Case cases[] = {{{0, 0, 0}, true}, {{0.3f, -0.2f, 0.4f}, true}, {{1.5f, 0, 0}, false}, {{0, 0, -1.4f}, false}};
    for (int nMode : {0, 1, 2, 3})
        for (const Case& c : cases)
            EXPECT_EQ(octree.IsInside(c.p, 5, nMode), c.bInside) << "mode " << nMode << " at " << c.p[0];
    EXPECT_FALSE(octree.IsInside(Vector3f(0, 0, 0), 0, 0));
}

TEST(MeshOctree, NearestVertexAndWithinLimitsMatchBruteForce)
{
    gsk::VFTriangleMesh mesh;
    BumpySphere(mesh, 10, 12);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coord(-1.5f, 1.5f);
    for (int q = 0; q < 100; ++q) {
        const Vector3f p(coord(random), coord(random), coord(random));
        unsigned vBest = 0;
        float fBest = FLT_MAX;
        for (unsigned v : mesh.Vertices()) {
            const float d = (mesh.GetVertexRecord(v).vPosition - p).Length();
            if (d < fBest) {
                fBest = d;
                vBest = v;
            }
        }
        unsigned vFound = gsk::IMesh::InvalidID;
        ASSERT_TRUE(octree.FindNearestVertex(p, vFound));
        EXPECT_NEAR((mesh.GetVertexRecord(vFound).vPosition - p).Length(), fBest, 1e-6) << vBest;

        const float fTrue = float(std::sqrt(BruteNearestSquared(mesh, p)));
        Vector3f nearest;
        unsigned t;
        EXPECT_FALSE(octree.FindNearestTriangleWithin(p, fTrue * 0.99f, nearest, t));
        EXPECT_TRUE(octree.FindNearestTriangleWithin(p, fTrue * 1.01f + 1e-6f, nearest, t));
    }
    Vector3f nearest;
    unsigned t;
    EXPECT_FALSE(octree.FindNearestTriangleWithin(Vector3f(0, 0, 0), 0.0f, nearest, t));
}

TEST(MeshOctree, RootCellFollowsTheMeshBoundsAndScale)
{
    struct Case
    {
        std::vector<Vector3f> points;
        float fScale;
        float fRootSize;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {0, 2, 0.5f}}, 4.0f, 16.0f}, // 1 x 2 x 0.5: edge 2 x 4 x 2
        {{{0, 0, 0}, {1, 0, 0}, {0, 2, 0.5f}}, 1.1f, 4.4f},
        {{{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, 4.0f, 0.0f}, // all vertices at one point
    };
    for (const Case& c : cases) {
        gsk::VFTriangleMesh mesh;
        for (const Vector3f& p : c.points)
            mesh.AppendVertex(p);
        mesh.AppendTriangle(0, 1, 2);
        gsk::IMeshOctree octree;
        octree.SetMesh(&mesh);
        octree.SetRootBoxScale(c.fScale);
        octree.Rebuild();
        EXPECT_FLOAT_EQ(octree.GetRootSize(), c.fRootSize);
        Vector3f nearest;
        unsigned t = 7;
        ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(0, 0, 5), nearest, t));
        EXPECT_EQ(t, 0u);
    }
}

TEST(MeshOctree, ConfiguredDepthGrowsWithTheTriangleCount)
{
    const std::pair<unsigned, int> cases[] = {{0, 3}, {7, 3}, {8, 4}, {1000, 10}};
    for (const auto& [n, nDepth] : cases) {
        gsk::IMeshOctree octree;
        octree.ConfigureForTriangleCount(n);
        EXPECT_EQ(octree.GetMaxDepth(), nDepth) << n;
    }
}

// A point-sized root (one degenerate triangle) must take in a triangle far
// away without looping, and both stay findable.
TEST(MeshOctree, PointSizedRootTakesInDistantTriangles)
{
    gsk::VFTriangleMesh mesh;
    for (int i = 0; i < 3; ++i)
        mesh.AppendVertex(Vector3f(1, 1, 1));
    mesh.AppendTriangle(0, 1, 2);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    octree.Rebuild();
    const unsigned a = mesh.AppendVertex(Vector3f(50, 0, 0)), b = mesh.AppendVertex(Vector3f(51, 0, 0)),
                   c = mesh.AppendVertex(Vector3f(50, 1, 0));
    const unsigned t = mesh.AppendTriangle(a, b, c);
    octree.UpdateTriangles(std::vector<unsigned>{t});
    ExpectConsistent(octree, mesh);
    Vector3f nearest;
    unsigned tFound = 99;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(50.2f, 0.2f, 1), nearest, tFound));
    EXPECT_EQ(tFound, t);
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(1, 1, 2), nearest, tFound));
    EXPECT_EQ(tFound, 0u);
}

// The box query reports what it appended, not what the list held before.
TEST(MeshOctree, BoxQueryReportsOnlyWhatItAppended)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4); // 4 x 4 quads in z = 0, x and y in [0, 4]
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    std::vector<std::uint32_t> list{12345};
    const gsk::Box3f empty{{10, 10, 10}, {11, 11, 11}};
    EXPECT_FALSE(octree.CollectTrianglesInBox(empty, list));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(octree.IntersectsBox(empty));

    const gsk::Box3f corner{{-1, -1, -1}, {0.5f, 0.5f, 1}};
    EXPECT_TRUE(octree.CollectTrianglesInBox(corner, list));
    EXPECT_TRUE(octree.IntersectsBox(corner));
    std::vector<std::uint32_t> expected;
    for (unsigned t : mesh.Triangles()) {
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        if (gsk::TriangleBoxOverlap(corner, v[0], v[1], v[2]))
            expected.push_back(t);
    }
    std::vector<std::uint32_t> found(list.begin() + 1, list.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);

    std::vector<std::uint32_t> all;
    EXPECT_TRUE(octree.CollectTrianglesInBox(gsk::Box3f{{-1, -1, -1}, {5, 5, 1}}, all));
    EXPECT_EQ(all.size(), std::size_t(mesh.GetTriangleCount()));
}

// Segment, triangle and ray distance queries against their measures on
// every triangle of a small grid lifted into a bump.
TEST(MeshOctree, SegmentTriangleAndRayNearestQueries)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 6);
    for (unsigned v : mesh.Vertices()) {
        Vector3f p = mesh.GetVertexRecord(v).vPosition;
        p[2] = 0.3f * std::sin(p[0]) * std::cos(p[1]);
        mesh.SetVertex(v, p);
    }
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    Vector3f onSeg, onTri;
    unsigned t = gsk::IMesh::InvalidID;
    // A vertical segment through the surface: distance 0.
    ASSERT_TRUE(octree.FindNearestTriangleToSegment(
        gsk::SegmentFromEndpoints(Vector3f(2.3f, 3.6f, -2), Vector3f(2.3f, 3.6f, 2)), onSeg, onTri, t));
    EXPECT_NEAR((onSeg - onTri).Length(), 0.0f, 1e-5);
    EXPECT_NEAR(onTri[0], 2.3f, 1e-5);
    // A segment above the surface.
    t = gsk::IMesh::InvalidID;
    ASSERT_TRUE(octree.FindNearestTriangleToSegment(
        gsk::SegmentFromEndpoints(Vector3f(1, 1, 2), Vector3f(5, 4, 2.5f)), onSeg, onTri, t));
    ASSERT_TRUE(mesh.IsTriangle(t));
    float fBrute = FLT_MAX;
    for (float s = 0; s <= 1.0001f; s += 0.01f) {
        const Vector3f p = Vector3f(1, 1, 2) + (Vector3f(4, 3, 0.5f)) * s;
        fBrute = std::min(fBrute, float(std::sqrt(BruteNearestSquared(mesh, p))));
    }
    EXPECT_LE((onSeg - onTri).Length(), fBrute + 1e-5f);
    EXPECT_GT((onSeg - onTri).Length(), fBrute - 0.02f);

    // A ray pointing away from the surface: nearest is its origin's foot.
    ASSERT_TRUE(octree.FindNearestTriangleToRay(Vector3f(3, 3, 1), Vector3f(0, 0, 1), onTri, t));
    Vector3f foot;
    unsigned tFoot;
    ASSERT_TRUE(octree.FindNearestTriangle(Vector3f(3, 3, 1), foot, tFoot));
    EXPECT_NEAR((onTri - foot).Length(), 0.0f, 1e-5);

    // A triangle floating above the grid.
    const Vector3f query[3] = {{2, 2, 1}, {3, 2, 1.2f}, {2, 3, 1.1f}};
    ASSERT_TRUE(octree.FindNearestTriangleToTriangle(query, onSeg, onTri, t));
    float fCorner = FLT_MAX;
    for (const Vector3f& p : query)
        fCorner = std::min(fCorner, float(std::sqrt(BruteNearestSquared(mesh, p))));
    EXPECT_LE((onSeg - onTri).Length(), fCorner + 1e-5f);
}

TEST(MeshOctree, MeshIntersectionTests)
{
    gsk::VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    gsk::IMeshOctree octree;
    octree.SetMesh(&grid);
    struct Case
    {
        float z0, z1;
        bool bCrosses;
    };
    const Case cases[] = {{-1, 1, true}, {0.5f, 1, false}, {-2, -0.5f, false}};
    for (const Case& c : cases) {
        gsk::VFTriangleMesh tri;
        tri.AppendVertex(Vector3f(1.3f, 1.3f, c.z0));
        tri.AppendVertex(Vector3f(2.7f, 1.6f, c.z1));
        tri.AppendVertex(Vector3f(1.6f, 2.7f, c.z1));
        tri.AppendTriangle(0, 1, 2);
        EXPECT_EQ(octree.IntersectsMesh(tri, false), c.bCrosses) << c.z0;
        EXPECT_EQ(octree.IntersectsMesh(tri, true), c.bCrosses) << c.z0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        octree.FindIntersectingTriangles(tri, pairs);
        EXPECT_EQ(!pairs.empty(), c.bCrosses);
    }
}

TEST(MeshOctree, StatisticsCountEveryStoredTriangle)
{
    gsk::VFTriangleMesh mesh;
    BumpySphere(mesh, 8, 10);
    const unsigned n = mesh.GetTriangleCount();
    struct Case
    {
        int nMaxDepth;
        bool bAllInRoot;
    };
    for (const Case& c : {Case{0, true}, Case{6, false}}) {
        gsk::IMeshOctree octree;
        octree.SetMesh(&mesh);
        octree.SetMaxDepth(c.nMaxDepth);
        gsk::OctreeStats stats;
        octree.GetStats(stats, false); // no build for statistics
        EXPECT_EQ(stats.nodesPerLevel.size(), std::size_t(c.nMaxDepth) + 2);
        EXPECT_EQ(std::accumulate(stats.nodesPerLevel.begin(), stats.nodesPerLevel.end(), 0), 0);
        octree.Rebuild();
        octree.GetStats(stats, true);
        EXPECT_EQ(unsigned(std::accumulate(stats.trianglesPerLevel.begin(), stats.trianglesPerLevel.end(), 0)), n);
        EXPECT_EQ(octree.CountTriangleEntries(octree.GetRoot()), n);
        const std::uint32_t nCost = octree.GetAverageLookupCost();
        if (c.bAllInRoot)
            EXPECT_EQ(nCost, n);
        else
            EXPECT_LT(nCost, n / 4);
        EXPECT_GT(octree.GetMemoryUsage(), 12u * n);
    }
}

// Visitors: every stored triangle once through the node walk; the triangle
// walk reaches every triangle whose box meets the query triangle's.
TEST(MeshOctree, NodeAndTriangleWalksReachWhatTheyShould)
{
    gsk::VFTriangleMesh mesh;
    BumpySphere(mesh, 10, 14);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    struct AllTriangles : gsk::IMeshOctree::ITraversal
    {
        std::multiset<unsigned> seen;
        void NextTriangle(std::uint32_t t) override { seen.insert(t); }
    } all;
    octree.TraverseNodes(all);
    EXPECT_EQ(all.seen.size(), std::size_t(mesh.GetTriangleCount()));
    EXPECT_EQ(std::set<unsigned>(all.seen.begin(), all.seen.end()).size(), all.seen.size());

    struct Near : gsk::IMeshOctree::ITriangleTraversal
    {
        std::set<unsigned> seen;
        void NextTriangle(std::uint32_t t) override { seen.insert(t); }
    } near;
    near.m_vTriangle[0] = Vector3d(0.9, -0.1, -0.1);
    near.m_vTriangle[1] = Vector3d(1.2, 0.1, 0.0);
    near.m_vTriangle[2] = Vector3d(0.9, 0.1, 0.1);
    octree.TraverseTriangleIntersections(near);
    for (unsigned t : mesh.Triangles()) {
        Vector3d v[3];
        mesh.GetTriVertices(t, v);
        gsk::Box3d box{{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
        for (const Vector3d& p : v)
            for (int i = 0; i < 3; ++i) {
                box.Min[i] = std::min(box.Min[i], p[i]);
                box.Max[i] = std::max(box.Max[i], p[i]);
            }
        if (gsk::TriangleBoxOverlap(box, near.m_vTriangle[0], near.m_vTriangle[1], near.m_vTriangle[2]))
            EXPECT_TRUE(near.seen.count(t)) << t;
    }
    EXPECT_FALSE(near.seen.empty());
    EXPECT_LT(near.seen.size(), std::size_t(mesh.GetTriangleCount()));
}
