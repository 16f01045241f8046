// Patch layouts from face groups: whole rebuilds with their change reports
// and updates inside a box.
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/PatchTopology.h"
#include "sculpt/libgeometry/parameterization/PatchTopologyBuilder.h"
#include "sculpt/libgeometry/parameterization/PatchTopologyChangeReport.h"
#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <set>

using gsk::PatchTopology;
using gsk::VFTriangleMesh;

namespace {

struct Layout {
    boost::shared_ptr<gsk::GSurface> surface = boost::make_shared<gsk::GSurface>();
    boost::shared_ptr<PatchTopology> topology = boost::make_shared<PatchTopology>(surface);
    gsk::PatchTopologyBuilder builder{surface, topology};
    VFTriangleMesh& mesh() { return surface->Mesh(); }

    std::set<unsigned> PatchVertexMeshIDs() const
    {
        std::set<unsigned> ids;
        for (const auto& p : topology->Vertices())
            ids.insert(p->vID);
        return ids;
    }
    std::set<unsigned> EdgeMeshEdges() const
    {
        std::set<unsigned> edges;
        for (const auto& p : topology->Edges())
            edges.insert(p->meshEdges.begin(), p->meshEdges.end());
        return edges;
    }
    std::set<unsigned> PatchGroups() const
    {
        std::set<unsigned> groups;
        for (const auto& p : topology->Faces())
            groups.insert(p->groupID);
        return groups;
    }
};

// Left two quad columns group 1, right two group 2.
void TwoGroupGrid(VFTriangleMesh& m)
{
    meshfix::Grid(m, 4);
    for (unsigned t : m.Triangles())
        m.SetTriangleGroup(t, (t / 2) % 4 < 2 ? 1 : 2);
}

std::set<unsigned> BoundaryEdges(const VFTriangleMesh& m)
{
    std::set<unsigned> edges;
    for (unsigned e : m.Edges())
        if (m.IsBoundaryEdge(e))
            edges.insert(e);
    return edges;
}

} // namespace

