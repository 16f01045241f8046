#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Brushes/BrushOperations3D.h"
#include "sculpt/libmeshtools/Brushes/FalloffStamps.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>

namespace {

using gsk::Color4f;
using gsk::Vector3f;

// Every vertex and triangle of a mesh in the region, under a stamp.
struct Brushed {
    gsk::VFTriangleMesh mesh;
    px::StampRegion region;
    px::BrushTarget target;
    boost::shared_ptr<gsk::TransformedStamp3D> stamp;

    void Prepare(const Vector3f& vCentre, boost::shared_ptr<gsk::ScalarStamp3D> pInner)
    {
        mesh.UpdateAllVertexBoundaryFlags();
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
            region.m_vVertices.push_back(v);
        for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t)
            region.m_vStampTriangles.push_back(t);
        target.pMesh = &mesh;
        gsk::Frame3<float> frame;
        frame.Origin = vCentre;
        stamp = boost::make_shared<gsk::TransformedStamp3D>(frame);
        stamp->SetInnerStamp(std::move(pInner));
    }
    Vector3f Position(unsigned v) const
    {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p;
    }
    px::BrushParameters Defaults(const gsk::BrushOperation3D& op) const
    {
        px::BrushParameters parameters;
        op.GetDefaultParameters(parameters);
        return parameters;
    }
};

// Nearest points on the plane z = h.
class Plane : public gsk::ISpatialTargetQuery
{
public:
    explicit Plane(float h) : m_h(h) {}
    bool FindNearestPoint(const Vector3f& p, Vector3f& q, Vector3f*, unsigned) override
    {
        q = Vector3f(p.X(), p.Y(), m_h);
        return true;
    }

private:
    float m_h;
};

// Attract with strength 1 and radius 1: at most 0.05 per dab, never past
// the target.
TEST(GeometryBrushOperations, AttractStepsTowardsTheTargetWithoutOvershooting)
{
    struct Case {
        float fTarget;
        bool bInvert;
        float fExpected;
    };
    for (const Case& c : {Case{0.01f, false, 0.01f}, Case{0.2f, false, 0.05f}, Case{0.01f, true, -0.01f},
                          Case{0.2f, true, -0.05f}}) {
        SCOPED_TRACE(testing::Message() << "target " << c.fTarget << " invert " << c.bInvert);
        Brushed b;
        b.mesh.AppendVertex(Vector3f(0, 0, 0));
        b.Prepare(Vector3f(0, 0, 0), boost::make_shared<gsk::WyvillDiscStamp3D>(1.0f, 0.5f));
        b.target.pTargetSurface = boost::make_shared<Plane>(c.fTarget);
        gsk::AttractOp3D op;
        px::BrushParameters parameters = b.Defaults(op);
        parameters.strength = 1.0f;
        parameters.invert = c.bInvert;
        op.Apply(b.target, b.region, parameters, b.stamp, nullptr);
        EXPECT_NEAR(c.fExpected, b.Position(0).Z(), 1e-6f);
        EXPECT_EQ(std::vector<unsigned>{0}, b.region.m_vModified);
    }
    // Without a target surface nothing at all happens.
    Brushed none;
    none.mesh.AppendVertex(Vector3f(0, 0, 0));
    none.Prepare(Vector3f(0, 0, 0), boost::make_shared<gsk::WyvillPointStamp3D>(1.0f));
    none.region.m_vModified.push_back(42);
    gsk::AttractOp3D op;
    op.Apply(none.target, none.region, none.Defaults(op), none.stamp, nullptr);
    EXPECT_EQ(Vector3f(0, 0, 0), none.Position(0));
    EXPECT_EQ(std::vector<unsigned>{42}, none.region.m_vModified);
}

