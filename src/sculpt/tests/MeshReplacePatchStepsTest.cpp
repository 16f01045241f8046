// Single steps of the replace patch on hand-made fixtures: snapping a
// projected point onto the patch, cutting one patch triangle with a
// segment plane, a loop that stays inside one patch triangle, and the
// splitting of the edit boundary at several crossings of one edge.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshReplacePatch.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace gsk;

namespace {
constexpr unsigned kNone = IMesh::InvalidID;

// Patch: the unit right triangle (0, 1, 2) and its mirror (1, 3, 2) over the
// hypotenuse, in the plane z = 0.
struct TwoTrianglePatch {
    MeshReplacePatch replace;
    VFTriangleMesh edit;
    TwoTrianglePatch()
    {
        replace.m_spPatchSurface = boost::make_shared<GSurface>();
        VFTriangleMesh& P = replace.m_spPatchSurface->Mesh();
        const Vector3f up(0, 0, 1);
        for (const Vector3f& p : {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0)})
            P.AppendVertex(p, &up);
        P.AppendTriangle(0, 1, 2);
        P.AppendTriangle(1, 3, 2);
        replace.m_pEditMesh = &edit;
        replace.m_fSnapTol = 0.05f;
    }
    VFTriangleMesh& Patch() { return replace.m_spPatchSurface->Mesh(); }
};

// The cutting plane of the straight segment a -> b over the plane z = 0.
BoundarySegment Segment(const Vector3f& a, const Vector3f& b)
{
    BoundarySegment s;
    s.m_start = a;
    s.m_end = b;
    s.m_normal = Vector3f(0, 0, 1);
    s.m_dir = b - a;
    s.m_length = s.m_dir.Length();
    s.m_dir.Normalize();
    s.m_side = s.m_normal.Cross(s.m_dir);
    s.m_planeNormal = s.m_side;
    s.m_planeConstant = s.m_side.Dot(a);
    return s;
}
} // namespace

