// One-ring growth of triangle and vertex sets, border erosion and shortest
// vertex paths.
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using gsk::VFTriangleMesh;
namespace MIU = gsk::MeshIndexUtil;

namespace {

// A closed torus of n x n quads, two triangles each: every vertex has six
// triangles. Vertex (i, j) = i * n + j.
void Torus(VFTriangleMesh& m, unsigned n = 8)
{
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            const float u = 6.2831853f * float(i) / float(n), v = 6.2831853f * float(j) / float(n);
            m.AppendVertex(gsk::Vector3f((3 + std::cos(v)) * std::cos(u), (3 + std::cos(v)) * std::sin(u),
                                         std::sin(v)));
        }
    auto id = [n](unsigned i, unsigned j) { return (i % n) * n + (j % n); };
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) {
            m.AppendTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1));
            m.AppendTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1));
        }
}

class RejectAll : public gsk::ValidityFunction<unsigned int> {
public:
    bool IsValid(const unsigned int&) override { return false; }
};

bool SortedDistinct(const std::vector<unsigned>& v)
{
    return std::adjacent_find(v.begin(), v.end(), [](unsigned a, unsigned b) { return a >= b; }) == v.end();
}

} // namespace

TEST(GrowByOneRing, ListFormsGiveTheVertexNeighbourhoodWithOrWithoutScratch)
{
    VFTriangleMesh m;
    Torus(m);
    ASSERT_TRUE(meshcheck::MeshIsConsistent(m));
    for (bool bScratch : {false, true}) {
        SCOPED_TRACE(bScratch ? "scratch" : "local");
        std::vector<unsigned> scratch{7, 7, 7};
        std::vector<unsigned> list{20};
        MIU::GrowByOneRing(m, list, bScratch ? &scratch : nullptr);
        EXPECT_EQ(list.size(), 13u);
        EXPECT_TRUE(SortedDistinct(list));
        EXPECT_TRUE(std::binary_search(list.begin(), list.end(), 20u));

        std::vector<unsigned> empty;
        MIU::GrowByOneRing(m, empty, bScratch ? &scratch : nullptr);
        EXPECT_TRUE(empty.empty());

        RejectAll none;
        std::vector<unsigned> messy{9, 3, 9, 1};
        MIU::GrowByOneRing(m, messy, &none, bScratch ? &scratch : nullptr);
        EXPECT_EQ(messy, (std::vector<unsigned>{1, 3, 9}));
    }
}

TEST(GrowByOneRing, SetFormReportsEachNewRingOnce)
{
    VFTriangleMesh m;
    Torus(m);
    std::set<unsigned> region{20};
    std::vector<unsigned> added;
    MIU::GrowByOneRing(m, region, &added);
    EXPECT_EQ(added.size(), 12u);
    EXPECT_EQ(region.size(), 13u);
    const std::size_t firstRing = added.size();
    MIU::GrowByOneRing(m, region, &added);
    EXPECT_EQ(region.size(), 13u + (added.size() - firstRing));
    for (std::size_t i = firstRing; i < added.size(); ++i)
        EXPECT_EQ(std::count(added.begin(), added.begin() + firstRing, added[i]), 0) << added[i];

    // Without the added list the result is the same set.
    std::set<unsigned> same{20};
    MIU::GrowByOneRing(m, same);
    MIU::GrowByOneRing(m, same);
    EXPECT_EQ(same, region);

    std::set<unsigned> empty;
    MIU::GrowByOneRing(m, empty, &added);
    EXPECT_TRUE(empty.empty());
}

TEST(GrowVerticesByOneRing, AddsTheEdgeNeighbours)
{
    VFTriangleMesh m;
    Torus(m);
    std::vector<unsigned> one{10};
    MIU::GrowVerticesByOneRing(m, one);
    EXPECT_EQ(one.size(), 7u);
    EXPECT_TRUE(SortedDistinct(one));

    RejectAll none;
    std::vector<unsigned> kept{5, 2, 5};
    std::vector<unsigned> scratch;
    MIU::GrowVerticesByOneRing(m, kept, &none, &scratch);
    EXPECT_EQ(kept, (std::vector<unsigned>{2, 5}));
}

TEST(ErodeTriangleSet, RemovesEveryTriangleTouchingTheBorder)
{
    struct Case {
        const char* name;
        bool torus;
        bool interiorOnly;
        std::set<unsigned> set; // empty: the whole mesh
        std::size_t removed;
    };
    // The 4 x 4 grid has 32 triangles; the 8 of its inner 2 x 2 quads touch
    // no boundary vertex.
    const Case cases[] = {
        {"whole closed mesh", true, false, {}, 0},
        {"whole open mesh, mesh boundary counts", false, false, {}, 24},
        {"whole open mesh, interior border only", false, true, {}, 0},
        {"single interior triangle", false, false, {12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VFTriangleMesh m;
        if (c.torus)
            Torus(m);
        else
            meshfix::Grid(m, 4);
        std::set<unsigned> set = c.set;
        if (set.empty())
            for (unsigned t : m.Triangles())
                set.insert(t);
        const std::size_t before = set.size();
        std::vector<unsigned> removed{999};
        MIU::ErodeTriangleSet(m, set, &removed, c.interiorOnly);
        EXPECT_EQ(removed.size(), c.removed); // replaced, not appended to
        EXPECT_EQ(set.size(), before - c.removed);
        for (unsigned t : removed)
            EXPECT_EQ(set.count(t), 0u);
    }
}

TEST(FindVertexPath, ShortestEdgePathFromGoalBackToStart)
{
    VFTriangleMesh m;
    meshfix::Grid(m, 4);
    std::vector<unsigned> path;
    MIU::FindVertexPath(m, 0, 1, path);
    EXPECT_EQ(path, (std::vector<unsigned>{1, 0}));

    // Corner to corner: the diagonals make it four edges.
    path.clear();
    MIU::FindVertexPath(m, 0, 24, path);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), 24u);
    EXPECT_EQ(path.back(), 0u);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        EXPECT_NE(m.FindEdge(path[i], path[i + 1]), gsk::IMesh::InvalidID);

    // Unreachable goal and start equal to goal leave the path alone.
    const unsigned island = m.AppendVertex(gsk::Vector3f(9, 9, 9));
    path.assign({42});
    MIU::FindVertexPath(m, 0, island, path);
    MIU::FindVertexPath(m, 3, 3, path);
    EXPECT_EQ(path, std::vector<unsigned>{42});
}
