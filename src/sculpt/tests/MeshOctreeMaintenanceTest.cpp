// Octree upkeep: full, partial and incremental compaction agree on which
// nodes stay, released nodes are announced and never left named anywhere,
// and the displaced index follows an overlay and is walked by the frustum.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshDisplacement.h"
#include "sculpt/libgeometry/spatial/Frustum.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/SpatialBruteForce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

using gsk::Vector3f;

namespace {

using Node = gsk::IMeshOctree::OctreeNode;
using CellKey = std::tuple<int, int, int, int>;

// The tree's shape: each node's cell with its entries and subtree count.
struct Shape
{
    std::map<CellKey, std::pair<std::vector<std::uint32_t>, std::uint64_t>> cells;
    bool operator==(const Shape& o) const { return cells == o.cells; }
};

Shape ShapeOf(const gsk::IMeshOctree& octree)
{
    Shape s;
    std::vector<const Node*> stack{octree.GetRoot()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        s.cells[{n->nLevel, n->x, n->y, n->z}] = {n->vTriangles, n->nSubtreeTriangles};
        for (const Node* c : n->pChildren)
            if (c != nullptr)
                stack.push_back(c);
    }
    return s;
}

// After a compaction no node but the root is an empty leaf, and every
// node's subtree count is what its subtree holds.
::testing::AssertionResult Compacted(const gsk::IMeshOctree& octree)
{
    std::vector<const Node*> stack{octree.GetRoot()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        bool bLeaf = true;
        for (const Node* c : n->pChildren)
            if (c != nullptr) {
                bLeaf = false;
                stack.push_back(c);
            }
        if (n != octree.GetRoot() && bLeaf && n->vTriangles.empty())
            return ::testing::AssertionFailure() << "empty leaf at level " << n->nLevel;
        if (n->nSubtreeTriangles != octree.CountTriangleEntries(n))
            return ::testing::AssertionFailure() << "subtree count " << n->nSubtreeTriangles << " at level "
                                                 << n->nLevel << ", holds " << octree.CountTriangleEntries(n);
    }
    return ::testing::AssertionSuccess();
}

std::size_t NodeCount(const gsk::IMeshOctree& octree)
{
    return ShapeOf(octree).cells.size();
}

// Pool nodes are reused, so a pointer may be announced more than once.
struct ReleaseCounter
{
    std::size_t nReleased = 0;
    std::set<const Node*> released;
    boost::signals2::scoped_connection connection;
    explicit ReleaseCounter(gsk::IMeshOctree& octree)
        : connection(octree.m_NodeReleased.connect([this](const Node* n) {
              ++nReleased;
              released.insert(n);
          }))
    {
    }
};

std::vector<std::uint32_t> RandomTriangles(const gsk::VFTriangleMesh& mesh, std::mt19937& random, std::size_t n)
{
    std::vector<std::uint32_t> all;
    for (unsigned t : mesh.Triangles())
        all.push_back(t);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(std::min(n, all.size()));
    return all;
}

} // namespace

// Seeded random removals and moves; one octree compacts incrementally from
// its dirty lists, its twin compacts fully: the same nodes stay.
TEST(MeshOctreeMaintenance, DirtyNodeCompactionMatchesFullCompaction)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        gsk::VFTriangleMesh mesh;
        spatialbrute::BumpySphere(mesh, 16, 20);
        gsk::IMeshOctree incremental, full;
        for (gsk::IMeshOctree* o : {&incremental, &full}) {
            o->SetMesh(&mesh);
            o->SetMaxDepth(7);
            o->Rebuild();
        }
        incremental.SetTrackDirtyNodes(true);
        ReleaseCounter announced(incremental);
        std::int32_t nReleased = 0;
        for (int round = 0; round < 6; ++round) {
            const std::vector<std::uint32_t> removed = RandomTriangles(mesh, random, 40);
            for (std::uint32_t t : removed)
                mesh.RemoveTriangle(t);
            incremental.RemoveTriangles(removed);
            full.RemoveTriangles(removed);
            // Move a few vertices and re-place their triangles.
            std::vector<std::uint32_t> moved = RandomTriangles(mesh, random, 10);
            for (std::uint32_t t : moved) {
                unsigned v[3];
                mesh.GetTriangle(t, v);
                mesh.SetVertex(v[0], mesh.GetVertexRecord(v[0]).vPosition * 0.7f);
            }
            incremental.UpdateTriangles(moved);
            full.UpdateTriangles(moved);

            const std::size_t nBefore = NodeCount(incremental);
            std::int32_t nRound = 0;
            incremental.CompactDirtyNodes(nRound);
            full.Compact(false);
            nReleased += nRound;
            EXPECT_EQ(NodeCount(incremental), nBefore - std::size_t(nRound)) << "seed " << seed;
            EXPECT_TRUE(ShapeOf(incremental) == ShapeOf(full)) << "seed " << seed << " round " << round;
            EXPECT_TRUE(Compacted(incremental)) << "seed " << seed << " round " << round;
        }
        EXPECT_GT(nReleased, 0);
        EXPECT_EQ(announced.nReleased, std::size_t(nReleased));
        EXPECT_EQ(incremental.CountTriangleEntries(incremental.GetRoot()), mesh.GetTriangleCount());
    }
}

