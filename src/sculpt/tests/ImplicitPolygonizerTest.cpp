// Meshing an implicit surface: the polygonizer behind solid making.

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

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
