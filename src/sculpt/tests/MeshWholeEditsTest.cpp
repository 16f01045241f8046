// Whole-mesh transforms, orientation flips, group rewrites and colours.
#include "sculpt/libgeometry/base/BitSet.h"
#include "sculpt/libgeometry/geometry/VertexTransform.h"
#include "sculpt/libgeometry/mesh/IDMap.h"
#include "sculpt/libgeometry/mesh_processing/HuePalette.h"
#include "sculpt/libgeometry/mesh_processing/MeshCurvature.h"
#include "sculpt/libgeometry/mesh_processing/MeshUtils.h"
#include "sculpt/libgeometry/mesh_processing/MeshWholeEdits.h"
#include "sculpt/tests/support/MeshConsistency.h"
#include "sculpt/tests/support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gsk;

namespace {

double Volume(const VFTriangleMesh& mesh)
{
    double dMass = 0;
    Vector3d center;
    Wm4::Matrix3d inertia;
    MeshUtils::GetMassProperties(mesh, VertexTransform(), dMass, center, inertia);
    return dMass;
}

std::vector<Vector3f> Positions(const VFTriangleMesh& mesh)
{
    std::vector<Vector3f> v;
    for (unsigned id : mesh.Vertices())
        v.push_back(mesh.GetVertexRecord(id).vPosition);
    return v;
}

} // namespace

TEST(MeshWholeEdits, TranslateScaleAndLoopLength)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    const std::vector<Vector3f> before = Positions(grid);
    MeshUtils::Scale(grid, Vector3f(1, 1, 1), Vector3f(7, -3, 2));
    EXPECT_EQ(Positions(grid), before);
    MeshUtils::ScaleToLoopLength(grid, {0, 1, 3, 2}, 8);
    EXPECT_EQ(grid.GetVertexRecord(3).vPosition, Vector3f(2, 2, 0));
    MeshUtils::Translate(grid, std::vector<unsigned>{0}, Vector3f(0, 0, 1));
    MeshUtils::Translate(grid, Vector3f(1, 0, 0));
    EXPECT_EQ(grid.GetVertexRecord(0).vPosition, Vector3f(1, 0, 1));
    EXPECT_EQ(grid.GetVertexRecord(1).vPosition, Vector3f(3, 0, 0));
    MeshUtils::Scale(grid, std::vector<unsigned>{1}, Vector3f(2, 2, 2), Vector3f(1, 0, 0));
    EXPECT_EQ(grid.GetVertexRecord(1).vPosition, Vector3f(5, 0, 0));
}

TEST(MeshWholeEdits, MatrixAndTransformMapNormalsDifferently)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    for (unsigned v : grid.Vertices())
        grid.SetNormal(v, Vector3f(0, 0, 1));
    const float doubleZ[9] = {1, 0, 0, 0, 1, 0, 0, 0, 2};
    MeshUtils::ApplyMatrix(grid, doubleZ, Vector3f(0, 0, 0));
    EXPECT_EQ(grid.GetVertexRecord(0).vNormal, Vector3f(0, 0, 2)); // not normalised

    VertexTransform t;
    t.vScale = Vector3d(1, 1, 3);
    t.vTranslation = Vector3d(0, 0, 5);
    MeshUtils::Transform(grid, t);
    EXPECT_EQ(grid.GetVertexRecord(3).vPosition, Vector3f(1, 1, 5));
    EXPECT_NEAR(grid.GetVertexRecord(0).vNormal.Length(), 1.0f, 1e-6); // normalised again
}

TEST(MeshWholeEdits, UVScalingAndFlattening)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    MeshUtils::ScaleUVs(grid, 0, Vector2f(2, 2), Vector2f(0, 0)); // no set: nothing happens
    grid.AppendUVSet();
    grid.InitializeUVSet(0);
    grid.SetUV(0, 0, Vector2f(0.25f, 0.75f));
    grid.SetUV(1, 0, Vector2f(1, 1));
    MeshUtils::ScaleUVs(grid, 0, Vector2f(2, 4), Vector2f(1, 1));
    Vector2f uv;
    ASSERT_TRUE(grid.GetUV(1, 0, uv));
    EXPECT_EQ(uv, Vector2f(1, 1));
    ASSERT_TRUE(grid.GetUV(0, 0, uv));
    EXPECT_EQ(uv, Vector2f(-0.5f, 0));
    grid.SetUV(0, 0, Vector2f(0.25f, 0.75f));

    std::vector<Vector3f> saved, savedNormals;
    const Vector3f up(0, 1, 0);
    const Vector3f old3 = grid.GetVertexRecord(3).vPosition;
    MeshUtils::FlattenToUV(grid, &up, {0, 2}, &saved, &savedNormals, false);
    EXPECT_EQ(grid.GetVertexRecord(0).vPosition, Vector3f(0.25f, 0, 0.75f));
    EXPECT_EQ(grid.GetVertexRecord(3).vPosition, Vector3f(-1, 0, -1)); // no UV
    EXPECT_EQ(grid.GetVertexRecord(3).vNormal, up);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[3], old3);
}

