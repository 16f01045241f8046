// Plane slicing: crossing curves, the clipped copy below the plane and its
// caps.

#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/mesh_processing/MeshPlaneSlicer.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/SolidChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace gsk;

namespace {

Frame3f PlaneAt(const Vector3f& origin, Vector3f normal)
{
    normal.Normalize();
    return Frame3f(origin, normal);
}

// The box [-1, 1]^3, four cells a side, outward winding.
void Box(VFTriangleMesh& mesh)
{
    BlockGenerator block;
    block.m_fHalfExtent1 = block.m_fHalfExtent2 = block.m_fHalfExtent3 = 1;
    block.m_nSteps1 = block.m_nSteps2 = block.m_nSteps3 = 4;
    block.m_vCenter = Vector3f(0, 0, 0);
    block.m_vAxis1 = Vector3f(1, 0, 0);
    block.m_vAxis2 = Vector3f(0, 1, 0);
    block.m_vAxis3 = Vector3f(0, 0, 1);
    block.m_nGroupID = 0;
    block.Generate(mesh);
}

double PlaneDistance(const Frame3f& plane, const Vector3f& p)
{
    return double((p - plane.Origin).Dot(plane.Z()));
}

} // namespace

TEST(MeshPlaneSlicerCurves, ClosedMeshGivesOneClosedLoopOnThePlane)
{
    VFTriangleMesh mesh;
    Box(mesh);
    ASSERT_TRUE(solidcheck::IsClosedAndOriented(mesh));
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    const Frame3f plane = PlaneAt({0, 0, 0.3f}, {0, 0, 1});
    slicer.SetPlane(plane);
    std::vector<PolyLine3<float>> curves;
    ASSERT_TRUE(slicer.ComputeIntersectionCurves(curves));
    ASSERT_EQ(curves.size(), 1u);
    const PolyLine3<float>& loop = curves[0];
    // One point per crossed edge, then the first point again.
    EXPECT_EQ(loop.GetPointCount(), slicer.m_EdgeCrossings.size() + 1);
    EXPECT_EQ(loop.GetPoint(0), loop.GetPoint(loop.GetPointCount() - 1));
    for (const auto& p : loop.GetPoints())
        EXPECT_NEAR(p[2], 0.3f, 1e-6f);
    // Consecutive points lie on one triangle: no jump across the box.
    for (unsigned i = 1; i < loop.GetPointCount(); ++i)
        EXPECT_LT((loop.GetPoint(i) - loop.GetPoint(i - 1)).Length(), 0.75f);
    EXPECT_EQ(slicer.m_vLoops.size(), 1u);
    EXPECT_EQ(slicer.m_vLoopTriangles[0].size(), slicer.m_vLoops[0].size());
}

TEST(MeshPlaneSlicerCurves, OpenSheetGivesOneSpanBetweenBoundaryEdges)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({1.5f, 0, 0}, {1, 0.2f, 0}));
    std::vector<PolyLine3<float>> curves;
    ASSERT_TRUE(slicer.ComputeIntersectionCurves(curves));
    ASSERT_EQ(curves.size(), 1u);
    ASSERT_EQ(slicer.m_vSpans.size(), 1u);
    const auto& span = slicer.m_vSpans[0];
    EXPECT_EQ(curves[0].GetPointCount(), span.size());
    std::set<unsigned> edges;
    for (const auto& it : span)
        EXPECT_TRUE(edges.insert(it->first).second) << "crossing repeated";
    EXPECT_TRUE(mesh.IsBoundaryEdge(span.front()->first));
    EXPECT_TRUE(mesh.IsBoundaryEdge(span.back()->first));
}

TEST(MeshPlaneSlicerCurves, SeparateComponentsGiveSeparateCurvesInTriangleOrder)
{
    VFTriangleMesh mesh;
    meshfix::Tetrahedron(mesh);
    const unsigned nFirst = mesh.GetMaxVertexID();
    for (unsigned v = 0; v < nFirst; ++v) {
        Vector3f p;
        mesh.GetVertex(v, p);
        mesh.AppendVertex(p + Vector3f(5, 0, 0));
    }
    for (unsigned t = 0; t < 4; ++t) {
        const unsigned* c = mesh.GetTriangle(t);
        mesh.AppendTriangle(c[0] + nFirst, c[1] + nFirst, c[2] + nFirst);
    }
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 0.5f}, {0, 0, 1}));
    std::vector<PolyLine3<float>> curves;
    ASSERT_TRUE(slicer.ComputeIntersectionCurves(curves));
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_LT(curves[0].GetPoint(0)[0], 2.0f);
    EXPECT_GT(curves[1].GetPoint(0)[0], 2.0f);
}