TEST(GeometryBrushOperations, PaintLaysTheColourOverTheOldOne)
{
    struct Case {
        Color4f paint;
        Color4f old;
        Color4f expected;
    };
    const std::vector<Case> cases = {
        {Color4f(1, 0, 0, 1), Color4f(0, 0, 1, 1), Color4f(1, 0, 0, 1)},
        {Color4f(1, 0, 0, 0.5f), Color4f(0, 0, 1, 1), Color4f(0.5f, 0, 0.5f, 1)},
        // Nothing over nothing: the vertex keeps its colour.
        {Color4f(1, 0, 0, 0), Color4f(0.2f, 0.3f, 0.4f, 0), Color4f(0.2f, 0.3f, 0.4f, 0)},
    };
    for (const Case& c : cases) {
        Brushed b;
        b.mesh.AppendVertex(Vector3f(0, 0, 0));
        b.mesh.AppendVertex(Vector3f(5, 0, 0));
        b.mesh.SetVertexColor(0, c.old);
        b.mesh.SetVertexColor(1, c.old);
        b.Prepare(Vector3f(0, 0, 0), boost::make_shared<gsk::WyvillDiscStamp3D>(1.0f, 0.5f));
        gsk::PaintVertexOp3D op;
        EXPECT_EQ(Color4f(1, 0, 0, 1), op.GetColor());
        op.SetColor(c.paint);
        EXPECT_EQ(c.paint, op.GetColor());
        EXPECT_EQ(Color4f(1, 0, 0, 1), op.CloneOperation3D()->GetColor());
        op.Apply(b.target, b.region, b.Defaults(op), b.stamp, nullptr);
        const Color4f got = b.mesh.GetVertexColor(0);
        EXPECT_NEAR(c.expected.r, got.r, 1e-6f);
        EXPECT_NEAR(c.expected.g, got.g, 1e-6f);
        EXPECT_NEAR(c.expected.b, got.b, 1e-6f);
        EXPECT_NEAR(c.expected.a, got.a, 1e-6f);
        EXPECT_EQ(c.old, b.mesh.GetVertexColor(1)) << "outside the stamp";
        EXPECT_EQ(Vector3f(0, 0, 0), b.Position(0));
    }
}

// Two strips of one quad row each with a gap of 0.5 between them.
void TwoStrips(gsk::VFTriangleMesh& mesh)
{
    for (float y0 : {0.0f, 1.5f}) {
        const unsigned base = mesh.GetMaxVertexID();
        for (unsigned i = 0; i <= 1; ++i)
            for (unsigned j = 0; j <= 4; ++j)
                mesh.AppendVertex(Vector3f(float(j), y0 + float(i), 0));
        for (unsigned j = 0; j < 4; ++j) {
            const unsigned a = base + j, bb = a + 1, c = a + 5, d = c + 1;
            mesh.AppendTriangle(a, bb, d);
            mesh.AppendTriangle(a, d, c);
        }
    }
}

TEST(GeometryBrushOperations, ZipperPullsTwoOpenSpansTogether)
{
    Brushed b;
    TwoStrips(b.mesh);
    b.Prepare(Vector3f(2, 1.25f, 0), boost::make_shared<gsk::WyvillPointStamp3D>(3.0f));
    gsk::ZipperEdgeOp3D op;
    px::BrushParameters parameters = b.Defaults(op);
    op.Apply(b.target, b.region, parameters, b.stamp, nullptr);
    const float fMaxStep = 3.0f * 0.05f * 0.25f;
    for (unsigned v = 0; v < b.mesh.GetMaxVertexID(); ++v) {
        const Vector3f p = b.Position(v);
        const Vector3f start = v < 10 ? Vector3f(float(v % 5), float(v / 5), 0)
                                      : Vector3f(float((v - 10) % 5), 1.5f + float((v - 10) / 5), 0);
        EXPECT_LE((p - start).Length(), fMaxStep + 1e-6f) << v;
    }
    EXPECT_GT(b.Position(7).Y(), 1.0f) << "the lower strip's top edge moves up";
    EXPECT_LT(b.Position(12).Y(), 1.5f) << "the upper strip's bottom edge moves down";
    EXPECT_FALSE(b.region.m_vModified.empty());
}