TEST(PatchTopologyBuilder, RebuildAllFollowsTheGroupLayout)
{
    struct Case {
        const char* name;
        std::function<void(VFTriangleMesh&)> build;
        std::size_t patches;
        std::set<unsigned> vertices;
        std::function<std::set<unsigned>(const VFTriangleMesh&)> edges;
    };
    const Case cases[] = {
        {"closed, one group", meshfix::Tetrahedron, 1, {}, [](const VFTriangleMesh&) { return std::set<unsigned>{}; }},
        {"open disc, one group", [](VFTriangleMesh& m) { meshfix::Grid(m, 4); }, 1, {}, BoundaryEdges},
        {"closed, two groups meeting on a loop",
         [](VFTriangleMesh& m) {
             meshfix::Tetrahedron(m);
             m.SetTriangleGroup(0, 1);
         },
         2, {},
         [](const VFTriangleMesh& m) {
             return std::set<unsigned>{m.FindEdge(0, 2), m.FindEdge(2, 1), m.FindEdge(1, 0)};
         }},
        {"closed, three groups meet at two vertices",
         [](VFTriangleMesh& m) {
             meshfix::Tetrahedron(m);
             m.SetTriangleGroup(0, 0);
             m.SetTriangleGroup(1, 1);
             m.SetTriangleGroup(2, 2);
             m.SetTriangleGroup(3, 2);
         },
         3, {0, 1}, nullptr},
        {"open, two groups: the group line meets the border at two vertices", TwoGroupGrid, 2, {2, 22}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout layout;
        c.build(layout.mesh());
        layout.builder.RebuildAll();
        EXPECT_EQ(layout.topology->Faces().size(), c.patches);
        EXPECT_EQ(layout.PatchVertexMeshIDs(), c.vertices);
        if (c.edges)
            EXPECT_EQ(layout.EdgeMeshEdges(), c.edges(layout.mesh()));
        std::size_t covered = 0;
        for (const auto& p : layout.topology->Faces())
            covered += p->triangles.size();
        EXPECT_EQ(covered, layout.mesh().GetTriangleCount());
    }
}

TEST(PatchTopologyBuilder, NonManifoldEdgesNeverBecomePatchEdges)
{
    Layout layout;
    meshfix::NonManifoldEdge(layout.mesh());
    layout.mesh().SetTriangleGroup(1, 5);
    layout.mesh().SetTriangleGroup(2, 6);
    layout.builder.RebuildAll();
    const unsigned fin = layout.mesh().FindEdge(0, 1);
    ASSERT_TRUE(layout.mesh().IsNonManifold(fin));
    EXPECT_EQ(layout.EdgeMeshEdges().count(fin), 0u);
    EXPECT_EQ(layout.topology->Faces().size(), 3u);
}

TEST(PatchTopologyBuilder, ReportsOfARebuild)
{
    Layout layout;
    TwoGroupGrid(layout.mesh());
    gsk::PatchTopologyChangeReport first;
    layout.builder.RebuildAll(&first);
    EXPECT_TRUE(first.KeptPatches.empty());
    EXPECT_EQ(first.AddedPatches.size(), 2u);
    EXPECT_EQ(first.AddedVertices.size(), 2u);
    EXPECT_FALSE(first.AddedEdges.empty());

    gsk::PatchTopologyChangeReport again;
    layout.builder.RebuildAll(&again);
    EXPECT_EQ(again.KeptPatches, first.AddedPatches);
    EXPECT_EQ(again.KeptEdges, first.AddedEdges);
    EXPECT_EQ(again.KeptVertices, first.AddedVertices);
    EXPECT_TRUE(again.AddedPatches.empty() && again.AddedEdges.empty() && again.AddedVertices.empty());
    EXPECT_TRUE(again.RemovedPatches.empty() && again.RemovedEdges.empty() && again.RemovedVertices.empty());

    // One group fewer: its patch is reported removed.
    for (unsigned t : layout.mesh().Triangles())
        layout.mesh().SetTriangleGroup(t, 1);
    gsk::PatchTopologyChangeReport merged;
    layout.builder.RebuildAll(&merged);
    EXPECT_EQ(merged.KeptPatches.size(), 1u);
    EXPECT_EQ(merged.RemovedPatches.size(), 1u);
    EXPECT_EQ(merged.RemovedVertices.size(), 2u);
}

TEST(PatchTopologyBuilder, UpdateWithinBoundsMatchesARebuildAfterALocalEdit)
{
    Layout local;
    TwoGroupGrid(local.mesh());
    local.builder.RebuildAll();
    // Triangle 7 lies in quad (row 0, column 3): give it a group of its own.
    local.mesh().SetTriangleGroup(7, 3);
    gsk::Box3f box{{2.5f, -0.5f, -1}, {4.5f, 1.5f, 1}};
    gsk::PatchTopologyChangeReport report;
    local.builder.UpdateWithinBounds(box, &report);
    EXPECT_EQ(report.AddedPatches.size(), 1u);
    EXPECT_EQ(local.PatchGroups(), (std::set<unsigned>{1, 2, 3}));

    Layout whole;
    TwoGroupGrid(whole.mesh());
    whole.mesh().SetTriangleGroup(7, 3);
    whole.builder.RebuildAll();
    EXPECT_EQ(local.PatchVertexMeshIDs(), whole.PatchVertexMeshIDs());
    EXPECT_EQ(local.EdgeMeshEdges(), whole.EdgeMeshEdges());

    // A box away from the mesh changes nothing.
    const std::size_t nEdges = local.topology->Edges().size();
    gsk::PatchTopologyChangeReport none;
    local.builder.UpdateWithinBounds(gsk::Box3f{{50, 50, 50}, {51, 51, 51}}, &none);
    EXPECT_EQ(local.topology->Edges().size(), nEdges);
    EXPECT_TRUE(none.RemovedPatches.empty() && none.RemovedEdges.empty() && none.RemovedVertices.empty());
}
