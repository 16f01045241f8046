// Looking up a (u, v) position of an exponential map returns the surface
// point (and normal) that the map was built from.
#include "sculpt/libgeometry/geometry/ExpMapUVLookup.h"
#include "sculpt/libgeometry/geometry/MeshExpMap.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using gsk::ExpMapUVLookup;
using gsk::Vector3f;
using gsk::VFTriangleMesh;

namespace {

// A flat 10 x 10 grid in z = 0 with upward normals; vertex (i, j) at x = j, y = i.
void FlatGrid(VFTriangleMesh& m)
{
    meshfix::Grid(m, 10);
    for (unsigned v : m.Vertices())
        m.SetNormal(v, Vector3f(0, 0, 1));
}

// The map around (5, 5) on the flat grid, handed to a lookup.
struct FlatLookup : ::testing::Test
{
    VFTriangleMesh mesh;
    gsk::MeshExpMap map;
    std::vector<std::uint32_t> ids;
    std::vector<Wm4::Vector2<float>> uvs;
    ExpMapUVLookup lookup;

    void SetUp() override
    {
        FlatGrid(mesh);
        map.SetMesh(&mesh);
        map.Clear();
        gsk::Frame3<float> frame;
        frame.Origin = Vector3f(5, 5, 0);
        map.Compute(frame, 2 * (10 * 5 + 5), 3.0f, 0);
        map.GetUVs(ids, uvs);
        ASSERT_GT(ids.size(), 20u);
        lookup.SetData(&mesh, ids, uvs);
        ASSERT_TRUE(lookup.Build());
    }
};

} // namespace

TEST_F(FlatLookup, MappedVerticesAndPointsBetweenThemComeBackToTheirSurfacePoints)
{
    // On the flat grid the map is (u, v) = -(p - seed), so every (u, v) inside
    // the mapped disc names the surface point seed - (u, v).
    struct Case { float u, v; };
    const Case cases[] = {{0, 0}, {-1, 0}, {0, 1}, {0.5f, -0.25f}, {-1.3f, 1.7f}, {1, -1}};
    for (const Case& c : cases) {
        Vector3f normal;
        bool inside = false;
        const Vector3f p = lookup.Lookup(Wm4::Vector2<float>(c.u, c.v), &normal, &inside);
        EXPECT_TRUE(inside) << c.u << ", " << c.v;
        EXPECT_NEAR(p[0], 5 - c.u, 1e-4) << c.u << ", " << c.v;
        EXPECT_NEAR(p[1], 5 - c.v, 1e-4) << c.u << ", " << c.v;
        EXPECT_NEAR(p[2], 0, 1e-6);
        EXPECT_NEAR(normal[2], 1, 1e-5);
    }
    // Each mapped vertex comes back exactly.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const Vector3f p = lookup.Lookup(uvs[k]);
        const Vector3f expected = mesh.GetVertexRecord(ids[k]).vPosition;
        EXPECT_NEAR((p - expected).Length(), 0, 1e-4) << "vertex " << ids[k];
    }
}

TEST_F(FlatLookup, FarOutsideTheMappedRegionIsFlaggedButStillAnswered)
{
    bool inside = true;
    const Vector3f p = lookup.Lookup(Wm4::Vector2<float>(20, 0), nullptr, &inside);
    EXPECT_FALSE(inside);
    // The answer extrapolates over the nearest planar triangle and stays finite.
    EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    // Just beyond the hull, within the tolerance, still counts as inside.
    float uMax = -1e9f;
    for (const auto& uv : uvs)
        uMax = std::max(uMax, uv[0]);
    lookup.Lookup(Wm4::Vector2<float>(uMax + 0.05f, 0), nullptr, &inside);
    EXPECT_TRUE(inside);
}

TEST(ExpMapUVLookup, LookupWithoutATriangulationIsOutsideAtTheOrigin)
{
    VFTriangleMesh mesh;
    FlatGrid(mesh);
    ExpMapUVLookup lookup;
    bool inside = true;
    Vector3f p = lookup.Lookup(Wm4::Vector2<float>(1, 1), nullptr, &inside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(p, Vector3f(0, 0, 0));

    // Two points give no triangle: the build fails and lookups stay outside.
    lookup.SetData(&mesh, {0, 1}, {Wm4::Vector2<float>(0, 0), Wm4::Vector2<float>(1, 0)});
    EXPECT_FALSE(lookup.Build());
    inside = true;
    p = lookup.Lookup(Wm4::Vector2<float>(0, 0), nullptr, &inside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(p, Vector3f(0, 0, 0));
}
