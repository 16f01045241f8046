#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libmeshtools/Stamps/LocalMeshEdits.h"

#include "support/AssertCapture.h"
#include "support/MeshConsistency.h"
#include "support/MeshFixtures.h"
#include "support/MeshSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using gsk::Vector2f;
using gsk::Vector3f;

// The flat surface z = 0: UV (u, v) lies at (u, v, 0) with normal +z.
struct PlaneProjector : gsk::UVSurfaceProjector {
    bool Project(const Vector2f& uv, Vector3f& p, Vector3f& n) const override
    {
        p = Vector3f(uv.X(), uv.Y(), 0);
        n = Vector3f(0, 0, 1);
        return true;
    }
};

// A projector that fails and leaves garbage behind.
struct FailingProjector : gsk::UVSurfaceProjector {
    bool Project(const Vector2f&, Vector3f& p, Vector3f& n) const override
    {
        p = Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0);
        n = p;
        return false;
    }
};

struct PlaneQuery : gsk::ILocalSurfaceQuery {
    bool FindNearest(const Vector3f& p, Vector3f& q, unsigned*) override
    {
        q = Vector3f(p.X(), p.Y(), 0);
        return true;
    }
};

// A 4 x 4 quad grid over [-2, 2]^2 in the plane z = 0, UV = (x, y), normals
// +z, with its boundary loop counter-clockwise.
struct FlatPatch {
    gsk::VFTriangleMesh mesh;
    PlaneQuery query;
    gsk::LocalUVPatch patch;

    FlatPatch()
    {
        meshfix::Grid(mesh, 4);
        for (unsigned v = 0; v < 25; ++v) {
            Vector3f p;
            mesh.GetVertex(v, p);
            p -= Vector3f(2, 2, 0);
            const Vector3f n(0, 0, 1);
            mesh.SetVertex(v, p, &n);
            mesh.SetVertexUV(v, Vector2f(p.X(), p.Y()));
        }
        mesh.UpdateAllVertexBoundaryFlags();
        for (unsigned j = 0; j < 4; ++j)
            patch.vBoundaryLoop.push_back(j);
        for (unsigned i = 0; i < 4; ++i)
            patch.vBoundaryLoop.push_back(i * 5 + 4);
        for (unsigned j = 4; j > 0; --j)
            patch.vBoundaryLoop.push_back(20 + j);
        for (unsigned i = 4; i > 0; --i)
            patch.vBoundaryLoop.push_back(i * 5);
        patch.pMesh = &mesh;
        patch.pSurfaceQuery = &query;
    }

    // The vertex whose UV is uv, or InvalidID.
    unsigned VertexAtUV(const Vector2f& uv) const
    {
        for (unsigned v = 0; v < mesh.GetMaxVertexID(); ++v)
            if (mesh.IsVertex(v) && (mesh.GetVertexUV(v) - uv).Length() < 1e-5f)
                return v;
        return 0xFFFFFFFFu;
    }

    // Of every triangle, or of one face group's.
    float TriangleUVArea(unsigned nGroup = 0xFFFFFFFFu) const
    {
        float fArea = 0;
        for (unsigned t = 0; t < mesh.GetMaxTriangleID(); ++t) {
            if (!mesh.IsTriangle(t) || (nGroup != 0xFFFFFFFFu && mesh.GetTriangleGroup(t) != nGroup))
                continue;
            unsigned tri[3];
            mesh.GetTriangle(t, tri);
            const Vector2f a = mesh.GetVertexUV(tri[0]), b = mesh.GetVertexUV(tri[1]), c = mesh.GetVertexUV(tri[2]);
            fArea += 0.5f * std::fabs((b - a).X() * (c - a).Y() - (b - a).Y() * (c - a).X());
        }
        return fArea;
    }
};

