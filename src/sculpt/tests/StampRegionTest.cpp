#include "sculpt/libgeometry/mesh_processing/ProjectedBounds.h"
#include "sculpt/libgeometry/spatial/ISpatialTargetQuery.h"
#include "sculpt/libmeshtools/Brushes/BrushOperation.h"
#include "sculpt/libmeshtools/Brushes/Stamp.h"
#include "sculpt/libmeshtools/Brushes/VertexOverlay.h"
#include "sculpt/libmeshtools/Core/StampRegion.h"

#include "support/AssertCapture.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>

namespace {

using gsk::Vector3f;
using px::StampRegion;

// A stamp whose falloff is any function of the point.
class FunctionStamp : public gsk::ScalarStamp3D
{
public:
    FunctionStamp(std::function<float(const Vector3f&)> fn, float fRadius) : m_fn(std::move(fn)), m_fRadius(fRadius) {}
    float Value(float x, float y, float z) const override { return m_fn(Vector3f(x, y, z)); }
    boost::shared_ptr<gsk::Stamp> Clone() const override { return CloneStamp3D(); }
    boost::shared_ptr<gsk::ScalarStamp3D> CloneStamp3D() const override
    {
        return boost::make_shared<FunctionStamp>(m_fn, m_fRadius);
    }
    void SetRadius(float fRadius) override { m_fRadius = fRadius; }
    float GetRadius() const override { return m_fRadius; }
    std::string GetClassName() const override { return "FunctionStamp"; }
    std::string GetShortName() const override { return "fn"; }

private:
    std::function<float(const Vector3f&)> m_fn;
    float m_fRadius;
};

// A cone of radius 1.5 around the grid's centre vertex (1, 1, 0).
boost::shared_ptr<FunctionStamp> Cone()
{
    return boost::make_shared<FunctionStamp>(
        [](const Vector3f& p) { return std::max(0.0f, 1.0f - (p - Vector3f(1, 1, 0)).Length() / 1.5f); }, 1.5f);
}

boost::shared_ptr<FunctionStamp> Constant(float fValue, float fRadius = 1.0f)
{
    return boost::make_shared<FunctionStamp>([fValue](const Vector3f&) { return fValue; }, fRadius);
}

// A 3 x 3 vertex grid (vertex 4 in the middle, lifted to z = 1) and one
// isolated vertex 9; the region holds all ten.
struct GridRegion {
    gsk::VFTriangleMesh mesh;
    StampRegion region;

