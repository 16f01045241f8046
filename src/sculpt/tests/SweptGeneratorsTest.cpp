// Cylinders, cones, tubes, sweeps, extrusions and discs: counts, closedness,
// outward winding, volumes, face groups and the rings they report.
#include "sculpt/libgeometry/geometry/CylinderGenerator.h"
#include "sculpt/libgeometry/geometry/DiscGenerator.h"
#include "sculpt/libgeometry/geometry/ExtrudeGenerator.h"
#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"
#include "sculpt/libgeometry/geometry/PlanarCapFill.h"
#include "sculpt/libgeometry/geometry/SweepGenerator.h"
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshCurvature.h"
#include "sculpt/libgeometry/mesh_processing/MeshMeasurements.h"
#include "sculpt/tests/support/MeshConsistency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

// Every triangle's normal points away from the given interior point (the
// shapes tested are convex), and none repeats a vertex.
::testing::AssertionResult FacesOutward(const VFTriangleMesh& mesh, const Vector3f& inside)
{
    for (unsigned t : mesh.Triangles()) {
        unsigned v[3];
        mesh.GetTriangle(t, v);
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2])
            return ::testing::AssertionFailure() << "triangle " << t << " repeats a vertex";
        if (mesh.GetTriNormal(t).Dot(mesh.GetTriCentroid(t) - inside) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " faces inward";
    }
    return ::testing::AssertionSuccess();
}

std::size_t CountInGroup(const VFTriangleMesh& mesh, std::uint32_t nGroup)
{
    std::size_t n = 0;
    for (unsigned t : mesh.Triangles())
        n += mesh.GetTriangleGroup(t) == nGroup ? 1 : 0;
    return n;
}

// Area of the regular n-gon of circumradius 1.
double PolygonArea(unsigned n)
{
    return 0.5 * n * std::sin(2 * M_PI / n);
}

SectionFrame Frame(float fRadius, const Vector3f& vOrigin)
{
    return SectionFrame{fRadius, vOrigin, Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
}

} // namespace

TEST(CylinderGenerator, DefaultCylinderIsClosedOutwardInThreeGroups)
{
    VFTriangleMesh mesh;
    CylinderGenerator cylinder;
    ASSERT_TRUE(cylinder.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 146u);
    EXPECT_EQ(mesh.GetTriangleCount(), 288u);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0, 0.5f, 0)));
    EXPECT_NEAR(Volume(mesh), PolygonArea(16), 1e-4);
    // Allocated base cap, top cap, side, in that order.
    EXPECT_EQ(cylinder.m_nTopCapGroup, cylinder.m_nBaseCapGroup + 1);
    EXPECT_EQ(cylinder.m_nSideGroup, cylinder.m_nTopCapGroup + 1);
    EXPECT_EQ(CountInGroup(mesh, cylinder.m_nBaseCapGroup), 16u);
    EXPECT_EQ(CountInGroup(mesh, cylinder.m_nSideGroup), 256u);
    ASSERT_EQ(cylinder.m_vBaseRing.size(), 16u);
    ASSERT_EQ(cylinder.m_vTopRing.size(), 16u);
    // Ring vertex 0 lies on +X, vertex 4 a quarter turn on, on +Z.
    EXPECT_NEAR((mesh.GetVertexRecord(cylinder.m_vTopRing[4]).vPosition - Vector3f(0, 1, 1)).Length(), 0, 1e-6);
    EXPECT_EQ(mesh.GetVertexRecord(cylinder.m_nBaseCenterVtx).vPosition, Vector3f(0, 0, 0));
    EXPECT_TRUE(cylinder.m_vInnerRings.empty());
}

TEST(CylinderGenerator, ConeAndInnerRings)
{
    VFTriangleMesh mesh;
    CylinderGenerator cone;
    cone.m_fBaseRadius = 0;
    cone.m_bBaseCap = false;
    cone.m_bKeepInnerRings = true;
    ASSERT_TRUE(cone.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(std::set<std::uint32_t>(cone.m_vBaseRing.begin(), cone.m_vBaseRing.end()).size(), 1u);
    // First band 16 triangles instead of 32, then 7 full bands, the top fan.
    EXPECT_EQ(mesh.GetTriangleCount(), 16u + 7 * 32 + 16);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0, 0.5f, 0)));
    EXPECT_NEAR(Volume(mesh), PolygonArea(16) / 3, 1e-4);

    ASSERT_EQ(cone.m_vInnerRings.size(), 7u);
    for (std::size_t m = 0; m < 7; ++m) {
        const float t = float(m + 1) / 8;
        EXPECT_FLOAT_EQ(cone.m_vInnerRings[m].first, t);
        ASSERT_EQ(cone.m_vInnerRings[m].second.size(), 16u);
        // Ring vertex 0 runs from the apex to the top ring's +X vertex.
        EXPECT_NEAR((mesh.GetVertexRecord(cone.m_vInnerRings[m].second[0]).vPosition - Vector3f(t, t, 0)).Length(),
                    0, 1e-6);
    }
}

