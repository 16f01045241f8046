#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include "support/MeshFixtures.h"
#include "support/SphereFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using gsk::Vector3f;
using OpPtr = boost::shared_ptr<gsk::BrushOperation3D>;

constexpr unsigned kN = 8;  // 9 x 9 vertices, unit spacing
const Vector3f kCentre(4, 4, 0);
constexpr unsigned kCentreVertex = 4 * (kN + 1) + 4;
constexpr float kRadius = 2.5f;

bool IsFinite(const Vector3f& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()); }

// A flat grid facing +z, every vertex in the region, a Wyvill stamp of
// radius 2.5 placed at the grid's centre.
struct FlatGrid {
    gsk::VFTriangleMesh mesh;
    px::StampRegion region;
    px::BrushTarget target;
    boost::shared_ptr<gsk::TransformedStamp3D> stamp;

    explicit FlatGrid(const Vector3f& vStampCentre = kCentre)
    {
        meshfix::Grid(mesh, kN);
        const Vector3f up(0, 0, 1);
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
            mesh.SetVertex(v, Position(v), &up);
            region.m_vVertices.push_back(v);
        }
        target.pMesh = &mesh;
        gsk::Frame3<float> frame;
        frame.Origin = vStampCentre;
        stamp = boost::make_shared<gsk::TransformedStamp3D>(frame);
        stamp->SetInnerStamp(boost::make_shared<gsk::WyvillPointStamp3D>(kRadius));
    }
    Vector3f Position(unsigned v) const
    {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p;
    }
    static Vector3f GridPoint(unsigned v) { return Vector3f(float(v % (kN + 1)), float(v / (kN + 1)), 0); }
    static bool Inside(unsigned v) { return (GridPoint(v) - kCentre).Length() < kRadius; }
    void Apply(gsk::BrushOperation3D& op, const px::BrushParameters& parameters, gsk::ProjectedBounds* pBounds = nullptr)
    {
        op.Apply(target, region, parameters, stamp, pBounds);
    }
    void ExpectOutsideUntouched() const
    {
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
            if (!Inside(v)) {
                EXPECT_EQ(GridPoint(v), Position(v)) << "vertex " << v << " outside the stamp moved";
            }
        }
    }
    std::vector<unsigned> InsideVertices() const
    {
        std::vector<unsigned> v;
        for (unsigned i = 0; i < mesh.GetMaxVertexID(); ++i)
            if (Inside(i))
                v.push_back(i);
        return v;
    }
};

px::BrushParameters Defaults(const gsk::BrushOperation3D& op)
{
    px::BrushParameters parameters;
    op.GetDefaultParameters(parameters);
    return parameters;
}

struct NamedOp {
    const char* shortName;
    std::function<OpPtr()> make;
};

TEST(StandardBrushOperations3D, DisplacementAlongTheNormalWithFalloffInsideTheStamp)
{
    const std::vector<NamedOp> ops = {
        {"Draw2", [] { return boost::make_shared<gsk::Draw2Op3D>(-1.0f); }},
        {"Spikes", [] { return boost::make_shared<gsk::SpikesOp3D>(); }},
        {"Inflate", [] { return boost::make_shared<gsk::InflateOp3D>(); }},
    };
    for (const NamedOp& c : ops) {
        for (bool bInvert : {false, true}) {
            SCOPED_TRACE(std::string(c.shortName) + (bInvert ? " inverted" : ""));
            FlatGrid grid;
            OpPtr pOp = c.make();
            EXPECT_EQ(c.shortName, pOp->GetShortName());
            px::BrushParameters parameters = Defaults(*pOp);
            parameters.strength = 1.0f;
            parameters.invert = bInvert;
            gsk::ProjectedBounds bounds;
            grid.Apply(*pOp, parameters, &bounds);
            const float fSign = bInvert ? -1.0f : 1.0f;
            const float z0 = grid.Position(kCentreVertex).Z() * fSign;
            const float z1 = grid.Position(kCentreVertex + 1).Z() * fSign;
            const float z2 = grid.Position(kCentreVertex + 2).Z() * fSign;
            EXPECT_GT(z0, 0.0f);
            EXPECT_GT(z1, 0.0f);
            EXPECT_LT(z1, z0);
            EXPECT_LT(z2, z1);
            grid.ExpectOutsideUntouched();
            EXPECT_EQ(grid.InsideVertices(), grid.region.m_vModified);
            EXPECT_TRUE(bounds.HasPoints());
        }
    }
}

