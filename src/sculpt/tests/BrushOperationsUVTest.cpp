#include "sculpt/libgeometry/mesh_processing/MeshRefinement.h"
#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libmeshtools/Brushes/BrushOperationsUV.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>

namespace {

using gsk::Color4f;
using gsk::Vector3f;

constexpr unsigned kN = 8;                    // 9 x 9 vertices, unit spacing
const Vector3f kCentre(4, 4, 0);              // vertex 40
constexpr unsigned kCentreVertex = 4 * (kN + 1) + 4;
constexpr float kRadius = 2.5f;

// A flat grid facing +z; every vertex is in the region, with its stamp
// coordinate its offset from the grid's centre.
struct FlatGrid {
    gsk::VFTriangleMesh mesh;
    px::StampRegion region;
    px::BrushTargetUV target;
    boost::shared_ptr<gsk::ScalarStampUV> stamp = boost::make_shared<gsk::WyvillPointStampUV>(kRadius);

    FlatGrid()
    {
        meshfix::Grid(mesh, kN);
        const Vector3f up(0, 0, 1);
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
            const Vector3f p = Position(v);
            mesh.SetVertex(v, p, &up);
            region.m_vVertices.push_back(v);
            region.m_vStampUV.emplace_back(p.X() - kCentre.X(), p.Y() - kCentre.Y());
        }
        target.pMesh = &mesh;
    }
    Vector3f Position(unsigned v) const
    {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p;
    }
    static Vector3f GridPoint(unsigned v) { return Vector3f(float(v % (kN + 1)), float(v / (kN + 1)), 0); }
    float DistanceToCentre(unsigned v) const { return (GridPoint(v) - kCentre).Length(); }
};

px::BrushParameters Parameters(const gsk::BrushOperationUV& op)
{
    px::BrushParameters parameters;
    op.GetDefaultParameters(parameters);
    return parameters;
}

struct DisplaceCase {
    const char* name;
    std::function<boost::shared_ptr<gsk::BrushOperationUV>()> make;
};

std::vector<DisplaceCase> DisplacingOperations()
{
    return {
        {"Draw2", [] { return boost::make_shared<gsk::Draw2OpUV>(-1.0f); }},
        {"Draw3", [] { return boost::make_shared<gsk::Draw2DisplacedLayeredOpUV>(); }},
        {"DrawMax", [] { return boost::make_shared<gsk::Draw2DisplacedMaxOpUV>(); }},
        {"Inflate", [] { return boost::make_shared<gsk::InflateOpUV>(); }},
    };
}

TEST(UVBrushOperations, DisplacementFollowsTheNormalFallsOffAndStaysInsideTheStamp)
{
    for (const DisplaceCase& c : DisplacingOperations()) {
        for (bool bInvert : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bInvert ? " inverted" : ""));
            FlatGrid grid;
            auto pOp = c.make();
            EXPECT_EQ(c.name, pOp->GetShortName());
            px::BrushParameters parameters = Parameters(*pOp);
            parameters.strength = 1.0f;
            parameters.invert = bInvert;
            gsk::ProjectedBounds bounds;
            pOp->Apply(grid.target, grid.region, parameters, grid.stamp, &bounds);

            const float fSign = bInvert ? -1.0f : 1.0f;
            const float fCentre = grid.Position(kCentreVertex).Z() * fSign;
            EXPECT_GT(fCentre, 0.0f);
            std::vector<unsigned> vExpected;
            for (unsigned v = 0; v < grid.mesh.GetMaxVertexID(); ++v) {
                const Vector3f p = grid.Position(v);
                const float d = grid.DistanceToCentre(v);
                if (d >= kRadius) {
                    EXPECT_EQ(FlatGrid::GridPoint(v), p) << "vertex " << v << " outside the stamp moved";
                    continue;
                }
                vExpected.push_back(v);
                EXPECT_GE(p.Z() * fSign, -1e-6f) << v;
                EXPECT_LE(p.Z() * fSign, fCentre + 1e-6f) << v;
            }
            EXPECT_EQ(vExpected, grid.region.m_vModified);
            // Falloff: one step out moves less than the centre, two steps less again.
            const float z1 = grid.Position(kCentreVertex + 1).Z() * fSign;
            const float z2 = grid.Position(kCentreVertex + 2).Z() * fSign;
            EXPECT_LT(z1, fCentre);
            EXPECT_LT(z2, z1);
            EXPECT_TRUE(bounds.HasPoints());
            EXPECT_NEAR(fSign > 0 ? fCentre : -fCentre, fSign > 0 ? bounds.GetBox().Max[2] : bounds.GetBox().Min[2],
                        1e-5f);
        }
    }
}

