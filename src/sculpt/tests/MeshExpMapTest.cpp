// The discrete exponential map: on a flat mesh it unrolls exactly; the
// expansion limits, boundary fill and the outputs.
#include "sculpt/libgeometry/geometry/MeshExpMap.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using gsk::MeshExpMap;
using gsk::VFTriangleMesh;

namespace {

// A flat 10 x 10 grid in z = 0 with upward normals; vertex (i, j) at x = j, y = i.
void FlatGrid(VFTriangleMesh& m)
{
    meshfix::Grid(m, 10);
    for (unsigned v : m.Vertices())
        m.SetNormal(v, gsk::Vector3f(0, 0, 1));
}

gsk::Frame3<float> SeedFrame(float x, float y)
{
    gsk::Frame3<float> frame;
    frame.Origin = gsk::Vector3f(x, y, 0);
    return frame;
}

// Grid triangle of quad (row i, column j) with the lower-right corner.
unsigned QuadTriangle(unsigned i, unsigned j) { return 2 * (10 * i + j); }

} // namespace

TEST(MeshExpMap, AFlatMeshUnrollsToTheNegatedPlaneOffsets)
{
    VFTriangleMesh m;
    FlatGrid(m);
    MeshExpMap map;
    map.SetMesh(&m);
    map.Clear();
    // Origin on vertex (5, 5): that vertex is finished at once with (0, 0).
    map.Compute(SeedFrame(5, 5), QuadTriangle(5, 5), 3.0f, 0);
    std::vector<std::uint32_t> ids;
    std::vector<Wm4::Vector2<float>> uvs;
    map.GetUVs(ids, uvs);
    ASSERT_GT(ids.size(), 20u);
    bool bSawOrigin = false, bSawUnitX = false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const gsk::Vector3f p = m.GetVertexRecord(ids[i]).vPosition;
        EXPECT_NEAR(uvs[i][0], -(p[0] - 5), 1e-4) << "vertex " << ids[i];
        EXPECT_NEAR(uvs[i][1], -(p[1] - 5), 1e-4) << "vertex " << ids[i];
        bSawOrigin = bSawOrigin || ids[i] == 60;
        bSawUnitX = bSawUnitX || ids[i] == 61;
        EXPECT_TRUE(map.HasUV(ids[i]));
    }
    EXPECT_TRUE(bSawOrigin);
    EXPECT_TRUE(bSawUnitX); // (6, 5) at (-1, 0)
    EXPECT_FALSE(map.HasUV(0)); // the far corner is outside the radius
}

TEST(MeshExpMap, AnUnboundedRadiusStopsAfterThreeExpansions)
{
    VFTriangleMesh m;
    FlatGrid(m);
    MeshExpMap map;
    map.SetMesh(&m);
    // Origin inside the seed triangle: its three corners start the front.
    map.Compute(SeedFrame(5.6f, 5.2f), QuadTriangle(5, 5), FLT_MAX, 0);
    std::vector<std::uint32_t> ids;
    std::vector<Wm4::Vector2<float>> uvs;
    map.GetUVs(ids, uvs);
    EXPECT_EQ(ids.size(), 3u);
    for (std::uint32_t v : ids)
        EXPECT_TRUE(v == 60 || v == 61 || v == 72) << v;
}

TEST(MeshExpMap, BoundaryFillAndOutputs)
{
    VFTriangleMesh m;
    FlatGrid(m);
    MeshExpMap map;
    map.SetMesh(&m);
    map.Compute(SeedFrame(5, 5), QuadTriangle(5, 5), 1.5f, 0);
    std::vector<std::uint32_t> before, after;
    std::vector<Wm4::Vector2<float>> uvs;
    map.GetUVs(before, uvs);
    map.FillBoundary();
    map.GetUVs(after, uvs);
    ASSERT_GT(after.size(), before.size());
    // Interpolated vertices are unrolled as well.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const gsk::Vector3f p = m.GetVertexRecord(after[i]).vPosition;
        EXPECT_NEAR(uvs[i][0], -(p[0] - 5), 1e-3);
        EXPECT_NEAR(uvs[i][1], -(p[1] - 5), 1e-3);
    }

    VFTriangleMesh target;
    FlatGrid(target);
    map.StoreToMesh(target);
    EXPECT_NEAR(target.GetVertexUV(61)[0], -1.0f, 1e-4);
    gsk::IMesh::UVSet set;
    map.StoreToUVSet(set);
    EXPECT_EQ(set.count(), after.size());

    // Radius 0: the triangles of every vertex with a finite distance.
    std::vector<std::uint32_t> triangles;
    map.GetTrianglesWithin(triangles, 0);
    EXPECT_FALSE(triangles.empty());
    for (std::uint32_t t : triangles)
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(map.HasUV(m.GetTriangle(t)[k]));

    // A new computation after Clear starts from nothing.
    map.Clear();
    EXPECT_FALSE(map.IsAllocated(61));
    map.Compute(SeedFrame(2, 2), QuadTriangle(2, 2), 1.0f, 0);
    EXPECT_FALSE(map.HasUV(61));
    EXPECT_TRUE(map.HasUV(22 + 2));
}