float PolygonArea(const std::vector<Vector2f>& v, float fScale)
{
    double a = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector2f& p = v[i];
        const Vector2f& q = v[(i + 1) % v.size()];
        a += double(p.X()) * q.Y() - double(q.X()) * p.Y();
    }
    return float(0.5 * std::fabs(a)) * fScale * fScale;
}

TEST(LocalMeshEditsTest, NamesAndClonesOfEveryEdit)
{
    struct Case {
        boost::shared_ptr<gsk::LocalMeshEditUV> edit;
        const char* className;
        const char* shortName;
    };
    const Case cases[] = {
        {boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::DelaunayRetileEditUV()), "DelaunayRetileEditUV",
         "DelaunayRetile"},
        {boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::ExtrudeEditUV()), "ExtrudeEditUV", "Extrude"},
        {boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::InsertHoleEditUV()), "InsertHoleEditUV", "InsertHole"},
        {boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::InsertPolyLineEditUV()), "InsertPolylineEditUV",
         "InsertPolyline"},
        {boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::RelaxMeshUV()), "RelaxMeshUV", "RelaxMesh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.edit->GetClassName(), c.className);
        EXPECT_EQ(c.edit->GetShortName(), c.shortName);
        const boost::shared_ptr<gsk::LocalMeshEdit> clone = c.edit->Clone();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone.get(), static_cast<gsk::LocalMeshEdit*>(c.edit.get()));
        EXPECT_EQ(clone->GetClassName(), c.className);
    }
}

TEST(LocalMeshEditsTest, DefaultPolygonIsACentredCircleOfLargerExtentTwo)
{
    gsk::InsertPolyLineEditUV edit;
    const auto& v = edit.GetPolygon();
    ASSERT_EQ(v.size(), 63u);
    EXPECT_TRUE(edit.IsClosed());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector2f& p : v) {
        minX = std::min(minX, p.X());
        maxX = std::max(maxX, p.X());
        minY = std::min(minY, p.Y());
        maxY = std::max(maxY, p.Y());
        EXPECT_NEAR(p.Length(), 1.0f, 0.01f);
    }
    EXPECT_NEAR(std::max(maxX - minX, maxY - minY), 2.0f, 1e-5f);
    EXPECT_NEAR(minX + maxX, 0.0f, 1e-5f);
    EXPECT_NEAR(minY + maxY, 0.0f, 1e-5f);

    // A clone never carries the source's polygon.
    edit.SetPolygon({{0, 0}, {4, 0}, {0, 1}}, false);
    auto clone = boost::dynamic_pointer_cast<gsk::InsertPolyLineEditUV>(edit.CloneEditUV());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->GetPolygon().size(), 63u);
    EXPECT_TRUE(clone->IsClosed());
}

TEST(LocalMeshEditsTest, SetPolygonWithoutExtentStaysFinite)
{
    gsk::InsertPolyLineEditUV edit;
    edit.SetPolygon({{3, 3}, {3, 3}, {3, 3}}, true);
    for (const Vector2f& p : edit.GetPolygon()) {
        EXPECT_EQ(p.X(), 0.0f);
        EXPECT_EQ(p.Y(), 0.0f);
    }
}

