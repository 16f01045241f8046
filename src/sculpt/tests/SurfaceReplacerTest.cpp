// The surface replacer: hole fill and span fill under every refine mode
// close the surface without a crack and undo exactly; density sets the
// target edge length; fresh face groups are never the bound itself; small
// islands are absorbed; caches survive the cheap parameter changes.

#include "sculpt/libmeshtools/Operators/SurfaceReplacer.h"

#include "sculpt/libgeometry/image/Image.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshIndexUtil.h"
#include "sculpt/libgeometry/mesh/SurfaceChange.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"

#include "support/DebugTextCapture.h"
#include "support/MeshState.h"
#include "support/SurfaceFixtures.h"

#include <gtest/gtest.h>

namespace {

using gsk::SurfaceChange;
using gsk::SurfaceReplacer;

struct ModeCase {
    const char* name;
    int nFill;
    int nRefine;
    bool bHoleRegion;
};

// Hole region: the hole's one-ring, which has the hole as an inner loop.
// Span region: a square of the intact top face.
std::set<unsigned> RegionFor(const gsk::GSurface& surface, bool bHoleRegion)
{
    if (!bHoleRegion)
        return surfacefix::TopSquare(surface.Mesh(), 0.2f, 0.8f);
    std::set<unsigned> ring;
    for (const auto& loop : surfacefix::BoundaryLoops(surface.Mesh()))
        gsk::MeshIndexUtil::VerticesToTriangles(surface.Mesh(), loop, ring);
    return ring;
}

TEST(SurfaceReplacer, EveryFillAndRefineModeClosesTheSurfaceAndUndoesExactly)
{
    const ModeCase cases[] = {
        {"hole fill, no refine", gsk::HoleFill, gsk::NoRefine, true},
        {"hole fill, refine", gsk::HoleFill, gsk::Refine, true},
        {"hole fill, refine on fill", gsk::HoleFillThenMinimal, gsk::RefineOnFill, true},
        {"span, no refine", gsk::MinimalFill, gsk::NoRefine, false},
        {"span, refine", gsk::MinimalFill, gsk::Refine, false},
        {"span, refine on fill", gsk::HoleFillThenMinimal, gsk::RefineOnFill, false},
        {"span, smooth", gsk::MinimalFill, gsk::SmoothReconstruct, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto pSurface = c.bHoleRegion ? surfacefix::CubeWithHole(6) : surfacefix::Cube(6);
        const std::string before = meshcheck::FullState(pSurface->Mesh());
        SurfaceReplacer replacer(true);
        replacer.Initialize(pSurface.get());
        replacer.SetFillMode(c.nFill);
        ASSERT_TRUE(replacer.SetROI(RegionFor(*pSurface, c.bHoleRegion)));
        replacer.SetRefineMode(c.nRefine);
        ASSERT_TRUE(replacer.ComputeEdit(false));
        ASSERT_EQ(replacer.RegionData().size(), 1u);
        EXPECT_EQ(replacer.RegionData()[0].bUseHoleFill, c.bHoleRegion);
        auto pChange = boost::make_shared<SurfaceChange>();
        ASSERT_TRUE(replacer.Apply(pChange.get()));
        // A flat patch keeps the volume; the smooth one continues a flat
        // face flat.
        EXPECT_TRUE(surfacefix::IsSoundUnitCube(pSurface->Mesh(), 1e-3));
        EXPECT_FALSE(replacer.m_vOutputTriangles.empty());
        pChange->Apply(*pSurface, false, true);
        EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);
    }
}

TEST(SurfaceReplacer, FillModesFailOrFallBackAsTheyShould)
{
    // A region without inner holes: hole fill alone fails, the combined mode
    // falls back to the span patch.
    auto pSurface = surfacefix::Cube(6);
    const std::string before = meshcheck::FullState(pSurface->Mesh());
    SurfaceReplacer holeOnly(true);
    holeOnly.Initialize(pSurface.get());
    holeOnly.SetFillMode(gsk::HoleFill);
    ASSERT_TRUE(holeOnly.SetROI(surfacefix::TopSquare(pSurface->Mesh(), 0.2f, 0.8f)));
    EXPECT_FALSE(holeOnly.ComputeEdit(false));
    SurfaceChange change;
    EXPECT_FALSE(holeOnly.Apply(&change));
    EXPECT_EQ(meshcheck::FullState(pSurface->Mesh()), before);

    SurfaceReplacer both(true);
    both.Initialize(pSurface.get());
    ASSERT_TRUE(both.SetROI(surfacefix::TopSquare(pSurface->Mesh(), 0.2f, 0.8f)));
    EXPECT_TRUE(both.ComputeEdit(false));
    EXPECT_FALSE(both.RegionData()[0].bUseHoleFill);
}

TEST(SurfaceReplacer, DensitySetsTheTargetEdgeLength)
{
    const struct {
        float fDensity;
        float fFactor;
    } cases[] = {{0.0f, 4.0f}, {0.5f, 1.625f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        auto pSurface = surfacefix::Cube(6);
        SurfaceReplacer replacer(true);
        replacer.Initialize(pSurface.get());
        replacer.SetFillMode(gsk::MinimalFill);
        replacer.SetRefineMode(gsk::NoRefine);
        ASSERT_TRUE(replacer.SetROI(surfacefix::TopSquare(pSurface->Mesh(), 0.2f, 0.8f)));
        const float fMean = replacer.ResetParameters();
        replacer.SetDensity(c.fDensity);
        ASSERT_TRUE(replacer.ComputeEdit(false));
        EXPECT_NEAR(replacer.RegionData()[0].fTargetEdgeLength, c.fFactor * fMean, 1e-5f) << c.fDensity;
    }
}

TEST(SurfaceReplacer, FaceGroupsFromTheBorderOrFresh)
{
    // Two separate squares of the top face. The top face lies in group 7,
    // the rest in group 3, so the bound is 8.
    for (bool bNewGroups : {false, true}) {
        SCOPED_TRACE(bNewGroups);
        auto pSurface = surfacefix::Cube(8);
        gsk::VFTriangleMesh& mesh = pSurface->Mesh();
        for (unsigned t : mesh.Triangles())
            mesh.SetTriangleGroup(t, mesh.GetTriCentroid(t)[2] > 0.99f ? 7 : 3);
        const unsigned nBound = mesh.GetNextGroupID();
        std::set<unsigned> roi = surfacefix::TopSquare(mesh, 0.1f, 0.4f);
        const std::set<unsigned> second = surfacefix::TopSquare(mesh, 0.6f, 0.9f);
        roi.insert(second.begin(), second.end());
        SurfaceReplacer replacer(true);
        replacer.Initialize(pSurface.get());
        replacer.SetFillMode(gsk::MinimalFill);
        replacer.SetRefineMode(gsk::NoRefine);
        replacer.SetNewGroupPerPatch(bNewGroups);
        ASSERT_TRUE(replacer.SetROI(roi));
        auto pChange = boost::make_shared<SurfaceChange>();
        ASSERT_TRUE(replacer.Apply(pChange.get()));
        std::set<unsigned> groups;
        for (unsigned t : replacer.m_vOutputTriangles)
            groups.insert(mesh.GetTriangleGroup(t));
        if (!bNewGroups) {
            EXPECT_EQ(groups, std::set<unsigned>{7});
        } else {
            ASSERT_EQ(groups.size(), 2u);
            for (unsigned g : groups)
                EXPECT_GT(g, nBound) << "the bound itself is never handed out";
        }
    }
}

TEST(SurfaceReplacer, SmallIslandsAreAbsorbedLargeOnesKeepTheirLoop)
{
    struct Case {
        const char* name;
        float fIslandLow, fIslandHigh;
        std::size_t nLoops;
    } cases[] = {{"two by two quad island", 0.46f, 0.54f, 1}, {"wide island", 0.15f, 0.85f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pSurface = surfacefix::Cube(32);
        std::set<unsigned> roi = surfacefix::TopSquare(pSurface->Mesh(), 0.06f, 0.94f);
        for (unsigned t : surfacefix::TopSquare(pSurface->Mesh(), c.fIslandLow, c.fIslandHigh))
            roi.erase(t);
        SurfaceReplacer replacer(true);
        replacer.Initialize(pSurface.get());
        ASSERT_TRUE(replacer.SetROI(roi));
        std::vector<gsk::EditRegion> regions;
        replacer.GetRegions(regions);
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(regions[0].vLoops.size(), c.nLoops);
    }
}

TEST(SurfaceReplacer, CheapParameterChangesKeepTheCaches)
{
    auto pSurface = surfacefix::Cube(6);
    SurfaceReplacer replacer(true);
    replacer.Initialize(pSurface.get());
    replacer.SetFillMode(gsk::MinimalFill);
    ASSERT_TRUE(replacer.SetROI(surfacefix::TopSquare(pSurface->Mesh(), 0.2f, 0.8f)));
    ASSERT_TRUE(replacer.ComputeEdit(false));
    ASSERT_TRUE(replacer.RegionData()[0].bPlanarDone);
    replacer.SetHeightScale(2.0f);
    replacer.SetTiltAngle(100.0f);
    EXPECT_FLOAT_EQ(replacer.GetTiltAngle(), 4.0f * std::atan(1.0f));
    EXPECT_TRUE(replacer.RegionData()[0].bPlanarDone);
    EXPECT_TRUE(replacer.RegionData()[0].bMinimalFillDone);
    ASSERT_TRUE(replacer.ComputeEdit(false));
    replacer.SetDensity(0.9f);
    EXPECT_FALSE(replacer.RegionData()[0].bMinimalFillDone);
    EXPECT_FALSE(replacer.RegionData()[0].bPlanarDone);
}

TEST(SurfaceReplacer, PatchesOnATexturedSurfaceKeepTheUVLayerInStep)
{
    auto pSurface = surfacefix::CubeWithHole(6);
    gsk::UVLayerMesh* pLayer = pSurface->GetUVLayerMesh(0, true);
    pLayer->InitializeFromVertexUVs(pSurface->Mesh(), 0);
    pLayer->SetSurfaceMesh(&pSurface->Mesh());
    SurfaceReplacer replacer(true);
    replacer.Initialize(pSurface.get());
    replacer.SetFillMode(gsk::MinimalFill);
    ASSERT_TRUE(replacer.SetROI(RegionFor(*pSurface, true)));
    replacer.SetRefineMode(gsk::RefineOnFill);
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(replacer.Apply(pChange.get()));
    EXPECT_TRUE(surfacefix::IsSoundUnitCube(pSurface->Mesh(), 1e-3));
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(*pLayer));
    for (unsigned t : pSurface->Mesh().Triangles())
        EXPECT_TRUE(pLayer->IsTriangle(t)) << t;
}

TEST(SurfaceReplacer, TexturedPatchGetsABakedImageAndAPlaceInTheMaterials)
{
    auto pSurface = surfacefix::CubeWithHole(6);
    gsk::VFTriangleMesh& mesh = pSurface->Mesh();
    for (unsigned v : mesh.Vertices()) {
        gsk::Vector3f p;
        mesh.GetVertex(v, p);
        mesh.SetVertexUV(v, gsk::Vector2f(p[0] * 0.5f, p[1] * 0.5f));
    }
    auto pImage = boost::make_shared<gsk::Image>(64u, 64u, 4u);
    const gsk::MaterialPtr pPaint = pSurface->GetMaterials(true)->AddMaterial("paint");
    pPaint->SetDiffuseMap(pImage);
    gsk::UVLayerMesh* pLayer = pSurface->GetUVLayerMesh(0, true);
    pLayer->InitializeFromVertexUVs(mesh, std::uint32_t(pPaint->GetID()));
    pLayer->SetSurfaceMesh(&mesh);
    const std::size_t nMaterials = pSurface->GetMaterials()->GetMaterialCount();
    const std::string before = meshcheck::FullState(mesh);

    SurfaceReplacer replacer(true);
    replacer.Initialize(pSurface.get());
    replacer.SetFillMode(gsk::MinimalFill);
    ASSERT_TRUE(replacer.SetROI(RegionFor(*pSurface, true)));
    replacer.SetRefineMode(gsk::RefineOnFill);
    auto pChange = boost::make_shared<SurfaceChange>();
    ASSERT_TRUE(replacer.Apply(pChange.get()));
    EXPECT_TRUE(surfacefix::IsSoundUnitCube(mesh, 1e-3));
    EXPECT_TRUE(meshcheck::UVLayerIsConsistent(*pLayer));
    for (unsigned t : replacer.m_vOutputTriangles) {
        ASSERT_TRUE(pLayer->IsTriangle(t));
        EXPECT_TRUE(pSurface->GetMaterials()->GetMaterial(int(pLayer->GetTriangleGroup(t))));
    }
    pChange->Apply(*pSurface, false, true);
    EXPECT_EQ(meshcheck::FullState(mesh), before);
    EXPECT_EQ(pSurface->GetMaterials()->GetMaterialCount(), nMaterials);
}

} // namespace
