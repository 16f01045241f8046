// Attraction of a mesh onto a target surface, and the boundary loop merger
// with its repair and loop statistics.

#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshChange.h"
#include "sculpt/libgeometry/mesh/MeshChangeTracker.h"
#include "sculpt/libgeometry/mesh_processing/MeshAttractor.h"
#include "sculpt/libgeometry/mesh_processing/MeshBoundaryMerge.h"
#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/SegmentSet.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/MeshState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gsk;

namespace {

// The plane z = 0 as a target, normal +z.
class PlaneTarget : public ISpatialTargetQuery
{
public:
    bool FindNearestPoint(const Vector3f& p, Vector3f& q, Vector3f* pNormal, unsigned) override
    {
        q = Vector3f(p[0], p[1], 0);
        if (pNormal)
            *pNormal = Vector3f(0, 0, 1);
        return true;
    }
    bool HasNormals() override { return true; }
};

void LiftedGrid(VFTriangleMesh& mesh, float z, unsigned n = 4)
{
    meshfix::Grid(mesh, n);
    for (unsigned v : mesh.Vertices()) {
        Vector3f p;
        mesh.GetVertex(v, p);
        mesh.SetVertex(v, Vector3f(p[0], p[1], z));
    }
}

float Height(const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p[2];
}

} // namespace