TEST(LocalMeshEditsTest, PolygonFromMeshIsMirroredCentredAndNormalised)
{
    gsk::VFTriangleMesh triangle;
    triangle.AppendVertex(Vector3f(0, 0, 0));
    triangle.AppendVertex(Vector3f(4, 0, 0));
    triangle.AppendVertex(Vector3f(0, 2, 0));
    triangle.AppendTriangle(0, 1, 2);

    gsk::InsertHoleEditUV edit;
    edit.SetPolygonFromMesh(&triangle);
    const auto& v = edit.GetPolygon();
    ASSERT_EQ(v.size(), 3u);
    // x mirrored to [-4, 0], centred, scaled by 2 / 4.
    const Vector2f expected[] = {{1, -0.5f}, {-1, -0.5f}, {1, 0.5f}};
    for (const Vector2f& e : expected) {
        bool bFound = false;
        for (const Vector2f& p : v)
            bFound |= (p - e).Length() < 1e-5f;
        EXPECT_TRUE(bFound) << e.X() << "," << e.Y();
    }
    // The seed is the centroid of triangle 0 in the mesh's own coordinates.
    EXPECT_NEAR(edit.GetHoleSeed().X(), 4 * 0.33333f, 1e-5f);
    EXPECT_NEAR(edit.GetHoleSeed().Y(), 2 * 0.33333f, 1e-5f);

    // A null mesh brings back the circle and a zero seed.
    edit.SetPolygonFromMesh(nullptr);
    EXPECT_EQ(edit.GetPolygon().size(), 63u);
    EXPECT_EQ(edit.GetHoleSeed().X(), 0.0f);

    // A mesh without a boundary loop leaves the polygon as it was.
    gsk::VFTriangleMesh closed;
    meshfix::Tetrahedron(closed);
    gsk::InsertPolyLineEditUV plain;
    plain.SetPolygonFromMesh(&closed);
    EXPECT_EQ(plain.GetPolygon().size(), 63u);
}

TEST(LocalMeshEditsTest, RetileKeepsEveryVertexAndRebuildsTheTriangles)
{
    FlatPatch f;
    for (unsigned t = 0; t < f.mesh.GetMaxTriangleID(); ++t)
        f.mesh.SetTriangleGroup(t, 5);
    const gsk::VFTriangleMesh before = f.mesh;
    gsk::DelaunayRetileEditUV edit;
    const float params[2] = {1, 1};
    ASSERT_TRUE(edit.Apply(f.patch, params, PlaneProjector()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(f.mesh));
    EXPECT_EQ(f.mesh.GetVertexCount(), 25u);
    EXPECT_EQ(f.mesh.GetTriangleCount(), 32u);
    for (unsigned v = 0; v < 25; ++v) {
        Vector3f p0, n0, p1, n1;
        before.GetVertex(v, p0, &n0);
        f.mesh.GetVertex(v, p1, &n1);
        EXPECT_EQ(p0, p1) << v;
        EXPECT_EQ(n0, n1) << v;
        EXPECT_EQ(before.GetVertexUV(v), f.mesh.GetVertexUV(v)) << v;
    }
    for (unsigned t = 0; t < f.mesh.GetMaxTriangleID(); ++t)
        if (f.mesh.IsTriangle(t))
            EXPECT_EQ(f.mesh.GetTriangleGroup(t), 0u);
    EXPECT_NEAR(f.TriangleUVArea(), 16.0f, 1e-4f);
}

TEST(LocalMeshEditsTest, ExtrudeLiftsTheOutlineAlongTheNormal)
{
    for (float fHeight : {0.0f, 0.5f, -0.25f}) {
        FlatPatch f;
        gsk::ExtrudeEditUV edit;
        const float params[2] = {1.5f, fHeight};
        ASSERT_TRUE(edit.Apply(f.patch, params, PlaneProjector())) << fHeight;
        EXPECT_TRUE(meshcheck::MeshIsConsistent(f.mesh));
        EXPECT_EQ(f.mesh.GetVertexCount(), 25u + 63u);
        for (const Vector2f& p : edit.GetPolygon()) {
            const Vector2f uv = p * 1.5f;
            const unsigned v = f.VertexAtUV(uv);
            ASSERT_NE(v, 0xFFFFFFFFu);
            Vector3f pos;
            f.mesh.GetVertex(v, pos);
            EXPECT_NEAR(pos.X(), uv.X(), 1e-5f);
            EXPECT_NEAR(pos.Y(), uv.Y(), 1e-5f);
            EXPECT_NEAR(pos.Z(), fHeight, 1e-6f);
        }
        // Patch vertices inside the outline stay on the surface.
        Vector3f centre;
        f.mesh.GetVertex(f.VertexAtUV(Vector2f(0, 0)), centre);
        EXPECT_EQ(centre.Z(), 0.0f);
        std::vector<unsigned> vIDs{7};
        edit.GetResultIDs(vIDs);
        EXPECT_TRUE(vIDs.empty());
    }
}

TEST(LocalMeshEditsTest, PolygonEditsRefuseAnOutlineLeavingThePatch)
{
    // The patch spans [-2, 2]^2; scaled by 2.5 the unit circle leaves it.
    const std::function<boost::shared_ptr<gsk::LocalMeshEditUV>()> makers[] = {
        [] { return boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::ExtrudeEditUV()); },
        [] { return boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::InsertHoleEditUV()); },
        [] { return boost::shared_ptr<gsk::LocalMeshEditUV>(new gsk::InsertPolyLineEditUV()); },
    };
    for (const auto& make : makers) {
        FlatPatch f;
        auto edit = make();
        const std::string before = meshcheck::Snapshot(f.mesh);
        const float params[2] = {2.5f, 1};
        EXPECT_FALSE(edit->Apply(f.patch, params, PlaneProjector())) << edit->GetClassName();
        EXPECT_EQ(meshcheck::Snapshot(f.mesh), before) << edit->GetClassName();
    }
}