TEST(CylinderGenerator, FilledCapsCloseTheCylinderFacingOutward)
{
    VFTriangleMesh mesh;
    CylinderGenerator cylinder;
    cylinder.m_bFillCaps = true;
    cylinder.m_nStacks = 2;
    ASSERT_TRUE(cylinder.Generate(mesh));
    // The fills close the rings without the centre vertices (which are still
    // made and reported), refined to about the ring's edge length: more
    // triangles than the 14 of a bare 16-gon, none with a long edge.
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_GT(CountInGroup(mesh, cylinder.m_nBaseCapGroup), 14u);
    EXPECT_GT(CountInGroup(mesh, cylinder.m_nTopCapGroup), 14u);
    const float L = 2 * std::sin(float(M_PI) / 16);
    for (unsigned t : mesh.Triangles()) {
        if (mesh.GetTriangleGroup(t) == cylinder.m_nSideGroup)
            continue;
        Vector3f v[3];
        mesh.GetTriVertices(t, v);
        for (int k = 0; k < 3; ++k)
            EXPECT_LT((v[k] - v[(k + 1) % 3]).Length(), 1.5f * L) << "cap triangle " << t;
    }
    EXPECT_GT(cylinder.m_nBaseCapGroup, cylinder.m_nSideGroup);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0, 0.5f, 0)));
    EXPECT_NEAR(Volume(mesh), PolygonArea(16), 1e-4);
    EXPECT_NE(cylinder.m_nTopCenterVtx, IMesh::InvalidID);
}

TEST(GeneralizedCylinderGenerator, HalfStepSquareTubeWithCaps)
{
    VFTriangleMesh mesh;
    GeneralizedCylinderGenerator tube;
    tube.m_nSlices = 4;
    tube.m_bHalfStepOffset = true;
    tube.m_bStartCap = tube.m_bEndCap = true;
    // X x Y = +Z: travel along +Z faces outward.
    tube.m_vSections = {Frame(1, Vector3f(0, 0, 0)), Frame(1, Vector3f(0, 0, 2))};
    ASSERT_TRUE(tube.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 10u);
    EXPECT_EQ(mesh.GetTriangleCount(), 16u);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0, 0, 1)));
    EXPECT_NEAR(Volume(mesh), 4.0, 1e-5);
    ASSERT_EQ(tube.m_vRings.size(), 2u);
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR((mesh.GetVertexRecord(tube.m_vRings[1][0]).vPosition - Vector3f(s, s, 2)).Length(), 0, 1e-6);
    EXPECT_EQ(mesh.GetVertexRecord(tube.m_nEndCenterVtx).vPosition, Vector3f(0, 0, 2));
    EXPECT_EQ(CountInGroup(mesh, tube.m_nSideGroup), 8u);
    EXPECT_EQ(CountInGroup(mesh, tube.m_nStartCapGroup), 4u);

    // Without caps the outputs say so.
    VFTriangleMesh open;
    tube.m_bStartCap = tube.m_bEndCap = false;
    ASSERT_TRUE(tube.Generate(open));
    EXPECT_EQ(tube.m_nStartCenterVtx, IMesh::InvalidID);
    EXPECT_EQ(tube.m_nEndCapGroup, IMesh::InvalidID);
    EXPECT_EQ(open.GetTriangleCount(), 8u);
}

