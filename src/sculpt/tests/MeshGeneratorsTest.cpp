// Generated planes, blocks and spheres: counts, closedness, outward
// winding, bounds and face groups.
#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/geometry/PlaneGenerator.h"
#include "sculpt/libgeometry/geometry/SphereGenerator.h"
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshCurvature.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/tests/support/MeshConsistency.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

double Volume(const VFTriangleMesh& mesh)
{
    double dMass = 0;
    Vector3d center;
    Wm4::Matrix3d inertia;
    MeshUtils::GetMassProperties(mesh, VertexTransform(), dMass, center, inertia);
    return dMass;
}

// Every triangle's normal points away from the given interior point.
::testing::AssertionResult FacesOutward(const VFTriangleMesh& mesh, const Vector3f& inside)
{
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriNormal(t).Dot(mesh.GetTriCentroid(t) - inside) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " faces inward";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllInGroup(const VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriangleGroup(t) != nGroup)
            return ::testing::AssertionFailure() << "triangle " << t << " in group " << mesh.GetTriangleGroup(t);
    return ::testing::AssertionSuccess();
}

} // namespace

struct GridCase {
    std::uint32_t s1, s2, s3;
    unsigned nVertices, nTriangles;
};

class PlaneCounts : public ::testing::TestWithParam<GridCase> {};

TEST_P(PlaneCounts, FacesTheNormalAndSpansTheExtents)
{
    const GridCase& c = GetParam();
    VFTriangleMesh mesh;
    PlaneGenerator plane;
    plane.m_fHalfExtent1 = 2;
    plane.m_fHalfExtent2 = 1;
    plane.m_nSteps1 = c.s1;
    plane.m_nSteps2 = c.s2;
    plane.m_vCenter = Vector3f(1, 1, 1);
    plane.m_vAxis1 = Vector3f(0, 1, 0);
    plane.m_vAxis2 = Vector3f(0, 0, 1);
    plane.m_vNormal = Vector3f(1, 0, 0); // axis1 x axis2
    ASSERT_TRUE(plane.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), c.nVertices);
    EXPECT_EQ(mesh.GetTriangleCount(), c.nTriangles);
    EXPECT_TRUE(AllInGroup(mesh, plane.m_nGroupID));
    for (unsigned t : mesh.Triangles())
        EXPECT_GT(mesh.GetTriNormal(t)[0], 0.99f) << t;
    for (unsigned v : mesh.Vertices())
        EXPECT_EQ(mesh.GetVertexRecord(v).vNormal, Vector3f(1, 0, 0));
    Box3f box;
    mesh.GetBounds(box);
    EXPECT_FLOAT_EQ(box.Min[1], -1);
    EXPECT_FLOAT_EQ(box.Max[1], 3);
    EXPECT_FLOAT_EQ(box.Min[2], 0);
    EXPECT_FLOAT_EQ(box.Max[2], 2);
    EXPECT_FLOAT_EQ(box.Max[0], 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, PlaneCounts,
                         ::testing::Values(GridCase{1, 1, 0, 4, 2}, GridCase{3, 2, 0, 12, 12}, GridCase{1, 5, 0, 12, 10}));

class BlockCounts : public ::testing::TestWithParam<GridCase> {};

TEST_P(BlockCounts, IsAClosedOutwardBoxWithSharedCorners)
{
    const GridCase& c = GetParam();
    VFTriangleMesh mesh;
    BlockGenerator block;
    block.m_fHalfExtent1 = 1;
    block.m_fHalfExtent2 = 2;
    block.m_fHalfExtent3 = 3;
    block.m_nSteps1 = c.s1;
    block.m_nSteps2 = c.s2;
    block.m_nSteps3 = c.s3;
    block.m_vCenter = Vector3f(5, 0, 0);
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    ASSERT_TRUE(block.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), c.nVertices);
    EXPECT_EQ(mesh.GetTriangleCount(), c.nTriangles);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(mesh.GetNonManifoldEdges().empty());
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(5, 0, 0)));
    EXPECT_NEAR(Volume(mesh), 2.0 * 4 * 6, 1e-4);
    EXPECT_TRUE(AllInGroup(mesh, block.m_nGroupID));
    Box3f box;
    mesh.GetBounds(box);
    EXPECT_FLOAT_EQ(box.Min[0], 4);
    EXPECT_FLOAT_EQ(box.Max[2], 3);
}

INSTANTIATE_TEST_SUITE_P(Steps, BlockCounts,
                         ::testing::Values(GridCase{1, 1, 1, 8, 12}, GridCase{2, 3, 4, 54, 104},
                                           GridCase{3, 1, 2, 4 * 6 + 0, 4 * (3 + 6 + 2)}));

