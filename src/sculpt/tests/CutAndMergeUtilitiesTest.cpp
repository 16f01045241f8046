// Face-group utilities, the loop strip join, the voxel grid behind solid
// making and the composite spatial target of the mesh boolean.

#include "sculpt/libgeometry/base/ThreadRandom.h"
#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/FaceGroupUtils.h"
#include "sculpt/libgeometry/mesh_processing/LoopStripJoin.h"
#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"
#include "sculpt/libgeometry/spatial/CompositeSpatialTarget.h"
#include "sculpt/libgeometry/spatial/IMeshOctree.h"

#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <thread>

using namespace gsk;

namespace {

void Box(VFTriangleMesh& mesh, const Vector3f& centre, float h)
{
    BlockGenerator block;
    block.m_fHalfExtent1 = block.m_fHalfExtent2 = block.m_fHalfExtent3 = h;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 2;
    block.m_vCenter = centre;
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(mesh);
}

std::set<std::uint32_t> Groups(const VFTriangleMesh& mesh)
{
    std::set<std::uint32_t> groups;
    for (unsigned t : mesh.Triangles())
        groups.insert(mesh.GetTriangleGroup(t));
    return groups;
}

} // namespace

TEST(FaceGroupUtils, SettingGroupsRaisesTheCounter)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    mesh.SetNextGroupID(3);
    FaceGroupUtils::SetAllGroupIDs(mesh, 7);
    EXPECT_EQ(Groups(mesh), std::set<std::uint32_t>{7});
    EXPECT_EQ(mesh.GetNextGroupID(), 8u);
    mesh.SetNextGroupID(5);
    FaceGroupUtils::SetGroupID(mesh, {0, 1}, 1);
    EXPECT_EQ(mesh.GetNextGroupID(), 5u);
    EXPECT_EQ(mesh.GetTriangleGroup(0), 1u);
    EXPECT_EQ(mesh.GetTriangleGroup(2), 7u);
}

