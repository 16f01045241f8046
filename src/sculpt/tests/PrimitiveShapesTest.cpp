// Primitive shape records: the count-or-length rule, the effective counts
// derived from a target edge length, and the meshes they build.
#include "sculpt/libmeshtools/SolidTools/PrimitiveShapes.h"

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using V3 = Wm4::Vector3<float>;

struct SubdivisionCase {
    const char* name;
    int nCountX, nCountY;
    float fLength;
    bool bValid;
};

TEST(PrimitiveShapesTest, CountsAndLengthAreExclusive)
{
    const SubdivisionCase cases[] = {
        {"counts beside a positive length", 8, 8, 0.5f, false},
        {"zero counts with a positive length", 0, 0, 0.5f, true},
        {"zero counts with a negative length", 0, 0, -1.0f, false},
        {"mixed counts with a zero length", 4, 0, 0.0f, true},
        {"counts with a negative length", 3, 5, -1.0f, true},
        {"one zero count with a negative length", 3, 0, -1.0f, false},
    };
    for (const SubdivisionCase& c : cases) {
        px::PlaneShape plane;
        EXPECT_EQ(plane.SetSubdivision(c.nCountX, c.nCountY, c.fLength), c.bValid) << c.name;
        int nX = 0, nY = 0;
        float fLength = 0;
        plane.GetSubdivision(nX, nY, fLength);
        if (c.bValid) {
            EXPECT_EQ(nX, c.nCountX) << c.name;
            EXPECT_EQ(nY, c.nCountY) << c.name;
            EXPECT_EQ(fLength, c.fLength) << c.name;
        } else {
            // A refused subdivision keeps the old values.
            EXPECT_EQ(nX, 16) << c.name;
            EXPECT_EQ(nY, 16) << c.name;
            EXPECT_EQ(fLength, -1.0f) << c.name;
        }
        EXPECT_EQ(px::BlockShape::IsValidSubdivision(c.nCountX, c.nCountY, c.nCountX, c.fLength), c.bValid)
            << c.name;
    }
    px::SphereShape sphere;
    EXPECT_FALSE(sphere.SetSubdivision(0, -1.0f, true));
    EXPECT_FALSE(sphere.icosahedral);
    EXPECT_TRUE(sphere.SetSubdivision(0, 0.2f, true));
    EXPECT_TRUE(sphere.icosahedral);
    EXPECT_FALSE(px::CylinderShape::IsValidSubdivision(12, 0.1f));
    EXPECT_FALSE(px::ExtrudeShape::IsValidSubdivision(0, -0.5f));
}

TEST(PrimitiveShapesTest, PlaneCountsRoundUpOnlyPastTheNoise)
{
    const struct {
        float fLength;
        int nExpected;
    } cases[] = {{0.5f, 4}, {0.3f, 7}, {0.49999f, 4}, {0.50001f, 4}, {5.0f, 1}};
    for (const auto& c : cases) {
        px::PlaneShape plane;
        ASSERT_TRUE(plane.SetSubdivision(0, 0, c.fLength));
        int nX = 0, nY = 0;
        plane.GetEffectiveCounts(nX, nY);
        EXPECT_EQ(nX, c.nExpected) << c.fLength;
        EXPECT_EQ(nY, c.nExpected) << c.fLength;
    }
}

TEST(PrimitiveShapesTest, SphereAndCylinderCountsFollowTheChordError)
{
    const struct {
        float fLength;
        int nSlices;
    } sphereCases[] = {{0.1f, 10}, {0.01f, 32}, {2.0f, 8}, {7.0f, 8}};
    for (const auto& c : sphereCases) {
        px::SphereShape sphere;
        ASSERT_TRUE(sphere.SetSubdivision(0, c.fLength, false));
        EXPECT_EQ(sphere.GetEffectiveSlices(), c.nSlices) << c.fLength;
    }

    // The wider radius decides both counts.
    px::CylinderShape cone;
    cone.baseRadius = 1;
    cone.topRadius = 2;
    cone.stacks = 0;
    int nSlices = 0, nStacks = 0;
    cone.GetEffectiveCounts(nSlices, nStacks);
    EXPECT_EQ(nSlices, 32);
    EXPECT_EQ(nStacks, 3); // int(1 / (4 sin(pi / 32)) + 1)
    ASSERT_TRUE(cone.SetSubdivision(0, 0.1f));
    cone.GetEffectiveCounts(nSlices, nStacks);
    EXPECT_EQ(nSlices, int(std::numbers::pi / std::acos(1.0 - 0.1 / 2.0) + 1));
    cone.stacks = 4;
    cone.GetEffectiveCounts(nSlices, nStacks);
    EXPECT_EQ(nStacks, 4);

    px::ExtrudeShape extrusion;
    extrusion.stacks = 0;
    int nSegments = 0;
    extrusion.GetEffectiveCounts(nSegments, nStacks);
    EXPECT_EQ(nStacks, 5);
    ASSERT_TRUE(extrusion.SetSubdivision(0, 0.3f));
    extrusion.GetEffectiveCounts(nSegments, nStacks);
    EXPECT_EQ(nStacks, 4); // ceil(1 / 0.3)
}

