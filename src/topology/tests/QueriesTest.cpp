#include "TopologyFixtures.h"

#include "common/objects/Matrix4.h"

#include <limits>

namespace Morvik::Topology::Testing {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();

TEST(TopologyQueries, EmptyMeshGivesSentinelBoxAndZeroes)
{
    Mesh mesh;
    const auto box = OpenMeshUtility::ComputeBoundingBox(&mesh);
    EXPECT_EQ(box.minX(), kMax);
    EXPECT_EQ(box.minZ(), kMax);
    EXPECT_EQ(box.maxX(), -kMax);
    EXPECT_EQ(box.maxZ(), -kMax);
    EXPECT_EQ(OpenMeshUtility::GetVertexCount(mesh), 0u);
    EXPECT_EQ(OpenMeshUtility::GetFaceCount(mesh), 0u);
    EXPECT_EQ(OpenMeshUtility::GetSelectedFaceCount(mesh), 0u);
    EXPECT_EQ(OpenMeshUtility::calcSurfaceArea(mesh), 0.0);
}

TEST(TopologyQueries, DeletedAndHiddenVerticesInBoxCountsAndTransform)
{
    Mesh mesh = makeGrid(2);
    const auto far = addVertex(mesh, 10, 10, 10);
    const auto hidden = addVertex(mesh, -5, 0, 0);
    mesh.status(far).set_deleted(true);
    mesh.status(hidden).set_hidden(true);

    const auto box = OpenMeshUtility::ComputeBoundingBox(&mesh);
    EXPECT_EQ(box.minX(), -5.0f);
    EXPECT_EQ(box.maxX(), 1.0f);
    EXPECT_EQ(OpenMeshUtility::GetVertexCount(mesh), 10u);

    Objects::Matrix4<float> m;
    m.m12 = 1.0f; // translation x
    OpenMeshUtility::TransformMesh(mesh, m);
    EXPECT_EQ(mesh.point(hidden)[0], -5.0f);
    EXPECT_EQ(mesh.point(far)[0], 10.0f);
    EXPECT_EQ(mesh.point(OpenMesh::VertexHandle(0))[0], 1.0f);
}

TEST(TopologyQueries, SelectedAndBoundaryFaceCounts)
{
    Mesh mesh = makeGrid(3);
    EXPECT_EQ(OpenMeshUtility::GetFaceCount(mesh), 18u);
    unsigned long long expected = 0;
    for (auto fh : mesh.faces())
        if (!mesh.is_boundary(fh, false)) ++expected;
    EXPECT_EQ(OpenMeshUtility::GetNonBoundaryFaceCount(mesh), expected);
    EXPECT_GT(expected, 2u);  // faces that touch the boundary at a corner only count
    EXPECT_LT(expected, 18u);

    EXPECT_EQ(OpenMeshUtility::GetSelectedFaceCount(mesh), 0u);
    mesh.status(OpenMesh::FaceHandle(0)).set_selected(true); // the face bit is not consulted
    EXPECT_EQ(OpenMeshUtility::GetSelectedFaceCount(mesh), 0u);
    const auto corner = OpenMesh::VertexHandle(0);
    mesh.status(corner).set_selected(true);
    unsigned long long touching = 0;
    for (auto fh : mesh.vf_range(corner)) (void)fh, ++touching;
    EXPECT_EQ(OpenMeshUtility::GetSelectedFaceCount(mesh), touching);
    EXPECT_EQ(OpenMeshUtility::GetNonBoundaryAndSelectedFaceCount(mesh), 0u);
}

TEST(TopologyQueries, AreaTransformAndTextureFlip)
{
    Mesh mesh;
    const auto a = addVertex(mesh, 0, 0, 0), b = addVertex(mesh, 1, 0, 0), c = addVertex(mesh, 0, 2, 0);
    mesh.add_face(a, b, c);
    EXPECT_DOUBLE_EQ(OpenMeshUtility::calcSurfaceArea(mesh), 1.0);

    mesh.set_normal(a, OpenMesh::Vec3f(0, 0, 1));
    Objects::Matrix4<float> scale;
    scale.m0 = scale.m5 = scale.m10 = 2.0f;
    OpenMeshUtility::TransformMesh(mesh, scale);
    EXPECT_FLOAT_EQ(mesh.normal(a).norm(), 2.0f);
    EXPECT_EQ(mesh.point(c), OpenMesh::Vec3f(0, 4, 0));
    EXPECT_DOUBLE_EQ(OpenMeshUtility::calcSurfaceArea(mesh), 4.0);

    OpenMeshUtility::FlipUVs(&mesh); // no texture coordinates: nothing happens
    mesh.request_vertex_texcoords2D();
    mesh.set_texcoord2D(a, OpenMesh::Vec2f(0.25f, 0.25f));
    OpenMeshUtility::FlipUVs(&mesh);
    EXPECT_EQ(mesh.texcoord2D(a), OpenMesh::Vec2f(0.25f, 0.75f));
}

} // namespace
} // namespace Morvik::Topology::Testing
