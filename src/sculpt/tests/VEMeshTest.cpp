// Vertex-edge polygon mesh: edge appending and linking, refusals, deletion,
// and the return of every record to its sources.

#include "sculpt/libgeometry/mesh_processing/VEMesh.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace gsk;

namespace {
// Heap sources that count what is still handed out.
struct CountingVertices : BasicVertexSource {
    int live = 0;
    VEMesh::Vertex* Create(int n) override { ++live; return BasicVertexSource::Create(n); }
    void Free(VEMesh::Vertex* v) override { --live; BasicVertexSource::Free(v); }
};
struct CountingEdges : BasicEdgeSource {
    int live = 0;
    VEMesh::Edge* Create(int a, int b) override { ++live; return BasicEdgeSource::Create(a, b); }
    void Free(VEMesh::Edge* e) override { --live; BasicEdgeSource::Free(e); }
};
} // namespace

TEST(VEMesh, AppendTable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> edges;
        std::vector<bool> accepted;
        std::size_t edgeCount;
        bool closed;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}, 0, true},
        {"same edge twice", {{1, 2}, {1, 2}}, {true, false}, 1, false},
        {"triangle", {{1, 2}, {2, 3}, {3, 1}}, {true, true, true}, 3, true},
        {"third edge at a vertex", {{1, 2}, {1, 3}, {1, 4}}, {true, true, false}, 3, false},
        {"both directions", {{1, 2}, {2, 1}}, {true, true}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VEMesh mesh(nullptr, nullptr);
        for (std::size_t k = 0; k < c.edges.size(); ++k)
            EXPECT_EQ(mesh.AppendEdge(c.edges[k].first, c.edges[k].second) != nullptr, bool(c.accepted[k]));
        EXPECT_EQ(mesh.GetEdgeMap().size(), c.edgeCount);
        EXPECT_EQ(mesh.IsClosed(), c.closed);
    }
}

TEST(VEMesh, EdgesAtAVertexNameEachOther)
{
    VEMesh mesh(nullptr, nullptr);
    VEMesh::Edge* e12 = mesh.AppendEdge(1, 2);
    VEMesh::Edge* e23 = mesh.AppendEdge(2, 3);
    VEMesh::Edge* e31 = mesh.AppendEdge(3, 1);
    // Adj[0] is the other edge at the start, Adj[1] the one at the end.
    EXPECT_EQ(e12->Adj[1], e23);
    EXPECT_EQ(e23->Adj[0], e12);
    EXPECT_EQ(e23->Adj[1], e31);
    EXPECT_EQ(e31->Adj[1], e12);
    EXPECT_EQ(e12->Adj[0], e31);
}

TEST(VEMesh, RecordsGoBackToTheirSources)
{
    auto vertices = boost::shared_ptr<CountingVertices>(new CountingVertices);
    auto edges = boost::shared_ptr<CountingEdges>(new CountingEdges);
    {
        VEMesh mesh(vertices, edges);
        mesh.AppendEdge(1, 2);
        EXPECT_TRUE(mesh.DeleteEdge(1, 2));
        EXPECT_TRUE(mesh.GetVertexMap().empty());
        EXPECT_TRUE(mesh.GetEdgeMap().empty());
        EXPECT_EQ(vertices->live, 0);
        EXPECT_EQ(edges->live, 0);
        EXPECT_FALSE(mesh.DeleteEdge(1, 2));

        mesh.AppendEdge(1, 2);
        mesh.AppendEdge(2, 3);
        EXPECT_TRUE(mesh.DeleteEdge(1, 2));
        EXPECT_EQ(vertices->live, 2);
        EXPECT_EQ(mesh.GetEdgeMap().begin()->second->Adj[0], nullptr);
        // A refused third edge stays in the mesh and is released with it.
        mesh.AppendEdge(3, 4);
        mesh.AppendEdge(3, 5);
    }
    EXPECT_EQ(vertices->live, 0);
    EXPECT_EQ(edges->live, 0);
}
