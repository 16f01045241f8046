// Mesh to solid: rasterizing a surface into a voxel grid, meshing an
// implicit surface, and the converter's stages, caches and modes.

#include "sculpt/libgeometry/base/ProgressMonitor.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/geometry/BlockGenerator.h"
#include "sculpt/libgeometry/image/ImplicitPolygonizer.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh_processing/ImplicitFunction.h"
#include "sculpt/libgeometry/mesh_processing/MeshRasterizer.h"
#include "sculpt/libgeometry/mesh_processing/MeshToSolid.h"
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

MeshToSolid::Parameters Resolution(int nGrid, int nMesh)
{
    MeshToSolid::Parameters p;
    p.nTargetGridResolution = nGrid;
    p.nMeshResolution = nMesh;
    return p;
}

} // namespace

TEST(MeshToSolid, ClosedBoxBecomesAClosedSolidOfTheSameVolume)
{
    for (int mode : {MeshToSolid::Distance, MeshToSolid::Occupancy, MeshToSolid::Blocky}) {
        GSurface source(NewBox(1, 1, 1), nullptr, true);
        MeshToSolid solid;
        solid.SetSurface(&source);
        solid.SetSolidMode(mode);
        solid.SetParameters(Resolution(24, 24));
        ASSERT_TRUE(solid.Compute()) << "mode " << mode;
        // No holes: the source itself is voxelised, never copied.
        EXPECT_EQ(solid.m_pWorking, &source);
        GSurface* pResult = solid.GetResult(false);
        ASSERT_NE(pResult, nullptr);
        EXPECT_TRUE(meshcheck::MeshIsConsistent(pResult->Mesh()));
        EXPECT_TRUE(solidcheck::IsClosedAndOriented(pResult->Mesh())) << "mode " << mode;
        const double fTolerance = mode == MeshToSolid::Distance ? 0.15 : 1.0;
        EXPECT_NEAR(solidcheck::SignedVolume(pResult->Mesh()), 8.0, fTolerance) << "mode " << mode;
    }
}

TEST(MeshToSolid, HolesAreFilledBeforeVoxelising)
{
    VFTriangleMesh* pOpen = NewBox(1, 1, 1);
    std::vector<unsigned> top;
    for (unsigned t : pOpen->Triangles())
        if (pOpen->GetTriCentroid(t)[2] > 0.99f)
            top.push_back(t);
    for (unsigned t : top)
        pOpen->RemoveTriangle(t);
    GSurface source(pOpen, nullptr, true);
    const unsigned nSourceTriangles = pOpen->GetTriangleCount();
    MeshToSolid solid;
    solid.SetSurface(&source);
    solid.SetParameters(Resolution(24, 24));
    ASSERT_TRUE(solid.Compute());
    EXPECT_EQ(solid.m_vHoleLoops.size(), 1u);
    EXPECT_NE(solid.m_pWorking, &source);
    EXPECT_EQ(pOpen->GetTriangleCount(), nSourceTriangles); // the source is never changed
    GSurface* pResult = solid.GetResult(true);
    ASSERT_NE(pResult, nullptr);
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(pResult->Mesh()));
    EXPECT_NEAR(solidcheck::SignedVolume(pResult->Mesh()), 8.0, 0.2);
    delete pResult;
    EXPECT_EQ(solid.GetResult(false), nullptr); // taken
}

TEST(MeshToSolid, ParameterChangesInvalidateOnlyWhatTheyAffect)
{
    GSurface source(NewBox(1, 1, 1), nullptr, true);
    MeshToSolid solid;
    solid.SetSurface(&source);
    MeshToSolid::Parameters p = Resolution(16, 16);
    p.fOffsetDistance = 0.2f;
    solid.SetParameters(p);
    ASSERT_TRUE(solid.Compute());
    const double fOffsetVolume = solidcheck::SignedVolume(solid.GetResult(false)->Mesh());
    EXPECT_GT(fOffsetVolume, 8.5);
    struct Step {
        const char* name;
        void (*change)(MeshToSolid::Parameters&);
        bool bVoxelsValid, bMeshValid;
    } steps[] = {{"lower offset", [](MeshToSolid::Parameters& q) { q.fOffsetDistance = 0.1f; }, true, false},
                 {"raise offset", [](MeshToSolid::Parameters& q) { q.fOffsetDistance = 0.3f; }, false, false},
                 {"mesh resolution", [](MeshToSolid::Parameters& q) { q.nMeshResolution = 20; }, true, false},
                 {"grid resolution", [](MeshToSolid::Parameters& q) { q.nTargetGridResolution = 20; }, false, false},
                 {"same record", [](MeshToSolid::Parameters&) {}, true, true}};
    for (const Step& s : steps) {
        ASSERT_TRUE(solid.Compute());
        s.change(p);
        solid.SetParameters(p);
        EXPECT_EQ(solid.m_bVoxelsValid, s.bVoxelsValid) << s.name;
        EXPECT_EQ(solid.m_bMeshValid, s.bMeshValid) << s.name;
    }
}