TEST(MeshAttractor, ProjectionStepsApproachTheTargetByBoundedSteps)
{
    VFTriangleMesh mesh;
    LiftedGrid(mesh, 0.9f);
    PlaneTarget target;
    MeshAttractor attractor;
    attractor.SetMesh(&mesh);
    attractor.SetTarget(&target);
    attractor.StepFn(1.0f, false);
    // Interior vertices move a third of the maximum step; the boundary stays.
    EXPECT_NEAR(Height(mesh, 6), 0.9f - 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(Height(mesh, 0), 0.9f);
    EXPECT_NEAR(attractor.m_fErrorSum, 0.9f * 3 * 32, 1e-3f);
    for (int i = 0; i < 4; ++i)
        attractor.StepFn(1.0f, false);
    EXPECT_NEAR(Height(mesh, 12), 0.0f, 1e-5f);
    // A triangle whose centroid is farther than the maximum step is skipped.
    VFTriangleMesh far;
    LiftedGrid(far, 5);
    attractor.SetMesh(&far);
    attractor.StepFn(1.0f, false);
    EXPECT_EQ(Height(far, 6), 5.0f);
}

TEST(MeshAttractor, VertexStepsMoveAtMostTheMaximumStep)
{
    VFTriangleMesh mesh;
    LiftedGrid(mesh, 0.5f);
    PlaneTarget target;
    MeshAttractor attractor;
    attractor.SetMesh(&mesh);
    attractor.SetTarget(&target);
    attractor.StepV(0.2f, true, 1e30f);
    EXPECT_NEAR(Height(mesh, 6), 0.3f, 1e-5f);
    EXPECT_EQ(Height(mesh, 0), 0.5f);
    // Without the boundary flag the boundary follows too.
    attractor.SetFixBoundary(false);
    attractor.StepV(0.2f, false, 1e30f);
    EXPECT_NEAR(Height(mesh, 0), 0.3f, 1e-5f);
    // A move limit below the distance keeps every vertex.
    attractor.StepV(0.2f, false, 0.1f);
    EXPECT_NEAR(Height(mesh, 0), 0.3f, 1e-5f);
}

TEST(MeshAttractor, MeshOnTheTargetIsFrozenByTheRigidStep)
{
    VFTriangleMesh mesh;
    LiftedGrid(mesh, 0);
    PlaneTarget target;
    MeshAttractor attractor;
    attractor.SetMesh(&mesh);
    attractor.SetTarget(&target);
    attractor.StepF(1.0f, true, 1e30f);
    EXPECT_EQ(attractor.m_fErrorSum, 0.0f);
    attractor.StepFn(1.0f, false);
    EXPECT_EQ(attractor.m_fErrorSum, 0.0f);
    // Lifted, the rigid step pulls the interior down.
    LiftedGrid(mesh, 0.3f);
    VFTriangleMesh lifted;
    LiftedGrid(lifted, 0.3f);
    attractor.SetMesh(&lifted);
    attractor.StepF(1.0f, true, 1e30f);
    EXPECT_NEAR(Height(lifted, 6), 0.0f, 1e-5f);
    EXPECT_EQ(Height(lifted, 0), 0.3f);
}

TEST(MeshAttractor, RegionKeepsVerticesTouchingTheOutside)
{
    VFTriangleMesh mesh;
    LiftedGrid(mesh, 0.5f, 6);
    PlaneTarget target;
    MeshAttractor attractor;
    attractor.SetMesh(&mesh);
    attractor.SetTarget(&target);
    std::set<unsigned> all;
    for (unsigned t : mesh.Triangles())
        all.insert(t);
    attractor.SetROI(all, true);
    EXPECT_FALSE(attractor.m_bROIActive);

    // The left half of the grid (columns 0..2) is the region.
    std::set<unsigned> left;
    for (unsigned t : mesh.Triangles())
        if (mesh.GetTriCentroid(t)[0] < 3)
            left.insert(t);
    attractor.SetROI(left, true);
    ASSERT_TRUE(attractor.m_bROIActive);
    for (int i = 0; i < 10; ++i)
        attractor.StepV(0.2f, false, 1e30f);
    // Vertex (row 3, column 2) is inside; (row 3, column 3) touches the
    // outside; (row 3, column 5) is outside.
    EXPECT_NEAR(Height(mesh, 3 * 7 + 2), 0.0f, 1e-5f);
    EXPECT_EQ(Height(mesh, 3 * 7 + 3), 0.5f);
    EXPECT_EQ(Height(mesh, 3 * 7 + 5), 0.5f);
}

namespace {

struct TwoSheets {
    VFTriangleMesh a, b;
    std::vector<unsigned> loopA, loopB;
    explicit TwoSheets(float fGap)
    {
        LiftedGrid(a, 0);
        LiftedGrid(b, fGap);
        b.ReverseOrientation(true);
        std::vector<std::vector<unsigned>> loops;
        MeshUtils::FindBoundaryLoops(a, loops);
        loopA = loops.at(0);
        loops.clear();
        MeshUtils::FindBoundaryLoops(b, loops);
        loopB = loops.at(0);
    }
    void AddTo(MeshBoundaryMerge& merge, const boost::shared_ptr<SegmentSet>& pCurve = {})
    {
        merge.AddLoopPair(&a, {}, loopA, false, &b, {}, loopB, false, nullptr, nullptr, nullptr, nullptr, {}, {},
                          pCurve);
    }
};

} // namespace

TEST(MeshBoundaryMerge, JoinStepMovesLoopsTowardsEachOther)
{
    struct Case {
        float fGap, fT, fError;
    } cases[] = {{0.4f, 1.0f, 0.2f}, {0.4f, 0.5f, 0.1f}, {0.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        TwoSheets sheets(c.fGap);
        MeshBoundaryMerge merge;
        merge.SetEdgeLengthParameters(1, 1.5f, 0.5f, 0.0f);
        sheets.AddTo(merge);
        merge.DoStep(c.fT);
        EXPECT_NEAR(merge.GetStepError(), c.fError, 1e-5) << c.fGap << " " << c.fT;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(sheets.a));
        EXPECT_TRUE(meshcheck::MeshIsConsistent(sheets.b));
        std::vector<std::vector<unsigned>> loops1, loops2;
        merge.GetLoops(loops1, loops2);
        ASSERT_EQ(loops1.size(), 1u);
        for (unsigned v : loops1[0])
            EXPECT_NEAR(Height(sheets.a, v), c.fError, 1e-5f);
        std::vector<unsigned> refined;
        merge.GetRefinedTriangles(&sheets.a, refined);
        EXPECT_FALSE(refined.empty());
        EXPECT_TRUE(std::is_sorted(refined.begin(), refined.end()));
    }
    MeshBoundaryMerge empty;
    empty.DoStep(1.0f);
    EXPECT_EQ(empty.GetStepError(), 0.0);
}

TEST(MeshBoundaryMerge, JoinCurvePullsHalfwayFirst)
{
    TwoSheets sheets(0.0f);
    auto curve = boost::shared_ptr<SegmentSet>(new SegmentSet);
    curve->AddSegment(Segment3f::FromEndpoints({-10, -10, 1}, {10, 10, 1}));
    curve->AddSegment(Segment3f::FromEndpoints({-10, 10, 1}, {10, -10, 1}));
    curve->AddSegment(Segment3f::FromEndpoints({-10, -1, 1}, {10, -1, 1}));
    MeshBoundaryMerge merge;
    merge.SetEdgeLengthParameters(1, 1.5f, 0.5f, 0.0f);
    sheets.AddTo(merge, curve);
    merge.DoStep(1.0f);
    // Every loop vertex first went halfway up to the curve's height (0.5),
    // then halfway towards its partner where the partner stood before the
    // step (0): a quarter of the curve's height.
    std::vector<std::vector<unsigned>> loops1, loops2;
    merge.GetLoops(loops1, loops2);
    for (unsigned v : loops1[0])
        EXPECT_NEAR(Height(sheets.a, v), 0.25f, 0.02f);
}

TEST(MeshBoundaryMerge, EmptyLoopsAreRefused)
{
    VFTriangleMesh a, b;
    LiftedGrid(a, 0);
    LiftedGrid(b, 1);
    AssertCapture capture;
    MeshBoundaryMerge merge;
    merge.AddLoopPair(&a, {}, {}, false, &b, {}, {0, 1, 2}, false, nullptr, nullptr, nullptr, nullptr, {}, {}, {});
    EXPECT_TRUE(capture.contains("vLoop1.size() > 0 && vLoop2.size() > 0"));
    EXPECT_TRUE(merge.m_vPairs.empty());
}

TEST(MeshBoundaryMerge, LoopEdgeStatistics)
{
    VFTriangleMesh a, b;
    meshfix::addVertices(a, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    meshfix::addVertices(b, {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}});
    MeshBoundaryMerge merge;
    merge.AddLoopPair(&a, {}, {0, 1, 2, 3}, false, &b, {}, {0, 1, 2, 3}, false, nullptr, nullptr, nullptr, nullptr,
                      {}, {}, {});
    double fMin = 0, fMax = 0, fMean = 0, fVariance = 0;
    EXPECT_EQ(merge.GetLoopEdgeStatistics(fMin, fMax, fMean, fVariance), 0.0);
    EXPECT_EQ(fMin, 1.0);
    EXPECT_EQ(fMax, 1.0);
    EXPECT_EQ(fMean, 1.0);
    EXPECT_EQ(fVariance, 0.0);
}

TEST(MeshBoundaryMerge, RepairGivesUnmatchedVerticesAPartner)
{
    // Loop A has a vertex (1, 0) that no vertex of B takes as its nearest.
    VFTriangleMesh a, b;
    meshfix::addVertices(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    meshfix::addVertices(b, {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
    b.AppendTriangle(0, 3, 2);
    b.AppendTriangle(0, 2, 1);
    MeshBoundaryMerge merge;
    merge.AddLoopPair(&a, {}, {0, 1, 2, 3, 4}, false, &b, {}, {0, 1, 2, 3}, false, nullptr, nullptr, nullptr,
                      nullptr, {}, {}, {});
    merge.ExplicitlyFixMergeFailures();
    std::vector<std::vector<unsigned>> loops1, loops2;
    merge.GetLoops(loops1, loops2);
    ASSERT_EQ(loops2[0].size(), 5u);
    const unsigned m = loops2[0][0];
    EXPECT_EQ(m, 4u); // the new vertex, before B's first vertex
    Vector3f p;
    b.GetVertex(m, p);
    EXPECT_EQ(p, Vector3f(1, 0, 0));
    EXPECT_EQ(b.GetTriangleCount(), 3u);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(b));

    // Equal counts: untouched, even where vertices do not coincide.
    VFTriangleMesh c, d;
    meshfix::addVertices(c, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    meshfix::addVertices(d, {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}});
    MeshBoundaryMerge equal;
    equal.AddLoopPair(&c, {}, {0, 1, 2}, false, &d, {}, {0, 1, 2}, false, nullptr, nullptr, nullptr, nullptr, {},
                      {}, {});
    equal.ExplicitlyFixMergeFailures();
    d.GetVertex(0, p);
    EXPECT_EQ(p[2], 5.0f);
}

TEST(MeshBoundaryMerge, RepairPullsADistinctPartnerOntoTheBadVertex)
{
    // A's vertex 1 (at x = 2) is chosen by no B vertex, and its nearest B
    // vertex (x = 3.1) is neither neighbour's partner: that vertex moves.
    VFTriangleMesh a, b;
    meshfix::addVertices(a, {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    meshfix::addVertices(b, {{0, 0, 0}, {3.1f, 0, 0}, {4.5f, 0, 0}, {6, 0, 0}, {0, 10, 0}});
    MeshBoundaryMerge merge;
    merge.AddLoopPair(&a, {}, {0, 1, 2, 3}, false, &b, {}, {0, 1, 2, 3, 4}, false, nullptr, nullptr, nullptr,
                      nullptr, {}, {}, {});
    merge.ExplicitlyFixMergeFailures();
    Vector3f p;
    b.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(2, 0, 0));
    a.GetVertex(1, p);
    EXPECT_EQ(p, Vector3f(2, 0, 0));
}

TEST(MeshAttractor, SolversBringTheRegionOntoTheTarget)
{
    PlaneTarget target;
    {
        // Fixed passes with remeshing between them.
        VFTriangleMesh mesh;
        LiftedGrid(mesh, 0.5f, 6);
        MeshAttractor attractor;
        attractor.SetMesh(&mesh);
        attractor.SetTarget(&target);
        MeshRefinement refinement;
        attractor.ConfigureRefinement(refinement, 1.0f);
        attractor.SolveAttract(1.0f, &refinement, 8);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(mesh));
        // The original vertices two rings inside the fixed border are on
        // the target (the closing refinement may add vertices off it).
        for (unsigned i = 2; i <= 4; ++i)
            for (unsigned j = 2; j <= 4; ++j) {
                ASSERT_TRUE(mesh.IsVertex(i * 7 + j));
                EXPECT_NEAR(Height(mesh, i * 7 + j), 0.0f, 1e-3f) << "vertex " << i * 7 + j;
            }
    }
    {
        // Vertex and rigid steps until the error stops improving; with the
        // border free everything lands and the error vanishes.
        VFTriangleMesh mesh;
        LiftedGrid(mesh, 0.5f, 6);
        MeshAttractor attractor;
        attractor.SetMesh(&mesh);
        attractor.SetTarget(&target);
        attractor.SetFixBoundary(false);
        const float fError = attractor.SolveAttract_V2(0.1f, nullptr);
        EXPECT_GE(fError, 0.0f);
        EXPECT_LT(fError, 1e-3f);
        for (unsigned v : mesh.Vertices())
            EXPECT_NEAR(Height(mesh, v), 0.0f, 1e-3f) << "vertex " << v;
    }
}

TEST(MeshBoundaryMerge, UndoThroughTheChangeTrackerRestoresTheMeshExactly)
{
    GSurface surfaceA, surfaceB;
    LiftedGrid(surfaceA.Mesh(), 0);
    LiftedGrid(surfaceB.Mesh(), 0.4f);
    surfaceB.Mesh().ReverseOrientation(true);
    std::vector<std::vector<unsigned>> loopsA, loopsB;
    MeshUtils::FindBoundaryLoops(surfaceA.Mesh(), loopsA);
    MeshUtils::FindBoundaryLoops(surfaceB.Mesh(), loopsB);
    MeshChangeTracker tracker;
    tracker.Initialize(&surfaceA.Mesh());
    tracker.BeginChange(true);
    const std::string before = meshcheck::FullState(surfaceA.Mesh());
    MeshBoundaryMerge merge;
    // A short target length makes the seam refinement split and collapse.
    merge.SetEdgeLengthParameters(1, 0.6f, 0.5f, 0.1f);
    merge.SetChangeTracker(&surfaceA.Mesh(), &tracker);
    merge.AddLoopPair(&surfaceA.Mesh(), {}, loopsA.at(0), false, &surfaceB.Mesh(), {}, loopsB.at(0), false, nullptr,
                      nullptr, nullptr, nullptr, {}, {}, {});
    merge.DoStep(1.0f);
    merge.DoStep(1.0f);
    const std::string after = meshcheck::FullState(surfaceA.Mesh());
    ASSERT_NE(after, before);
    MeshChange change;
    ASSERT_TRUE(tracker.EndChange(change, true));
    change.Apply(surfaceA, false, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(surfaceA.Mesh()), before);
    change.Apply(surfaceA, true, false, false, nullptr);
    EXPECT_EQ(meshcheck::FullState(surfaceA.Mesh()), after);
}