TEST(LocalMeshEditsTest, InsertHoleRemovesTheTrianglesInsideTheCircle)
{
    FlatPatch f;
    gsk::InsertHoleEditUV edit;
    const float params[2] = {1.5f, 0};
    ASSERT_TRUE(edit.Apply(f.patch, params, PlaneProjector()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(f.mesh));
    EXPECT_NEAR(f.TriangleUVArea(), 16.0f - PolygonArea(edit.GetPolygon(), 1.5f), 1e-3f);
    for (unsigned t = 0; t < f.mesh.GetMaxTriangleID(); ++t) {
        if (!f.mesh.IsTriangle(t))
            continue;
        unsigned tri[3];
        f.mesh.GetTriangle(t, tri);
        const Vector2f c =
            (f.mesh.GetVertexUV(tri[0]) + f.mesh.GetVertexUV(tri[1]) + f.mesh.GetVertexUV(tri[2])) / 3.0f;
        EXPECT_GT(c.Length(), 1.3f) << t;
    }
    // The patch vertex at the centre stays, without triangles.
    const unsigned vCentre = f.VertexAtUV(Vector2f(0, 0));
    ASSERT_NE(vCentre, 0xFFFFFFFFu);
    EXPECT_EQ(f.mesh.GetTriangleCount(vCentre), 0u);
}

TEST(LocalMeshEditsTest, FailedProjectionLeavesTheNewVertexWhereItWas)
{
    FlatPatch f;
    AssertCapture capture;
    gsk::ExtrudeEditUV edit;
    const float params[2] = {1, 3};
    ASSERT_TRUE(edit.Apply(f.patch, params, FailingProjector()));
    EXPECT_TRUE(capture.contains("bOK"));
    for (unsigned v = 0; v < f.mesh.GetMaxVertexID(); ++v) {
        if (!f.mesh.IsVertex(v))
            continue;
        Vector3f p, n;
        f.mesh.GetVertex(v, p, &n);
        EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()) && std::isfinite(p.Z())) << v;
        EXPECT_TRUE(std::isfinite(n.X()) && std::isfinite(n.Y()) && std::isfinite(n.Z())) << v;
    }
}

