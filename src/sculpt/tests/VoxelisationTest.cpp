// Rasterizing a surface into a voxel grid and meshing an implicit surface:
// the two halves of solid making.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"
#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"
#include "sculpt/libgeometry/mesh_processing/VoxelGrid.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

VFTriangleMesh* NewBox(float h0, float h1, float h2, unsigned nSteps = 2)
{
    auto* pMesh = new VFTriangleMesh;
    BlockGenerator block;
    block.m_fHalfExtent1 = h0;
    block.m_fHalfExtent2 = h1;
    block.m_fHalfExtent3 = h2;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = nSteps;
    block.m_vCenter = Vector3f(0, 0, 0);
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(*pMesh);
    return pMesh;
}

class Sphere : public ImplicitFunction
{
public:
    explicit Sphere(float r) : m_fRadius(r) {}
    float Value(const Vector3f& p) override { return p.Length() - m_fRadius; }
    Vector3f& Gradient(Vector3f& g, const Vector3f& p) override
    {
        g = p;
        g.Normalize();
        return g;
    }
    int GetSeedCount() override { return int(m_vSeeds.size()); }
    void GetSeeds(float* pBuffer, int& nCount, int nCapacity) override
    {
        nCount = 0;
        for (const Vector3f& s : m_vSeeds)
            if (nCount + 3 <= nCapacity)
                for (int a = 0; a < 3; ++a)
                    pBuffer[nCount++] = s[a];
    }
    float m_fRadius;
    std::vector<Vector3f> m_vSeeds;
};

} // namespace

TEST(MeshRasterizer, GridSizing)
{
    Box3f box{{0, 0, 0}, {4, 2, 1}};
    float cs = 0;
    Vector3f origin;
    int counts[3];
    MeshRasterizer::ComputeGridParameters(box, 8, cs, origin, counts, 5);
    EXPECT_EQ(cs, 0.5f);
    EXPECT_EQ(origin, Vector3f(-2.5f, -2.5f, -2.5f));
    EXPECT_EQ(counts[0], 19);
    EXPECT_EQ(counts[1], 15);
    EXPECT_EQ(counts[2], 13);
    MeshRasterizer::ComputeGridParameters(box, 8, cs, origin, counts, 0);
    EXPECT_EQ(origin, Vector3f(0, 0, 0));
    EXPECT_EQ(counts[0], 9);
    EXPECT_EQ(counts[1], 5);
    EXPECT_EQ(counts[2], 3);
}

TEST(MeshRasterizer, SolidFillAndDistanceBandOfABox)
{
    GSurface surface(NewBox(1, 1, 1), nullptr, true);
    Box3f box;
    surface.Mesh().GetBounds(box);
    float cs = 0;
    Vector3f origin;
    int counts[3];
    MeshRasterizer::ComputeGridParameters(box, 8, cs, origin, counts, 2);
    VoxelGrid<float, float> grid;
    grid.Initialize(origin, cs, counts[0], counts[1], counts[2]);
    MeshRasterizer rasterizer(&surface, nullptr, false);
    MeshRasterizer::RasterizeOptions options;
    rasterizer.RasterizeVolume_RayCast(grid, options);
    // Cells from the one holding the entering hit to the one holding the
    // exiting hit are inside: 9 along x, 8 along y and z.
    int nInside = 0;
    for (float v : grid.m_vValues) {
        EXPECT_TRUE(v == -1.0f || v == 1.0f);
        nInside += v == -1.0f;
    }
    EXPECT_EQ(nInside, 9 * 8 * 8);

    options.bComputeDistanceField = true;
    options.nBandWidth = 2;
    rasterizer.RasterizeVolume_RayCast(grid, options);
    auto at = [&](int x, int y, int z) { return grid.m_vValues[x + counts[0] * (y + counts[1] * z)]; };
    // Cell 9 has its centre at x = 0.875: 0.125 inside the face x = 1.
    EXPECT_NEAR(at(9, 6, 6), -0.125f, 1e-5f);
    EXPECT_NEAR(at(10, 6, 6), 0.125f, 1e-5f);
    // The band reaches the grid's corner (two cells from the surface
    // voxels): a positive distance outside; the middle keeps its mark.
    EXPECT_NEAR(at(0, 0, 0), std::sqrt(3 * 0.375f * 0.375f), 1e-5f);
    EXPECT_EQ(at(6, 6, 6), -1.0f);
}

TEST(ImplicitPolygonizer, SphereFromOneSeedIsClosedAndOutwardAfterReversal)
{
    Sphere sphere(1.0f);
    sphere.m_vSeeds = {Vector3f(0.2f, 0.1f, 0.05f)};
    VFTriangleMesh mesh;
    ImplicitPolygonizer polygonizer;
    polygonizer.SetFunction(&sphere);
    polygonizer.SetMesh(&mesh);
    ASSERT_TRUE(polygonizer.Initialize(Box3f{{-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}}, 24));
    ASSERT_TRUE(polygonizer.Polygonize(true, true));
    mesh.ReverseOrientation(true);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(mesh));
    EXPECT_NEAR(solidcheck::SignedVolume(mesh), 4.0 / 3.0 * M_PI, 0.05);
    for (unsigned v : mesh.Vertices()) {
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        EXPECT_NEAR(p.Length(), 1.0f, 1e-3f);
        EXPECT_GT(n.Dot(p), 0.99f); // outward normals after the reversal
    }
    // A second seed on the same surface adds nothing.
    const unsigned nTriangles = mesh.GetTriangleCount();
    sphere.m_vSeeds.push_back(Vector3f(-0.3f, 0, 0));
    ASSERT_TRUE(polygonizer.Polygonize(true, true));
    EXPECT_EQ(mesh.GetTriangleCount(), nTriangles);
    // No seed, no surface.
    sphere.m_vSeeds.clear();
    ASSERT_TRUE(polygonizer.Polygonize(true, true));
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
    ImplicitPolygonizer uninitialised;
    EXPECT_FALSE(uninitialised.Polygonize(true, true));
}