TEST(StandardBrushOperations3D, Draw2DepthZeroOnlySmoothsAndCancellingNormalsMoveNothing)
{
    FlatGrid grid;
    grid.mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 1));
    gsk::Draw2Op3D op(0.0f);
    grid.Apply(op, Defaults(op));
    EXPECT_LT(grid.Position(kCentreVertex).Z(), 1.0f) << "the smoothing step still runs";
    EXPECT_GT(grid.Position(kCentreVertex).Z(), 0.0f);

    // Normals that cancel: the left half faces +z, the right half -z.
    FlatGrid folded;
    for (unsigned v = 0; v < folded.mesh.GetMaxVertexID(); ++v) {
        const Vector3f n(0, 0, FlatGrid::GridPoint(v).X() < 4 ? 1.0f : (FlatGrid::GridPoint(v).X() > 4 ? -1.0f : 0.0f));
        folded.mesh.SetVertex(v, FlatGrid::GridPoint(v), &n);
    }
    gsk::SpikesOp3D spikes;
    folded.Apply(spikes, Defaults(spikes));
    for (unsigned v = 0; v < folded.mesh.GetMaxVertexID(); ++v)
        EXPECT_EQ(FlatGrid::GridPoint(v), folded.Position(v)) << v;
}

TEST(StandardBrushOperations3D, FlattenPullsTowardsTheWeightedPlaneAndInvertPushesAway)
{
    for (bool bInvert : {false, true}) {
        SCOPED_TRACE(bInvert ? "inverted" : "plain");
        FlatGrid grid;
        grid.mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 1));
        gsk::FlattenOp3D op;
        px::BrushParameters parameters = Defaults(op);
        parameters.invert = bInvert;
        grid.Apply(op, parameters);
        const float z = grid.Position(kCentreVertex).Z();
        EXPECT_TRUE(bInvert ? z > 1.0f : z < 1.0f) << z;
        for (unsigned v = 0; v < grid.mesh.GetMaxVertexID(); ++v)
            EXPECT_TRUE(IsFinite(grid.Position(v)));
        grid.ExpectOutsideUntouched();
    }
}

TEST(StandardBrushOperations3D, PinchPullsTowardsTheSegmentStartAndPushPushesAway)
{
    struct Case {
        bool bPush;
        bool bInvert;
        bool bTowards;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "push " << c.bPush << " invert " << c.bInvert);
        FlatGrid grid;
        gsk::PinchOp3D op(c.bPush);
        EXPECT_EQ(c.bPush ? "Push" : "Pinch", op.GetShortName());
        EXPECT_EQ("Pinch", op.CloneOperation3D()->GetShortName()) << "a clone is always a Pinch";
        op.SetStrokeSegment(kCentre, Vector3f(9, 9, 9));
        px::BrushParameters parameters = Defaults(op);
        parameters.invert = c.bInvert;
        grid.Apply(op, parameters);
        EXPECT_EQ(kCentre, grid.Position(kCentreVertex)) << "at the segment start: no direction";
        const float fDistance = (grid.Position(kCentreVertex + 1) - kCentre).Length();
        EXPECT_TRUE(c.bTowards ? fDistance < 1.0f : fDistance > 1.0f) << fDistance;
        EXPECT_FLOAT_EQ(0.0f, grid.Position(kCentreVertex + 1).Z());
    }
}

