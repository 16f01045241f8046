// The large-hole path of the hole filler: remeshed fan, collapse passes,
// the fold-removing flip search and the repair of wrongly oriented regions,
// checked by invariants on cubes and bumps, and each pass on a small case.

#include "sculpt/libgeometry/mesh_processing/EdgeFlipOptimizer.h"
#include "sculpt/libgeometry/mesh_processing/HolePatchCollapse.h"
#include "sculpt/libgeometry/mesh_processing/HolePatchRepair.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SimpleHoleFiller.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshState.h"
#include "sculpt/tests/support/RemeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gsk::SimpleHoleFiller;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using namespace remeshfix;
namespace HolePatch = gsk::HolePatch;
constexpr unsigned kNone = 0xFFFFFFFFu;

// Forces the remesh-and-collapse path for the test's lifetime.
struct SkipMinimax {
    SkipMinimax() { SimpleHoleFiller::SetSkipMinimax(true); }
    ~SkipMinimax() { SimpleHoleFiller::SetSkipMinimax(false); }
};

unsigned InteriorVertexCount(const VFTriangleMesh& m)
{
    unsigned n = 0;
    for (unsigned v : m.Vertices())
        n += m.IsBoundaryVertex(v) ? 0 : 1;
    return n;
}

TEST(HolePatch, LargeHolePathClosesACubeFlatAndFoldFree)
{
    SkipMinimax skip;
    struct Case {
        const char* name;
        unsigned nGrid;
        bool bFast;
    };
    for (const Case& c : {Case{"grid 4", 4, false}, Case{"grid 8", 8, false}, Case{"grid 8, fast", 8, true}}) {
        VFTriangleMesh m;
        GridCube(m, c.nGrid);
        CutHole(m, Vector3f(-0.01f, -0.01f, 0.99f), Vector3f(1.01f, 1.01f, 1.01f));
        const auto before = Positions(m, false);
        SimpleHoleFiller filler;
        filler.SetMesh(&m);
        filler.m_bFastMode = c.bFast;
        EXPECT_TRUE(filler.FillAllHoles(SimpleHoleFiller::FillOptions())) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m)) << c.name;
        EXPECT_EQ(BoundaryEdgeCount(m), 0u) << c.name;
        EXPECT_TRUE(ConsistentlyWound(m)) << c.name;
        EXPECT_EQ(FoldedEdgeCount(m), 0u) << c.name;
        EXPECT_NEAR(Area(m), 6.0, 1e-3) << c.name;
        EXPECT_NEAR(SignedVolume(m), 1.0, 1e-3) << c.name;
        for (const auto& [v, p] : before)
            EXPECT_EQ(Position(m, v), p) << c.name << " vertex " << v;
        std::vector<unsigned> added;
        filler.GetNewTriangles(added, false);
        for (unsigned t : added)
            EXPECT_GT(m.GetTriNormal(t).Z(), 0.99f) << c.name << " patch triangle " << t;
        // The collapse passes leave few interior vertices of the fine fan.
        EXPECT_LE(m.GetVertexCount() - before.size(), 4u * c.nGrid) << c.name;
    }
}

