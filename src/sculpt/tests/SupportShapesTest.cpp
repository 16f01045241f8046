// Support shapes: the capsule slab and tubes come out closed and wound
// outwards (positive volume) where capped, with the asked number of sides;
// cone tests, angle and distance extremes and merge points on small cases.

#include "sculpt/libgeometry/geometry/GeneralizedCylinderGenerator.h"
#include "sculpt/libgeometry/geometry/SweepGenerator.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/SupportShapes.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"
#include "sculpt/tests/support/RemeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

using gsk::SupportShapeNode;
using gsk::SupportShapePoint;
using gsk::Vector3f;
using gsk::VFTriangleMesh;
using namespace remeshfix;
const float kPi = 3.14159265f;

SupportShapeNode VerticalNode(const Vector3f& p, float r)
{
    SupportShapeNode n;
    n.vPosition = p;
    n.vU = Vector3f(1, 0, 0);
    n.vV = Vector3f(0, 0, 1);
    n.vW = Vector3f(0, -1, 0); // U x V
    n.fRadius = r;
    return n;
}

TEST(SupportShapes, CapsuleSlabIsAClosedOutwardSolid)
{
    struct Case {
        int nSegments;
        unsigned nProfile;
    };
    for (const Case& c : {Case{4, 8}, Case{16, 18}}) {
        VFTriangleMesh m;
        ASSERT_TRUE(gsk::GenerateCapsuleSlab(Vector3f(0, 0, 0), Vector3f(2, 0, 0), 0.5f, 0.5f, 0.2f, c.nSegments, m));
        // Two profile copies and two cap centres.
        EXPECT_EQ(m.GetVertexCount(), 2 * c.nProfile + 2) << c.nSegments;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
        EXPECT_EQ(BoundaryEdgeCount(m), 0u);
        EXPECT_TRUE(ConsistentlyWound(m));
        // Stadium of length 2 and radius 0.5, 0.2 thick; the polygonal
        // half circles make it a little smaller.
        const double full = 0.2 * (2 * 1.0 + kPi * 0.25);
        EXPECT_GT(SignedVolume(m), 0.8 * full) << c.nSegments;
        EXPECT_LE(SignedVolume(m), full + 1e-6) << c.nSegments;
    }
    VFTriangleMesh untouched;
    EXPECT_FALSE(gsk::GenerateCapsuleSlab(Vector3f(1, 1, 1), Vector3f(1, 1, 1), 1, 1, 1, 8, untouched));
    EXPECT_EQ(untouched.GetVertexCount(), 0u);
}

TEST(SupportShapes, SupportCylinderHasAtMostSixSidesAndExtendsByTheEndMode)
{
    const SupportShapeNode node = VerticalNode(Vector3f(0, 0, 0), 1);
    struct Case {
        int nMode;
        float yLow, yHigh;
    };
    // A above B along -W (W points down): A is moved back up by e, B down by e.
    for (const Case& c : {Case{0, 0.0f, 2.5f}, Case{1, -0.5f, 2.5f}, Case{3, 0.0f, 2.0f}, Case{5, -0.5f, 2.0f}}) {
        VFTriangleMesh m;
        gsk::GenerateSupportCylinder(Vector3f(0, 2, 0), Vector3f(0, 0, 0), node, c.nMode, 0.1f, 0.2f, 0.5f, 0.05f, 12,
                                     m);
        EXPECT_EQ(m.GetVertexCount(), 12u) << c.nMode;
        EXPECT_EQ(m.GetTriangleCount(), 12u) << c.nMode;
        float lo = 1e9f, hi = -1e9f;
        for (const auto& [v, p] : Positions(m, false)) {
            lo = std::min(lo, p.Y());
            hi = std::max(hi, p.Y());
        }
        EXPECT_NEAR(lo, c.yLow, 1e-5f) << c.nMode;
        EXPECT_NEAR(hi, c.yHigh, 1e-5f) << c.nMode;
    }
}

TEST(SupportShapes, NodeTubeIsClosedAndWoundOutwards)
{
    for (int nSides : {4, 8}) {
        std::vector<SupportShapeNode> nodes = {VerticalNode(Vector3f(0, 3, 0), 0.3f),
                                               VerticalNode(Vector3f(0, 2, 0), 0.3f),
                                               VerticalNode(Vector3f(0, 0, 0), 0.5f)};
        VFTriangleMesh m;
        EXPECT_TRUE(gsk::GenerateNodeTube(nodes, nSides, m));
        EXPECT_TRUE(meshcheck::MeshIsConsistent(m));
        EXPECT_EQ(BoundaryEdgeCount(m), 0u) << nSides;
        EXPECT_TRUE(ConsistentlyWound(m)) << nSides;
        EXPECT_GT(SignedVolume(m), 0.0) << nSides;
    }
}

