#include "TopologyFixtures.h"

#include "topology/detail/TopologyCheck.h"

#include <functional>

namespace Morvik::Topology::Testing {
namespace {

// One broken link per case, placed at the start, in the middle and at the
// end of each array, on a mesh large enough that the check splits its work.
TEST(TopologyCheck, FindsABrokenLinkAnywhereInALargeMesh)
{
    const Mesh intact = makeGrid(120);
    ASSERT_GT(intact.n_halfedges(), 50000u);
    EXPECT_TRUE(detail::hasConsistentLinks(intact));

    struct Case {
        const char* name;
        std::function<void(Mesh&, int)> damage; // at a position from 0 to 2 (start, middle, end)
    };
    auto at = [](std::size_t count, int where) { return int(where == 0 ? 0 : where == 1 ? count / 2 : count - 1); };
    const Case cases[] = {
        {"next and previous disagree",
         [&](Mesh& m, int w) {
             const OpenMesh::HalfedgeHandle h(at(m.n_halfedges(), w));
             m.set_next_halfedge_handle(h, OpenMesh::HalfedgeHandle((h.idx() + 7) % int(m.n_halfedges())));
         }},
        {"to-vertex out of range",
         [&](Mesh& m, int w) {
             m.set_vertex_handle(OpenMesh::HalfedgeHandle(at(m.n_halfedges(), w)),
                                 OpenMesh::VertexHandle(int(m.n_vertices()) + 3));
         }},
        {"outgoing halfedge of another vertex",
         [&](Mesh& m, int w) {
             const OpenMesh::VertexHandle v(at(m.n_vertices(), w));
             m.set_halfedge_handle(v, m.opposite_halfedge_handle(m.halfedge_handle(v)));
         }},
        {"face halfedge of another face",
         [&](Mesh& m, int w) {
             const OpenMesh::FaceHandle f(at(m.n_faces(), w));
             const OpenMesh::FaceHandle other(f.idx() == 0 ? 1 : 0);
             m.set_halfedge_handle(f, m.halfedge_handle(other));
         }},
    };
    for (const Case& c : cases)
        for (int where = 0; where < 3; ++where) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(where));
            Mesh damaged = intact;
            c.damage(damaged, where);
            EXPECT_FALSE(detail::hasConsistentLinks(damaged));
        }
}

} // namespace
} // namespace Morvik::Topology::Testing