TEST(MeshPlaneSlicerCurves, PlaneThroughAVertexNudgesItForTheRunOnly)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    std::vector<Vector3f> before;
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        before.push_back(p);
    }
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    const Frame3f plane = PlaneAt({2, 0, 0}, {1, 0, 0});
    slicer.SetPlane(plane);
    std::vector<PolyLine3<float>> curves;
    ASSERT_TRUE(slicer.ComputeIntersectionCurves(curves));
    // The five vertices at x = 2 were moved; far from the origin by |p|.
    ASSERT_EQ(slicer.m_vPerturbed.size(), 5u);
    ASSERT_EQ(curves.size(), 1u);
    for (const auto& p : curves[0].GetPoints())
        EXPECT_NEAR(p[0], 2.0f, 1e-5f);
    unsigned i = 0;
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        EXPECT_EQ(p, before[i++]) << "vertex " << v << " not restored";
    }
}

TEST(MeshPlaneSlicerCurves, NudgeSizeDependsOnDistanceFromOrigin)
{
    VFTriangleMesh mesh;
    meshfix::addVertices(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 4}, {1, 0, 4}, {0, 1, 4}});
    mesh.AppendTriangle(0, 1, 2);
    mesh.AppendTriangle(3, 4, 5);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 0}, {0, 0, 1}));
    slicer.PerturbOnPlaneVertices();
    Vector3f p;
    mesh.GetVertex(1, p);
    EXPECT_FLOAT_EQ(p[2], 2.3841858e-7f);
    slicer.SetPlane(PlaneAt({0, 0, 4}, {0, 0, 1}));
    slicer.RestorePerturbedVertices();
    slicer.PerturbOnPlaneVertices();
    mesh.GetVertex(4, p);
    EXPECT_NEAR(p[2] - 4.0f, 2.3841858e-7f * std::sqrt(17.0f), 5e-7f);
    EXPECT_GT(p[2], 4.0f);
    slicer.RestorePerturbedVertices();
    mesh.GetVertex(4, p);
    EXPECT_EQ(p[2], 4.0f);
}

TEST(MeshPlaneSlicerCurves, MissingPlaneAndNonManifoldEdgeFail)
{
    VFTriangleMesh mesh;
    meshfix::Tetrahedron(mesh);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 5}, {0, 0, 1}));
    std::vector<PolyLine3<float>> curves;
    EXPECT_FALSE(slicer.ComputeIntersectionCurves(curves));
    EXPECT_TRUE(curves.empty());

    VFTriangleMesh fin;
    meshfix::NonManifoldEdge(fin);
    MeshPlaneSlicer finSlicer;
    finSlicer.SetMesh(&fin, nullptr);
    finSlicer.SetPlane(PlaneAt({0.5f, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(finSlicer.ComputeIntersectionCurves(curves));
    EXPECT_EQ(finSlicer.m_bNonManifoldEdge, 1);
    EXPECT_TRUE(curves.empty());
}

TEST(MeshPlaneSlicerCurves, WithoutNudgeEveryEdgeOfAnOnPlaneVertexCrossesAtIt)
{
    VFTriangleMesh mesh;
    meshfix::Fan(mesh);
    // Lift the centre so its edges slope; the plane passes through it.
    mesh.SetVertex(0, Vector3f(0, 0, 1));
    MeshPlaneSlicer slicer;
    slicer.m_bPerturbOnPlaneVertices = false;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 1}, {0, 0, 1}));
    ASSERT_TRUE(slicer.ComputeCrossings());
    EXPECT_EQ(slicer.m_EdgeCrossings.size(), 6u);
    for (const auto& entry : slicer.m_EdgeCrossings) {
        unsigned ends[2];
        mesh.GetEdgeV(entry.first, ends);
        EXPECT_EQ(entry.second.t, ends[0] == 0 ? 0.0 : 1.0);
        EXPECT_EQ(entry.second.vPoint, Vector3d(0, 0, 1));
    }
}

TEST(MeshPlaneSlicerClip, TetrahedronCornerBecomesAClosedTetrahedron)
{
    VFTriangleMesh mesh;
    meshfix::Tetrahedron(mesh);
    for (unsigned t : mesh.Triangles())
        mesh.SetTriangleGroup(t, 5);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    const Frame3f plane = PlaneAt({0.2f, 0, 0}, {1, 1, 1});
    slicer.SetPlane(plane);
    ASSERT_TRUE(slicer.Slice(nullptr, nullptr));
    VFTriangleMesh& result = slicer.m_ResultMesh;
    EXPECT_TRUE(meshcheck::MeshIsConsistent(result));
    EXPECT_EQ(result.GetVertexCount(), 4u);
    EXPECT_EQ(result.GetTriangleCount(), 3u);
    for (unsigned t : result.Triangles())
        EXPECT_EQ(result.GetTriangleGroup(t), 5u);
    EXPECT_GE(result.GetNextGroupID(), 6u);
    std::vector<std::vector<unsigned>> loops;
    slicer.GetLoopVertexIDs(loops);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].size(), 3u);

    ASSERT_TRUE(slicer.CapLoops());
    EXPECT_EQ(result.GetTriangleCount(), 4u);
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(result));
    EXPECT_GT(solidcheck::SignedVolume(result), 0.0);
    for (unsigned v : result.Vertices()) {
        Vector3f p;
        result.GetVertex(v, p);
        EXPECT_LE(PlaneDistance(plane, p), 1e-6);
    }
}

