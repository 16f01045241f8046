// The replace patch's seam steps on a grid with a square hole and a patch
// that fits it: joining the patch onto the seam vertices, collapsing a very
// short seam edge onto its loop vertex, the loop tolerance and the weights
// of the remeshing pass.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace gsk;

namespace {
// Edit mesh: a 4 x 4 grid without its middle 2 x 2 cells. Patch: those cells
// as a mesh of their own. The seam runs around the hole.
struct HoleAndPatch {
    VFTriangleMesh edit;
    boost::shared_ptr<GSurface> patch = boost::make_shared<GSurface>();
    MeshReplacePatch replace;
    // Hole loop (edit IDs) and the patch vertex on each.
    const std::vector<unsigned> loop = {6, 7, 8, 13, 18, 17, 16, 11};
    const std::vector<unsigned> patchLoop = {0, 1, 2, 5, 8, 7, 6, 3};

    HoleAndPatch()
    {
        meshfix::Grid(edit, 4);
        for (unsigned i = 1; i <= 2; ++i)
            for (unsigned j = 1; j <= 2; ++j) {
                edit.RemoveTriangle(2 * (i * 4 + j));
                edit.RemoveTriangle(2 * (i * 4 + j) + 1);
            }
        meshfix::Grid(patch->Mesh(), 2);
        for (unsigned v : patch->Mesh().Vertices()) {
            Vector3f p;
            patch->Mesh().GetVertex(v, p);
            patch->Mesh().SetVertex(v, p + Vector3f(1, 1, 0));
        }
        replace.m_pEditMesh = &edit;
        replace.m_spPatchSurface = patch;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            BoundaryProjectionVertex bpv;
            bpv.m_edit_source.vID = loop[k];
            bpv.m_edit_vID = loop[k];
            bpv.m_patch_vID = patchLoop[k];
            bpv.m_patch_source.vID = patchLoop[k];
            replace.m_all_proj_bdry.push_back(bpv);
        }
        replace.m_loop_bdry_ends = {loop.size()};
    }

    std::size_t BoundaryEdges() const
    {
        std::size_t n = 0;
        for (unsigned e : edit.Edges())
            n += edit.IsBoundaryEdge(e);
        return n;
    }
};
} // namespace

TEST(MeshReplacePatchSeam, PatchIsJoinedOntoTheSeamVertices)
{
    HoleAndPatch h;
    const unsigned nVertices = h.edit.GetVertexCount();
    h.replace.AppendPatchToEditMesh();
    // Only the patch's inner vertex is new; the hole is closed.
    EXPECT_EQ(h.edit.GetVertexCount(), nVertices + 1);
    EXPECT_EQ(h.edit.GetTriangleCount(), 32u);
    EXPECT_EQ(h.BoundaryEdges(), 16u) << "only the outer border is left open";
    EXPECT_TRUE(meshcheck::FindMeshProblems(h.edit).empty());
}

TEST(MeshReplacePatchSeam, ShortSeamEdgeCollapsesOntoItsLoopVertex)
{
    HoleAndPatch h;
    h.replace.AppendPatchToEditMesh();
    // Seam vertex 7 becomes a crossing point 0.05 from loop vertex 8.
    h.replace.m_all_proj_bdry.begin()->m_edit_source.vID = IMesh::InvalidID;
    auto second = std::next(h.replace.m_all_proj_bdry.begin());
    second->m_edit_source.vID = IMesh::InvalidID;
    h.edit.SetVertex(7, Vector3f(2.95f, 1, 0));
    const unsigned nVertices = h.edit.GetVertexCount();
    h.replace.CollapseShortSeamEdges();
    EXPECT_EQ(h.edit.GetVertexCount(), nVertices - 1);
    EXPECT_TRUE(h.replace.m_all_proj_bdry.empty());
    // The survivor sits where the loop vertex was.
    bool found = false;
    for (unsigned v : h.edit.Vertices()) {
        Vector3f p;
        h.edit.GetVertex(v, p);
        found = found || (p - Vector3f(3, 1, 0)).Length() < 1e-6f;
        EXPECT_GT((p - Vector3f(2.95f, 1, 0)).Length(), 1e-3f);
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(meshcheck::FindMeshProblems(h.edit).empty());

    // Without a short edge nothing collapses.
    HoleAndPatch even;
    even.replace.AppendPatchToEditMesh();
    const unsigned nEven = even.edit.GetVertexCount();
    even.replace.CollapseShortSeamEdges();
    EXPECT_EQ(even.edit.GetVertexCount(), nEven);
}

TEST(MeshReplacePatchSeam, LoopToleranceAndPatchSourceRelation)
{
    HoleAndPatch h;
    ASSERT_TRUE(h.replace.ComputeLoopTolerance(h.loop));
    EXPECT_FLOAT_EQ(h.replace.m_fSnapTol, 0.05f);

    // Interior patch edges of zero length: no tolerance.
    for (unsigned v : h.patch->Mesh().Vertices())
        h.patch->Mesh().SetVertex(v, Vector3f(1, 1, 0));
    AssertCapture asserts;
    EXPECT_FALSE(h.replace.ComputeLoopTolerance(h.loop));
    EXPECT_TRUE(asserts.contains("false"));

    BoundaryProjectionVertex a, b;
    a.m_patch_source.tID = b.m_patch_source.tID = 4;
    EXPECT_TRUE(a.HasSamePatchSource(b));
    b.m_patch_source.eID = 9;
    EXPECT_FALSE(a.HasSamePatchSource(b));
    a.m_patch_source.eID = 9;
    a.m_patch_source.tID = 5;
    EXPECT_TRUE(a.HasSamePatchSource(b)) << "on the same edge";
    a.m_patch_source.vID = 3;
    EXPECT_FALSE(a.HasSamePatchSource(b));
    b.m_patch_source.vID = 3;
    EXPECT_TRUE(a.HasSamePatchSource(b));
    EXPECT_TRUE(b < a) << "ordered by vertex, edge, triangle";
}

TEST(MeshReplacePatchSeam, RemeshWeights)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    SetAllVertexWeights(grid, 1);
    SetBoundaryBandWeights(grid, 0.8f);
    EXPECT_EQ(grid.GetVertexColor(0).a, 0.0f) << "boundary";
    EXPECT_EQ(grid.GetVertexColor(6).a, 0.8f) << "next to the boundary";
    EXPECT_EQ(grid.GetVertexColor(12).a, 1.0f) << "two rings in";
    SetBoundaryVertexWeights(grid, 0.5f);
    EXPECT_EQ(grid.GetVertexColor(4).a, 0.5f);
    EXPECT_EQ(grid.GetVertexColor(6).a, 0.8f);
}