TEST(StandardBrushOperations3D, SmoothingBrushesLowerASpikeAndStayFinite)
{
    const std::vector<NamedOp> ops = {
        {"ShrinkSmooth", [] { return boost::make_shared<gsk::SmoothOp3D>(); }},
        {"BubbleSmooth", [] { return boost::make_shared<gsk::SmoothInflateOp3D>(); }},
        {"RobustSmooth", [] { return boost::make_shared<gsk::RobustSmoothOp3D>(); }},
        {"Draw", [] { return boost::make_shared<gsk::DrawOp3D>(); }},
    };
    for (const NamedOp& c : ops) {
        SCOPED_TRACE(c.shortName);
        FlatGrid grid;
        grid.mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 2));
        // An isolated vertex inside the stamp: no neighbours and no area.
        const unsigned nLone = grid.mesh.AppendVertex(Vector3f(4.5f, 4.5f, 0));
        grid.region.m_vVertices.push_back(nLone);
        OpPtr pOp = c.make();
        EXPECT_FALSE(pOp->IsNonSmoothingOperation());
        grid.Apply(*pOp, Defaults(*pOp));
        EXPECT_LT(grid.Position(kCentreVertex).Z(), 2.0f);
        for (unsigned v = 0; v < grid.mesh.GetMaxVertexID(); ++v)
            ASSERT_TRUE(IsFinite(grid.Position(v))) << v;
        EXPECT_EQ(Vector3f(4.5f, 4.5f, 0), grid.Position(nLone)) << "nothing to average: it stays";
        for (unsigned v = 0; v < (kN + 1) * (kN + 1); ++v) {
            if (!FlatGrid::Inside(v)) {
                EXPECT_EQ(FlatGrid::GridPoint(v), grid.Position(v));
            }
        }
    }
}

TEST(StandardBrushOperations3D, MoveAndDragCarryTheCentreByTheSegment)
{
    for (bool bDrag : {false, true}) {
        SCOPED_TRACE(bDrag ? "Drag" : "Move");
        OpPtr pOp = bDrag ? OpPtr(boost::make_shared<gsk::TranslateOp3D>()) : OpPtr(boost::make_shared<gsk::MoveOp3D>());
        EXPECT_FALSE(pOp->StampFollowsSurface());
        FlatGrid grid;
        const Vector3f delta(0, 0, 0.6f);
        pOp->SetStrokeSegment(Vector3f(1, 1, 1), Vector3f(1, 1, 1) + delta);
        px::BrushParameters parameters = Defaults(*pOp);
        parameters.invert = true;  // ignored
        parameters.iterations = 9; // ignored
        grid.Apply(*pOp, parameters);
        const Vector3f p = grid.Position(kCentreVertex);
        EXPECT_NEAR(0.6f, p.Z(), 1e-5f);
        EXPECT_GT(grid.Position(kCentreVertex + 1).Z(), 0.0f);
        EXPECT_LT(grid.Position(kCentreVertex + 1).Z(), 0.6f);
        grid.ExpectOutsideUntouched();

        // A zero segment moves nothing but still lists the region.
        FlatGrid still;
        pOp->SetStrokeSegment(Vector3f(2, 2, 2), Vector3f(2, 2, 2));
        still.Apply(*pOp, parameters);
        for (unsigned v = 0; v < still.mesh.GetMaxVertexID(); ++v)
            EXPECT_EQ(FlatGrid::GridPoint(v), still.Position(v));
        EXPECT_EQ(still.InsideVertices(), still.region.m_vModified);
    }
}

TEST(StandardBrushOperations3D, TopologyBrushesMoveNothingAndListTheRegion)
{
    for (OpPtr pOp : {OpPtr(boost::make_shared<gsk::RefineOp3D>()), OpPtr(boost::make_shared<gsk::ReduceOp3D>()),
                      OpPtr(boost::make_shared<gsk::NonUniformReduceOp3D>())}) {
        SCOPED_TRACE(pOp->GetShortName());
        FlatGrid grid;
        grid.mesh.SetVertex(kCentreVertex, Vector3f(4, 4, 1));
        EXPECT_TRUE(pOp->UseBrushStampForRefinement());
        grid.Apply(*pOp, Defaults(*pOp));
        EXPECT_EQ(Vector3f(4, 4, 1), grid.Position(kCentreVertex));
        EXPECT_EQ(grid.InsideVertices(), grid.region.m_vModified);
    }
}

