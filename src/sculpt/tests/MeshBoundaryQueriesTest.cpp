// Boundary vertices, edges, spans, bounds, edge lengths, cut loops and loop
// correspondences; short-edge collapse and the zipping of coincident rims.
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshBoundaryQueries.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshVertexMerge.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using gsk::Vector3f;
using gsk::VFTriangleMesh;
using Loops = std::vector<std::vector<unsigned>>;

namespace {

// Disc of ten rim vertices 0..9 around centre 10; its boundary runs 0, 1, .. 9.
void Disc(VFTriangleMesh& m)
{
    for (int i = 0; i < 10; ++i) {
        const float a = float(i) * 0.6283185f;
        m.AppendVertex(Vector3f(std::cos(a), std::sin(a), 0));
    }
    m.AppendVertex(Vector3f(0, 0, 0));
    for (unsigned i = 0; i < 10; ++i)
        m.AppendTriangle(10, i, (i + 1) % 10);
}

// An open tube of k vertices a ring from height z0 to z1, wound outwards
// (bFlip reverses every triangle).
void Tube(VFTriangleMesh& m, float z0, float z1, bool bFlip = false, unsigned k = 8)
{
    const unsigned base = m.GetMaxVertexID();
    for (float z : {z0, z1})
        for (unsigned i = 0; i < k; ++i) {
            const float a = float(i) * 6.2831853f / float(k);
            m.AppendVertex(Vector3f(std::cos(a), std::sin(a), z));
        }
    for (unsigned i = 0; i < k; ++i) {
        const unsigned a = base + i, b = base + (i + 1) % k, c = a + k, d = b + k;
        if (bFlip) {
            m.AppendTriangle(a, d, b);
            m.AppendTriangle(a, c, d);
        } else {
            m.AppendTriangle(a, b, d);
            m.AppendTriangle(a, d, c);
        }
    }
}

} // namespace

TEST(MeshBoundaryQueries, VerticesAndEdgesOfTheBoundary)
{
    VFTriangleMesh tri;
    meshfix::Triangle(tri);
    std::vector<unsigned> vVertices;
    MeshUtils::FindBoundaryVertices(tri, vVertices);
    MeshUtils::FindBoundaryVertices(tri, vVertices); // appended again, not merged
    EXPECT_EQ(vVertices, (std::vector<unsigned>{0, 1, 2, 0, 1, 2}));
    std::vector<std::pair<unsigned, unsigned>> vEdges;
    MeshUtils::FindBoundaryEdges(tri, vEdges);
    EXPECT_EQ(vEdges.size(), 3u);

    VFTriangleMesh bowtie;
    meshfix::BowTie(bowtie);
    vVertices.clear();
    MeshUtils::FindBoundaryVertices(bowtie, vVertices);
    EXPECT_EQ(vVertices, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6})); // the shared vertex once

    VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    vVertices.clear();
    vEdges.clear();
    MeshUtils::FindBoundaryVertices(closed, vVertices);
    MeshUtils::FindBoundaryEdges(closed, vEdges);
    EXPECT_TRUE(vVertices.empty());
    EXPECT_TRUE(vEdges.empty());
    gsk::Box3f box{{7, 7, 7}, {8, 8, 8}};
    MeshUtils::GetBoundaryBounds(closed, box);
    EXPECT_EQ(box.Min[0], 7.0f); // untouched without a boundary
    float fMin, fMax, fMean;
    EXPECT_TRUE(std::isnan(MeshUtils::GetBoundaryEdgeLengthStats(closed, fMin, fMax, fMean)));
    EXPECT_EQ(fMin, FLT_MAX);
    EXPECT_EQ(fMax, 0.0f);
}

TEST(MeshBoundaryQueries, BoundsAndEdgeLengthsOfAGrid)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    grid.SetVertex(12, Vector3f(2, 2, 9)); // interior: no effect on the boundary
    grid.SetVertex(4, Vector3f(4, 0, -1));
    gsk::Box3f box{};
    MeshUtils::GetBoundaryBounds(grid, box);
    EXPECT_EQ(box.Min[2], -1.0f);
    EXPECT_EQ(box.Max[2], 0.0f);
    EXPECT_EQ(box.Max[0], 4.0f);
    float fMin, fMax, fMean;
    const float fReturned = MeshUtils::GetBoundaryEdgeLengthStats(grid, fMin, fMax, fMean);
    EXPECT_EQ(fReturned, fMean);
    EXPECT_EQ(fMin, 1.0f);
    EXPECT_FLOAT_EQ(fMax, std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(fMean, (14.0f + 2 * std::sqrt(2.0f)) / 16.0f);
}

