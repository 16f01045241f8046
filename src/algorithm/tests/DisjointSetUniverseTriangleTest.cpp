#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "algorithm/segmentation/DisjointSetUniverseTriangle.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

namespace Morvik::Algorithm {
namespace {

using Triangle = std::array<gsk::Vector3f, 3>;

// A mesh of separate triangles, triangle k made of vertices 3k..3k+2.
gsk::VFTriangleMesh soup(const std::vector<Triangle>& triangles)
{
    gsk::VFTriangleMesh mesh;
    for (const auto& t : triangles) {
        const unsigned a = mesh.AppendVertex(t[0]);
        const unsigned b = mesh.AppendVertex(t[1]);
        const unsigned c = mesh.AppendVertex(t[2]);
        mesh.AppendTriangle(a, b, c);
    }
    return mesh;
}

// A counter-clockwise right triangle in the plane z = h, legs of length 1.
Triangle flat(float x, float y, float h = 0)
{
    return {gsk::Vector3f(x, y, h), gsk::Vector3f(x + 1, y, h), gsk::Vector3f(x, y + 1, h)};
}

// A triangle hinged on the x axis, its normal turned by the angle from +z towards -y.
Triangle tilted(float degrees)
{
    const float a = degrees * float(M_PI) / 180.0f;
    return {gsk::Vector3f(0, 0, 0), gsk::Vector3f(1, 0, 0), gsk::Vector3f(0, std::cos(a), std::sin(a))};
}

DisjointSetUniverseTriangle universeOf(const gsk::VFTriangleMesh& mesh)
{
    DisjointSetUniverseTriangle universe;
    universe.initialize(mesh);
    return universe;
}

TEST(DisjointSetUniverseForest, UniteByRankAndCompressPaths)
{
    auto mesh = soup(std::vector<Triangle>(8, flat(0, 0)));
    auto universe = universeOf(mesh);
    EXPECT_EQ(universe.numSets, 8);
    EXPECT_EQ(universe.find(3), 3) << "a singleton is its own root";

    universe.unite(0, 1);
    EXPECT_EQ(universe.find(0), 1) << "on equal ranks the second root stays";
    EXPECT_EQ(universe.elements[1].parent, -2);
    universe.unite(2, 3);
    universe.unite(1, 3); // rank 1 with rank 1: 3 becomes a root of rank 2
    universe.unite(4, 5);
    universe.unite(3, 5); // higher rank wins: 3 stays the root
    EXPECT_EQ(universe.numSets, 3);
    EXPECT_EQ(universe.elements[3].parent, -3);
    EXPECT_EQ(universe.elements[3].size, 6);

    // 0 -> 1 -> 3 before the find; afterwards 0 points at the root.
    EXPECT_EQ(universe.elements[0].parent, 1);
    EXPECT_EQ(universe.find(0), 3);
    EXPECT_EQ(universe.elements[0].parent, 3);
}

TEST(DisjointSetUniverseForest, JoinCombinesMomentsAndTriangleSets)
{
    // Areas 0.5 and 2 (legs of length 2).
    Triangle big = {gsk::Vector3f(3, 0, 0), gsk::Vector3f(5, 0, 0), gsk::Vector3f(3, 2, 0)};
    auto mesh = soup({flat(0, 0), big});
    auto universe = universeOf(mesh);
    const AreaMoments small = universe.centroidMoments[0];
    const AreaMoments large = universe.centroidMoments[1];
    EXPECT_DOUBLE_EQ(small.area, 0.5);
    EXPECT_DOUBLE_EQ(large.area, 2.0);

    universe.join(0, 1);
    const int root = universe.find(0);
    EXPECT_EQ(universe.elements[root].size, 2);
    const AreaMoments& both = universe.centroidMoments[root];
    EXPECT_DOUBLE_EQ(both.area, 2.5);
    EXPECT_NEAR(both.mx, (0.5 * small.mx + 2.0 * large.mx) / 2.5, 1e-12);
    EXPECT_NEAR(both.sxx, small.sxx + large.sxx, 1e-12);
    EXPECT_EQ(universe.triangleSets[root], (std::set<unsigned>{0, 1}));

    // A single triangle's covariance vanishes.
    for (const auto& row : AreaMoments::covariance(small))
        for (double v : row)
            EXPECT_NEAR(v, 0.0, 1e-12);
}

TEST(DisjointSetUniverseMerge, NormalSpreadBoundTightensWithStrictness)
{
    // Two triangles of equal area whose normals differ by the angle: the
    // spread is sin^2(angle / 2).
    struct Case {
        const char* name;
        float angle;
        std::vector<bool> acceptedAtStrictness; // 0..5, then 7
    } cases[] = {
        {"coplanar", 0.0f, {true, true, true, true, true, true, true}},
        {"60 degrees, spread 0.25", 60.0f, {true, true, true, false, false, false, false}},
        {"30 degrees, spread 0.067", 30.0f, {true, true, true, true, true, true, true}},
        {"90 degrees, spread 0.5", 90.0f, {false, false, false, false, false, false, false}},
    };
    const float strictness[] = {0, 1, 2, 3, 4, 5, 7};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = soup({flat(0, 0), tilted(c.angle)});
        auto universe = universeOf(mesh);
        for (std::size_t k = 0; k < 7; ++k)
            EXPECT_EQ(universe.canMerge(0, 1, strictness[k], 5.0f), c.acceptedAtStrictness[k]) << "strictness "
                                                                                                  << strictness[k];
    }
}

TEST(DisjointSetUniverseMerge, RejectsAUnionThatIsNotPlanarEvenWithEqualNormals)
{
    // Parallel triangles on two levels: the normals agree, the centroids span a volume.
    auto mesh = soup({flat(0, 0), flat(4, 0), flat(0, 4, 3), flat(4, 8, 3), flat(0, 8), flat(2, 8)});
    auto universe = universeOf(mesh);
    universe.join(0, 1);
    universe.join(2, 3);
    EXPECT_FALSE(universe.canMerge(0, 2, 0.0f, 5.0f));
    universe.join(4, 5);
    EXPECT_TRUE(universe.canMerge(0, 4, 5.0f, 5.0f)) << "the same spread in one plane merges";
}

TEST(DisjointSetUniverseMerge, RefusesUnionsWhoseMeasuresAreUndefined)
{
    // Degenerate triangles carry zero area: the combined moments divide 0 by 0.
    const gsk::Vector3f p(1, 2, 3);
    Triangle point = {p, p, p};
    Triangle sliver = {gsk::Vector3f(0, 0, 0), gsk::Vector3f(1, 0, 0), gsk::Vector3f(2, 0, 0)};
    auto mesh = soup({point, sliver, flat(0, 0)});
    auto universe = universeOf(mesh);
    EXPECT_DOUBLE_EQ(universe.centroidMoments[0].area, 0.0);
    EXPECT_FALSE(universe.canMerge(0, 1, 0.0f, 5.0f));
    EXPECT_TRUE(universe.canMerge(0, 2, 0.0f, 5.0f)) << "one set with area defines the union";
}

TEST(DisjointSetUniverseForest, ClearThenInitializeStartsOverWithSingletons)
{
    auto mesh = soup({flat(0, 0), flat(2, 0), flat(4, 0)});
    auto universe = universeOf(mesh);
    universe.join(0, 1);
    universe.clear();
    EXPECT_EQ(universe.numSets, 0);
    EXPECT_TRUE(universe.elements.empty());
    universe.initialize(mesh);
    EXPECT_EQ(universe.numSets, 3);
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(universe.find(t), t);
        EXPECT_EQ(universe.triangleSets[t], (std::set<unsigned>{unsigned(t)}));
        EXPECT_DOUBLE_EQ(universe.centroidMoments[t].area, 0.5);
    }
}

} // namespace
} // namespace Morvik::Algorithm