TEST(HolePatch, LargeHolePathFollowsACurvedBoundary)
{
    SkipMinimax skip;
    VFTriangleMesh m;
    BumpGrid(m, 12, 0.4f);
    // Whole quads of the grid: the hole's border is a simple loop.
    CutHole(m, Vector3f(0.25f, 0.25f, -1), Vector3f(0.75f, 0.75f, 1));
    std::vector<std::vector<unsigned>> loops;
    ASSERT_TRUE(MeshUtils::FindBoundaryLoops(m, loops));
    ASSERT_EQ(loops.size(), 2u);
    const std::vector<unsigned>& hole = loops[0].size() < loops[1].size() ? loops[0] : loops[1];
    SimpleHoleFiller filler;
    filler.SetMesh(&m);
    EXPECT_TRUE(filler.FillHole(hole, SimpleHoleFiller::FillOptions()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    EXPECT_TRUE(ConsistentlyWound(m));
    EXPECT_EQ(FoldedEdgeCount(m), 0u);
    std::vector<std::vector<unsigned>> after;
    ASSERT_TRUE(MeshUtils::FindBoundaryLoops(m, after));
    EXPECT_EQ(after.size(), 1u) << "only the outer border is left";
    std::vector<unsigned> added;
    filler.GetNewTriangles(added, false);
    for (unsigned t : added)
        EXPECT_GT(m.GetTriNormal(t).Z(), 0.0f) << "patch triangle " << t << " faces down";
}

TEST(HolePatch, InteriorVertexRemovalRefillsTheOneRing)
{
    // The closed fan: centre 0 with six ring vertices, lifted so the ring
    // is not flat; removing the centre leaves four triangles on the ring.
    for (bool bWithNormals : {false, true}) {
        VFTriangleMesh m;
        meshfix::Fan(m);
        m.SetVertex(0, Vector3f(0, 0, 0.3f));
        // Close the rim with a second fan below so that 0 is interior and
        // the ring vertices are interior too.
        const unsigned bottom = m.AppendVertex(Vector3f(0, 0, -0.5f));
        for (unsigned i = 0; i < 6; ++i)
            m.AppendTriangle(bottom, 1 + (i + 1) % 6, 1 + i);
        ASSERT_EQ(BoundaryEdgeCount(m), 0u);
        std::vector<Vector3f> vTriNormals;
        const std::vector<Vector3f> up(8, Vector3f(0, 0, 1));
        std::vector<unsigned> ring;
        ASSERT_TRUE(HolePatch::OrderedOneRing(m, 0, &ring, nullptr, nullptr));
        EXPECT_EQ(ring.size(), 6u);
        EXPECT_TRUE(HolePatch::RemoveVertexAndRetriangulate(m, 0, vTriNormals, bWithNormals ? &up : nullptr));
        EXPECT_FALSE(m.IsVertex(0));
        EXPECT_EQ(m.GetTriangleCount(), 10u);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
        EXPECT_TRUE(ConsistentlyWound(m));
        EXPECT_EQ(BoundaryEdgeCount(m), 0u);
        EXPECT_GT(SignedVolume(m), 0.0);
    }
    // A boundary vertex has no closed ring.
    VFTriangleMesh open;
    meshfix::Grid(open, 2);
    EXPECT_FALSE(HolePatch::OrderedOneRing(open, 0, nullptr, nullptr, nullptr));
}

TEST(HolePatch, ValenceThreeVerticesComeFirst)
{
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    std::vector<Vector3f> vTriNormals(m.GetMaxTriangleID());
    for (unsigned t : m.Triangles())
        vTriNormals[t] = m.GetTriNormal(t);
    float fT = 0;
    const float tip = HolePatch::VertexCollapsePriority(m, vTriNormals, 3, fT);
    EXPECT_LT(tip, -29000.0f);
    EXPECT_NEAR(fT, 2.0f, 1e-6f) << "longest squared edge at vertex 3";

    VFTriangleMesh flat;
    meshfix::Fan(flat);
    std::vector<Vector3f> flatNormals(flat.GetMaxTriangleID(), Vector3f(0, 0, 1));
    float fT2 = 0;
    // Six coplanar edges: c = 1, no turning: 100 + 6 / 100.
    EXPECT_NEAR(HolePatch::VertexCollapsePriority(flat, flatNormals, 0, fT2), 100.06f, 1e-4f);
}

TEST(HolePatch, NearestNeighbourCollapsesEmptyAFlatPatch)
{
    // A hexagon fan: the centre collapses onto a rim vertex, which stays.
    VFTriangleMesh m;
    meshfix::Fan(m);
    const auto rim = Positions(m, true);
    bool bChanged = false;
    EXPECT_TRUE(HolePatch::CollapseToNearestNeighbour(m, {0}, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(InteriorVertexCount(m), 0u);
    EXPECT_EQ(m.GetTriangleCount(), 4u);
    EXPECT_EQ(Positions(m, true), rim);
    bool bNothing = true;
    EXPECT_TRUE(HolePatch::CollapseToNearestNeighbour(m, {}, bNothing));
    EXPECT_FALSE(bNothing);
}

TEST(EdgeFlipOptimizer, OneFlipUnfoldsAConvexQuad)
{
    // Square (0,0) (1,0) (1,1) (0,1) split along (0, 2), with the second
    // triangle wound the other way round: the edge is bad.
    VFTriangleMesh m;
    meshfix::addVertices(m, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0.2f}, {0, 1, 0}});
    m.AppendTriangle(0, 1, 2);
    m.AppendTriangle(0, 2, 3);
    // Push vertex 3 across the diagonal so that triangle (0, 2, 3) folds
    // onto (0, 1, 2); the other diagonal separates them again.
    m.SetVertex(3, Vector3f(0.9f, 0.2f, 0.05f));
    gsk::EdgeFlipOptimizer opt(&m);
    const unsigned diagonal = m.FindEdge(0, 2);
    ASSERT_TRUE(opt.IsBadEdge(diagonal));
    opt.Run();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
    for (unsigned e : m.Edges())
        EXPECT_FALSE(opt.IsBadEdge(e)) << e;
}

TEST(EdgeFlipOptimizer, BoundaryAndNonManifoldEdgesAreNeverBad)
{
    VFTriangleMesh m;
    meshfix::NonManifoldEdge(m);
    gsk::EdgeFlipOptimizer opt(&m);
    for (unsigned e : m.Edges())
        EXPECT_FALSE(opt.IsBadEdge(e));
    const std::string before = meshcheck::FullState(m);
    opt.Run();
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(EdgeFlipOptimizer, UnsolvableFoldIsLeftAsItWas)
{
    // Two triangles facing away across the edge (0, 1) whose flip would
    // duplicate the existing edge (2, 3): nothing can be flipped.
    VFTriangleMesh m;
    meshfix::Tetrahedron(m);
    m.SetVertex(3, Vector3f(0.25f, 0.25f, -0.01f)); // flattens the tetrahedron into folds
    const std::string before = meshcheck::FullState(m);
    gsk::EdgeFlipOptimizer opt(&m);
    opt.Run();
    EXPECT_EQ(meshcheck::FullState(m), before);
}

TEST(HolePatchRepair, PatchWithoutWrongTrianglesIsLeftAlone)
{
    // Hexagon patch fanned from vertex 0, every triangle facing the
    // boundary normals.
    VFTriangleMesh patch;
    std::vector<Vector3f> pos, nrm;
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 3.14159265f / 3.0f;
        pos.push_back(Vector3f(std::cos(a), std::sin(a), 0));
        nrm.push_back(Vector3f(0, 0, 1));
        patch.AppendVertex(pos.back(), &nrm.back());
    }
    for (unsigned i = 1; i + 1 < 6; ++i)
        patch.AppendTriangle(0, i, i + 1);
    const std::string before = meshcheck::FullState(patch);
    SimpleHoleFiller filler;
    std::set<unsigned> wrong;
    EXPECT_FALSE(HolePatch::FindWrongNormalTriangles(filler, patch, {0, 1, 2, 3, 4, 5}, nrm, wrong));
    HolePatch::RepairBadRegions(filler, pos, nrm, {0, 1, 2, 3, 4, 5}, 0.5f, patch);
    EXPECT_EQ(meshcheck::FullState(patch), before);
    EXPECT_EQ(filler.m_nRepairPass, 0);
}

TEST(HolePatchRepair, RegionAsLargeAsThePatchIsNotCutOut)
{
    // Hexagon fanned from vertex 0 with the ear (0, 2, 1) wound wrongly: the
    // grown region takes every triangle around vertex 0, which is all n - 2
    // of them, so the first pass removes nothing and the repair ends.
    VFTriangleMesh patch;
    std::vector<Vector3f> pos, nrm;
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * 3.14159265f / 3.0f;
        pos.push_back(Vector3f(std::cos(a), std::sin(a), 0));
        nrm.push_back(Vector3f(0, 0, 1));
        patch.AppendVertex(pos.back(), &nrm.back());
    }
    patch.AppendTriangle(0, 2, 1);
    for (unsigned i = 2; i + 1 < 6; ++i)
        patch.AppendTriangle(0, i, i + 1);
    const std::string before = meshcheck::FullState(patch);
    SimpleHoleFiller filler;
    std::vector<unsigned> bad;
    std::vector<std::vector<unsigned>> loops;
    ASSERT_TRUE(HolePatch::FindBadRegions(filler, patch, nrm, {0, 1, 2, 3, 4, 5}, bad, loops));
    EXPECT_EQ(bad.size(), 4u);
    HolePatch::RepairBadRegions(filler, pos, nrm, {0, 1, 2, 3, 4, 5}, 0.5f, patch);
    EXPECT_EQ(meshcheck::FullState(patch), before);
}

TEST(HolePatchRepair, WrongEarIsRefilledFacingTheBoundaryNormals)
{
    // A regular 12-gon patch: ears at the odd vertices and the inner hexagon
    // fanned from vertex 0; the ear at vertex 5 is wound against the
    // normals, and vertex 5, with that one triangle, seeds the region.
    VFTriangleMesh patch;
    std::vector<Vector3f> pos, nrm;
    std::vector<unsigned> chain;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 3.14159265f / 6.0f;
        pos.push_back(Vector3f(std::cos(a), std::sin(a), 0));
        nrm.push_back(Vector3f(0, 0, 1));
        chain.push_back(patch.AppendVertex(pos.back(), &nrm.back()));
    }
    for (unsigned i = 1; i < 12; i += 2) {
        if (i == 5)
            patch.AppendTriangle(4, 6, 5);
        else
            patch.AppendTriangle(i - 1, i, (i + 1) % 12);
    }
    for (unsigned i = 2; i + 2 < 12; i += 2)
        patch.AppendTriangle(0, i, i + 2);
    ASSERT_EQ(patch.GetTriangleCount(), 10u);
    SimpleHoleFiller filler;
    std::set<unsigned> wrong;
    ASSERT_TRUE(HolePatch::FindWrongNormalTriangles(filler, patch, chain, nrm, wrong));
    EXPECT_EQ(wrong.size(), 1u);
    HolePatch::RepairBadRegions(filler, pos, nrm, chain, 0.25f, patch);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(patch));
    EXPECT_LE(filler.m_nRepairPass, 3);
    for (unsigned v : chain)
        EXPECT_TRUE(patch.IsVertex(v)) << "hole vertex " << v;
    std::set<unsigned> after;
    EXPECT_FALSE(HolePatch::FindWrongNormalTriangles(filler, patch, chain, nrm, after));
    EXPECT_TRUE(ConsistentlyWound(patch));
    EXPECT_EQ(BoundaryEdgeCount(patch), 12u);
    for (unsigned t : patch.Triangles())
        EXPECT_GT(patch.GetTriNormal(t).Z(), 0.99f) << t;
    EXPECT_NEAR(Area(patch), 3.0, 1e-4);
}

} // namespace
