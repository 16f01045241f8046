// The surface remesher: target lengths by mode, a remeshed patch that stays
// on the surface and stitched without a crack, the transition band, and
// exact undo.

#include "sculpt/libmeshtools/Operators/SurfaceRemesher.h"

#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"

#include "support/MeshState.h"
#include "support/SurfaceFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace {

TEST(SurfaceRemesher, TargetLengthFollowsModeAndDensity)
{
    gsk::SurfaceRemesher remesher;
    gsk::RemeshRegionData data;
    data.fMeanEdgeLength = 2.0f;
    const struct {
        int nMode;
        float fDensity;
        float fExpected;
    } cases[] = {{0, 0.0f, 8.0f}, {0, 0.5f, 3.0f}, {0, 1.0f, 1.0f}, {4, 1.0f, 1.0f}, {2, 0.0f, 0.4f}};
    for (const auto& c : cases) {
        remesher.SetRemeshMode(c.nMode);
        remesher.SetDensity(c.fDensity);
        remesher.SetEdgeLength(0.3f);
        EXPECT_NEAR(remesher.TargetEdgeLength(data), c.fExpected, 1e-5f) << c.nMode << " " << c.fDensity;
    }
    remesher.SetEdgeLength(1e9f);
    remesher.SetRemeshMode(2);
    EXPECT_NEAR(remesher.TargetEdgeLength(data), 1000.0f * 4 / 3, 1e-2f);
}

TEST(SurfaceRemesher, RemeshedPatchStaysOnTheSurfaceAndUndoesExactly)
{
    for (float fBand : {0.0f, 0.2f}) {
        SCOPED_TRACE(fBand);
        auto pSurface = surfacefix::Cube(6);
        gsk::VFTriangleMesh& mesh = pSurface->Mesh();
        const std::string before = meshcheck::FullState(mesh);
        const unsigned nBefore = mesh.GetTriangleCount();
        gsk::SurfaceRemesher remesher;
        remesher.Initialize(pSurface.get());
        remesher.SetTransitionBandWidth(fBand);
        ASSERT_TRUE(remesher.SetROI(surfacefix::TopSquare(mesh, 0.1f, 0.9f)));
        remesher.ResetParameters();
        remesher.SetTransitionBandWidth(fBand);
        remesher.SetDensity(1.0f);
        auto pChange = boost::make_shared<gsk::SurfaceChange>();
        ASSERT_TRUE(remesher.Apply(pChange.get()));
        EXPECT_GT(mesh.GetTriangleCount(), nBefore);
        EXPECT_TRUE(surfacefix::IsSoundUnitCube(mesh, 1e-4));
        for (unsigned t : remesher.m_vOutputTriangles) {
            for (int k = 0; k < 3 && fBand > 0; ++k) {
                EXPECT_EQ(mesh.GetVertexColor(mesh.GetTriangle(t)[k]).a, 1.0f) << "band weights are reset";
            }
        }
        pChange->Apply(*pSurface, false, true);
        EXPECT_EQ(meshcheck::FullState(mesh), before);
    }
}

TEST(SurfaceRemesher, WiderBandRecomputesTheROINarrowerOnlyTheEdit)
{
    auto pSurface = surfacefix::Cube(6);
    gsk::SurfaceRemesher remesher;
    remesher.Initialize(pSurface.get());
    remesher.SetTransitionBandWidth(0.2f);
    ASSERT_TRUE(remesher.SetROI(surfacefix::TopSquare(pSurface->Mesh(), 0.1f, 0.9f)));
    ASSERT_FALSE(remesher.RegionData()[0].vBandVertices.empty());
    int nStale = 0;
    remesher.m_ROIChangedSignal.connect([&nStale] { ++nStale; });
    remesher.SetTransitionBandWidth(0.3f);
    EXPECT_EQ(nStale, 0) << "0.3 is within 0.9 of the computed 0.4";
    remesher.SetTransitionBandWidth(0.5f);
    EXPECT_EQ(nStale, 1);
    remesher.ResetParameters();
    EXPECT_TRUE(remesher.GetRemeshMeshBoundary());
}


TEST(SurfaceRemesher, UnusableResultIsRefusedAndTheSurfaceKept)
{
    // A region vertex without a finite position that no round removes (no
    // rounds run): the region cannot be written back, so the edit fails and
    // nothing changes.
    auto pSurface = surfacefix::Cube(6);
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    const std::set<unsigned> roi = surfacefix::TopSquare(mesh, 0.1f, 0.9f);
    const unsigned* c = mesh.GetTriangle(*roi.begin());
    unsigned vInner = c[0];
    for (unsigned t : roi)
        for (int k = 0; k < 3; ++k) {
            gsk::Vector3f p;
            mesh.GetVertex(mesh.GetTriangle(t)[k], p);
            if (p[0] > 0.4f && p[0] < 0.6f && p[1] > 0.4f && p[1] < 0.6f)
                vInner = mesh.GetTriangle(t)[k];
        }
    gsk::Vector3f p;
    mesh.GetVertex(vInner, p);
    mesh.SetVertex(vInner, gsk::Vector3f(p[0], p[1], std::numeric_limits<float>::quiet_NaN()));
    const std::string before = meshcheck::FullState(mesh);
    gsk::SurfaceRemesher remesher;
    remesher.Initialize(pSurface.get());
    remesher.SetProjectToRegion(true);
    std::set<unsigned> ring;
    gsk::MeshIndexUtil::VerticesToTriangles(mesh, std::vector<unsigned>{vInner}, ring);
    ASSERT_TRUE(remesher.SetROI(ring));
    remesher.SetRemeshRounds(0);
    remesher.SetProjectionRounds(0);
    auto pChange = boost::make_shared<gsk::SurfaceChange>();
    EXPECT_FALSE(remesher.Apply(pChange.get()));
    EXPECT_TRUE(pChange->Entries().empty());
    EXPECT_EQ(meshcheck::FullState(mesh), before);
}

} // namespace