TEST(SweepGenerator, DefaultSquareProfileMakesAPrism)
{
    VFTriangleMesh mesh;
    SweepGenerator sweep;
    sweep.m_vFrames = {Frame(0, Vector3f(0, 0, 0)), Frame(0, Vector3f(0, 0, 3))};
    ASSERT_TRUE(sweep.Generate(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 8u);
    EXPECT_EQ(mesh.GetTriangleCount(), 8u);

    VFTriangleMesh capped;
    sweep.m_bStartCap = sweep.m_bEndCap = true;
    ASSERT_TRUE(sweep.Generate(capped));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(capped));
    EXPECT_EQ(capped.GetVertexCount(), 10u);
    EXPECT_TRUE(MeshUtils::IsClosed(capped));
    EXPECT_TRUE(FacesOutward(capped, Vector3f(0, 0, 1.5f)));
    EXPECT_NEAR(Volume(capped), 12.0, 1e-5);
}

TEST(SweptGenerators, TooLittleInputFailsAndTouchesNothing)
{
    VFTriangleMesh mesh;
    const std::uint32_t nGroups = mesh.GetNextGroupID();
    SweepGenerator oneFrame;
    oneFrame.m_vFrames = {Frame(0, Vector3f(0, 0, 0))};
    EXPECT_FALSE(oneFrame.Generate(mesh));
    SweepGenerator twoPoints;
    twoPoints.m_vFrames = {Frame(0, Vector3f(0, 0, 0)), Frame(0, Vector3f(0, 0, 1))};
    twoPoints.m_vProfile.resize(2);
    EXPECT_FALSE(twoPoints.Generate(mesh));
    GeneralizedCylinderGenerator oneSection;
    oneSection.m_nSlices = 8;
    oneSection.m_bHalfStepOffset = oneSection.m_bStartCap = oneSection.m_bEndCap = false;
    oneSection.m_vSections = {Frame(1, Vector3f(0, 0, 0))};
    EXPECT_FALSE(oneSection.Generate(mesh));
    ExtrudeGenerator twoPointPolygon;
    twoPointPolygon.m_vPolygon = {Vector3f(0, 0, 0), Vector3f(1, 0, 0)};
    twoPointPolygon.m_vDirection = Vector3f(0, 0, 1);
    EXPECT_FALSE(twoPointPolygon.Generate(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetNextGroupID(), nGroups);
}

namespace {

ExtrudeGenerator UnitSquareExtrusion()
{
    ExtrudeGenerator e;
    e.m_fHeight = 2;
    e.m_nEdgeSegments = 1;
    e.m_nLayers = 1;
    e.m_bBaseCap = e.m_bTopCap = true;
    e.m_vPlaneNormal = Vector3f(0, 0, 1);
    // Clockwise seen from the tip of the direction.
    e.m_vPolygon = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
    e.m_bClosed = true;
    e.m_vDirection = Vector3f(0, 0, 1);
    e.m_fSegmentLength = 0;
    return e;
}

} // namespace

TEST(ExtrudeGenerator, ClockwiseSquareIsReversedAndCapped)
{
    VFTriangleMesh mesh;
    ExtrudeGenerator e = UnitSquareExtrusion();
    ASSERT_TRUE(e.Generate(mesh));
    EXPECT_EQ(e.m_vPolygon.front(), Vector3f(1, 0, 0)) << "reversed in place";
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    // Sides 8 triangles; the caps' diagonals are longer than the target
    // edge length 1, so the fills may gain vertices.
    EXPECT_GE(mesh.GetTriangleCount(), 12u);
    EXPECT_TRUE(MeshUtils::IsClosed(mesh));
    EXPECT_TRUE(FacesOutward(mesh, Vector3f(0.5f, 0.5f, 1)));
    EXPECT_NEAR(Volume(mesh), 2.0, 1e-5);
    EXPECT_EQ(e.m_nBaseCapGroup, IMesh::InvalidID);
    EXPECT_EQ(CountInGroup(mesh, e.m_nSideGroup), 8u);
    // Side, then the two fills' own groups.
    EXPECT_EQ(mesh.GetNextGroupID(), e.m_nSideGroup + 3);
}

TEST(ExtrudeGenerator, ResamplingLayersAndOpenPolylines)
{
    struct Case
    {
        const char* name;
        float fSegmentLength;
        std::uint32_t nEdgeSegments, nLayers;
        bool bClosed, bCaps;
        unsigned nRingSize, nSideTriangles;
    };
    const Case cases[] = {
        {"two segments per edge by count", 0, 2, 1, true, false, 8, 16},
        {"segments by target length", 0.5f, 1, 1, true, false, 8, 16},
        // 0.3 rounds 1 / 0.3 = 3.3 to 3 segments.
        {"target length rounds", 0.3f, 1, 2, true, false, 12, 48},
        // Three points, two edges: two quads per layer, none closing.
        {"open polyline", 0, 1, 2, false, false, 3, 8},
        {"no layers, both caps", 0, 1, 0, true, true, 4, 0},
    };
    for (const Case& c : cases) {
        VFTriangleMesh mesh;
        ExtrudeGenerator e = UnitSquareExtrusion();
        e.m_fSegmentLength = c.fSegmentLength;
        e.m_nEdgeSegments = c.nEdgeSegments;
        e.m_nLayers = c.nLayers;
        e.m_bClosed = c.bClosed;
        e.m_bBaseCap = e.m_bTopCap = c.bCaps;
        if (!c.bClosed)
            e.m_vPolygon.pop_back();
        ASSERT_TRUE(e.Generate(mesh)) << c.name;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh)) << c.name;
        ASSERT_EQ(e.m_vRings.size(), c.nLayers + 1u) << c.name;
        EXPECT_EQ(e.m_vRings[0].size(), c.nRingSize) << c.name;
        EXPECT_EQ(CountInGroup(mesh, e.m_nSideGroup), c.nSideTriangles) << c.name;
        if (c.bCaps)
            for (unsigned t : mesh.Triangles())
                EXPECT_NE(mesh.GetTriangleGroup(t), e.m_nSideGroup) << c.name << ": only the fills of ring 0";
    }
}

