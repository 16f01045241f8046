// Non-manifold vertices (found in parallel, split fan by fan) and the
// partition into manifold, consistently wound components.

#include "sculpt/libgeometry/base/ParallelManager.h"
#include "sculpt/libgeometry/mesh_processing/MeshNMSplit.h"

#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace gsk;

namespace {

// Tetrahedron on vertices (a, b, c, d), outward when (a, b, c) is wound
// clockwise seen from d.
void AddTetrahedron(VFTriangleMesh& m, unsigned a, unsigned b, unsigned c, unsigned d)
{
    m.AppendTriangle(a, c, b);
    m.AppendTriangle(a, b, d);
    m.AppendTriangle(b, c, d);
    m.AppendTriangle(c, a, d);
}

std::set<std::set<std::uint32_t>> AsSets(const std::vector<std::vector<std::uint32_t>>& lists)
{
    std::set<std::set<std::uint32_t>> out;
    for (const auto& l : lists)
        out.insert(std::set<std::uint32_t>(l.begin(), l.end()));
    return out;
}

} // namespace

TEST(NonmanifoldVertices, FoundOnlyWhereFansMeet)
{
    struct Case {
        const char* name;
        void (*build)(VFTriangleMesh&);
        std::vector<std::uint32_t> expected;
    } cases[] = {{"bow tie", meshfix::BowTie, {0}},
                 {"fin of three pages", meshfix::NonManifoldEdge, {}},
                 {"closed fan", meshfix::Fan, {}},
                 {"grid", meshfix::OpenGrid, {}}};
    for (const Case& c : cases) {
        VFTriangleMesh mesh;
        c.build(mesh);
        mesh.AppendVertex(Vector3f(9, 9, 9)); // no triangles: no fan
        std::vector<std::uint32_t> found;
        FindNonmanifoldVertices(mesh, found);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(NonmanifoldVertices, ManyFoundInParallelComeBackSorted)
{
    ParallelManager::SetNumThreads(4);
    VFTriangleMesh mesh;
    for (int i = 0; i < 300; ++i) {
        const float x = float(i) * 3;
        const unsigned base = mesh.GetMaxVertexID();
        meshfix::addVertices(mesh, {{x, 0, 0}, {x + 1, 1, 0}, {x + 1, -1, 0}, {x - 1, -1, 0}, {x - 1, 1, 0}});
        mesh.AppendTriangle(base, base + 2, base + 1);
        mesh.AppendTriangle(base, base + 4, base + 3);
    }
    std::vector<std::uint32_t> found;
    FindNonmanifoldVertices(mesh, found);
    ParallelManager::SetNumThreads(1);
    ASSERT_EQ(found.size(), 300u);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_EQ(found[1], 5u);
}

TEST(NonmanifoldVertices, SplitGivesEveryFanButTheFirstItsOwnVertex)
{
    VFTriangleMesh mesh;
    meshfix::BowTie(mesh);
    // A third fan at vertex 0.
    const unsigned a = mesh.AppendVertex(Vector3f(0, 2, 0)), b = mesh.AppendVertex(Vector3f(0.5f, 2, 0));
    mesh.AppendTriangle(0, b, a);
    std::vector<std::uint32_t> found;
    FindNonmanifoldVertices(mesh, found);
    ASSERT_EQ(found, std::vector<std::uint32_t>{0});
    const unsigned nVertices = mesh.GetVertexCount();
    SplitNonmanifoldVertices(mesh, found);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), nVertices + 2);
    // The first fan (triangles 0 and 1) keeps vertex 0.
    EXPECT_EQ(mesh.GetTriangle(0)[0], 0u);
    EXPECT_EQ(mesh.GetTriangle(1)[0], 0u);
    EXPECT_NE(mesh.GetTriangle(2)[0], 0u);
    EXPECT_EQ(mesh.GetTriangle(2)[0], mesh.GetTriangle(3)[0]);
    Vector3f p;
    mesh.GetVertex(mesh.GetTriangle(2)[0], p);
    EXPECT_EQ(p, Vector3f(0, 0, 0));
    found.clear();
    FindNonmanifoldVertices(mesh, found);
    EXPECT_TRUE(found.empty());
}

TEST(ManifoldComponents, SolidsSharingAnEdgeStayApart)
{
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, 0.4f, 1}, {0.5f, -1, 0}, {0.5f, -0.4f, -1}});
    AddTetrahedron(mesh, 0, 1, 2, 3);
    AddTetrahedron(mesh, 1, 0, 4, 5);
    ASSERT_EQ(mesh.GetNonManifoldEdges().size(), 1u);
    std::vector<std::vector<std::uint32_t>> components;
    FindManifoldComponents(mesh, components);
    const std::set<std::set<std::uint32_t>> expected{{0, 1, 2, 3}, {4, 5, 6, 7}};
    EXPECT_EQ(AsSets(components), expected);
}

TEST(ManifoldComponents, WithoutNonmanifoldEdgesThePlainComponents)
{
    VFTriangleMesh mesh;
    meshfix::Tetrahedron(mesh);
    meshfix::addVertices(mesh, {{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
    mesh.AppendTriangle(4, 5, 6);
    std::vector<std::vector<std::uint32_t>> components;
    FindManifoldComponents(mesh, components);
    const std::set<std::set<std::uint32_t>> expected{{0, 1, 2, 3}, {4}};
    EXPECT_EQ(AsSets(components), expected);
}

TEST(ManifoldComponents, InconsistentWindingSplitsASheet)
{
    VFTriangleMesh mesh;
    // Two triangles running the shared edge 0 -> 1 the same way, and a fin
    // elsewhere so that the manifold partition is used.
    meshfix::addVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}, {0.5f, -1, 0}});
    mesh.AppendTriangle(0, 1, 2);
    mesh.AppendTriangle(0, 1, 3);
    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    const unsigned base = mesh.GetMaxVertexID();
    for (unsigned v : fin.Vertices()) {
        Vector3f p;
        fin.GetVertex(v, p);
        mesh.AppendVertex(p + Vector3f(10, 0, 0));
    }
    for (unsigned t : fin.Triangles()) {
        const unsigned* c = fin.GetTriangle(t);
        mesh.AppendTriangle(c[0] + base, c[1] + base, c[2] + base);
    }
    std::vector<std::vector<std::uint32_t>> components;
    FindManifoldComponents(mesh, components);
    for (const auto& c : components)
        EXPECT_FALSE(std::count(c.begin(), c.end(), 0u) && std::count(c.begin(), c.end(), 1u));
    std::size_t nTriangles = 0;
    for (const auto& c : components)
        nTriangles += c.size();
    EXPECT_EQ(nTriangles, mesh.GetTriangleCount());
}