namespace {

SphereGenerator LatLongSphere(std::int32_t nStacks, std::uint32_t nSlices)
{
    SphereGenerator sphere;
    sphere.m_fRadius = 2;
    sphere.m_nStacks = nStacks;
    sphere.m_nSlices = nSlices;
    sphere.m_vCenter = Vector3f(1, 2, 3);
    sphere.m_vAxisX = Vector3f(1, 0, 0);
    sphere.m_vAxisY = Vector3f(0, 1, 0);
    sphere.m_vAxisZ = Vector3f(0, 0, 1);
    sphere.m_bSubdivided = false;
    sphere.m_fMaxError = -1;
    return sphere;
}

} // namespace

TEST(SphereGenerator, LatitudeLongitudeSphereIsClosedAndOutward)
{
    VFTriangleMesh mesh;
    SphereGenerator sphere = LatLongSphere(8, 16);
    ASSERT_TRUE(sphere.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 114u);
    EXPECT_EQ(mesh.GetTriangleCount(), 224u);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(1, 2, 3)));
    EXPECT_GT(Volume(mesh), 0);
    for (unsigned v : mesh.Vertices())
        EXPECT_NEAR((mesh.GetVertexRecord(v).vPosition - Vector3f(1, 2, 3)).Length(), 2.0f, 1e-5) << v;
    // The poles come last: first +Z, then -Z, each with its axis as normal.
    EXPECT_EQ(mesh.GetVertexRecord(112).vNormal, Vector3f(0, 0, 1));
    EXPECT_EQ(mesh.GetVertexRecord(112).vPosition, Vector3f(1, 2, 5));
    EXPECT_EQ(mesh.GetVertexRecord(113).vNormal, Vector3f(0, 0, -1));
    EXPECT_TRUE(AllInGroup(mesh, sphere.m_nGroupID));

    // One stack: only the two poles.
    VFTriangleMesh poles;
    SphereGenerator thin = LatLongSphere(1, 8);
    thin.Generate(poles);
    EXPECT_EQ(poles.GetVertexCount(), 2u);
    EXPECT_EQ(poles.GetTriangleCount(), 0u);
}

struct SubdividedCase {
    std::uint32_t nSlices;
    float fMaxError; // negative: derived from the slices
    unsigned nVertices, nTriangles;
};

class SubdividedSphere : public ::testing::TestWithParam<SubdividedCase> {};

TEST_P(SubdividedSphere, RefinesUntilTheCentroidsAreCloseEnough)
{
    const SubdividedCase& c = GetParam();
    VFTriangleMesh mesh;
    SphereGenerator sphere = LatLongSphere(4, c.nSlices);
    sphere.m_fRadius = 1;
    sphere.m_bSubdivided = true;
    sphere.m_fMaxError = c.fMaxError;
    ASSERT_TRUE(sphere.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), c.nVertices);
    EXPECT_EQ(mesh.GetTriangleCount(), c.nTriangles);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0, 0, 0)));
    for (unsigned v : mesh.Vertices())
        EXPECT_NEAR(mesh.GetVertexRecord(v).vPosition.Length(), 1.0f, 1e-5) << v;
    if (c.fMaxError < 0)
        EXPECT_FLOAT_EQ(sphere.m_fMaxError, float(1 - std::cos(3.14159265358979 / c.nSlices)));
    // Without a pass the twenty faces stay in group 0.
    EXPECT_TRUE(AllInGroup(mesh, c.nTriangles == 20 ? 0 : sphere.m_nGroupID));
}

INSTANTIATE_TEST_SUITE_P(Tolerances, SubdividedSphere,
                         ::testing::Values(SubdividedCase{8, -1, 42, 80}, SubdividedCase{16, -1, 162, 320},
                                           SubdividedCase{32, -1, 642, 1280}, SubdividedCase{64, -1, 2562, 5120},
                                           SubdividedCase{8, 0.25f, 12, 20}));

TEST(MeshGenerators, ConsecutiveRunsTakeConsecutiveGroups)
{
    VFTriangleMesh mesh;
    PlaneGenerator plane;
    plane.m_fHalfExtent1 = plane.m_fHalfExtent2 = 1;
    plane.m_nSteps1 = plane.m_nSteps2 = 1;
    plane.m_vCenter = Vector3f(0, 0, 0);
    plane.m_vAxis1 = Vector3f(1, 0, 0);
    plane.m_vAxis2 = Vector3f(0, 1, 0);
    plane.m_vNormal = Vector3f(0, 0, 1);
    plane.Generate(mesh);
    const std::uint32_t first = plane.m_nGroupID;
    SphereGenerator sphere = LatLongSphere(3, 5);
    sphere.Generate(mesh);
    EXPECT_EQ(sphere.m_nGroupID, first + 1);
    plane.Generate(mesh);
    EXPECT_EQ(plane.m_nGroupID, first + 2);
    EXPECT_EQ(mesh.GetTriangleCount(), 2u + 2 * 5 * 2 + 2u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
}