TEST(FaceGroupUtils, EveryConnectedPieceGetsItsOwnGroup)
{
    VFTriangleMesh mesh;
    meshfix::BowTie(mesh); // two pieces touching at a vertex only
    meshfix::addVertices(mesh, {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
    mesh.AppendTriangle(7, 8, 9);
    mesh.SetNextGroupID(4);
    std::vector<std::uint32_t> groups;
    FaceGroupUtils::AssignComponentGroups(mesh, groups);
    EXPECT_EQ(groups, (std::vector<std::uint32_t>{4, 5, 6}));
    EXPECT_EQ(mesh.GetNextGroupID(), 7u);
    EXPECT_EQ(mesh.GetTriangleGroup(0), 4u);
    EXPECT_EQ(mesh.GetTriangleGroup(1), 4u);
    EXPECT_EQ(mesh.GetTriangleGroup(2), 5u);
    EXPECT_EQ(mesh.GetTriangleGroup(4), 6u);
    // The flag bit is handed back.
    EXPECT_TRUE(mesh.ReserveTriangleFlagBit(8));
}

TEST(FaceGroupUtils, TransferTakesTheSourceGroupsUnderFreshIDs)
{
    for (std::uint32_t nSourceGroup : {5u, 0u}) {
        VFTriangleMesh* pSource = new VFTriangleMesh;
        meshfix::Grid(*pSource, 4);
        FaceGroupUtils::SetAllGroupIDs(*pSource, nSourceGroup);
        GSurface source(pSource, nullptr, true);
        VFTriangleMesh* pTarget = new VFTriangleMesh;
        meshfix::Grid(*pTarget, 3);
        pTarget->SetNextGroupID(9);
        GSurface target(pTarget, nullptr, true);
        FaceGroupUtils::TransferGroups(source, target, 0.1f, 0.78f);
        const std::uint32_t expected = nSourceGroup == 0 ? 0u : 9u;
        EXPECT_EQ(Groups(*pTarget), std::set<std::uint32_t>{expected});
        EXPECT_EQ(pTarget->GetNextGroupID(), nSourceGroup == 0 ? 9u : 10u);
    }
}

TEST(LoopStripJoin, JoinsTwoLoopsWithOneStrip)
{
    struct Case {
        unsigned n1, n2;
    } cases[] = {{4, 4}, {3, 6}, {6, 3}};
    for (const Case& c : cases) {
        VFTriangleMesh mesh;
        std::vector<unsigned> loop1, loop2;
        for (unsigned i = 0; i < c.n1; ++i) {
            const float a = 6.2831853f * float(i) / float(c.n1);
            loop1.push_back(mesh.AppendVertex(Vector3f(std::cos(a), std::sin(a), 0)));
        }
        // The second loop runs the other way, one unit up.
        for (unsigned i = 0; i < c.n2; ++i) {
            const float a = -6.2831853f * float(i) / float(c.n2) + 0.3f;
            loop2.push_back(mesh.AppendVertex(Vector3f(std::cos(a), std::sin(a), 1)));
        }
        LoopStripJoin join;
        join.m_pMesh = &mesh;
        join.m_pLoop1 = &loop1;
        join.m_pLoop2 = &loop2;
        ASSERT_TRUE(join.Join(false)) << c.n1 << " x " << c.n2;
        EXPECT_EQ(join.m_vStripTriangles.size(), c.n1 + c.n2);
        EXPECT_EQ(mesh.GetTriangleCount(), c.n1 + c.n2);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
        // An orientable tube: no directed edge twice, every loop vertex used.
        std::map<std::pair<unsigned, unsigned>, int> directed;
        std::set<unsigned> used;
        for (unsigned t : mesh.Triangles()) {
            const unsigned* v = mesh.GetTriangle(t);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ((++directed[{v[k], v[(k + 1) % 3]}]), 1);
                used.insert(v[k]);
            }
        }
        EXPECT_EQ(used.size(), c.n1 + c.n2);
    }
    VFTriangleMesh mesh;
    std::vector<unsigned> loop{mesh.AppendVertex(Vector3f(0, 0, 0))}, empty;
    LoopStripJoin join;
    join.m_pMesh = &mesh;
    join.m_pLoop1 = &empty;
    join.m_pLoop2 = &loop;
    EXPECT_FALSE(join.Join(false));
}

TEST(VoxelGrid, TrilinearSamplesAndGradients)
{
    VoxelGrid<float, float> grid;
    grid.Initialize(Vector3f(0, 0, 0), 0.5f, 4, 3, 3);
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 4; ++i)
                grid.m_vValues[i + 4 * (j + 3 * k)] = (i + 0.5f) * 0.5f; // f = x at centres
    Vector3f g;
    EXPECT_FLOAT_EQ(grid.Sample(Vector3f(0.75f, 0.25f, 0.25f)), 0.75f);
    EXPECT_FLOAT_EQ(grid.Sample(Vector3f(1.0f, 0.6f, 0.7f), &g), 1.0f);
    EXPECT_NEAR(g[0], 0.5f, 1e-6f); // per cell fraction, not per unit length
    EXPECT_NEAR(g[1], 0.0f, 1e-6f);
    // Outside the grid the border samples are used.
    EXPECT_FLOAT_EQ(grid.Sample(Vector3f(-5, 0.25f, 0.25f)), 0.25f);
    EXPECT_FLOAT_EQ(grid.Sample(Vector3f(9, 0.25f, 0.25f)), 1.75f);
}

TEST(VoxelGrid, SplatOnlyLowersValues)
{
    VoxelGrid<float, float> grid;
    grid.Initialize(Vector3f(0, 0, 0), 1, 5, 5, 5);
    std::fill(grid.m_vValues.begin(), grid.m_vValues.end(), 1.0f);
    grid.SplatSphere(Vector3f(2.5f, 2.5f, 2.5f), 0, 0);
    EXPECT_FLOAT_EQ(grid.m_vValues[2 + 5 * (2 + 5 * 2)], 0.0f);
    EXPECT_FLOAT_EQ(grid.m_vValues[3 + 5 * (2 + 5 * 2)], 1.0f); // distance 1, not lower
    grid.SplatSphere(Vector3f(2.5f, 2.5f, 2.5f), 1.5f, 1);
    EXPECT_FLOAT_EQ(grid.m_vValues[2 + 5 * (2 + 5 * 2)], -1.5f);
    EXPECT_FLOAT_EQ(grid.m_vValues[4 + 5 * (2 + 5 * 2)], 0.5f);
    EXPECT_FLOAT_EQ(grid.m_vValues[0], 1.0f); // beyond the splat's cells
}

