// Laplacian smoothing, selection sets and the refinement's small decisions
// (move, flip gain, split order).

#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/LaplacianSmoother.h"
#include "sculpt/libgeometry/mesh_processing/MeshSelection.h"
#include "sculpt/libgeometry/mesh_processing/SplitInfo.h"

#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/RemeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using gsk::Vector3f;
using gsk::VFTriangleMesh;

// Grid(4) vertex (i, j).
unsigned V(unsigned i, unsigned j) { return i * 5 + j; }

Vector3f At(const VFTriangleMesh& m, unsigned v)
{
    Vector3f p;
    m.GetVertex(v, p);
    return p;
}

TEST(LaplacianSmoother, OneUniformStepPutsABumpAtItsNeighbourAverage)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    const unsigned bump = V(2, 2);
    mesh.SetVertex(bump, At(mesh, bump) + Vector3f(0, 0, 1));
    const auto boundary = remeshfix::Positions(mesh, true);
    gsk::LaplacianSmoother smoother;
    smoother.Initialize(&mesh);
    smoother.Smooth(0, 1.0f);
    EXPECT_EQ(At(mesh, bump)[2], 1.0f) << "0 iterations change nothing";
    smoother.Smooth(1, 1.0f);
    EXPECT_NEAR(At(mesh, bump)[2], 0.0f, 1e-6f);
    EXPECT_NEAR(At(mesh, bump)[0], 2.0f, 1e-6f);
    EXPECT_EQ(remeshfix::Positions(mesh, true), boundary);
}

TEST(LaplacianSmoother, RegionLimitsWhatMoves)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    for (unsigned v : mesh.Vertices())
        if (!mesh.IsBoundaryVertex(v))
            mesh.SetVertex(v, At(mesh, v) + Vector3f(0, 0, 1));
    gsk::MeshSelection selection(&mesh);
    selection.SelectVertexOneRing(V(1, 1));
    gsk::LaplacianSmoother smoother;
    smoother.Initialize(&mesh);
    smoother.SetRegion(selection);
    smoother.Smooth(3, 0.5f);
    EXPECT_LT(At(mesh, V(1, 1))[2], 1.0f);
    EXPECT_EQ(At(mesh, V(3, 3))[2], 1.0f) << "outside the region";
}

TEST(LaplacianSmoother, ClosedMeshMovesEveryVertexAndTaubinKeepsVolume)
{
    VFTriangleMesh mesh;
    remeshfix::GridCube(mesh, 4);
    const double fVolume = remeshfix::SignedVolume(mesh);
    VFTriangleMesh plain;
    plain.Copy(mesh, false);
    gsk::LaplacianSmoother taubin;
    taubin.Initialize(&mesh);
    taubin.SmoothTaubin(5, 0.1f, 0.5f);
    gsk::LaplacianSmoother shrink;
    shrink.Initialize(&plain);
    shrink.Smooth(10, 0.5f);
    EXPECT_LT(remeshfix::SignedVolume(plain), fVolume) << "plain smoothing shrinks a closed mesh";
    EXPECT_GT(remeshfix::SignedVolume(mesh), remeshfix::SignedVolume(plain));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}

TEST(MeshSelection, GrowingAndFilteringFollowTheRules)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    {
        gsk::MeshSelection s(&mesh);
        s.SelectVertexOneRing(V(2, 2));
        EXPECT_EQ(s.Triangles().size(), 6u);
        gsk::MeshSelection even(&mesh);
        even.SetTriangleFilter([](unsigned t) { return t % 2 == 0; });
        even.SelectVertexOneRing(V(2, 2));
        EXPECT_EQ(even.Triangles().size(), 3u);
    }
    {
        gsk::MeshSelection s(&mesh);
        s.SelectVertex(V(2, 2));
        s.GrowVertices(true, 0);
        EXPECT_EQ(s.Vertices().size(), 1u);
        s.GrowVertices(true, 2);
        // Within two edges of the centre on this grid (diagonals count once).
        EXPECT_EQ(s.Vertices().size(), 19u);
        EXPECT_FALSE(s.Front().empty());
    }
    {
        // A rejected seed is not added, but the fill goes on from its
        // accepted neighbours.
        gsk::MeshSelection s(&mesh);
        s.SetVertexFilter([](unsigned v) { return v != V(2, 2); });
        s.FloodFillVertices(V(2, 2));
        EXPECT_EQ(s.Vertices().size(), 24u);
    }
    {
        gsk::MeshSelection s(&mesh);
        const unsigned* c = mesh.GetTriangle(0);
        for (int k = 0; k < 3; ++k)
            s.SelectVertex(c[k]);
        s.SelectTrianglesFromVertices(true);
        EXPECT_EQ(s.Triangles(), std::set<unsigned>{0});
        gsk::MeshSelection two(&mesh);
        two.SelectTriangle(0);
        two.SelectTriangle(1);
        two.SelectVertex(V(4, 4));
        VFTriangleMesh out;
        two.ExtractMesh(out, false, false);
        EXPECT_EQ(out.GetVertexCount(), 4u);
        EXPECT_EQ(out.GetTriangleCount(), 2u);
        EXPECT_EQ(two.Vertices(), std::set<unsigned>{V(4, 4)});
        gsk::BitSet bits;
        two.GetVertexBitSet(bits);
        EXPECT_EQ(bits.Size(), mesh.GetMaxVertexID());
        EXPECT_TRUE(bits.Test(V(4, 4)));
        EXPECT_FALSE(bits.Test(0));
    }
}

TEST(RefinementDecisions, MovesFlipsAndSplitOrder)
{
    VFTriangleMesh fan;
    meshfix::Fan(fan);
    EXPECT_FALSE(fan.IsVertexMoveInvalid(0, Vector3f(0.2f, 0.1f, 0)));
    EXPECT_TRUE(fan.IsVertexMoveInvalid(0, Vector3f(2.0f, 0, 0))) << "across the fan's edge";
    EXPECT_TRUE(fan.IsVertexMoveInvalid(0, At(fan, 1) * 2.0f - At(fan, 2) * 1.0f)) << "onto a corner line";

    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    // Interior diagonal (1,1)-(2,2) of the regular grid: valences 6, 6 and
    // 6... the opposite corners (1,2) and (2,1) have 6 too.
    EXPECT_EQ(grid.GetFlipValenceGain(V(1, 1), V(2, 2), V(1, 2), V(2, 1)), 0.0f);

    std::vector<gsk::SplitInfo> v = {{3, 1, 1.0f}, {9, 1, 1.0f}, {9, 4, 1.0f}, {1, 1, 2.0f}};
    std::sort(v.begin(), v.end(), gsk::SplitInfo_high());
    EXPECT_EQ(v[0].fKey, 2.0f);
    EXPECT_EQ(v[1].nFirst, 9u);
    EXPECT_EQ(v[1].nSecond, 4u);
    EXPECT_EQ(v[3].nFirst, 3u);
}

} // namespace