TEST(UVBrushOperations, AZeroStampOrANullMeshTouchesNothing)
{
    std::vector<boost::shared_ptr<gsk::BrushOperationUV>> ops = {
        boost::make_shared<gsk::Draw2OpUV>(-1.0f), boost::make_shared<gsk::DrawOpUV>(),
        boost::make_shared<gsk::InflateOpUV>(), boost::make_shared<gsk::SmoothInflateOpUV>(),
        boost::make_shared<gsk::SmoothOpUV>(), boost::make_shared<gsk::PaintVertexOpUV>(),
        boost::make_shared<gsk::SmoothColorOpUV>()};
    for (auto& pOp : ops) {
        SCOPED_TRACE(pOp->GetShortName());
        FlatGrid grid;
        grid.mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 1));
        gsk::ProjectedBounds bounds;
        pOp->Apply(grid.target, grid.region, Parameters(*pOp), boost::make_shared<gsk::ConstantStampUV>(1.0f, 0.0f),
                   &bounds);
        EXPECT_TRUE(grid.region.m_vModified.empty());
        EXPECT_FALSE(bounds.HasPoints());
        EXPECT_EQ(Vector3f(4, 4, 1), grid.Position(kCentreVertex));
        EXPECT_EQ(Color4f(1, 1, 1, 1), grid.mesh.GetVertexColor(kCentreVertex));

        px::BrushTargetUV empty;
        pOp->Apply(empty, grid.region, Parameters(*pOp), grid.stamp, &bounds);
        EXPECT_FALSE(bounds.HasPoints());
    }
}

TEST(UVBrushOperations, HeldBoundaryVerticesNeitherMoveNorCount)
{
    FlatGrid grid;
    // The stamp at a corner vertex, which is marked as boundary.
    for (std::size_t i = 0; i < grid.region.m_vVertices.size(); ++i)
        grid.region.m_vStampUV[i] = Wm4::Vector2<float>(FlatGrid::GridPoint(unsigned(i)).X(),
                                                        FlatGrid::GridPoint(unsigned(i)).Y());
    grid.mesh.SetVertexFlags(0, grid.mesh.GetVertexFlags(0) | gsk::VFTriangleMesh::kBoundaryVertexFlag);
    gsk::Draw2OpUV op(-1.0f);
    px::BrushParameters parameters = Parameters(op);
    parameters.holdBoundary = true;
    op.Apply(grid.target, grid.region, parameters, grid.stamp, nullptr);
    EXPECT_EQ(Vector3f(0, 0, 0), grid.Position(0));
    EXPECT_EQ(grid.region.m_vModified.end(),
              std::find(grid.region.m_vModified.begin(), grid.region.m_vModified.end(), 0u));
    EXPECT_GT(grid.Position(1).Z(), 0.0f);
}

// A grid with a spike at the centre, smoothed.
TEST(UVBrushOperations, SmoothingFlattensASpikeAndOneBubblePassIsAShrinkPass)
{
    auto spiked = [] {
        auto pGrid = std::make_unique<FlatGrid>();
        pGrid->mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 2));
        return pGrid;
    };
    auto shrink = spiked();
    gsk::SmoothOpUV shrinkOp;
    px::BrushParameters parameters = Parameters(shrinkOp);
    parameters.iterations = 1;
    shrinkOp.Apply(shrink->target, shrink->region, parameters, shrink->stamp, nullptr);
    EXPECT_LT(shrink->Position(kCentreVertex).Z(), 2.0f);
    EXPECT_GT(shrink->Position(kCentreVertex + 1).Z(), 0.0f) << "the spike's neighbours move towards it";

    auto bubble = spiked();
    gsk::SmoothInflateOpUV bubbleOp;
    bubbleOp.Apply(bubble->target, bubble->region, parameters, bubble->stamp, nullptr);
    for (unsigned v = 0; v < shrink->mesh.GetMaxVertexID(); ++v)
        EXPECT_EQ(shrink->Position(v), bubble->Position(v)) << v;

    // Several passes keep pulling the spike down.
    auto many = spiked();
    parameters.iterations = 5;
    gsk::DrawOpUV drawOp;
    drawOp.Apply(many->target, many->region, parameters, many->stamp, nullptr);
    for (unsigned v = 0; v < many->mesh.GetMaxVertexID(); ++v) {
        const Vector3f p = many->Position(v);
        ASSERT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z())) << v;
    }
    EXPECT_LT(many->Position(kCentreVertex).Z(), 2.0f);
}