    GridRegion()
    {
        meshfix::Grid(mesh, 2);
        mesh.SetVertex(4, Vector3f(1, 1, 1));
        mesh.AppendVertex(Vector3f(5, 5, 5));
        for (unsigned v = 0; v < 10; ++v)
            region.m_vVertices.push_back(v);
    }
    void MarkBoundary(unsigned v)
    {
        mesh.SetVertexFlags(v, mesh.GetVertexFlags(v) | gsk::VFTriangleMesh::kBoundaryVertexFlag);
    }
    Vector3f Position(unsigned v) const
    {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p;
    }
};

TEST(StampRegionTest, FillLocksZeroWeightsAndRespectedBoundaries)
{
    GridRegion g;
    g.MarkBoundary(1);
    g.region.m_vModified = {7, 7};
    g.region.InitFromMesh(g.mesh, Cone(), true);
    EXPECT_TRUE(g.region.m_vModified.empty());
    ASSERT_EQ(g.region.m_vWeights.size(), 10u);
    EXPECT_NEAR(g.region.m_vWeights[4], 1.0f - 1.0f / 1.5f, 1e-6f); // the lifted centre
    EXPECT_EQ(g.region.m_vStartPositions[4], Vector3f(1, 1, 1));
    EXPECT_EQ(g.region.m_vNewPositions[4], Vector3f(1, 1, 1));
    EXPECT_TRUE(g.region.m_Locked.Test(9)) << "weight 0";
    EXPECT_TRUE(g.region.m_Locked.Test(1)) << "respected boundary";
    EXPECT_TRUE(g.region.m_Boundary.Test(1));
    EXPECT_FALSE(g.region.m_Locked.Test(3));

    // The boundary stays locked while it is respected; a vertex reached by
    // the stamp unlocks; nothing gets locked.
    g.mesh.SetVertex(9, Vector3f(1, 1, 0.5f));
    g.region.UpdateWeights(g.mesh, Cone(), true);
    EXPECT_FALSE(g.region.m_Locked.Test(9));
    EXPECT_TRUE(g.region.m_Locked.Test(1));
    g.mesh.SetVertex(9, Vector3f(5, 5, 5));
    g.region.UpdateWeights(g.mesh, Cone(), false);
    EXPECT_FALSE(g.region.m_Locked.Test(9)) << "a zero weight does not lock again";
    EXPECT_FALSE(g.region.m_Locked.Test(1));
}

TEST(StampRegionTest, SmoothingPullsTowardsTheCentroidAndLeavesLoneVerticesInPlace)
{
    GridRegion g;
    g.region.InitFromMesh(g.mesh, Constant(0.5f), false);
    std::vector<Vector3f> L;
    g.region.SmoothStep(g.mesh, 1.0f, L);
    ASSERT_EQ(L.size(), 10u);
    EXPECT_NEAR((L[4] - Vector3f(0, 0, -1)).Length(), 0.0f, 1e-6f);
    EXPECT_NEAR((g.region.m_vNewPositions[4] - Vector3f(1, 1, 0.5f)).Length(), 0.0f, 1e-6f);
    // Vertex 9 has no neighbours: it stays where it is.
    EXPECT_EQ(L[9], Vector3f(0, 0, 0));
    EXPECT_EQ(g.region.m_vNewPositions[9], Vector3f(5, 5, 5));

    std::vector<Vector3f> C(10, Vector3f(7, 7, 7));
    g.region.ComputeCotanLaplacian(g.mesh, C);
    EXPECT_EQ(C[9], Vector3f(0, 0, 0));
    EXPECT_TRUE(std::isfinite(C[4].SquaredLength()));
    EXPECT_LT(C[4].Z(), 0.0f);

    // Through an overlay that has moved the lone vertex, it still stays.
    px::VertexOverlay overlay(&g.mesh);
    overlay.SetPosition(9, Vector3f(6, 6, 6));
    g.region.SmoothStep(overlay, 1.0f, L);
    EXPECT_EQ(g.region.m_vNewPositions[9], Vector3f(6, 6, 6));
}

// A target that answers the same point for everything but the points with
// x above 4, for which it finds nothing.
class PointTarget : public gsk::ISpatialTargetQuery
{
public:
    explicit PointTarget(Vector3f vPoint) : m_vPoint(vPoint) {}
    bool FindNearestPoint(const Vector3f& p, Vector3f& q, Vector3f*, unsigned) override
    {
        if (p.X() > 4)
            return false;
        q = m_vPoint;
        return true;
    }

private:
    Vector3f m_vPoint;
};

TEST(StampRegionTest, AttractionMovesAtMostWeightTimesStrengthTimesHalfRadius)
{
    GridRegion g;
    g.region.InitFromMesh(g.mesh, Constant(1.0f, 2.0f), false);
    px::BrushTarget target;
    EXPECT_FALSE(g.region.ApplyTargetAttraction(target, Constant(1.0f, 2.0f)));
    target.pTargetSurface = boost::make_shared<PointTarget>(Vector3f(1, 1, 101));
    EXPECT_FALSE(g.region.ApplyTargetAttraction(target, Constant(1.0f, 2.0f)));
    target.fAttractStrength = 1.0f;
    ASSERT_TRUE(g.region.ApplyTargetAttraction(target, Constant(1.0f, 2.0f)));
    // h = 1, k = 0.25: the centre, 100 away, moves 0.25 upwards.
    EXPECT_NEAR((g.region.m_vNewPositions[4] - Vector3f(1, 1, 1.25f)).Length(), 0.0f, 1e-5f);
    EXPECT_EQ(g.region.m_vNewPositions[9], Vector3f(5, 5, 5)) << "no target point: not moved";
}

TEST(StampRegionTest, WritingRestoringAndCollectingSkipLockedVertices)
{
    GridRegion g;
    g.region.InitFromMesh(g.mesh, Cone(), false);
    for (Vector3f& p : g.region.m_vNewPositions)
        p += Vector3f(0, 0, 10);
    g.region.WriteNewPositions(g.mesh);
    EXPECT_EQ(g.Position(4), Vector3f(1, 1, 11));
    EXPECT_EQ(g.Position(9), Vector3f(5, 5, 5));
    g.region.RestoreStartPositions(g.mesh);
    EXPECT_EQ(g.Position(4), Vector3f(1, 1, 1));

    std::vector<unsigned> out{42};
    g.region.CollectVertices(out, g.region.m_Locked, true);
    g.region.CollectVertices(out, g.region.m_Locked, true);
    const std::size_t nUnlocked = (out.size() - 1) / 2;
    EXPECT_EQ(out.front(), 42u);
    EXPECT_EQ(std::count(out.begin(), out.end(), 4u), 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), 9u), 0);
    EXPECT_EQ(nUnlocked, 9u);

    StampRegion empty;
    empty.InitFromMesh(g.mesh, Cone(), false);
    std::vector<Vector3f> L;
    empty.SmoothStep(g.mesh, 1.0f, L);
    empty.WriteNewPositions(g.mesh);
    EXPECT_TRUE(L.empty());
}