TEST(VoxelGrid, SmoothingPassBlendsInteriorCellsOnly)
{
    VoxelGrid<float, float> grid;
    grid.Initialize(Vector3f(0, 0, 0), 1, 4, 4, 4);
    for (std::size_t i = 0; i < grid.m_vValues.size(); ++i)
        grid.m_vValues[i] = float(i % 7);
    const std::vector<float> before = grid.m_vValues;
    VoxelGridSmoother smoother;
    smoother.m_pSource = &grid;
    smoother.Pass(0.0f);
    EXPECT_EQ(grid.m_vValues, before);
    smoother.Pass(1.0f);
    auto at = [&](const std::vector<float>& v, int i, int j, int k) { return v[i + 4 * (j + 4 * k)]; };
    float s = 0;
    for (int dk = -1; dk <= 1; ++dk)
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di)
                if (di || dj || dk)
                    s += at(before, 1 + di, 1 + dj, 1 + dk);
    EXPECT_NEAR(at(grid.m_vValues, 1, 1, 1), s / 26, 1e-5f);
    EXPECT_EQ(at(grid.m_vValues, 0, 1, 1), at(before, 0, 1, 1));
    EXPECT_EQ(at(grid.m_vValues, 3, 3, 3), at(before, 3, 3, 3));
}

TEST(VoxelGrid, BlockyFacesOfOneInsideCellCloseACube)
{
    VoxelGrid<float, float> grid;
    grid.Initialize(Vector3f(0, 0, 0), 0.5f, 3, 3, 3);
    std::fill(grid.m_vValues.begin(), grid.m_vValues.end(), 1.0f);
    grid.m_vValues[1 + 3 * (1 + 3 * 1)] = -1.0f;
    VFTriangleMesh mesh;
    grid.ExtractBlockyMesh([](float a, float b) { return a < 0 && b > 0; }, mesh);
    EXPECT_EQ(mesh.GetTriangleCount(), 12u);
    EXPECT_EQ(mesh.GetVertexCount(), 8u);
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh));
    EXPECT_NEAR(solidcheck::SignedVolume(mesh), 0.125, 1e-6);
}

TEST(GridImplicit, SeedsAtAStrideThatGrowsWithThePiece)
{
    struct Case {
        unsigned nGrid;
        std::size_t nSeeds;
    } cases[] = {{5, 50}, {10, 100}};
    for (const Case& c : cases) {
        VFTriangleMesh* pMesh = new VFTriangleMesh;
        meshfix::Grid(*pMesh, c.nGrid);
        GSurface surface(pMesh, nullptr, true);
        M2SGridImplicit implicit;
        M2SGridImplicit::AddSeedPoints(implicit, surface, 0.5f, nullptr);
        ASSERT_EQ(implicit.m_vSeeds.size(), c.nSeeds);
        EXPECT_NEAR(std::fabs(implicit.m_vSeeds[0][2]), 0.5f, 1e-6f); // offset along the normal
        std::vector<float> buffer(3 * c.nSeeds);
        int nCount = -1;
        implicit.GetSeeds(buffer.data(), nCount, int(buffer.size()));
        EXPECT_EQ(nCount, int(3 * c.nSeeds));
        implicit.GetSeeds(buffer.data(), nCount, 5);
        EXPECT_EQ(nCount, 3);
    }
}