TEST(PrimitiveShapesTest, ClosedShapesBuildClosedOutwardMeshes)
{
    px::BlockShape block;
    block.widthX = 2;
    block.widthY = 4;
    block.widthZ = 6;
    ASSERT_TRUE(block.SetSubdivision(3, 2, 5, -1));
    gsk::VFTriangleMesh blockMesh;
    ASSERT_TRUE(block.MakeMesh(blockMesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(blockMesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(blockMesh));
    EXPECT_NEAR(solidcheck::SignedVolume(blockMesh), 48.0, 1e-3);

    px::SphereShape sphere;
    sphere.radius = 2;
    gsk::VFTriangleMesh sphereMesh;
    ASSERT_TRUE(sphere.MakeMesh(sphereMesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(sphereMesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(sphereMesh));
    EXPECT_NEAR(solidcheck::SignedVolume(sphereMesh), 4.0 / 3.0 * std::numbers::pi * 8, 0.3);

    px::CylinderShape cylinder;
    cylinder.height = 3;
    gsk::VFTriangleMesh cylinderMesh;
    ASSERT_TRUE(cylinder.MakeMesh(cylinderMesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(cylinderMesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(cylinderMesh));
    EXPECT_NEAR(solidcheck::SignedVolume(cylinderMesh), std::numbers::pi * 3, 0.1);
    gsk::Box3f box;
    cylinderMesh.GetBounds(box);
    EXPECT_NEAR(box.Min[1], 0, 1e-6);
    EXPECT_NEAR(box.Max[1], 3, 1e-6);

    px::PlaneShape plane;
    ASSERT_TRUE(plane.SetSubdivision(0, 0, 0.5f));
    gsk::VFTriangleMesh planeMesh;
    ASSERT_TRUE(plane.MakeMesh(planeMesh));
    EXPECT_EQ(planeMesh.GetTriangleCount(), 2u * 4 * 4);
}

TEST(PrimitiveShapesTest, ExtrusionCapsOnlyPlanarProfiles)
{
    const std::vector<V3> square = {V3(0, 0, 0), V3(1, 0, 0), V3(1, 0, 1), V3(0, 0, 1)};
    V3 vNormal(7, 7, 7);
    EXPECT_TRUE(px::ExtrudeShape::IsPlanar({}, &vNormal));
    EXPECT_EQ(vNormal, V3(7, 7, 7));
    ASSERT_TRUE(px::ExtrudeShape::IsPlanar(square, &vNormal));
    EXPECT_NEAR(std::abs(vNormal.Y()), 1.0f, 1e-6f);

    px::ExtrudeShape prism;
    prism.SetPolyline(square, true);
    prism.height = 2;
    gsk::VFTriangleMesh prismMesh;
    ASSERT_TRUE(prism.MakeMesh(prismMesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(prismMesh));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(prismMesh));
    EXPECT_NEAR(std::abs(solidcheck::SignedVolume(prismMesh)), 2.0, 1e-3);

    // Bent out of its plane by far more than the tolerance: no caps, so the
    // surface stays open.
    px::ExtrudeShape open;
    open.SetPolyline({V3(0, 0, 0), V3(1, 0, 0), V3(2, 0, 1), V3(2, 0.5f, 2)}, false);
    open.direction = V3(0, 2, 0);
    EXPECT_FALSE(open.IsPlanar(nullptr));
    gsk::VFTriangleMesh openMesh;
    ASSERT_TRUE(open.MakeMesh(openMesh));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(openMesh));
    EXPECT_FALSE(solidcheck::IsClosedAndOriented(openMesh));
    gsk::Box3f box;
    openMesh.GetBounds(box);
    EXPECT_NEAR(box.Max[1] - box.Min[1], 1.5f, 1e-5f); // direction normalised: height 1 plus the profile's 0.5

    px::ExtrudeShape tooShort;
    tooShort.SetPolyline({V3(0, 0, 0), V3(1, 0, 0)}, false);
    gsk::VFTriangleMesh empty;
    EXPECT_FALSE(tooShort.MakeMesh(empty));
}

TEST(PrimitiveShapesTest, ZeroEdgeLengthBuildsNothing)
{
    px::PlaneShape plane;
    ASSERT_TRUE(plane.SetSubdivision(4, 0, 0.0f));
    gsk::VFTriangleMesh mesh;
    EXPECT_FALSE(plane.MakeMesh(mesh));
    px::SphereShape sphere;
    ASSERT_TRUE(sphere.SetSubdivision(12, 0.0f, false));
    EXPECT_FALSE(sphere.MakeMesh(mesh));
    EXPECT_EQ(mesh.GetTriangleCount(), 0u);
}