TEST(DiscGenerator, FanAroundTheCentreWithTheGivenNormal)
{
    VFTriangleMesh mesh;
    DiscGenerator disc;
    disc.m_fRadius = 2;
    disc.m_nSlices = 6;
    disc.m_vCenter = Vector3f(1, 1, 1);
    disc.m_vAxisX = Vector3f(1, 0, 0);
    disc.m_vAxisY = Vector3f(0, 1, 0);
    disc.m_vNormal = Vector3f(0, 0, 1);
    ASSERT_TRUE(disc.Generate(mesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
    EXPECT_EQ(mesh.GetVertexCount(), 7u);
    EXPECT_EQ(mesh.GetTriangleCount(), 6u);
    ASSERT_EQ(disc.m_vRing.size(), 6u);
    EXPECT_EQ(mesh.GetVertexRecord(disc.m_vRing[2]).vNormal, Vector3f(0, 0, 1));
    EXPECT_NEAR((mesh.GetVertexRecord(disc.m_vRing[0]).vPosition - Vector3f(3, 1, 1)).Length(), 0, 1e-6);
    for (unsigned t : mesh.Triangles())
        EXPECT_GT(mesh.GetTriNormal(t).Z(), 0.99f) << t;
    EXPECT_EQ(CountInGroup(mesh, disc.m_nGroupID), 6u);
}

TEST(PlanarCapFill, PolygonOrientationAboutADirection)
{
    const std::vector<Vector3f> ccwAboutZ = {Vector3f(0, 0, 5), Vector3f(1, 0, 5), Vector3f(1, 1, 5),
                                             Vector3f(0, 1, 5)};
    struct Case
    {
        const char* name;
        Vector3f d;
        bool clockwise;
    };
    const Case cases[] = {
        {"seen from +Z", Vector3f(0, 0, 1), false},
        {"seen from -Z", Vector3f(0, 0, -1), true},
        {"seen from a tilted +Z", Vector3f(0.3f, -0.2f, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPolygonClockwise(ccwAboutZ, c.d), c.clockwise) << c.name;

    // The fill faces away from its direction, whatever the loop's order.
    for (bool bReversed : {false, true}) {
        VFTriangleMesh mesh;
        std::vector<std::uint32_t> loop;
        for (const Vector3f& p : ccwAboutZ)
            loop.push_back(mesh.AppendVertex(p));
        if (bReversed)
            std::reverse(loop.begin(), loop.end());
        ASSERT_TRUE(FillPlanarCap(mesh, loop, Vector3f(0, 0, 1), 1, 5));
        ASSERT_GE(mesh.GetTriangleCount(), 2u);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
        for (unsigned t : mesh.Triangles()) {
            EXPECT_LT(mesh.GetTriNormal(t).Z(), -0.99f) << t;
            EXPECT_EQ(mesh.GetTriangleGroup(t), 5u);
        }
        EXPECT_EQ(mesh.GetNextGroupID(), 6u);
    }
}