TEST(MeshPlaneSlicerClip, BoxCutAndCappedKeepsTheVolumeBelowThePlane)
{
    VFTriangleMesh mesh;
    Box(mesh);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 0.3f}, {0, 0, 1}));
    ASSERT_TRUE(slicer.Slice(nullptr, nullptr));
    ASSERT_TRUE(slicer.CapLoops());
    const VFTriangleMesh& result = slicer.m_ResultMesh;
    EXPECT_TRUE(meshcheck::MeshIsConsistent(result));
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(result));
    EXPECT_NEAR(solidcheck::SignedVolume(result), 4.0 * 1.3, 1e-4);
    // Caps are in group 0; the source triangles were too.
    std::vector<std::vector<unsigned>> loops;
    MeshUtils::FindBoundaryLoops(result, loops);
    EXPECT_TRUE(loops.empty());
}

TEST(MeshPlaneSlicerClip, TriangleWithOneCornerAboveSplitsAlongTheDiagonal)
{
    VFTriangleMesh mesh;
    meshfix::Triangle(mesh); // (0,0,0), (1,0,0), (0,1,0)
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0.5f, 0}, {0, 1, 0}));
    ASSERT_TRUE(slicer.Slice(nullptr, nullptr));
    const VFTriangleMesh& result = slicer.m_ResultMesh;
    ASSERT_EQ(result.GetTriangleCount(), 2u);
    // Kept corners 0, 1 map to 0, 1; the crossings on (2, 0) and (2, 1)
    // follow. The diagonal joins corner 0 (first kept after the dropped
    // corner) with the crossing on edge (2, 1).
    std::vector<std::vector<unsigned>> spans;
    slicer.GetSpanVertexIDs(spans);
    ASSERT_EQ(spans.size(), 1u);
    unsigned yOnEdge21 = IMesh::InvalidID;
    for (unsigned v : spans[0]) {
        Vector3f p;
        result.GetVertex(v, p);
        if (p[0] > 0.25f)
            yOnEdge21 = v;
    }
    EXPECT_NE(result.FindEdge(0, yOnEdge21), IMesh::InvalidID);
    for (unsigned t : result.Triangles())
        EXPECT_GT(result.GetTriNormal(t)[2], 0.99f);
}

TEST(MeshPlaneSlicerClip, CapsThatCannotBeMadeAreReportedAsFailure)
{
    VFTriangleMesh mesh;
    Box(mesh);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, nullptr);
    slicer.SetPlane(PlaneAt({0, 0, 0.3f}, {0, 0, 1}));
    // The clipped copy goes into another mesh: the result mesh has none of
    // the loop's vertices, so no cap can be built there.
    VFTriangleMesh other;
    ASSERT_TRUE(slicer.Slice(&other, nullptr));
    EXPECT_GT(other.GetTriangleCount(), 0u);
    EXPECT_FALSE(slicer.CapLoops());
    EXPECT_EQ(slicer.m_ResultMesh.GetTriangleCount(), 0u);

    // The whole mesh below the plane: nothing crosses, the output is untouched.
    MeshPlaneSlicer below;
    below.SetMesh(&mesh, nullptr);
    below.SetPlane(PlaneAt({0, 0, 3}, {0, 0, 1}));
    VFTriangleMesh untouched;
    meshfix::Triangle(untouched);
    EXPECT_FALSE(below.Slice(&untouched, nullptr));
    EXPECT_EQ(untouched.GetTriangleCount(), 1u);
}

TEST(MeshPlaneSlicerClip, UVLayerFollowsTheClippedTriangles)
{
    VFTriangleMesh mesh;
    meshfix::Grid(mesh, 4);
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        mesh.SetVertexUV(v, Vector2f(p[0] * 0.25f, p[1] * 0.25f));
    }
    UVLayerMesh layer;
    layer.InitializeFromVertexUVs(mesh, 0);
    layer.SetSurfaceMesh(&mesh);
    MeshPlaneSlicer slicer;
    slicer.SetMesh(&mesh, &layer);
    slicer.SetPlane(PlaneAt({1.5f, 0, 0}, {1, 0.3f, 0}));
    VFTriangleMesh out;
    UVLayerMesh outLayer;
    ASSERT_TRUE(slicer.Slice(&out, &outLayer));
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(outLayer));
    ASSERT_GT(out.GetTriangleCount(), 0u);
    // Same triangle IDs, and each corner's UV is its position scaled: the
    // crossings got interpolated coordinates.
    for (unsigned t : out.Triangles()) {
        ASSERT_TRUE(outLayer.IsTriangle(t)) << "triangle " << t;
        const unsigned* v = out.GetTriangle(t);
        const unsigned* uv = outLayer.GetTriangle(t);
        for (int k = 0; k < 3; ++k) {
            Vector3f p, q;
            out.GetVertex(v[k], p);
            outLayer.GetVertex(uv[k], q);
            EXPECT_NEAR(q[0], p[0] * 0.25f, 1e-5f);
            EXPECT_NEAR(q[1], p[1] * 0.25f, 1e-5f);
        }
    }
}