TEST(MeshReplacePatchSteps, ProjectedPointsSnapToCornersBeforeEdges)
{
    struct Case {
        std::string name;
        Vector3f in;
        Vector3f out;
        int corner; // patch vertex, or -1
        int edgeEnds[2]; // patch edge by its ends, or -1
    };
    const Case cases[] = {
        {"near a corner", {0.02f, 0.01f, 0}, {0, 0, 0}, 0, {-1, -1}},
        {"near a corner and its edges", {0.04f, 0.0f, 0}, {0, 0, 0}, 0, {-1, -1}},
        {"near an edge", {0.5f, 0.03f, 0}, {0.5f, 0, 0}, -1, {0, 1}},
        {"near the hypotenuse", {0.52f, 0.46f, 0}, {0.53f, 0.47f, 0}, -1, {1, 2}},
        {"inside", {0.3f, 0.3f, 0}, {0.3f, 0.3f, 0}, -1, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoTrianglePatch f;
        BoundaryProjectionVertex b;
        b.m_pos = c.in;
        b.m_patch_source.tID = 0;
        f.replace.SnapToPatchElement(b);
        EXPECT_NEAR((b.m_pos - c.out).Length(), 0.0f, 1e-6f);
        EXPECT_EQ(b.m_patch_source.vID, c.corner < 0 ? kNone : unsigned(c.corner));
        EXPECT_EQ(b.m_patch_source.eID,
                  c.edgeEnds[0] < 0 ? kNone : f.Patch().FindEdge(unsigned(c.edgeEnds[0]), unsigned(c.edgeEnds[1])));
        EXPECT_EQ(b.m_patch_source.tID, 0u) << "the triangle stays";
    }
}

TEST(MeshReplacePatchSteps, TrianglePlaneCutsAreOrderedAlongTheSegment)
{
    TwoTrianglePatch f;
    std::vector<BoundaryProjectionVertex> out;
    // Through corner 0 and across the hypotenuse: one corner point, not one
    // per triangle edge at that corner, then the crossing.
    ASSERT_TRUE(f.replace.IntersectTriangleWithSegment(0, 77, Segment({-1, -1, 0}, {2, 2, 0}), out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].m_patch_source.vID, 0u);
    EXPECT_EQ(out[1].m_patch_source.eID, f.Patch().FindEdge(1, 2));
    EXPECT_NEAR((out[1].m_pos - Vector3f(0.5f, 0.5f, 0)).Length(), 0.0f, 1e-6f);
    for (const BoundaryProjectionVertex& b : out) {
        EXPECT_EQ(b.m_edit_source.eID, 77u);
        EXPECT_EQ(b.m_patch_source.tID, kNone);
    }
    // Run backwards the same cut lists the points the other way round.
    ASSERT_TRUE(f.replace.IntersectTriangleWithSegment(0, 77, Segment({2, 2, 0}, {-1, -1, 0}), out));
    EXPECT_EQ(out[1].m_patch_source.vID, 0u);
    // A plane that misses the triangle gives nothing.
    EXPECT_FALSE(f.replace.IntersectTriangleWithSegment(0, 77, Segment({-1, 3, 0}, {3, 3, 0}), out));
    EXPECT_TRUE(out.empty());
}

TEST(MeshReplacePatchSteps, LoopInsideOnePatchTriangleStitchesItsOwnPointsOnly)
{
    // Edit mesh: a 4 x 4 grid scaled into the patch's first triangle, its
    // middle four cells removed; the hole loop projects into triangle 0.
    TwoTrianglePatch f;
    meshfix::Grid(f.edit, 4);
    for (unsigned v : f.edit.Vertices()) {
        Vector3f p;
        f.edit.GetVertex(v, p);
        f.edit.SetVertex(v, Vector3f(0.05f + 0.1f * p.X(), 0.05f + 0.1f * p.Y(), 0.2f));
    }
    const std::vector<unsigned> loop = {6, 7, 8, 13, 18, 17, 16, 11};
    for (unsigned t : {10u, 11u, 12u, 13u, 18u, 19u, 20u, 21u})
        f.edit.RemoveTriangle(t);
    ASSERT_TRUE(f.replace.ProjectBoundaryLoop(loop));
    ASSERT_EQ(f.replace.m_cur_proj_bdry.size(), loop.size()) << "no crossing between points of one triangle";
    std::size_t k = 0;
    for (const BoundaryProjectionVertex& b : f.replace.m_cur_proj_bdry) {
        EXPECT_EQ(b.m_edit_source.vID, loop[k++]);
        EXPECT_EQ(b.m_patch_source.tID, 0u);
        EXPECT_EQ(b.m_pos.Z(), 0.0f);
    }
    ASSERT_TRUE(f.replace.BuildStitchRegions());
    ASSERT_EQ(f.replace.m_stitch_sequences.size(), 1u);
    EXPECT_EQ(f.replace.m_stitch_sequences[0].m_points.size(), loop.size());
    for (const StitchPoint& p : f.replace.m_stitch_sequences[0].m_points)
        EXPECT_NE(p.pBpv, nullptr);
    EXPECT_TRUE(f.replace.m_inner_vertices.empty());
    EXPECT_EQ(f.replace.m_seed_tris, std::set<unsigned>{0});
}

TEST(MeshReplacePatchSteps, CrossingsSplitTheirEditEdgeInOrderAlongIt)
{
    // Edit mesh: 4 x 4 grid without its middle cells; the hole edge 6 -> 7
    // is crossed three times, listed out of order.
    MeshReplacePatch replace;
    VFTriangleMesh edit;
    meshfix::Grid(edit, 4);
    for (unsigned t : {10u, 11u, 12u, 13u, 18u, 19u, 20u, 21u})
        edit.RemoveTriangle(t);
    replace.m_pEditMesh = &edit;
    const unsigned crossed = edit.FindEdge(6, 7);
    const std::vector<unsigned> loop = {6, 7, 8, 13, 18, 17, 16, 11};
    for (unsigned v : loop) {
        BoundaryProjectionVertex b;
        edit.GetVertex(v, b.m_pos);
        b.m_edit_source.vID = v;
        replace.m_cur_proj_bdry.push_back(b);
        if (v != 6)
            continue;
        for (float x : {1.75f, 1.25f, 1.5f}) {
            BoundaryProjectionVertex c;
            c.m_pos = Vector3f(x, 1, 0);
            c.m_edit_source.eID = crossed;
            replace.m_cur_proj_bdry.push_back(c);
        }
    }
    replace.RefineEditBoundary();
    EXPECT_TRUE(meshcheck::MeshIsConsistent(edit));
    std::vector<unsigned> path = {6};
    for (float x : {1.25f, 1.5f, 1.75f})
        for (const BoundaryProjectionVertex& b : replace.m_cur_proj_bdry)
            if (b.m_pos.X() == x && b.m_edit_source.eID == crossed) {
                ASSERT_TRUE(edit.IsVertex(b.m_edit_vID));
                Vector3f p;
                edit.GetVertex(b.m_edit_vID, p);
                EXPECT_EQ(p, b.m_pos);
                path.push_back(b.m_edit_vID);
            }
    path.push_back(7);
    ASSERT_EQ(path.size(), 5u);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        EXPECT_TRUE(edit.IsBoundaryEdge(path[i], path[i + 1])) << "boundary step " << i;
    for (const BoundaryProjectionVertex& b : replace.m_cur_proj_bdry)
        if (b.m_edit_source.vID != kNone)
            EXPECT_EQ(b.m_edit_vID, b.m_edit_source.vID) << "loop vertices stand for themselves";
}