TEST(StandardBrushOperations3D, NamesClonesAndDefaults)
{
    struct Case {
        OpPtr op;
        const char* className;
        const char* shortName;
        float strength;
        float depth;
        int iterations;
        float reduce;
    };
    const std::vector<Case> cases = {
        {boost::make_shared<gsk::Draw2Op3D>(-1.0f), "Draw2Op3D", "Draw2", 0.5f, 0.0f, 1, 0.25f},
        {boost::make_shared<gsk::DrawOp3D>(), "DrawOp3D", "Draw", 0.5f, 0.0f, 5, 0.25f},
        {boost::make_shared<gsk::SpikesOp3D>(), "SpikesOp3D", "Spikes", 0.5f, 0.0f, 1, 0.5f},
        {boost::make_shared<gsk::InflateOp3D>(), "InflateOp3D", "Inflate", 0.5f, 0.0f, 5, 0.2f},
        {boost::make_shared<gsk::FlattenOp3D>(), "FlattenOp3D", "Flatten", 0.5f, 0.0f, 5, 0.2f},
        {boost::make_shared<gsk::PinchOp3D>(false), "PinchOp3D", "Pinch", 0.5f, 0.0f, 5, 0.1f},
        {boost::make_shared<gsk::SmoothInflateOp3D>(), "SmoothInflateOp3D", "BubbleSmooth", 0.5f, 0.0f, 5, 0.05f},
        {boost::make_shared<gsk::SmoothOp3D>(), "SmoothOp3D", "ShrinkSmooth", 0.5f, 0.0f, 5, 0.05f},
        {boost::make_shared<gsk::RobustSmoothOp3D>(), "RobustSmoothOp3D", "RobustSmooth", 0.5f, 0.0f, 5, 0.05f},
        {boost::make_shared<gsk::MoveOp3D>(), "MoveOp3D", "Move", 0.5f, 0.5f, 5, 0.0f},
        {boost::make_shared<gsk::TranslateOp3D>(), "TranslateOp3D", "Drag", 0.5f, 0.5f, 5, 0.75f},
        {boost::make_shared<gsk::RefineOp3D>(), "RefineOp3D", "Refine", 0.5f, 0.0f, 5, 0.5f},
        {boost::make_shared<gsk::ReduceOp3D>(), "ReduceOp3D", "Reduce", 0.5f, 0.0f, 1, 1.0f},
        {boost::make_shared<gsk::NonUniformReduceOp3D>(), "NonUniformReduceOp3D", "AdaptiveReduce", 0.5f, 0.0f, 1,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(c.className, c.op->GetClassName());
        EXPECT_EQ(c.shortName, c.op->GetShortName());
        auto pClone = c.op->Clone();
        EXPECT_EQ(c.shortName, pClone->GetShortName());
        px::BrushParameters parameters;
        parameters.depth = 7.0f;
        parameters.holdBoundary = true;
        parameters.invert = true;
        parameters.refineAdaptive = 0.9f;
        c.op->GetDefaultParameters(parameters);
        EXPECT_EQ(c.strength, parameters.strength);
        EXPECT_EQ(c.depth, parameters.depth);
        EXPECT_EQ(c.iterations, parameters.iterations);
        EXPECT_EQ(c.reduce, parameters.reduce);
        EXPECT_FALSE(parameters.holdBoundary);
        EXPECT_TRUE(parameters.invert) << "not in the table: kept";
        EXPECT_EQ(0.9f, parameters.refineAdaptive);
    }
    px::BrushParameters move;
    move.enableRefinement = true;
    gsk::MoveOp3D().GetDefaultParameters(move);
    EXPECT_FALSE(move.enableRefinement);
}

// A unit sphere with outward normals, brushed at its north pole.
struct PoleOfSphere {
    gsk::VFTriangleMesh mesh;
    px::StampRegion region;
    px::BrushTarget target;
    boost::shared_ptr<gsk::TransformedStamp3D> stamp;
    unsigned nPole = 0;

    PoleOfSphere()
    {
        meshfix::RadialSphere(mesh, 1, 16, 32);
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v) {
            Vector3f p;
            mesh.GetVertex(v, p);
            region.m_vVertices.push_back(v);
            if (p.Z() > 0.999f)
                nPole = v;
        }
        target.pMesh = &mesh;
        gsk::Frame3<float> frame;
        frame.Origin = Vector3f(0, 0, 1);
        stamp = boost::make_shared<gsk::TransformedStamp3D>(frame);
        stamp->SetInnerStamp(boost::make_shared<gsk::CosineStamp3D>(0.6f));
    }
    float Distance(unsigned v) const
    {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p.Length();
    }
};