TEST(CompositeSpatialTarget, NearestPointFollowsTheOperation)
{
    VFTriangleMesh a, b;
    Box(a, Vector3f(0, 0, 0), 1);
    Box(b, Vector3f(1.5f, 0, 0), 1); // bites into A from +x
    IMeshOctree treeA(&a), treeB(&b);
    auto curve = boost::shared_ptr<SegmentSet>(new SegmentSet);
    curve->AddSegment(Segment3f::FromEndpoints({0.5f, 1, -1}, {0.5f, 1, 1}));

    // A minus B: a point in the bitten-out part projects onto B's wall
    // inside A, with B's normal reversed (out of the cavity, towards -x).
    CompositeSpatialTarget difference(&treeA, &treeB, 1, curve);
    difference.PrepareForQueries();
    Vector3f q, n;
    unsigned tID = 0;
    int nOperand = -2;
    ASSERT_TRUE(difference.FindNearestPoint(Vector3f(0.6f, 0.1f, 0.2f), q, &n, tID, nOperand));
    EXPECT_EQ(nOperand, 1);
    EXPECT_NEAR(q[0], 0.5f, 1e-5f);
    EXPECT_NEAR(n[0], 1.0f, 1e-5f);
    EXPECT_TRUE(difference.IsInside(Vector3f(0, 0.1f, 0.2f)));
    EXPECT_FALSE(difference.IsInside(Vector3f(0.8f, 0.1f, 0.2f)));

    // Union: a point near A's far side gets A's surface.
    CompositeSpatialTarget unionTarget(&treeA, &treeB, 0, curve);
    ASSERT_TRUE(unionTarget.FindNearestPoint(Vector3f(-0.9f, 0.1f, 0.2f), q, &n, tID, nOperand));
    EXPECT_EQ(nOperand, 0);
    EXPECT_NEAR(q[0], -1.0f, 1e-5f);
    EXPECT_TRUE(unionTarget.IsInside(Vector3f(2.2f, 0, 0)));

    EXPECT_FALSE(unionTarget.SupportsRayIntersection());
    Vector3f hit;
    EXPECT_FALSE(unionTarget.FindRayIntersection(Vector3f(0, 0, 5), Vector3f(0, 0, -1), hit, nullptr));
}

TEST(CompositeSpatialTarget, EmptyOperandFindsNothing)
{
    VFTriangleMesh a, empty;
    Box(a, Vector3f(0, 0, 0), 1);
    IMeshOctree treeA(&a), treeB(&empty);
    CompositeSpatialTarget target(&treeA, &treeB, 0, boost::shared_ptr<SegmentSet>(new SegmentSet));
    target.PrepareForQueries();
    Vector3f q(7, 7, 7);
    EXPECT_FALSE(target.FindNearestPoint(Vector3f(0, 0, 2), q, nullptr, 0));
    EXPECT_EQ(q, Vector3f(7, 7, 7));
}

TEST(ThreadRandom, EachThreadDrawsItsOwnSequence)
{
    ThreadSrand(313126123);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(ThreadRand());
    std::vector<int> other;
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i)
            other.push_back(ThreadRand());
    });
    worker.join();
    ThreadSrand(313126123);
    for (int v : first) {
        EXPECT_EQ(ThreadRand(), v);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, kThreadRandMax);
    }
    for (int v : other)
        EXPECT_TRUE(v >= 0 && v <= kThreadRandMax);
}

TEST(CompositeSpatialTarget, PointsOfNeitherSurfaceGoToTheJoinCurve)
{
    // The intersection of two boxes that face each other across a gap: from
    // the middle of the gap neither nearest point lies inside the other box.
    VFTriangleMesh a, b;
    Box(a, Vector3f(-2, 0, 0), 1);
    Box(b, Vector3f(2, 0, 0), 1);
    IMeshOctree treeA(&a), treeB(&b);
    auto curve = boost::shared_ptr<SegmentSet>(new SegmentSet);
    curve->AddSegment(Segment3f::FromEndpoints({0, 0, -1}, {0, 0, 1}));
    CompositeSpatialTarget target(&treeA, &treeB, 2, curve);
    target.PrepareForQueries();
    Vector3f q, n;
    unsigned tID = 0;
    int nOperand = 5;
    EXPECT_TRUE(target.FindNearestPoint(Vector3f(0, 0.2f, 0.5f), q, nullptr, tID, nOperand));
    EXPECT_EQ(q, Vector3f(0, 0, 0.5f));
    EXPECT_EQ(nOperand, -1);
    EXPECT_EQ(tID, IMesh::InvalidID);
    // The two facing normals cancel: no normal to give, so no answer.
    EXPECT_FALSE(target.FindNearestPoint(Vector3f(0, 0.2f, 0.5f), q, &n, tID, nOperand));
}