TEST(UVBrushOperations, OverlayPathsLeaveTheMeshAndNudgeNeedsAnOverlay)
{
    FlatGrid grid;
    px::VertexOverlay overlay(&grid.mesh);
    grid.target.pOverlay = &overlay;
    gsk::Draw2OpUV draw(-1.0f);
    draw.Apply(grid.target, grid.region, Parameters(draw), grid.stamp, nullptr);
    EXPECT_EQ(Vector3f(4, 4, 0), grid.Position(kCentreVertex));
    EXPECT_GT(overlay.GetPosition(kCentreVertex).Z(), 0.0f);

    // A nudge along +x drags the overlay positions, not the mesh.
    gsk::NudgeOnSurfaceOpUV nudge(1.0f);
    nudge.SetStrokeSegment(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    nudge.Apply(grid.target, grid.region, Parameters(nudge), grid.stamp, nullptr);
    EXPECT_GT(overlay.GetPosition(kCentreVertex).X(), 4.0f);
    EXPECT_FLOAT_EQ(0.0f, overlay.GetPosition(kCentreVertex).Z()) << "each pass starts from the mesh";
    EXPECT_EQ(Vector3f(4, 4, 0), grid.Position(kCentreVertex));

    // A zero segment puts the overlay back onto the mesh.
    nudge.SetStrokeSegment(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
    nudge.Apply(grid.target, grid.region, Parameters(nudge), grid.stamp, nullptr);
    EXPECT_EQ(Vector3f(4, 4, 0), overlay.GetPosition(kCentreVertex));

    AssertCapture asserts;
    FlatGrid bare;
    bare.region.m_vModified.push_back(99);
    nudge.Apply(bare.target, bare.region, Parameters(nudge), bare.stamp, nullptr);
    EXPECT_TRUE(asserts.contains("StandardBrushOpsUV"));
    EXPECT_EQ(std::vector<unsigned>{99}, bare.region.m_vModified);
    EXPECT_EQ(Vector3f(4, 4, 0), bare.Position(kCentreVertex));
}

TEST(UVBrushOperations, PaintBlendsTheColourAndSmoothColourAveragesIt)
{
    FlatGrid grid;
    gsk::PaintVertexOpUV paint;
    EXPECT_EQ(Color4f(1, 0, 0, 1), paint.GetColor());
    paint.SetColor(Color4f(0, 0, 1, 1));
    paint.Apply(grid.target, grid.region, Parameters(paint), grid.stamp, nullptr);
    EXPECT_EQ(Color4f(0, 0, 1, 1), grid.mesh.GetVertexColor(kCentreVertex)) << "full weight and strength";
    const Color4f edge = grid.mesh.GetVertexColor(kCentreVertex + 2);
    EXPECT_GT(edge.r, 0.0f);
    EXPECT_LT(edge.r, 1.0f);
    EXPECT_EQ(Color4f(1, 1, 1, 1), grid.mesh.GetVertexColor(0));
    EXPECT_EQ(Color4f(1, 0, 0, 1), paint.CloneOperationUV()->GetColor()) << "a clone starts with red";

    // Paint with alpha 0 leaves every colour as it was; a vertex whose alpha
    // is 0 as well keeps its colour rather than becoming 0/0.
    FlatGrid clear;
    clear.mesh.SetVertexColor(kCentreVertex, Color4f(0.2f, 0.3f, 0.4f, 0.0f));
    paint.SetColor(Color4f(0, 1, 0, 0));
    paint.Apply(clear.target, clear.region, Parameters(paint), clear.stamp, nullptr);
    EXPECT_EQ(Color4f(1, 1, 1, 1), clear.mesh.GetVertexColor(kCentreVertex + 1));
    EXPECT_EQ(Color4f(0.2f, 0.3f, 0.4f, 0.0f), clear.mesh.GetVertexColor(kCentreVertex));

    // One black vertex among white ones: smoothing greys it and lightens
    // nothing beyond white.
    FlatGrid smooth;
    smooth.mesh.SetVertexColor(kCentreVertex, Color4f(0, 0, 0, 1));
    gsk::SmoothColorOpUV smoothOp;
    px::BrushParameters parameters = Parameters(smoothOp);
    parameters.iterations = 1;
    smoothOp.Apply(smooth.target, smooth.region, parameters, smooth.stamp, nullptr);
    const Color4f c = smooth.mesh.GetVertexColor(kCentreVertex);
    // Exactly a quarter: its neighbours, darkened in the same pass, are seen
    // with their colours from before it.
    EXPECT_NEAR(0.25f, c.r, 1e-6f);
    const float fNeighbour = smooth.mesh.GetVertexColor(kCentreVertex + 1).r;
    EXPECT_GT(fNeighbour, 0.9f);
    EXPECT_LT(fNeighbour, 1.0f);
}

TEST(UVBrushOperations, NamesClonesLayerModesAndEdgeLengths)
{
    struct Case {
        boost::shared_ptr<gsk::BrushOperationUV> op;
        const char* className;
        bool bLayer;
        int nMode;
    };
    const std::vector<Case> cases = {
        {boost::make_shared<gsk::Draw2OpUV>(-1.0f), "Draw2OpUV", false, -7},
        {boost::make_shared<gsk::Draw2DisplacedLayeredOpUV>(), "Draw2DisplacedLayeredOpUV", true, 1},
        {boost::make_shared<gsk::Draw2DisplacedMaxOpUV>(), "Draw2DisplacedMaxOpUV", true, 0},
        {boost::make_shared<gsk::DrawOpUV>(), "DrawOpUV", false, -7},
        {boost::make_shared<gsk::InflateOpUV>(), "InflateOpUV", false, -7},
        {boost::make_shared<gsk::NudgeOnSurfaceOpUV>(-1.0f), "NudgeOnSurfaceOpUV", true, 1},
        {boost::make_shared<gsk::SmoothInflateOpUV>(), "SmoothInflateOpUV", false, -7},
        {boost::make_shared<gsk::SmoothOpUV>(), "SmoothOpUV", false, -7},
        {boost::make_shared<gsk::PaintVertexOpUV>(), "PaintVertexOpUV", false, -7},
        {boost::make_shared<gsk::SmoothColorOpUV>(), "SmoothColorOpUV", false, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(c.className, c.op->GetClassName());
        auto pClone = c.op->Clone();
        EXPECT_EQ(c.op->GetShortName(), pClone->GetShortName());
        EXPECT_EQ(c.className, pClone->GetClassName());
        EXPECT_EQ(c.bLayer, c.op->UsesDisplacementLayer());
        int nMode = -7;
        float fWeight = -7.0f;
        c.op->GetDisplacementLayerMode(nMode, fWeight);
        EXPECT_EQ(c.nMode, nMode);
        EXPECT_EQ(c.bLayer ? 1.0f : -7.0f, fWeight);
        EXPECT_FALSE(c.op->UseBrushStampForRefinement());
    }
    // Draw2's gain shows in its displacement: -1 gives 0.05, 0 moves nothing.
    FlatGrid a, b;
    gsk::Draw2OpUV zero(0.0f);
    px::BrushParameters parameters = Parameters(zero);
    zero.Apply(a.target, a.region, parameters, a.stamp, nullptr);
    EXPECT_FLOAT_EQ(0.0f, a.Position(kCentreVertex).Z());
    auto pClone = boost::make_shared<gsk::Draw2OpUV>(-1.0f)->CloneOperationUV();
    pClone->Apply(b.target, b.region, parameters, b.stamp, nullptr);
    EXPECT_GT(b.Position(kCentreVertex).Z(), 0.0f);
    EXPECT_LT(b.Position(kCentreVertex).Z(), kRadius * 0.25f * 0.05f + 1e-6f);
}

} // namespace