TEST(StandardBrushOperations3D, OnASphereDisplacementIsRadialAndBubbleSmoothingKeepsMoreVolume)
{
    for (OpPtr pOp : {OpPtr(boost::make_shared<gsk::Draw2Op3D>(-1.0f)), OpPtr(boost::make_shared<gsk::SpikesOp3D>()),
                      OpPtr(boost::make_shared<gsk::InflateOp3D>())}) {
        for (bool bInvert : {false, true}) {
            SCOPED_TRACE(pOp->GetShortName() + (bInvert ? " inverted" : ""));
            PoleOfSphere s;
            px::BrushParameters parameters = Defaults(*pOp);
            parameters.invert = bInvert;
            pOp->Apply(s.target, s.region, parameters, s.stamp, nullptr);
            EXPECT_TRUE(bInvert ? s.Distance(s.nPole) < 1.0f : s.Distance(s.nPole) > 1.0f) << s.Distance(s.nPole);
            for (unsigned v = 0; v < s.mesh.GetMaxVertexID(); ++v) {
                Vector3f p;
                s.mesh.GetVertex(v, p);
                if (p.Z() < 0.0f) {
                    EXPECT_NEAR(1.0f, s.Distance(v), 1e-5f) << "the far half is outside the stamp";
                }
            }
        }
    }
    PoleOfSphere shrunk, bubbled;
    gsk::SmoothOp3D shrink;
    gsk::SmoothInflateOp3D bubble;
    shrink.Apply(shrunk.target, shrunk.region, Defaults(shrink), shrunk.stamp, nullptr);
    bubble.Apply(bubbled.target, bubbled.region, Defaults(bubble), bubbled.stamp, nullptr);
    EXPECT_LT(shrunk.Distance(shrunk.nPole), 1.0f) << "smoothing a convex cap flattens it";
    EXPECT_GT(bubbled.Distance(bubbled.nPole), shrunk.Distance(shrunk.nPole)) << "the inflation step pushes back";
}

// ---- the application skeleton ----

// Nearest points on the plane z = 1, but none for x > 6.
class PlaneTarget : public gsk::ISpatialTargetQuery
{
public:
    bool FindNearestPoint(const Vector3f& p, Vector3f& q, Vector3f*, unsigned) override
    {
        if (p.X() > 6)
            return false;
        q = Vector3f(p.X(), p.Y(), 1);
        return true;
    }
};

// Forwards to the mesh form, as the group-boundary and paint brushes do.
class RecordingOp : public gsk::BrushOperation3D
{
public:
    void GetDefaultParameters(px::BrushParameters&) const override {}
    std::string GetClassName() const override { return "RecordingOp"; }
    std::string GetShortName() const override { return "Recording"; }
    boost::shared_ptr<gsk::BrushOperation3D> CloneOperation3D() const override
    {
        return boost::make_shared<RecordingOp>();
    }
    void ConfigureRefinement(gsk::MeshRefinement&, const px::BrushParameters&, StampPtr) override {}
    void ApplyToMesh(gsk::VFTriangleMesh& mesh, px::StampRegion&, const px::BrushParameters&, StampPtr,
                     gsk::ProjectedBounds*) override
    {
        pMesh = &mesh;
    }
    gsk::VFTriangleMesh* pMesh = nullptr;
};

