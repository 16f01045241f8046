#include "sculpt/libgeometry/fabrication/SupportMesher.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

using gsk::SupportPostGraph;
using gsk::Vector3f;

// One vertical post from the ground up to a tip, world Y up, as a chain of
// segments (seeds are the upper ends of the segments; the tip's own lies on
// the surface and is dropped).
struct Post {
    SupportPostGraph g;
    SupportPostGraph::NodeHandle ground, tip;
    Post(float fHeight, float fRadius)
    {
        g.frame.SetAxes(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 1, 0));
        ground = g.AppendNode(Vector3f(0.03f, 0, 0.02f), fRadius);
        tip = g.AppendNode(Vector3f(0.03f, fHeight, 0.02f), fRadius);
        ground->bIsGroundTerminator = true;
        tip->bIsTip = true;
        g.AddChain(tip, ground, fRadius, 1.0f, nullptr);
    }
};

float At(const gsk::VoxelGrid<float, float>& grid, const Vector3f& p) { return grid.Sample(p); }

TEST(SupportMesherTest, FieldIsNegativeInsideThePostAndPositiveOutside)
{
    Post post(4, 0.5f);
    gsk::SupportMesher mesher(&post.g, 1.0f);
    gsk::VoxelGrid<float, float> grid;
    mesher.GenerateSolid(grid, nullptr);
    EXPECT_FLOAT_EQ(grid.m_fCellSize, 0.25f); // half the smallest radius
    EXPECT_EQ(grid.m_nX, int(std::ceil(2.0f / 0.25f)) + 6);
    EXPECT_LT(At(grid, Vector3f(0, 2, 0)), 0.0f);
    EXPECT_GT(At(grid, Vector3f(1, 2, 0)), 0.0f);
    EXPECT_GT(At(grid, Vector3f(0, 4.6f, 0)), 0.0f); // above the tip's flat cap
    EXPECT_NEAR(At(grid, Vector3f(0.28f, 2.125f, 0.145f)), std::hypot(0.25f, 0.125f) - 0.5f, 0.2f);
}

TEST(SupportMesherTest, PostBecomesAClosedSolid)
{
    Post post(3, 0.5f);
    gsk::SupportMesher mesher(&post.g, 1.0f);
    // With the automatic cell size (half the radius) a lone post's axis lies
    // exactly between two cell centres, where the sampled gradient vanishes
    // and no seed can walk to the surface.
    mesher.SetCellSize(0.3f);
    gsk::VoxelGrid<float, float> grid;
    mesher.GenerateSolid(grid, nullptr);
    auto pSurface = boost::make_shared<gsk::GSurface>();
    mesher.GenerateMesh(grid, pSurface, nullptr);
    const gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    ASSERT_GT(mesh.GetTriangleCount(), 50u);
    for (unsigned e = 0; e < mesh.GetMaxEdgeID(); ++e) {
        if (mesh.IsEdge(e)) {
            EXPECT_FALSE(mesh.IsBoundaryEdge(e));
        }
    }
    // Normals point outward, away from the post's axis, on its side.
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        if (p[1] > 0.5f && p[1] < 2.5f)
            EXPECT_GT(n[0] * (p[0] - 0.03f) + n[2] * (p[2] - 0.02f), 0.0f);
    }
    const unsigned nBefore = mesh.GetTriangleCount();
    mesher.ReduceMesh(grid, pSurface, nullptr);
    EXPECT_LT(mesh.GetTriangleCount(), nBefore);
}

TEST(SupportMesherTest, NothingToMeshLeavesAnEmptyGrid)
{
    SupportPostGraph empty;
    gsk::SupportMesher mesher(&empty, 1.0f);
    gsk::VoxelGrid<float, float> grid;
    mesher.GenerateSolid(grid, nullptr);
    EXPECT_TRUE(grid.m_vValues.empty());
    auto pSurface = boost::make_shared<gsk::GSurface>();
    mesher.GenerateMesh(grid, pSurface, nullptr);
    EXPECT_EQ(pSurface->Mesh().GetTriangleCount(), 0u);
}

} // namespace
