#include "MeshFixtures.h"

#include "common/objects/PointSampling.h"
#include "platform/pointcloud/PointNode.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

using namespace Morvik::Objects;
using namespace MeshFixtures;
using Norvel::Esmira::Zkt::PointNode;

namespace {

const Matrix4<float> kIdentity;

// Barycentric weights of p in the triangle (a, b, c), all in z = 0.
Vector3<double> weightsIn(const Vector3<double>& p, const Vector3<double>& a, const Vector3<double>& b,
                          const Vector3<double>& c)
{
    const double det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const double wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
    const double wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
    return Vector3<double>(wa, wb, 1.0 - wa - wb);
}

void expectWellFormed(const PointNode& point)
{
    EXPECT_EQ(point.flag, 1);
    for (const std::uint8_t byte : point.reserved0)
        EXPECT_EQ(byte, 0);
    for (const std::uint8_t byte : point.reserved1)
        EXPECT_EQ(byte, 0);
}

std::filesystem::path writeImage(const platform::win::test::ScratchFolder& scratch, int width, int height)
{
    // Red grows with the column, green with the row.
    const auto path = scratch.path() / ("sampling_" + std::to_string(width) + "x" + std::to_string(height) + ".ppm");
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const unsigned char pixel[] = {static_cast<unsigned char>(column * 10), static_cast<unsigned char>(row * 10),
                                           7};
            out.write(reinterpret_cast<const char*>(pixel), 3);
        }
    return path;
}

} // namespace

struct CountCase {
    float density;
    std::size_t expected;
};

class PointSamplingCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(PointSamplingCount, AreaTimesDensityWithAtLeastOnePointPerFace)
{
    const auto& c = GetParam();
    auto mesh = unitTriangle();
    std::vector<PointNode> points;
    PointSampling::sampleMesh(*mesh, c.density, RawMaterial(), points, kIdentity);
    EXPECT_EQ(points.size(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Densities, PointSamplingCount,
                         ::testing::Values(CountCase{10.0f, 5}, CountCase{0.1f, 1}, CountCase{1000.0f, 500},
                                           CountCase{-3.0f, 1}));

TEST(PointSampling, DegenerateAndIncompleteFacesAndBadIndices)
{
    const RawMesh mesh(UIntIndexType);
    addPositions(mesh, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    addIndices(mesh, {0, 1, 2, 0, 3, 4, 0, 3, 99, 1});
    std::vector<PointNode> points;
    PointSampling::sampleMesh(mesh, 4.0f, RawMaterial(), points, kIdentity);
    // One point for the degenerate face, two for the half-unit triangle, none
    // for the face with an index past the positions or the trailing index.
    EXPECT_EQ(points.size(), 3u);
}

TEST(PointSampling, PointsLieInsideTheirTriangleAfterThePlacement)
{
    const RawMesh mesh(UIntIndexType);
    const Vector3<double> a(0.5, 0.2, 0), b(3, 0.7, 0), c(1.2, 2.5, 0);
    addPositions(mesh, {a.toFloat(), b.toFloat(), c.toFloat()});
    addIndices(mesh, {0, 1, 2});
    mesh.calculate_normals();
    const Matrix4<float> shift = Matrix4<float>::Translation(Vector3<float>(10, 20, 30));
    std::vector<PointNode> points;
    PointSampling::sampleMesh(mesh, 2000.0f, RawMaterial(), points, shift);
    ASSERT_GT(points.size(), 1000u);
    Vector3<double> mean(0, 0, 0);
    for (const PointNode& point : points) {
        EXPECT_DOUBLE_EQ(point.z, 30.0);
        const Vector3<double> w = weightsIn(Vector3<double>(point.x - 10, point.y - 20, 0), a, b, c);
        EXPECT_GE(w.x, -1e-6);
        EXPECT_GE(w.y, -1e-6);
        EXPECT_GE(w.z, -1e-6);
        mean += w;
        expectWellFormed(point);
        EXPECT_EQ(point.r, 204u);
        EXPECT_EQ(point.a, 255u);
    }
    // Uniform over the triangle: every corner weighs a third on average.
    mean /= static_cast<double>(points.size());
    EXPECT_NEAR(mean.x, 1.0 / 3, 0.03);
    EXPECT_NEAR(mean.y, 1.0 / 3, 0.03);
}

TEST(PointSampling, NormalsAreInterpolatedTransformedAndUnit)
{
    auto mesh = unitTriangle();
    for (int i = 0; i < 3; ++i)
        mesh->pushBackNormal(Vector3<float>(0, 0, 2));
    std::vector<PointNode> points;
    PointSampling::sampleMesh(*mesh, 20.0f, RawMaterial(), points, kIdentity);
    for (const PointNode& point : points) {
        EXPECT_DOUBLE_EQ(point.nz, 1.0);
        EXPECT_DOUBLE_EQ(point.nx, 0.0);
    }
    // Without normals the face's own normal stands in.
    auto bare = unitTriangle();
    points.clear();
    PointSampling::sampleMesh(*bare, 20.0f, RawMaterial(), points, Matrix4<float>::Rotation(Vector3<float>(1, 0, 0), std::numbers::pi_v<float> / 2));
    ASSERT_FALSE(points.empty());
    for (const PointNode& point : points)
        EXPECT_NEAR(point.ny, -1.0, 1e-6);
}

TEST(PointSampling, TexturedMeshesTakeTexelColoursAndClampAtTheEdge)
{
    const platform::win::test::ScratchFolder scratch;
    const auto path = writeImage(scratch, 4, 3);
    RawMaterial material;
    material.textureTag(L"tex0");
    material.loadTexture(path.wstring());
    ASSERT_NE(material.getTexture(), nullptr);

    // Every corner at (1, 1): the last column and row.
    auto mesh = unitTriangle();
    for (int i = 0; i < 3; ++i)
        mesh->pushBackTextureCoord(Vector2<float>(1.0f, 1.0f));
    std::vector<PointNode> points;
    PointSampling::sampleMesh(*mesh, 10.0f, material, points, kIdentity);
    ASSERT_EQ(points.size(), 5u);
    for (const PointNode& point : points) {
        EXPECT_EQ(point.r, 30u);
        EXPECT_EQ(point.g, 20u);
        EXPECT_EQ(point.b, 7u);
        EXPECT_EQ(point.a, 255u);
    }

    // The same material on a mesh without texture coordinates: default grey.
    auto untextured = unitTriangle();
    points.clear();
    PointSampling::sampleMesh(*untextured, 10.0f, material, points, kIdentity);
    for (const PointNode& point : points)
        EXPECT_EQ(point.r, 204u);
}

TEST(PointSampling, AppendsAfterExistingRecords)
{
    auto mesh = flatSquare();
    std::vector<PointNode> points(2);
    points[0].x = 123.0;
    PointSampling::sampleMesh(*mesh, 4.0f, RawMaterial(), points, kIdentity);
    PointSampling::sampleMesh(*mesh, 4.0f, RawMaterial(), points, kIdentity);
    EXPECT_EQ(points.size(), 2u + 4u + 4u);
    EXPECT_EQ(points[0].x, 123.0);
    EXPECT_EQ(points[1].flag, 0) << "records already there are left alone";
}

TEST(PointSampling, ModelSamplesFullResolutionNodesWithAMatchingMaterial)
{
    auto model = std::make_shared<Model>();
    const auto addNode = [&](std::uint16_t level, const wchar_t* name) {
        auto node = std::make_shared<Node>(UIntIndexType, level);
        // A 2 x 2 square of area 4 (model units).
        addPositions(node->mesh, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
        addIndices(node->mesh, {0, 1, 2, 0, 2, 3});
        node->name = VxmBasicString<wchar_t>(name);
        model->nodes.push_back(node);
    };
    addNode(15, L"leaf");
    addNode(14, L"leaf");
    addNode(15, L"stone");
    RawMaterial leaf;
    leaf.materialName(L"Leaf");
    model->materials.push_back(leaf);
    // The placement scales model units by 1000 into metres.
    model->worldMatrix = Matrix4<float>::Scale(Vector3<float>(1000, 1000, 1000), Vector3<float>(0, 0, 0));
    std::vector<PointNode> points;
    PointSampling::sampleModel(model, 3.0f, points);
    // d = 3 / 1e6 * 1000^2 = 3 per square unit over area 4.
    EXPECT_EQ(points.size(), 12u);
    for (const PointNode& point : points)
        EXPECT_LE(point.x, 2000.0 + 1e-6);

    PointSampling::sampleModel(nullptr, 3.0f, points);
    PointSampling::sampleModel(std::make_shared<Model>(), 3.0f, points);
    EXPECT_EQ(points.size(), 12u);
    EXPECT_EQ(PointSampling::MAX_POINTS, 10000000u);
}