TEST(SupportShapes, CylinderMeetsASurfaceItCrosses)
{
    auto surface = boost::make_shared<gsk::GSurface>();
    meshfix::Grid(surface->Mesh(), 4);
    surface->Octree().Rebuild();
    // The grid lies in z = 0 over [0, 4]^2; a tube along z through (2, 2)
    // crosses it, one beside it does not.
    SupportShapeNode node;
    node.vU = Vector3f(1, 0, 0);
    node.vV = Vector3f(0, 1, 0);
    node.vW = Vector3f(0, 0, 1);
    EXPECT_TRUE(gsk::CylinderIntersectsSurface(surface, node, Vector3f(2.1f, 2.2f, 1), 0.2f, Vector3f(2.1f, 2.2f, -1),
                                               0.2f, 0.0f));
    EXPECT_FALSE(gsk::CylinderIntersectsSurface(surface, node, Vector3f(7, 7, 1), 0.2f, Vector3f(7, 7, -1), 0.2f, 0));
}

TEST(SupportShapes, ConeTestsAndExtremes)
{
    const Vector3f apex(0, 0, 0), axis(0, 0, 1);
    EXPECT_FALSE(gsk::IsPointInCone(apex, axis, 0.5f, Vector3f(0, 0, -1), 10, 10)) << "behind the apex";
    EXPECT_TRUE(gsk::IsPointInCone(apex, axis, 0.5f, Vector3f(0, 0, 3), 10, 10)) << "on the axis";
    EXPECT_FALSE(gsk::IsPointInCone(apex, axis, 0.5f, Vector3f(0, 0, 3), 2, 10)) << "beyond the axial limit";
    EXPECT_FALSE(gsk::IsPointInCone(apex, axis, 0.5f, Vector3f(2, 0, 1), 10, 10)) << "outside the angle";

    const SupportShapeNode node = VerticalNode(Vector3f(0, 0, 0), 1);
    const Vector3f d = gsk::ConeDirection(node, kPi / 4, 0);
    EXPECT_NEAR(d.Length(), 1.0f, 1e-6f);
    EXPECT_NEAR(d.Dot(node.vW), std::cos(kPi / 4), 1e-6f);
    EXPECT_GT(d.Dot(node.vU), 0.7f);

    const SupportShapePoint a{Vector3f(0, 0, 2)}, b{Vector3f(2, 0, 2)}, c{Vector3f(0, 3, 0)};
    const std::vector<const SupportShapePoint*> pts = {&a, &b, &c};
    EXPECT_NEAR(gsk::MaxAngleToPoints(apex, axis, pts), kPi / 2, 1e-6f);
    EXPECT_NEAR(gsk::MinAngleToPoints(apex, axis, pts), 0.0f, 1e-6f);
    EXPECT_NEAR(gsk::MaxDistanceToPoints(apex, pts), 3.0f, 1e-6f);
    EXPECT_EQ(gsk::MinAngleToPoints(apex, axis, {}), FLT_MAX);
    EXPECT_EQ(gsk::MaxAngleToPoints(apex, axis, {}), 0.0f);
    EXPECT_EQ(gsk::MinAxisAlignment(apex, axis, Vector3f(1, 0, 0), {}), 1.0f);
    // b lies along E, c across it.
    const std::vector<const SupportShapePoint*> bc = {&b, &c};
    EXPECT_NEAR(gsk::MinAxisAlignment(apex, axis, Vector3f(1, 0, 0), bc), 0.0f, 1e-6f);
}

TEST(SupportShapes, ConeMergePointLiesBelowBothPoints)
{
    const Vector3f up(0, 0, 1);
    Vector3f merge;
    ASSERT_TRUE(gsk::FindConeMergePoint(Vector3f(0, 0, 5), Vector3f(2, 0, 5), up, kPi / 4, merge));
    EXPECT_NEAR((merge - Vector3f(1, 0, 4)).Length(), 0.0f, 1e-5f);
    // The same with the points given the other way round.
    ASSERT_TRUE(gsk::FindConeMergePoint(Vector3f(2, 0, 5), Vector3f(0, 0, 5), up, kPi / 4, merge));
    EXPECT_NEAR((merge - Vector3f(1, 0, 4)).Length(), 0.0f, 1e-5f);
    // Rays from points far apart in height meet above the lower point.
    EXPECT_FALSE(gsk::FindConeMergePoint(Vector3f(0, 0, 10), Vector3f(1, 0, 0), up, kPi / 4, merge));
    ASSERT_TRUE(gsk::FindConeMergePoint(Vector3f(1, 1, 1), Vector3f(1, 1, 1), up, kPi / 4, merge));
    EXPECT_EQ(merge, Vector3f(1, 1, 1));

    const Vector3f e = gsk::EstimateMergePoint(Vector3f(0, 0, 6), Vector3f(2, 0, 4), up, kPi / 4);
    EXPECT_NEAR((e - Vector3f(1, 0, 3)).Length(), 0.0f, 1e-5f);
}

} // namespace
