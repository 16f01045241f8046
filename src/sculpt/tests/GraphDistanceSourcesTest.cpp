// The distance solver with a neighbour source that appends to the list it is
// given (as the selection's triangle-neighbour source does): each node must
// be relaxed over its own neighbours only.
#include "sculpt/libgeometry/mesh_processing/DijkstraFrontProp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Points : gsk::IPositionSource<unsigned int> {
    std::vector<gsk::Vector3f> vPoints;
    void GetPosition(unsigned int id, gsk::Vector3f& p, gsk::Vector3f*) override { p = vPoints[id]; }
    unsigned int GetMaxID() override { return unsigned(vPoints.size()); }
};

struct AppendingLinks : gsk::INeighbourSource<unsigned int> {
    std::vector<std::vector<unsigned>> links;
    void GetNeighbours(unsigned int id, std::vector<unsigned int>& v) override
    {
        v.insert(v.end(), links[id].begin(), links[id].end());
    }
    unsigned int GetMaxID() override { return unsigned(links.size()); }
};

} // namespace

TEST(GraphDistanceSources, EachNodeIsRelaxedOverItsOwnNeighboursOnly)
{
    // Node 3 hangs off node 1 only, yet lies next to node 2: a neighbour list
    // left over from node 1 would let node 2 reach it in half a unit.
    Points points;
    points.vPoints = {{0, 0, 0}, {0, 10, 0}, {10, 0.5f, 0}, {10, 1, 0}};
    AppendingLinks links;
    links.links = {{1, 2}, {0, 3}, {0}, {1}};
    gsk::IDWeightSet solver;
    solver.SetSources(&points, &links);
    solver.AddSeed(0, 0.0f);
    solver.Compute();
    ASSERT_TRUE(solver.IsFrozen(3));
    EXPECT_NEAR(solver.GetDistance(3), 10.0f + std::sqrt(100.0f + 81.0f), 1e-4);
    EXPECT_EQ(solver.FrozenOrder().back(), 3u);
}