TEST(MeshBoundaryQueries, SpansOfALoopInsideAVertexList)
{
    VFTriangleMesh disc;
    Disc(disc);
    Loops loops;
    ASSERT_TRUE(MeshUtils::FindBoundaryLoops(disc, loops));
    ASSERT_EQ(loops, (Loops{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));
    const struct {
        const char* name;
        std::vector<unsigned> list;
        Loops spans;
        Loops whole;
    } cases[] = {
        {"run through the start comes last", {8, 9, 0, 1, 5}, {{5}, {8, 9, 0, 1}}, {}},
        {"run starting at the start", {0, 1, 5}, {{5}, {0, 1}}, {}},
        {"run ending at the end", {3, 9, 8}, {{3}, {8, 9}}, {}},
        {"all vertices", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {}, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"none", {10}, {}, {}},
    };
    for (const auto& c : cases) {
        Loops spans, whole;
        MeshUtils::FindBoundarySpans(disc, c.list, spans, whole);
        EXPECT_EQ(spans, c.spans) << c.name;
        EXPECT_EQ(whole, c.whole) << c.name;
    }
}

TEST(MeshBoundaryQueries, CutLoopsOfASubMesh)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    const struct {
        const char* name;
        std::vector<unsigned> triangles;
        unsigned markID;
        std::size_t expected;
    } cases[] = {
        {"inner block is cut all round", {10, 11, 12, 13}, gsk::IMesh::InvalidID, 1},
        {"whole grid lies on the base boundary", {}, gsk::IMesh::InvalidID, 0},
        {"a marked vertex makes it a cut loop", {}, 0, 1},
    };
    for (const auto& c : cases) {
        std::vector<unsigned> vTriangles = c.triangles;
        if (vTriangles.empty())
            MeshUtils::GetTriangleIDs(grid, vTriangles);
        VFTriangleMesh sub;
        gsk::IDMap vertexMap;
        MeshUtils::GetSubMesh(grid, sub, vTriangles, &vertexMap, nullptr, false);
        Loops loops;
        MeshUtils::FindCutBoundaryLoops(grid, sub, vertexMap, loops, c.markID);
        EXPECT_EQ(loops.size(), c.expected) << c.name;
    }
}

TEST(MeshBoundaryQueries, LoopMapsOfCoincidentRims)
{
    // Tube A's top rim lies on tube B's bottom rim; B is wound the other way
    // in the second case, so its rim runs the same way as A's.
    for (bool bFlip : {false, true}) {
        SCOPED_TRACE(bFlip);
        VFTriangleMesh a, b;
        Tube(a, 0, 1);
        Tube(b, 1, 2, bFlip);
        Loops loopsA, loopsB;
        ASSERT_TRUE(MeshUtils::FindBoundaryLoops(a, loopsA));
        ASSERT_TRUE(MeshUtils::FindBoundaryLoops(b, loopsB));
        std::vector<gsk::BoundaryLoopMap> maps;
        MeshUtils::GetBoundaryLoopMaps(a, loopsA, b, loopsB, maps, 1e-3f);
        ASSERT_EQ(maps.size(), 1u);
        const gsk::BoundaryLoopMap& m = maps[0];
        ASSERT_EQ(m.vLoopB.size(), m.vLoopA.size());
        for (std::size_t k = 0; k < m.vLoopA.size(); ++k) {
            Vector3f pa, pb;
            a.GetVertex(m.vLoopA[k], pa);
            b.GetVertex(m.vLoopB[k], pb);
            EXPECT_LT((pa - pb).Length(), 1e-5f) << k;
        }
        EXPECT_EQ(m.vLoopA, loopsA[m.nLoopA]);

        maps.clear();
        MeshUtils::GetBoundaryLoopMaps(a, loopsA, b, loopsB, maps, 0.0f); // strict: nothing at 0
        EXPECT_TRUE(maps.empty());
        MeshUtils::GetBoundaryLoopMaps(a, loopsA, a, loopsA, maps, 10.0f); // same mesh: no loop with itself
        for (const auto& map : maps)
            EXPECT_NE(map.nLoopA, map.nLoopB);
    }
    VFTriangleMesh a, b;
    Tube(a, 0, 1, false, 8);
    Tube(b, 1, 2, false, 9); // a rim of another length never maps
    Loops loopsA, loopsB;
    MeshUtils::FindBoundaryLoops(a, loopsA);
    MeshUtils::FindBoundaryLoops(b, loopsB);
    std::vector<gsk::BoundaryLoopMap> maps;
    MeshUtils::GetBoundaryLoopMaps(a, loopsA, b, loopsB, maps, 10.0f);
    EXPECT_TRUE(maps.empty());
}

// ---- vertex merging ----