TEST(MeshOctreeMaintenance, EmptiedBranchesGoUpToTheFirstNonEmptyAncestor)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 16);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    octree.SetMaxDepth(8);
    octree.Rebuild();
    ASSERT_TRUE(Compacted(octree));

    // Remove every triangle: only the root stays, with nothing below.
    std::vector<std::uint32_t> all;
    for (unsigned t : mesh.Triangles())
        all.push_back(t);
    octree.RemoveTriangles(all);
    ReleaseCounter announced(octree);
    const std::size_t nBefore = NodeCount(octree);
    octree.Compact(true);
    EXPECT_EQ(NodeCount(octree), 1u);
    EXPECT_EQ(announced.nReleased, nBefore - 1);
    EXPECT_EQ(announced.released.count(octree.GetRoot()), 0u);
    EXPECT_EQ(octree.GetRoot()->nSubtreeTriangles, 0u);

    // Tracking off: the dirty flags are there, but nothing is listed.
    gsk::IMeshOctree untracked;
    untracked.SetMesh(&mesh);
    untracked.SetMaxDepth(8);
    untracked.Rebuild();
    untracked.RemoveTriangles(all);
    const Shape shape = ShapeOf(untracked);
    std::int32_t nCounter = 0;
    untracked.CompactDirtyNodes(nCounter);
    EXPECT_EQ(nCounter, 0);
    EXPECT_TRUE(ShapeOf(untracked) == shape);
}

TEST(MeshOctreeMaintenance, PartialCompactionTouchesOneRootChild)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 16);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    octree.SetMaxDepth(8);
    octree.SetTrackDirtyNodes(true);
    octree.PartialCompact(0, true); // no root yet: nothing happens
    octree.Rebuild();
    std::vector<std::uint32_t> all;
    for (unsigned t : mesh.Triangles())
        all.push_back(t);
    octree.RemoveTriangles(all);
    int nChild = -1;
    for (int i = 0; i < 8 && nChild < 0; ++i)
        if (octree.GetRoot()->pChildren[i] != nullptr)
            nChild = i;
    ASSERT_GE(nChild, 0);
    const Node* pChild = octree.GetRoot()->pChildren[nChild];
    octree.PartialCompact(nChild, false);
    EXPECT_EQ(octree.GetRoot()->pChildren[nChild], pChild) << "the root child itself stays linked";
    for (const Node* c : pChild->pChildren)
        EXPECT_EQ(c, nullptr);
    // The dirty lists no longer name what the partial compaction released:
    // finishing incrementally works on live nodes only.
    std::int32_t nCounter = 0;
    octree.CompactDirtyNodes(nCounter);
    EXPECT_EQ(NodeCount(octree), 1u);
    EXPECT_TRUE(Compacted(octree));
}

namespace {

// Collects what a frustum walk reports.
struct FrustumCollector : gsk::IMeshOctree::IFrustumTraversal
{
    std::multiset<std::uint32_t> seen;
    int nInsideNodes = 0;
    bool NextNode(const Node*, bool bInside) override
    {
        nInsideNodes += bInside ? 1 : 0;
        return true;
    }
    void NextTriangle(std::uint32_t t) override { seen.insert(t); }
};

// Looking down -Z from (x, y, 10) at the square of half width w around
// (x, y) (H x U = D, so H is -X).
gsk::Frustum LookingDown(float x, float y, float fHalfWidth)
{
    return gsk::Frustum(Vector3f(x, y, 10), Vector3f(0, 0, -1), Vector3f(-1, 0, 0), Vector3f(0, 1, 0), 1,
                        std::atan(fHalfWidth / 10), std::atan(fHalfWidth / 10), 100, 100, false);
}

} // namespace