TEST(MeshToSolid, NoGridResolutionIsNoSolid)
{
    GSurface source(NewBox(1, 1, 1), nullptr, true);
    MeshToSolid solid;
    solid.SetSurface(&source);
    solid.SetParameters(Resolution(0, 16));
    float cs = 1, origin[3];
    int counts[3];
    solid.GetVoxelGridParameters(cs, origin, counts, nullptr);
    EXPECT_EQ(cs, 0.0f);
    // Nothing was voxelised: no result, and Compute says so.
    EXPECT_FALSE(solid.Compute());
    EXPECT_EQ(solid.GetResult(false), nullptr);
    MeshToSolid noSource;
    EXPECT_FALSE(noSource.Compute());
}

TEST(MeshToSolid, ThinSheetIsThickened)
{
    auto volumeWith = [](float fMinThickness) {
        GSurface source(NewBox(1, 1, 0.075f, 4), nullptr, true);
        MeshToSolid solid;
        solid.SetSurface(&source);
        MeshToSolid::Parameters p = Resolution(24, 24);
        p.fMinThickness = fMinThickness;
        solid.SetParameters(p);
        if (!solid.Compute())
            return -1.0;
        return solidcheck::SignedVolume(solid.GetResult(false)->Mesh());
    };
    // A slab 0.15 thick, two cells at this resolution; a minimum thickness
    // of 0.8 unions spheres of radius 0.4 along its middle.
    const double fThin = volumeWith(0);
    const double fThick = volumeWith(0.8f);
    EXPECT_NEAR(fThin, 4 * 0.15, 0.3);
    EXPECT_GT(fThick, 4 * 0.5);
    EXPECT_GT(fThick, 2 * fThin);
}

TEST(MeshToSolid, StageTable)
{
    MeshToSolid solid;
    double lo = -1, hi = -1;
    solid.GetStageRange(1, lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.2);
    solid.SetSolidMode(MeshToSolid::Blocky);
    solid.GetStageRange(6, lo, hi);
    EXPECT_EQ(lo, 0.5);
    EXPECT_EQ(hi, 1.0);
    AssertCapture capture;
    solid.SetSolidMode(MeshToSolid::Occupancy);
    solid.GetStageRange(2, lo, hi);
    EXPECT_FALSE(capture.reports.empty());
    EXPECT_EQ(solid.GetNumStages(), 7);
}

namespace {

// Answers "cancelled" from the given call of IsCancelled on.
class CancellingMonitor : public ProgressMonitor
{
public:
    explicit CancellingMonitor(int nCancelFrom) : m_nCancelFrom(nCancelFrom) {}
    void SetStatusText(const std::string&) override {}
    void SetProgress(int, int) override {}
    void SetProgress(int, int, const std::string&) override {}
    void SetNumSubStages(int) override {}
    void BeginStage(int, const std::string& sText, double, double, int, bool) override { vStages.push_back(sText); }
    void EndStage() override {}
    bool IsCancelled() override { return ++m_nCalls >= m_nCancelFrom; }

    std::vector<std::string> vStages;

private:
    int m_nCancelFrom;
    int m_nCalls = 0;
};

} // namespace

TEST(MeshToSolid, CancelledRunResumesWhereItStopped)
{
    GSurface source(NewBox(1, 1, 1), nullptr, true);
    MeshToSolid solid;
    solid.SetSurface(&source);
    solid.SetParameters(Resolution(16, 16));
    CancellingMonitor cancelAtOnce(1);
    solid.SetProgressMonitor(&cancelAtOnce);
    EXPECT_FALSE(solid.Compute());
    EXPECT_EQ(solid.GetResult(false), nullptr);
    EXPECT_FALSE(solid.m_bVoxelsValid);

    CancellingMonitor never(1 << 30);
    solid.SetProgressMonitor(&never);
    ASSERT_TRUE(solid.Compute());
    EXPECT_TRUE(solidcheck::IsClosedAndOriented(solid.GetResult(false)->Mesh()));
    ASSERT_FALSE(never.vStages.empty());
    EXPECT_EQ(never.vStages.front(), "Voxelising data");
}