TEST(MeshWholeEdits, FlipOrientationTwiceRestoresTheMesh)
{
    VFTriangleMesh tetra;
    meshfix::Tetrahedron(tetra);
    const double dVolume = Volume(tetra);
    MeshUtils::FlipOrientation(tetra);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(tetra));
    EXPECT_EQ(tetra.GetVertexCount(), 4u);
    EXPECT_NEAR(Volume(tetra), -dVolume, 1e-12);
    MeshUtils::FlipOrientation(tetra);
    VFTriangleMesh original;
    meshfix::Tetrahedron(original);
    for (unsigned t : original.Triangles())
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(tetra.GetTriVertexID(t, j), original.GetTriVertexID(t, j));
}

TEST(MeshWholeEdits, GroupRewritesRaiseTheGroupBound)
{
    VFTriangleMesh grid;
    meshfix::Grid(grid, 1);
    MeshUtils::SetAllGroups(grid, 6);
    EXPECT_EQ(grid.GetTriangleGroup(1), 6u);
    EXPECT_GE(grid.GetNextGroupID(), 7u);
    MeshUtils::OffsetGroups(grid, 4);
    EXPECT_EQ(grid.GetTriangleGroup(0), 10u);
    EXPECT_GE(grid.GetNextGroupID(), 11u);
}

TEST(MeshWholeEdits, GroupColoursComeFromTheHuePalette)
{
    std::vector<Color4f> first, second;
    GenerateHuePalette(first, 0);
    EXPECT_TRUE(first.empty());
    GenerateHuePalette(first, 53);
    GenerateHuePalette(second, 53);
    ASSERT_EQ(first.size(), 53u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i;
        const float hi = std::max({first[i].r, first[i].g, first[i].b});
        const float lo = std::min({first[i].r, first[i].g, first[i].b});
        EXPECT_EQ(hi, 0.9f) << i;
        EXPECT_EQ(lo, (1 - 0.4f) * 0.9f) << i;
        EXPECT_EQ(first[i].a, 1.0f);
    }
    EXPECT_EQ(HSVToRGBA(360, 0.5f, 0.8f), HSVToRGBA(0, 0.5f, 0.8f));
    EXPECT_EQ(HSVToRGBA(0, 0.5f, 0.8f), Color4f(0.8f, 0.4f, 0.4f, 1));
    EXPECT_EQ(HSVToRGBA(240, 1, 1), Color4f(0, 0, 1, 1));

    EXPECT_EQ(MeshUtils::GetGroupColor(0), Color4f(1, 1, 1, 1));
    EXPECT_EQ(MeshUtils::GetGroupColor(IMesh::InvalidID), Color4f(1, 0.7f, 0.7f, 1));
    EXPECT_EQ(MeshUtils::GetGroupColor(53), first[0]);
    EXPECT_EQ(MeshUtils::GetGroupColor(54), first[1]);
}

TEST(MeshWholeEdits, OtherVerticesAndBitSetSubMesh)
{
    const unsigned tri[3] = {10, 20, 30};
    const struct { unsigned v; bool bFound; unsigned a, b, oa, ob; } cases[] = {
        {10, true, 20, 30, 20, 30}, {20, true, 10, 30, 30, 10}, {30, true, 10, 20, 10, 20}, {40, false, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        unsigned a = 0, b = 0;
        EXPECT_EQ(MeshUtils::GetOtherVertices(tri, c.v, a, b), c.bFound) << c.v;
        if (c.bFound)
            EXPECT_TRUE(a == c.a && b == c.b) << c.v;
        a = b = 0;
        EXPECT_EQ(MeshUtils::GetOtherVerticesOriented(tri, c.v, a, b), c.bFound) << c.v;
        if (c.bFound)
            EXPECT_TRUE(a == c.oa && b == c.ob) << c.v;
    }

    VFTriangleMesh grid;
    meshfix::Grid(grid, 4);
    BitSet bits(grid.GetMaxTriangleID());
    bits.Set(3);
    bits.Set(5);
    VFTriangleMesh part;
    IDMap triangles;
    MeshUtils::GetSubMesh(grid, part, bits, nullptr, &triangles, false);
    EXPECT_TRUE(meshcheck::MeshIsConsistent(part));
    EXPECT_EQ(part.GetTriangleCount(), 2u);
    EXPECT_NE(triangles.GetMapping(3), IMesh::InvalidID);
    EXPECT_NE(triangles.GetMapping(5), IMesh::InvalidID);
    EXPECT_EQ(triangles.GetMapping(4), IMesh::InvalidID);

    Vector3d tiny(1e-13, 0, 0);
    EXPECT_EQ(Vector3dNormalize(tiny), 0.0);
    EXPECT_EQ(tiny, Vector3d(0, 0, 0));
    Vector3d v(3, 4, 0);
    EXPECT_EQ(Vector3dNormalize(v), 5.0);
    EXPECT_EQ(v, Vector3d(0.6, 0.8, 0));
}