TEST(MeshOctreeMaintenance, DisplacedIndexFollowsTheOverlay)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 8); // [0, 8]^2 at z = 0
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    octree.SetMaxDepth(6);
    octree.Rebuild();
    gsk::MeshDisplacement displacement(&mesh);
    octree.SetDisplacement(&displacement);
    {
        AssertCapture asserts;
        octree.SetDisplacement(&displacement);
        EXPECT_TRUE(asserts.contains("m_pDisplacement == NULL"));
    }
    // Triangles 0 and 1 (the cell at the origin) move to around (-20, -20).
    std::set<unsigned> moved;
    for (unsigned t : {0u, 1u}) {
        unsigned v[3];
        mesh.GetTriangle(t, v);
        moved.insert(v, v + 3);
    }
    for (unsigned v : moved)
        displacement.SetPosition(v, mesh.GetVertexRecord(v).vPosition - Vector3f(20, 20, 0));
    std::vector<std::uint32_t> touched;
    for (unsigned t : mesh.Triangles()) {
        unsigned v[3];
        mesh.GetTriangle(t, v);
        if (moved.count(v[0]) || moved.count(v[1]) || moved.count(v[2]))
            touched.push_back(t);
    }
    octree.InsertDisplacedTriangles(touched);
    octree.InsertDisplacedTriangles(touched); // again: replaces, never doubles

    FrustumCollector nearOrigin;
    nearOrigin.m_Frustum = LookingDown(0, 0, 3);
    octree.TraverseFrustum(nearOrigin);
    FrustumCollector farAway;
    farAway.m_Frustum = LookingDown(-20, -20, 2);
    octree.TraverseFrustum(farAway);
    // Triangles 0 and 1 moved whole; their neighbours stretch from the old
    // place to the new and may be seen from both, but only once each.
    for (std::uint32_t t : touched) {
        EXPECT_EQ(farAway.seen.count(t), 1u) << "displaced entry of triangle " << t;
        if (t <= 1)
            EXPECT_EQ(nearOrigin.seen.count(t), 0u) << "regular entry of displaced triangle " << t << " skipped";
        else
            EXPECT_LE(nearOrigin.seen.count(t), 1u) << t;
    }
    EXPECT_GT(nearOrigin.seen.size(), 4u);
    {
        AssertCapture asserts;
        octree.CheckNoDisplacement();
        EXPECT_TRUE(asserts.contains("m_pDisplacement == NULL"));
        EXPECT_TRUE(asserts.contains("pDisplacedNode == NULL"));
        EXPECT_TRUE(asserts.contains("pCur->vDisplacedTriangles.empty()"));
    }

    // The undisplaced walk sees every triangle once.
    octree.RemoveDisplacedTriangles(touched);
    octree.ClearDisplacement();
    {
        AssertCapture asserts;
        octree.CheckNoDisplacement();
        EXPECT_TRUE(asserts.reports.empty());
    }
    FrustumCollector everything;
    everything.m_Frustum = LookingDown(0, 0, 100);
    octree.TraverseFrustum(everything);
    EXPECT_EQ(everything.seen.size(), std::size_t(mesh.GetTriangleCount()));
    EXPECT_EQ(std::set<std::uint32_t>(everything.seen.begin(), everything.seen.end()).size(),
              everything.seen.size());
    EXPECT_GT(everything.nInsideNodes, 0);
}

// A node that holds only displaced entries goes at compaction; its
// triangles lose their displaced entry instead of naming a pooled node.
TEST(MeshOctreeMaintenance, CompactionReleasesNodesHoldingOnlyDisplacedEntries)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 8);
    gsk::IMeshOctree octree;
    octree.SetMesh(&mesh);
    octree.SetMaxDepth(6);
    octree.Rebuild();
    gsk::MeshDisplacement displacement(&mesh);
    octree.SetDisplacement(&displacement);
    // Lift everything far above: the displaced entries land in nodes of
    // their own.
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
        displacement.SetPosition(v, mesh.GetVertexRecord(v).vPosition + Vector3f(0, 0, 30));
    std::vector<std::uint32_t> all;
    for (unsigned t : mesh.Triangles())
        all.push_back(t);
    octree.InsertDisplacedTriangles(all);
    octree.FlushModifiedNodes();
    octree.Compact(false);
    EXPECT_TRUE(Compacted(octree));
    // Whatever displaced entries remain are in live nodes; removing them all
    // leaves no trace.
    octree.RemoveDisplacedTriangles(all);
    octree.ClearDisplacement();
    AssertCapture asserts;
    octree.CheckNoDisplacement();
    EXPECT_TRUE(asserts.reports.empty());
}
