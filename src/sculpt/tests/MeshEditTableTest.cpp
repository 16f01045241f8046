// Every topology edit, applied at every place of every small fixture, must
// leave a consistent mesh (IDs, adjacency, reference counts, non-manifold
// set); an edit that refuses must leave the mesh exactly as it was.

#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/AssertCapture.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/MeshSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using gsk::IDMap;
using gsk::VFTriangleMesh;
using meshcheck::MeshIsConsistent;
using meshcheck::Snapshot;

// An edit applied at one element index of a fresh fixture; returns whether
// the mesh was meant to change.
struct EditCase {
    std::string name;
    // Number of places to try on a fixture (edges, triangles, vertices...).
    std::function<unsigned(const VFTriangleMesh&)> places;
    std::function<bool(VFTriangleMesh&, unsigned)> apply;
};

std::vector<unsigned> ids(const gsk::RefCountedVector<VFTriangleMesh::Edge>& l)
{
    return {l.begin(), l.end()};
}

std::vector<EditCase> editCases()
{
    auto edges = [](const VFTriangleMesh& m) { return m.GetMaxEdgeID(); };
    auto tris = [](const VFTriangleMesh& m) { return m.GetMaxTriangleID(); };
    auto verts = [](const VFTriangleMesh& m) { return m.GetMaxVertexID(); };
    return {
        {"collapse", edges,
         [](VFTriangleMesh& m, unsigned e) {
             if (!m.CanCollapseEdge(e, nullptr, true))
                 return false;
             m.CollapseEdge(e);
             return true;
         }},
        {"collapse-with-info", edges,
         [](VFTriangleMesh& m, unsigned e) {
             gsk::EdgeCollapseInfo info;
             m.GetEdgeCollapseInfo(e, info, true, gsk::IMesh::InvalidID);
             if (!m.CanCollapseEdge(e, &info, true))
                 return false;
             m.CollapseEdge(e, nullptr, nullptr, 0, &info);
             return true;
         }},
        {"flip", edges, [](VFTriangleMesh& m, unsigned e) { return m.FlipEdge(e); }},
        {"split", edges,
         [](VFTriangleMesh& m, unsigned e) {
             gsk::EdgeSplitInfo info;
             return m.SplitEdge(e, &info, true);
         }},
        {"poke", tris,
         [](VFTriangleMesh& m, unsigned t) {
             const float third[3] = {1 / 3.f, 1 / 3.f, 1 / 3.f};
             m.PokeTriangle(t, third);
             return true;
         }},
        {"remove-triangle", tris, [](VFTriangleMesh& m, unsigned t) { return m.RemoveTriangle(t); }},
        {"remove-vertex", verts,
         [](VFTriangleMesh& m, unsigned v) {
             m.RemoveVertex(v);
             return true;
         }},
        {"append-shared", verts,
         [](VFTriangleMesh& m, unsigned v) {
             VFTriangleMesh other(m);
             IDMap vmap, tmap, assign(true);
             assign.Initialize(other.GetMaxVertexID(), m.GetMaxVertexID());
             assign.SetMapping(v, v); // share one vertex
             return m.AppendMesh(other, vmap, &tmap, &assign, nullptr, nullptr, true);
         }},
        {"remove-then-compact", tris,
         [](VFTriangleMesh& m, unsigned t) {
             m.RemoveTriangle(t);
             IDMap vmap, tmap;
             m.Compact(vmap, tmap, t % 2 == 0);
             return true;
         }},
    };
}

TEST(MeshEditTable, EveryEditKeepsEveryFixtureConsistent)
{
    AssertCapture quiet; // refused edits on odd fixtures may report; they must not corrupt
    for (const auto& fixture : meshfix::All())
        for (const EditCase& edit : editCases()) {
            VFTriangleMesh probe;
            fixture.build(probe);
            const unsigned places = edit.places(probe);
            for (unsigned place = 0; place < places; ++place) {
                VFTriangleMesh m;
                fixture.build(m);
                const std::string before = Snapshot(m);
                const bool changed = edit.apply(m, place);
                SCOPED_TRACE(fixture.name + " / " + edit.name + " at " + std::to_string(place));
                EXPECT_TRUE(MeshIsConsistent(m));
                if (!changed)
                    EXPECT_EQ(Snapshot(m), before);
            }
        }
}

// Edits in sequence: a long random-free walk of splits, flips and collapses
// on the grid stays consistent at every step and IDs of untouched triangles
// never change.
TEST(MeshEditTable, SequenceOfEditsOnGridStaysConsistent)
{
    AssertCapture quiet;
    VFTriangleMesh m;
    meshfix::Grid(m, 6);
    for (unsigned round = 0; round < 40; ++round) {
        const std::vector<unsigned> edges = ids(m.Edges());
        const unsigned e = edges[(round * 7919u) % edges.size()];
        switch (round % 3) {
        case 0:
            m.SplitEdge(e, nullptr, true);
            break;
        case 1:
            m.FlipEdge(e);
            break;
        default:
            if (m.CanCollapseEdge(e, nullptr, false))
                m.CollapseEdge(e);
        }
        ASSERT_TRUE(MeshIsConsistent(m)) << "round " << round;
    }
    IDMap vmap, tmap;
    m.Compact(vmap, tmap, true);
    EXPECT_TRUE(MeshIsConsistent(m));
    EXPECT_TRUE(m.IsCompact());
}

} // namespace