TEST(GeometryBrushOperations, ZipperLeavesClosedLoopsShortChainsAndClosedRegionsAlone)
{
    auto expectStill = [](Brushed& b, const char* what) {
        SCOPED_TRACE(what);
        std::vector<Vector3f> before;
        for (unsigned v = 0; v < b.mesh.GetMaxVertexID(); ++v)
            before.push_back(b.Position(v));
        gsk::ZipperEdgeOp3D op;
        op.Apply(b.target, b.region, b.Defaults(op), b.stamp, nullptr);
        for (unsigned v = 0; v < b.mesh.GetMaxVertexID(); ++v)
            EXPECT_EQ(before[v], b.Position(v)) << v;
    };
    Brushed loop;  // a grid: its boundary is one closed loop
    meshfix::Grid(loop.mesh, 3);
    loop.Prepare(Vector3f(1.5f, 1.5f, 0), boost::make_shared<gsk::WyvillPointStamp3D>(5.0f));
    expectStill(loop, "closed boundary loop");

    Brushed closed;
    meshfix::Tetrahedron(closed.mesh);
    closed.Prepare(Vector3f(0, 0, 0), boost::make_shared<gsk::WyvillPointStamp3D>(5.0f));
    expectStill(closed, "closed mesh");

    // Only one triangle of a grid in the region: its two open edges form a
    // chain of three vertices.
    Brushed chain;
    meshfix::Grid(chain.mesh, 3);
    chain.Prepare(Vector3f(0, 0, 0), boost::make_shared<gsk::WyvillPointStamp3D>(5.0f));
    chain.region.m_vStampTriangles = {0};
    expectStill(chain, "chain of three");
}

TEST(GeometryBrushOperations, GroupBorderVerticesSlideSlowerThanInteriorOnes)
{
    // A grid whose left half is group 1: vertices on x = 2 lie on the border.
    auto make = [](bool bGroups) {
        auto pB = std::make_unique<Brushed>();
        meshfix::Grid(pB->mesh, 4);
        if (bGroups)
            for (unsigned t = 0; t < pB->mesh.GetMaxTriangleID(); ++t) {
                const Vector3f c = pB->mesh.GetTriCentroid(t);
                if (c.X() < 2)
                    pB->mesh.SetTriangleGroup(t, 1);
            }
        // Lift the border vertex (2, 2) and the interior vertex (3, 2).
        pB->mesh.SetVertex(12, Vector3f(2, 2, 1));
        pB->mesh.SetVertex(13, Vector3f(3, 2, 1));
        pB->Prepare(Vector3f(2.5f, 2, 0), boost::make_shared<gsk::WyvillDiscStamp3D>(2.0f, 0.6f));
        return pB;
    };
    auto grouped = make(true);
    gsk::GroupBoundarySmoothOp3D op;
    EXPECT_FALSE(op.IsNonSmoothingOperation());
    px::BrushParameters parameters = grouped->Defaults(op);
    parameters.iterations = 1;
    op.Apply(grouped->target, grouped->region, parameters, grouped->stamp, nullptr);
    const float fBorderDrop = 1.0f - grouped->Position(12).Z();
    const float fInteriorDrop = 1.0f - grouped->Position(13).Z();
    EXPECT_GT(fInteriorDrop, 0.0f);
    EXPECT_GT(fBorderDrop, 0.0f) << "the border vertex moves towards its border neighbours";
    EXPECT_LT(fBorderDrop, fInteriorDrop);
    for (unsigned v = 0; v < grouped->mesh.GetMaxVertexID(); ++v) {
        const Vector3f p = grouped->Position(v);
        ASSERT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z()));
    }

    // With one group it is the robust smoothing.
    auto single = make(false);
    auto robust = make(false);
    op.Apply(single->target, single->region, parameters, single->stamp, nullptr);
    gsk::RobustSmoothOp3D robustOp;
    robustOp.Apply(robust->target, robust->region, parameters, robust->stamp, nullptr);
    for (unsigned v = 0; v < single->mesh.GetMaxVertexID(); ++v)
        EXPECT_NEAR(0.0f, (robust->Position(v) - single->Position(v)).Length(), 1e-6f) << v;
}

} // namespace