TEST(LocalMeshEditsTest, InsertPolylineRegroupsTheInsideAndReplacesItsResults)
{
    FlatPatch f;
    gsk::InsertPolyLineEditUV edit;
    const float params[2] = {1.2f, 0};
    ASSERT_TRUE(edit.Apply(f.patch, params, PlaneProjector()));
    EXPECT_TRUE(meshcheck::MeshIsConsistent(f.mesh));
    std::vector<unsigned> vGroups;
    edit.GetResultIDs(vGroups);
    ASSERT_EQ(vGroups.size(), 1u);
    EXPECT_NEAR(f.TriangleUVArea(vGroups[0]), PolygonArea(edit.GetPolygon(), 1.2f), 1e-3f);

    // A refused application empties the result list.
    const float tooLarge[2] = {3, 0};
    EXPECT_FALSE(edit.Apply(f.patch, tooLarge, PlaneProjector()));
    edit.GetResultIDs(vGroups);
    EXPECT_TRUE(vGroups.empty());
}

TEST(LocalMeshEditsTest, FilterTrianglesKeepsThoseMeetingTheScaledPolygonBox)
{
    FlatPatch f;
    gsk::InsertPolyLineEditUV edit;
    gsk::TriangleRegion region;
    region.pMesh = &f.mesh;
    for (unsigned t = 0; t < 32; ++t)
        region.vTriangles.push_back(t);

    const float wide[2] = {10, 0};
    edit.FilterTriangles(region, wide);
    EXPECT_EQ(region.vTriangles.size(), 32u);

    // The box [-0.5, 0.5]^2 meets only the four quads around the centre
    // (a quad's second triangle touching it at one corner counts).
    const float narrow[2] = {0.5f, 0};
    edit.FilterTriangles(region, narrow);
    ASSERT_FALSE(region.vTriangles.empty());
    EXPECT_LT(region.vTriangles.size(), 32u);
    EXPECT_TRUE(std::is_sorted(region.vTriangles.begin(), region.vTriangles.end()));
    for (unsigned t : region.vTriangles) {
        unsigned tri[3];
        f.mesh.GetTriangle(t, tri);
        bool bNearCentre = false;
        for (unsigned v : tri)
            bNearCentre |= f.mesh.GetVertexUV(v).Length() < 1.5f;
        EXPECT_TRUE(bNearCentre) << t;
    }
}

TEST(LocalMeshEditsTest, RelaxSmoothsOntoTheSurfaceAndHoldsTheBoundary)
{
    FlatPatch f;
    // Push the inside off the plane and sideways.
    for (unsigned v : {6u, 7u, 8u, 11u, 12u, 13u, 16u, 17u, 18u}) {
        Vector3f p;
        f.mesh.GetVertex(v, p);
        f.mesh.SetVertex(v, p + Vector3f(0.3f * float(v % 3), -0.2f, 0.7f));
    }
    // An isolated inside vertex (as a cut hole leaves behind) has nowhere
    // to move to.
    const unsigned vLone = f.mesh.AppendVertex(Vector3f(0.25f, 0.25f, 0.5f));
    const gsk::VFTriangleMesh before = f.mesh;
    gsk::RelaxMeshUV edit;
    ASSERT_TRUE(edit.Apply(f.patch, nullptr, PlaneProjector()));
    for (unsigned v = 0; v < 25; ++v) {
        Vector3f p0, p1, n;
        before.GetVertex(v, p0);
        f.mesh.GetVertex(v, p1, &n);
        if (before.GetVertexFlags(v) & gsk::VFTriangleMesh::kBoundaryVertexFlag) {
            EXPECT_EQ(p0, p1) << v;
            continue;
        }
        EXPECT_EQ(p1.Z(), 0.0f) << v;
        EXPECT_NEAR(n.Z(), 1.0f, 1e-5f) << v;
    }
    // Uniform relaxation of a regular grid brings the centre home.
    Vector3f vCentre;
    f.mesh.GetVertex(12, vCentre);
    EXPECT_NEAR(vCentre.X(), 0.0f, 1e-3f);
    EXPECT_NEAR(vCentre.Y(), 0.0f, 1e-3f);
    Vector3f vLonePos;
    f.mesh.GetVertex(vLone, vLonePos);
    EXPECT_EQ(vLonePos, Vector3f(0.25f, 0.25f, 0.5f));
}

} // namespace
