// Whole-mesh vertex normals, one-ring cotangent weights and the collapse
// flip test on small meshes with known answers.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using gsk::Vector3f;
using gsk::VFTriangleMesh;

TEST(MeshNormals, WholeMeshEstimateInEveryPath)
{
    for (int nMode : {0, 1}) {
        for (bool bSkipBoundary : {false, true}) {
            for (bool bArray : {false, true}) {
                VFTriangleMesh grid;
                meshfix::Grid(grid, 3); // flat in z = 0
                for (unsigned v : grid.Vertices())
                    grid.SetVertexNormal(v, Vector3f(1, 0, 0));
                std::vector<Vector3f> out(grid.GetMaxVertexID(), Vector3f(7, 7, 7));
                MeshUtils::EstimateNormals(grid, nMode, bSkipBoundary, bArray ? out.data() : nullptr);
                for (unsigned v : grid.Vertices()) {
                    const bool bSkipped = bSkipBoundary && grid.IsBoundaryVertex(v);
                    const Vector3f expected = bSkipped ? (bArray ? Vector3f(7, 7, 7) : Vector3f(1, 0, 0))
                                                       : Vector3f(0, 0, 1);
                    const Vector3f got = bArray ? out[v] : grid.GetVertexRecord(v).vNormal;
                    EXPECT_NEAR((got - expected).Length(), 0.0f, 1e-6)
                        << "mode " << nMode << " skip " << bSkipBoundary << " array " << bArray << " vertex " << v;
                }
            }
        }
    }
}

TEST(MeshNormals, CotanWeights)
{
    // Two equilateral triangles on the edge 0-1: cot 60 from each side.
    VFTriangleMesh diamond;
    const float h = std::sqrt(3.0f) / 2;
    diamond.AppendVertex(Vector3f(0, 0, 0));
    diamond.AppendVertex(Vector3f(1, 0, 0));
    diamond.AppendVertex(Vector3f(0.5f, h, 0));
    diamond.AppendVertex(Vector3f(0.5f, -h, 0));
    diamond.AppendTriangle(0, 1, 2);
    diamond.AppendTriangle(1, 0, 3);
    std::vector<float> weights;
    MeshUtils::GetCotanWeights(diamond, 0, {1, 2}, weights, false);
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_NEAR(weights[0], 0.57735f, 1e-5); // two halves of cot 60
    EXPECT_NEAR(weights[1], 0.5f * 0.57735f, 1e-5); // boundary edge: one cot
    MeshUtils::GetCotanWeights(diamond, 0, {1, 2}, weights, true);
    EXPECT_NEAR(weights[0] + weights[1], 1.0f, 1e-6);

    // The only opposite angle is a right angle: a zero total must not turn
    // the normalised weights into infinities.
    VFTriangleMesh right;
    right.AppendVertex(Vector3f(0, 0, 0));
    right.AppendVertex(Vector3f(2, 0, 0));
    right.AppendVertex(Vector3f(1, 1, 0));
    right.AppendTriangle(0, 1, 2);
    MeshUtils::GetCotanWeights(right, 0, {1}, weights, true);
    ASSERT_EQ(weights.size(), 1u);
    EXPECT_TRUE(std::isfinite(weights[0]));
    EXPECT_NEAR(weights[0], 0.0f, 1e-6);
}

TEST(MeshNormals, CollapseFlipTest)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    MeshUtils::EstimateNormals(grid, 1, false, nullptr);
    // An interior vertex and its right neighbour.
    unsigned vA = 6, vB = 7;
    ASSERT_NE(grid.FindEdge(vA, vB), gsk::IMesh::InvalidID);
    const Vector3f pA = grid.GetVertexRecord(vA).vPosition;
    struct Case
    {
        Vector3f to;
        bool bFlips;
    };
    const Case cases[] = {{pA, false}, {pA + Vector3f(0.3f, 0.2f, 0), false}, {pA + Vector3f(-2.5f, 0, 0), true}};
    for (const Case& c : cases)
        EXPECT_EQ(MeshUtils::CollapseFlipsTriangle(grid, vA, vB, c.to), c.bFlips) << c.to[0] << " " << c.to[1];
}
