#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gsk::Vector3f;

// Distance to the centre: the sphere of radius r is the iso-surface r.
class Sphere : public gsk::ImplicitFunction
{
public:
    Sphere(Vector3f vCentre, float fRadius, std::vector<Vector3f> vSeeds) : m_vCentre(vCentre), m_vSeeds(std::move(vSeeds))
    {
        m_fIsoValue = fRadius;
    }
    float Value(const Vector3f& p) override { return (p - m_vCentre).Length(); }
    Vector3f& Gradient(Vector3f& g, const Vector3f& p) override
    {
        g = p - m_vCentre;
        g.Normalize();
        return g;
    }
    int GetSeedCount() override { return int(m_vSeeds.size()); }
    void GetSeeds(float* pBuffer, int& nCount, int nCapacity) override
    {
        nCount = 0;
        for (const Vector3f& s : m_vSeeds)
            for (int k = 0; k < 3 && nCount < nCapacity; ++k)
                pBuffer[nCount++] = s[k];
    }

    Vector3f m_vCentre;
    std::vector<Vector3f> m_vSeeds;
};

struct CancelAtOnce : gsk::ProgressMonitor {
    int nCalls = 0;
    void SetProgress(int, int) override { ++nCalls; }
    void SetProgress(int, int, const std::string&) override {}
    void SetStatusText(const std::string&) override {}
    void SetNumSubStages(int) override {}
    void BeginStage(int, const std::string&, double, double, int, bool) override {}
    void EndStage() override {}
    bool IsCancelled() override { return true; }
};

gsk::Box3f Box(float fHalf)
{
    return gsk::Box3f{{-fHalf, -fHalf, -fHalf}, {fHalf, fHalf, fHalf}};
}

TEST(ImplicitPolygonizerRunsTest, SphereFromTwoSeedsIsMeshedOnceAndClosed)
{
    Sphere sphere(Vector3f(0, 0, 0), 1.0f, {Vector3f(0, 0, 0.5f), Vector3f(0, 0.2f, -0.6f)});
    gsk::VFTriangleMesh mesh;
    gsk::ImplicitPolygonizer polygonizer;
    polygonizer.SetFunction(&sphere);
    polygonizer.SetMesh(&mesh);
    ASSERT_TRUE(polygonizer.Initialize(Box(1.5f), 16));
    ASSERT_TRUE(polygonizer.Polygonize(true, true));
    ASSERT_GT(mesh.GetTriangleCount(), 100u);
    for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        EXPECT_NEAR(p.Length(), 1.0f, 1e-3f);
        EXPECT_NEAR(n.Dot(p), -1.0f, 1e-3f); // normals are the negated gradient
    }
    // Closed: every edge has two triangles.
    for (unsigned e = 0; e < mesh.GetMaxEdgeID(); ++e) {
        if (mesh.IsEdge(e)) {
            EXPECT_FALSE(mesh.IsBoundaryEdge(e));
        }
    }
    const unsigned nTriangles = mesh.GetTriangleCount();

    // Without the flip the same triangles wind the other way.
    gsk::VFTriangleMesh other;
    polygonizer.SetMesh(&other);
    ASSERT_TRUE(polygonizer.Polygonize(false, false));
    ASSERT_EQ(other.GetTriangleCount(), nTriangles);
    unsigned a[3], b[3];
    mesh.GetTriangle(0, a);
    other.GetTriangle(0, b);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[2]);
    EXPECT_EQ(a[2], b[1]);
}

TEST(ImplicitPolygonizerRunsTest, BoundsCutTheSurfaceOpen)
{
    Sphere sphere(Vector3f(0, 0, 0), 1.0f, {Vector3f(0, 0, 0.5f)});
    gsk::VFTriangleMesh mesh;
    gsk::ImplicitPolygonizer polygonizer;
    polygonizer.SetFunction(&sphere);
    polygonizer.SetMesh(&mesh);
    // A box of half size 0.5 with 8 cubes: the lattice ends near 0.6.
    ASSERT_TRUE(polygonizer.Initialize(Box(0.5f), 8));
    ASSERT_TRUE(polygonizer.Polygonize(true, true));
    ASSERT_GT(mesh.GetTriangleCount(), 0u);
    bool bOpen = false;
    for (unsigned e = 0; e < mesh.GetMaxEdgeID(); ++e)
        bOpen = bOpen || (mesh.IsEdge(e) && mesh.IsBoundaryEdge(e));
    EXPECT_TRUE(bOpen);
}

TEST(ImplicitPolygonizerRunsTest, NoSeedsNoStateAndCancellation)
{
    Sphere empty(Vector3f(0, 0, 0), 1.0f, {});
    gsk::VFTriangleMesh mesh;
    mesh.AppendVertex(Vector3f(0, 0, 0));
    gsk::ImplicitPolygonizer polygonizer;
    polygonizer.SetFunction(&empty);
    polygonizer.SetMesh(&mesh);
    EXPECT_FALSE(polygonizer.Polygonize(true, true)); // no state: the mesh stays
    EXPECT_EQ(mesh.GetVertexCount(), 1u);
    ASSERT_TRUE(polygonizer.Initialize(Box(1.5f), 8));
    EXPECT_TRUE(polygonizer.Polygonize(true, true));
    EXPECT_EQ(mesh.GetVertexCount(), 0u);

    Sphere sphere(Vector3f(0, 0, 0), 1.0f, {Vector3f(0, 0, 0.5f)});
    CancelAtOnce monitor;
    polygonizer.SetFunction(&sphere);
    polygonizer.SetProgressMonitor(&monitor);
    EXPECT_TRUE(polygonizer.Polygonize(true, true));
    EXPECT_EQ(monitor.nCalls, 1);
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);

    // A seed exactly on the surface has no bracket: nothing is meshed.
    Sphere onSurface(Vector3f(0, 0, 0), 1.0f, {Vector3f(1, 0, 0)});
    polygonizer.SetFunction(&onSurface);
    polygonizer.SetProgressMonitor(nullptr);
    EXPECT_TRUE(polygonizer.Polygonize(true, true));
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
}

} // namespace