TEST(StampRegionTest, DirtyBoundsCoverTheChosenVerticesThroughMeshOrOverlay)
{
    GridRegion g;
    g.region.InitFromMesh(g.mesh, Cone(), false); // the isolated vertex 9 gets weight 0: locked
    const auto Box = [](const gsk::ProjectedBounds& b) {
        const gsk::Box3f& box = b.GetBox();
        return std::vector<float>{box.Min[0], box.Min[1], box.Min[2], box.Max[0], box.Max[1], box.Max[2]};
    };
    gsk::ProjectedBounds unlocked, locked;
    g.region.AddVerticesToBounds(unlocked, g.mesh, g.region.m_Locked, false);
    g.region.AddVerticesToBounds(locked, g.mesh, g.region.m_Locked, true);
    EXPECT_EQ(Box(unlocked), (std::vector<float>{0, 0, 0, 2, 2, 1}));
    EXPECT_EQ(Box(locked), (std::vector<float>{5, 5, 5, 5, 5, 5}));

    px::VertexOverlay overlay(&g.mesh);
    overlay.SetPosition(4, Vector3f(1, 1, 7));
    gsk::ProjectedBounds throughOverlay, triangles, list;
    g.region.AddVerticesToBounds(throughOverlay, overlay, g.region.m_Locked, false);
    EXPECT_EQ(Box(throughOverlay), (std::vector<float>{0, 0, 0, 2, 2, 7}));
    StampRegion::AddVertexListToBounds(g.mesh, {9, 0}, list);
    EXPECT_EQ(Box(list), (std::vector<float>{0, 0, 0, 5, 5, 5}));
    // A triangle at the lifted middle vertex reaches its overlay height.
    std::vector<unsigned> vAround;
    g.mesh.GetVtxTriangles(4, vAround);
    ASSERT_FALSE(vAround.empty());
    gsk::ProjectedBounds meshTriangles;
    StampRegion::AddTrianglesToBounds(triangles, overlay, {vAround[0]});
    StampRegion::AddTrianglesToBounds(meshTriangles, g.mesh, {vAround[0]});
    EXPECT_EQ(Box(triangles)[5], 7.0f);
    EXPECT_EQ(Box(meshTriangles)[5], 1.0f);
}

// A region over the given vertices with the given weights and proposals.
StampRegion Proposal(const std::vector<unsigned>& vVertices, const std::vector<float>& vWeights,
                     const std::vector<Vector3f>& vProposed, const std::vector<unsigned>& vLocked = {})
{
    StampRegion region;
    region.m_vVertices = vVertices;
    region.m_vWeights = vWeights;
    region.m_vNewPositions = vProposed;
    region.m_vStartPositions.assign(vVertices.size(), Vector3f(0, 0, 0));
    region.m_Locked = gsk::BitSet(vVertices.size());
    region.m_Boundary = gsk::BitSet(vVertices.size());
    for (unsigned i : vLocked)
        region.m_Locked.Set(i);
    return region;
}

TEST(StampBlendingTest, VerticesEndAtTheWeightedMeanOfTheirProposals)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    const Vector3f p1(0, 0, 3), p2(0, 0, 6);
    std::vector<StampRegion> regions = {
        Proposal({0, 1, 2}, {0.9f, 0.5f, 0.5f}, {p1, p1, p1}, {2}),
        Proposal({0, 2, 3}, {0.1f, 0.2f, 0.2f}, {p2, p2, p2}),
    };
    px::BlendStamps(regions, mesh);
    auto at = [&mesh](unsigned v) {
        Vector3f p;
        mesh.GetVertex(v, p);
        return p;
    };
    EXPECT_NEAR((at(0) - (1.0f * p1 + 0.2f * p2) / 1.2f).Length(), 0.0f, 1e-5f) << "two proposals";
    EXPECT_NEAR((at(1) - p1).Length(), 0.0f, 1e-5f) << "one proposal";
    EXPECT_NEAR((at(2) - p2).Length(), 0.0f, 1e-5f) << "locked in the first region";
    for (unsigned v : {0u, 1u, 2u, 3u}) {
        Vector3f n;
        mesh.GetNormal(v, n);
        EXPECT_EQ(n, Vector3f(0, 0, 1)) << v;
    }

    std::vector<unsigned> out{99};
    px::CollectStampVertices(regions, out);
    EXPECT_EQ(out, (std::vector<unsigned>{0, 1, 2, 3}));
}

