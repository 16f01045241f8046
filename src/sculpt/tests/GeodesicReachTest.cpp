// Distance runs that stop and resume, repeated resets, ties, and the
// farthest-vertex queries built on them.
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"
#include "sculpt/libgeometry/mesh_processing/GraphSources.h"
#include "sculpt/libgeometry/mesh_processing/MeshGeodesicReach.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace gsk;

namespace {

// Nodes 0..n-1 on the x axis one unit apart, each joined to the next.
class LineGraph : public INeighbourSource<unsigned int>, public IPositionSource<unsigned int>
{
public:
    explicit LineGraph(unsigned n) : m_n(n) {}
    void GetNeighbours(unsigned int id, std::vector<unsigned int>& v) override
    {
        v.clear();
        if (id > 0)
            v.push_back(id - 1);
        if (id + 1 < m_n)
            v.push_back(id + 1);
    }
    void GetPosition(unsigned int id, Vector3f& p, Vector3f*) override { p = Vector3f(float(id), 0, 0); }
    unsigned int GetMaxID() override { return m_n; }

private:
    unsigned m_n;
};

} // namespace

TEST(IDWeightSet, LimitedRunResumesWithAHigherLimit)
{
    LineGraph line(12);
    IDWeightSet solver;
    solver.SetSources(&line, &line);
    solver.SetMaxDistance(5);
    solver.AddSeed(0, 0);
    solver.Compute();
    EXPECT_EQ(solver.FrozenOrder(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(solver.IsFrozen(6));
    EXPECT_EQ(solver.GetDistance(6), 6.0f); // queued for a later call

    solver.SetCurrentLimit(8);
    std::vector<unsigned> vNew;
    solver.Propagate(&vNew);
    EXPECT_EQ(vNew, (std::vector<unsigned>{6, 7, 8}));
    EXPECT_FALSE(solver.IsFrozen(9));
}

TEST(IDWeightSet, SeedsTiesTargetsAndRepeatedResets)
{
    // Seeds keep their start distances even when a shorter path exists.
    LineGraph line(5);
    IDWeightSet solver;
    solver.SetSources(&line, &line);
    solver.AddSeed(0, 0);
    solver.AddSeed(1, 7);
    solver.Compute();
    EXPECT_EQ(solver.GetDistance(1), 7.0f);
    // Vertex 1 is settled from the start, so the line beyond it is reached
    // only from it: 2 lies at 7 + 1.
    EXPECT_EQ(solver.GetDistance(2), 8.0f);
    EXPECT_EQ(solver.FrozenOrder().front(), 0u);

    // A second reset repeats the run and appends to the settled order.
    const std::size_t nFirst = solver.FrozenOrder().size();
    solver.Compute();
    EXPECT_EQ(solver.FrozenOrder().size(), 2 * nFirst);

    // On a grid, neighbours at equal distance settle by ascending ID.
    VFTriangleMesh grid;
    meshfix::Grid(grid, 2);
    MeshPositionSource positions(&grid);
    MeshOneRingSource ring(&grid);
    IDWeightSet onGrid;
    onGrid.SetSources(&positions, &ring);
    onGrid.AddSeed(4, 0);
    onGrid.Compute();
    const std::vector<unsigned>& order = onGrid.FrozenOrder();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<unsigned>(order.begin(), order.begin() + 5), (std::vector<unsigned>{4, 1, 3, 5, 7}));

    // A restriction set leaves the other entries untouched at 0.
    IDWeightSet restricted;
    restricted.SetSources(&positions, &ring);
    restricted.ValidSet() = {0, 1, 2};
    restricted.AddSeed(0, 0);
    restricted.Compute();
    EXPECT_EQ(restricted.FrozenOrder(), (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(restricted.GetDistance(5), 0.0f);
    EXPECT_FALSE(restricted.IsFrozen(5));
}

TEST(MeshGeodesicReach, FarthestVertexFromSeeds)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    float fDistance = -1;
    EXPECT_EQ(MeshUtils::FindFarthestVertex(grid, std::vector<unsigned>{0}, &fDistance), 24u);
    EXPECT_NEAR(fDistance, 4 * std::sqrt(2.0f), 1e-5);
    // Both bottom corners: the diagonals run up and to the right, so (3, 4)
    // is farthest, 1 + 4 from corner 4 and 1 + 3 sqrt 2 from corner 0.
    EXPECT_EQ(MeshUtils::FindFarthestVertex(grid, std::vector<unsigned>{0, 4}, &fDistance), 23u);
    EXPECT_FLOAT_EQ(fDistance, 5.0f);
    // The loop form takes every vertex of every loop: the whole bottom row
    // leaves the top row 4 away, and on ties the largest ID (the last
    // settled) wins.
    const std::vector<std::vector<unsigned>> loops{{0, 1}, {2, 3, 4}};
    EXPECT_EQ(MeshUtils::FindFarthestVertex(grid, loops, &fDistance), 24u);
    EXPECT_FLOAT_EQ(fDistance, 4.0f);

    // A second component is never reached.
    VFTriangleMesh two;
    meshfix::Grid(two, 2);
    const unsigned a = two.AppendVertex(Vector3f(50, 0, 0));
    const unsigned b = two.AppendVertex(Vector3f(60, 0, 0));
    const unsigned c = two.AppendVertex(Vector3f(50, 10, 0));
    two.AppendTriangle(a, b, c);
    EXPECT_EQ(MeshUtils::FindFarthestVertex(two, std::vector<unsigned>{0}, &fDistance), 8u);

    // A lone seed is its own farthest vertex; no seed names none.
    const unsigned lone = two.AppendVertex(Vector3f(-5, -5, 0));
    EXPECT_EQ(MeshUtils::FindFarthestVertex(two, std::vector<unsigned>{lone}, &fDistance), lone);
    EXPECT_EQ(fDistance, 0.0f);
    EXPECT_EQ(MeshUtils::FindFarthestVertex(two, std::vector<unsigned>{}, &fDistance), IMesh::InvalidID);
    EXPECT_EQ(fDistance, FLT_MAX);
}

TEST(MeshGraphPredicates, BoundaryEdgesAndSetExclusion)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    MU_IsBoundaryEdge boundary(&grid);
    unsigned eRim = grid.FindEdge(0, 1), eDiagonal = grid.FindEdge(0, 3);
    EXPECT_TRUE(boundary.IsValid(eRim));
    EXPECT_FALSE(boundary.IsValid(eDiagonal));

    const std::set<unsigned> some{1, 2}, none;
    InSetValidityFunction outside(&some), all(&none);
    for (unsigned id : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(outside.IsValid(id), id != 1 && id != 2) << id;
        EXPECT_TRUE(all.IsValid(id)) << id;
    }
}

TEST(MeshGeodesicReach, FarthestVertexFromTheOnlyBoundary)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    float fDistance = -1;
    // The centre is two edges from the rim; its neighbours are closer.
    EXPECT_EQ(MeshUtils::FindFarthestVertexFromBoundary(grid, &fDistance), 12u);
    EXPECT_FLOAT_EQ(fDistance, 2.0f);

    // Two rims, or none: 0 and the distance untouched.
    VFTriangleMesh two;
    meshfix::Grid(two, 1);
    const unsigned a = two.AppendVertex(Vector3f(5, 0, 0));
    const unsigned b = two.AppendVertex(Vector3f(6, 0, 0));
    const unsigned c = two.AppendVertex(Vector3f(5, 1, 0));
    two.AppendTriangle(a, b, c);
    fDistance = -1;
    EXPECT_EQ(MeshUtils::FindFarthestVertexFromBoundary(two, &fDistance), 0u);
    EXPECT_EQ(fDistance, -1.0f);
    VFTriangleMesh tetra;
    meshfix::Tetrahedron(tetra);
    EXPECT_EQ(MeshUtils::FindFarthestVertexFromBoundary(tetra, &fDistance), 0u);
    EXPECT_EQ(fDistance, -1.0f);
}