TEST(BrushOperationFramework, ApplyReachesTheMeshFormOnlyWithATargetMesh)
{
    FlatGrid grid;
    RecordingOp op;
    grid.Apply(op, px::BrushParameters());
    EXPECT_EQ(&grid.mesh, op.pMesh);

    RecordingOp none;
    px::BrushTarget empty;
    none.Apply(empty, grid.region, px::BrushParameters(), grid.stamp, nullptr);
    EXPECT_EQ(nullptr, none.pMesh);

    op.SetStrokeSegment(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    EXPECT_EQ(Vector3f(1, 2, 3), op.GetSegmentStart());
    EXPECT_EQ(Vector3f(4, 5, 6), op.GetSegmentEnd());
    EXPECT_EQ(gsk::Color4f(1, 1, 1, 1), op.GetColor());
    EXPECT_TRUE(op.StampFollowsSurface());
    EXPECT_TRUE(op.IsNonSmoothingOperation());
    EXPECT_EQ("Recording", op.Clone()->GetShortName());
}

TEST(BrushOperationFramework, AttractionPullsTowardsTheTargetEvenWithoutPasses)
{
    FlatGrid grid;
    grid.target.pTargetSurface = boost::make_shared<PlaneTarget>();
    grid.target.fAttractStrength = 1.0f;
    gsk::SpikesOp3D op;
    px::BrushParameters parameters = Defaults(op);
    parameters.iterations = 0;
    grid.Apply(op, parameters);
    // w * (0.5)^2 * min(1, 0.5 * 2.5) at the centre.
    EXPECT_NEAR(0.25f, grid.Position(kCentreVertex).Z(), 1e-6f);
    EXPECT_EQ(grid.InsideVertices(), grid.region.m_vModified);

    // No strength, or no target surface: no attraction.
    for (int variant = 0; variant < 2; ++variant) {
        FlatGrid plain;
        if (variant == 0) {
            plain.target.pTargetSurface = boost::make_shared<PlaneTarget>();
            plain.target.fAttractStrength = 0.0f;
        } else {
            plain.target.fAttractStrength = 1.0f;
        }
        plain.Apply(op, parameters);
        EXPECT_EQ(kCentre, plain.Position(kCentreVertex));
    }
}

TEST(BrushOperationFramework, ZeroStampAndHeldBoundaryLeaveVerticesAlone)
{
    // The stamp far from the grid: everything skipped.
    FlatGrid far(Vector3f(100, 100, 100));
    gsk::ProjectedBounds bounds;
    gsk::InflateOp3D inflate;
    far.Apply(inflate, Defaults(inflate), &bounds);
    EXPECT_FALSE(bounds.HasPoints());
    EXPECT_TRUE(far.region.m_vModified.empty());
    for (unsigned v = 0; v < far.mesh.GetMaxVertexID(); ++v)
        EXPECT_EQ(FlatGrid::GridPoint(v), far.Position(v));

    // A boundary-marked vertex under the stamp stays with holdBoundary.
    FlatGrid held;
    held.mesh.SetVertexFlags(kCentreVertex, held.mesh.GetVertexFlags(kCentreVertex) |
                                                gsk::VFTriangleMesh::kBoundaryVertexFlag);
    gsk::SpikesOp3D spikes;
    px::BrushParameters parameters = Defaults(spikes);
    parameters.holdBoundary = true;
    held.Apply(spikes, parameters);
    EXPECT_EQ(kCentre, held.Position(kCentreVertex));
    EXPECT_GT(held.Position(kCentreVertex + 1).Z(), 0.0f);
    const auto& modified = held.region.m_vModified;
    EXPECT_EQ(modified.end(), std::find(modified.begin(), modified.end(), kCentreVertex));
}

} // namespace