TEST(StampBlendingTest, NonFiniteMeanLeavesTheVertexWhereItWas)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    const float fInf = std::numeric_limits<float>::infinity();
    std::vector<StampRegion> regions = {Proposal({4}, {fInf}, {Vector3f(9, 9, 9)})};
    regions[0].m_vStartPositions[0] = Vector3f(1, 1, 0);
    AssertCapture asserts;
    px::BlendStamps(regions, mesh);
    EXPECT_TRUE(asserts.contains("_finite(fWeightSum)"));
    Vector3f p, n;
    mesh.GetVertex(4, p, &n);
    EXPECT_EQ(p, Vector3f(1, 1, 0));
    EXPECT_EQ(n, Vector3f(0, 0, 1));
}

TEST(StampBlendingTest, OverlayBlendWithASoftLimit)
{
    gsk::VFTriangleMesh mesh;
    meshfix::Grid(mesh, 2);
    px::VertexOverlay overlay(&mesh);
    // Vertex 4 at (1, 1, 0) already holds a displacement of 2 along +x.
    overlay.SetPosition(4, Vector3f(3, 1, 0));
    std::vector<StampRegion> regions = {Proposal({4, 5}, {0.5f, 0.5f}, {Vector3f(1, 1, 5), Vector3f(2, 1, 1)})};
    Vector3f vNormal5;
    mesh.GetNormal(5, vNormal5);
    px::BlendStampsIntoOverlay(regions, overlay, 1, 1.5f);
    // I = 2 is beyond the limit: R = 0 and the vertex ends 1.5 along +x.
    EXPECT_NEAR((overlay.GetPosition(4) - Vector3f(2.5f, 1, 0)).Length(), 0.0f, 1e-5f);
    // Vertex 5 had nothing in the overlay: it takes the proposal, and its
    // mesh normal comes back.
    EXPECT_NEAR((overlay.GetPosition(5) - Vector3f(2, 1, 1)).Length(), 0.0f, 1e-5f);
    Vector3f n;
    mesh.GetNormal(5, n);
    EXPECT_EQ(n, vNormal5);

    // Any other mode keeps the larger displacement.
    px::VertexOverlay other(&mesh);
    other.SetPosition(4, Vector3f(1.5f, 1, 0));
    px::BlendStampsIntoOverlay(regions, other, 0, 1.5f);
    EXPECT_NEAR((other.GetPosition(4) - Vector3f(1, 1, 5)).Length(), 0.0f, 1e-5f);
}

} // namespace

#include "sculpt/libmeshtools/Brushes/TransformedStamps.h"

namespace {

TEST(MultiTransformStampTest, StrongestPositionWinsAndClonesAreIndependent)
{
    // A cone of radius 1 around the origin.
    auto pInner = boost::make_shared<FunctionStamp>([](const Vector3f& p) { return std::max(0.0f, 1.0f - p.Length()); },
                                                    1.0f);
    gsk::MultiTransformStamp3D stamp;
    stamp.SetInnerStamp(pInner);
    EXPECT_EQ(stamp.Value(0, 0, 0), 0.0f) << "no positions";
    stamp.AddPosition(Vector3f(0, 0, 0));
    stamp.AddPosition(Vector3f(4, 0, 0));
    EXPECT_EQ(stamp.Value(0, 0, 0), 1.0f);
    EXPECT_EQ(stamp.Value(4, 0, 0), 1.0f);
    EXPECT_EQ(stamp.Value(2, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(stamp.Value(3.3f, 0, 0), 0.3f);

    auto pClone = boost::dynamic_pointer_cast<gsk::MultiTransformStamp3D>(stamp.CloneStamp3D());
    ASSERT_TRUE(pClone);
    EXPECT_EQ(pClone->Value(4, 0, 0), 1.0f);
    pClone->AddPosition(Vector3f(2, 0, 0));
    EXPECT_EQ(pClone->Value(2, 0, 0), 1.0f);
    EXPECT_EQ(stamp.Value(2, 0, 0), 0.0f);
    EXPECT_EQ(stamp.GetRadius(), 1.0f);
}

} // namespace