TEST(MeshVertexMerge, ShortInteriorEdgesCollapseOnlyBelowTheTolerance)
{
    // Vertex 12 (2, 2) moved to (2, 1.5): the interior edge 7-12 has length 0.5.
    const struct {
        const char* name;
        float tolerance;
        bool weighted;
        int selection; // 0 none, 1 both ends, 2 one end
        bool collapsed;
    } cases[] = {
        {"tolerance 0", 0, false, 0, false},
        {"length equal to the tolerance", 0.5f, false, 0, false},
        {"a little shorter", 0.51f, false, 0, true},
        {"weights 4 and 4 double the length", 0.51f, true, 0, false},
        {"weighted, twice the tolerance", 1.01f, true, 0, true},
        {"both ends selected", 0.51f, false, 1, true},
        {"only one end selected", 0.51f, false, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh grid;
        meshfix::Grid(grid, 4);
        grid.SetVertex(12, Vector3f(2, 1.5f, 0));
        std::vector<float> weights(grid.GetMaxVertexID(), 4.0f);
        gsk::MeshSelection selection(&grid);
        if (c.selection >= 1)
            selection.SelectVertex(12);
        if (c.selection == 1)
            selection.SelectVertex(7);
        const unsigned nBefore = grid.GetVertexCount();
        EXPECT_EQ(MeshUtils::MergeVertices(grid, c.tolerance, c.weighted ? &weights : nullptr,
                                           c.selection ? &selection : nullptr),
                  c.collapsed);
        EXPECT_EQ(grid.GetVertexCount(), c.collapsed ? nBefore - 1 : nBefore);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
    }
}

TEST(MeshVertexMerge, BoundaryEdgesAndEdgesBetweenBoundaryVerticesStay)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    grid.SetVertex(1, Vector3f(0.1f, 0, 0)); // boundary edge 0-1 of length 0.1
    EXPECT_FALSE(MeshUtils::MergeVertices(grid, 0.5f, nullptr, nullptr));

    VFTriangleMesh quad;
    meshfix::Grid(quad, 1);
    quad.SetVertex(3, Vector3f(0.2f, 0.2f, 0)); // diagonal 0-3: interior, both ends on the boundary
    EXPECT_FALSE(MeshUtils::MergeVertices(quad, 0.5f, nullptr, nullptr));
    EXPECT_EQ(quad.GetTriangleCount(), 2u);
}

TEST(MeshVertexMerge, OneCallCollapsesOnlyEdgesThatDoNotTouch)
{
    // Vertices 12 and 13 pulled towards 7: edges 7-12 and 7-13 (one triangle)
    // are both short; the first call takes the lower edge ID only.
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    grid.SetVertex(12, Vector3f(2, 1.3f, 0));
    grid.SetVertex(13, Vector3f(2.3f, 1.3f, 0));
    EXPECT_TRUE(MeshUtils::MergeVertices(grid, 0.45f, nullptr, nullptr));
    EXPECT_EQ(grid.GetVertexCount(), 24u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
    int nCalls = 1;
    while (MeshUtils::MergeVertices(grid, 0.45f, nullptr, nullptr))
        ++nCalls;
    EXPECT_GE(nCalls, 2);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(grid));
}

TEST(MeshVertexMerge, ZippingCoincidentRimsLeavesNoBoundaryAtTheSeams)
{
    const struct {
        const char* name;
        int nTubes;
    } cases[] = {{"one tube: nothing to zip", 1}, {"two tubes", 2}, {"four tubes, three seams", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        for (int i = 0; i < c.nTubes; ++i)
            Tube(m, float(i), float(i + 1));
        const unsigned nVertices = m.GetVertexCount();
        Loops kept;
        MeshUtils::ZipBoundaryLoops(m, &kept, 1e-3f);
        EXPECT_EQ(kept.size(), std::size_t(c.nTubes - 1));
        EXPECT_EQ(m.GetVertexCount(), nVertices - 8 * unsigned(c.nTubes - 1));
        Loops loops;
        ASSERT_TRUE(MeshUtils::FindBoundaryLoops(m, loops));
        EXPECT_EQ(loops.size(), 2u);
        for (const auto& loop : loops)
            for (unsigned v : loop) {
                Vector3f p;
                m.GetVertex(v, p);
                EXPECT_TRUE(p[2] == 0.0f || p[2] == float(c.nTubes)) << v;
            }
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    }
}

TEST(MeshVertexMerge, PairsFuseIntoTheKeptVertex)
{
    VFTriangleMesh m;
    Tube(m, 0, 1);
    Tube(m, 1, 2);
    std::vector<unsigned> vDiscard, vKeep;
    for (unsigned i = 0; i < 8; ++i) {
        vDiscard.push_back(8 + i); // tube A's top rim
        vKeep.push_back(16 + i);   // tube B's bottom rim
    }
    MeshUtils::MergeVertexPairs(m, vDiscard, vKeep);
    EXPECT_EQ(m.GetVertexCount(), 24u);
    EXPECT_FALSE(m.IsVertex(8));
    EXPECT_FALSE(m.IsBoundaryVertex(16));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
}
