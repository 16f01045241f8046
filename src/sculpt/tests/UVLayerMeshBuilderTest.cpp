// UV layer builder: copied UV vertices are shared, cut points are
// interpolated from the stored first end and shared per UV edge (one per
// side of a seam), parameters are clamped and group IDs follow.

#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh_processing/UVLayerMeshBuilder.h"

#include <gtest/gtest.h>

using namespace gsk;

namespace {
// A unit quad (0,1,2), (0,2,3) and its UV layer; with a seam the second
// triangle uses its own copies of the diagonal's UV vertices.
struct QuadFixture {
    VFTriangleMesh surface;
    UVLayerMesh layer;
    explicit QuadFixture(bool seam)
    {
        for (int k = 0; k < 4; ++k)
            surface.AppendVertex(Vector3f(float(k == 1 || k == 2), float(k >= 2), 0));
        surface.AppendTriangle(0, 1, 2);
        surface.AppendTriangle(0, 2, 3);
        const float uv[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}};
        for (const auto& p : uv)
            layer.AppendVertex(Vector3f(p[0], p[1], 0));
        layer.InsertTriangleAtID(0, 0, 1, 2);
        if (seam)
            layer.InsertTriangleAtID(1, 4, 5, 3);
        else
            layer.InsertTriangleAtID(1, 0, 2, 3);
        layer.SetTriangleGroup(1, 7);
    }
};

Vector3f Position(const UVLayerMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    return p;
}
} // namespace

TEST(UVLayerMeshBuilder, CopiedVerticesAreSharedAndGroupsFollow)
{
    QuadFixture quad(false);
    UVLayerMesh target;
    UVLayerMeshBuilder builder;
    builder.Initialize(&target, nullptr);
    builder.CopyTriangle(quad.layer, 0, 10);
    builder.CopyTriangle(quad.layer, 1, 11);
    builder.CopyTriangle(quad.layer, 5, 12);  // no such layer triangle: skipped
    EXPECT_EQ(target.GetVertexCount(), 4u);
    ASSERT_TRUE(target.IsTriangle(10));
    ASSERT_TRUE(target.IsTriangle(11));
    EXPECT_FALSE(target.IsTriangle(12));
    EXPECT_EQ(target.GetTriangleGroup(11), 7u);
    EXPECT_GE(target.GetNextGroupID(), 8u);
    EXPECT_EQ(Position(target, target.GetTriangle(11)[2]), Vector3f(0, 1, 0));
}

TEST(UVLayerMeshBuilder, CutPointsAreInterpolatedOncePerUVEdge)
{
    struct Case {
        const char* name;
        bool seam;
        double t;
        Vector3f expected;
        unsigned cutVertices;
    };
    const std::vector<Case> cases = {
        {"shared diagonal", false, 0.25, {0.25f, 0.25f, 0}, 1},
        {"seam on the diagonal", true, 0.25, {0.25f, 0.25f, 0}, 2},
        {"clamped below", false, -3.0, {0, 0, 0}, 1},
        {"clamped above", false, 4.0, {1, 1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadFixture quad(c.seam);
        UVLayerMesh target;
        UVLayerMeshBuilder builder;
        builder.Initialize(&target, nullptr);
        // Both triangles keep one corner and are cut on the diagonal (0, 2)
        // and on an outer edge.
        builder.AddTwoSplitTriangle(quad.surface, quad.layer, 0, 1, 0, 2, c.t, 1, 2, 0.5, 20);
        builder.AddTwoSplitTriangle(quad.surface, quad.layer, 1, 3, 0, 2, c.t, 2, 3, 0.5, 21);
        ASSERT_TRUE(target.IsTriangle(20));
        ASSERT_TRUE(target.IsTriangle(21));
        const unsigned cut0 = target.GetTriangle(20)[1];
        const unsigned cut1 = target.GetTriangle(21)[1];
        EXPECT_EQ(cut0 == cut1, c.cutVertices == 1);
        EXPECT_EQ(Position(target, cut0), c.expected);
        EXPECT_EQ(Position(target, cut1), c.expected);
        // Two kept corners, two outer cuts and the diagonal cut(s).
        EXPECT_EQ(target.GetVertexCount(), 4u + c.cutVertices);
    }
}

TEST(UVLayerMeshBuilder, OneSplitKeepsTwoCornersAndTheCut)
{
    QuadFixture quad(false);
    UVLayerMesh target;
    UVLayerMeshBuilder builder;
    builder.Initialize(&target, nullptr);
    builder.AddOneSplitTriangle(quad.surface, quad.layer, 0, 0, 1, 1, 2, 0.5, 3);
    ASSERT_TRUE(target.IsTriangle(3));
    const unsigned* v = target.GetTriangle(3);
    EXPECT_EQ(Position(target, v[0]), Vector3f(0, 0, 0));
    EXPECT_EQ(Position(target, v[1]), Vector3f(1, 0, 0));
    EXPECT_EQ(Position(target, v[2]), Vector3f(1, 0.5f, 0));
}
