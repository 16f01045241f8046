#include "MeshFixtures.h"

#include "common/objects/Matrix4.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Morvik::Objects;
using namespace MeshFixtures;

TEST(RawMesh, NewMeshIsEmptyAndInvalidForBothWidths)
{
    for (const MeshIndexType type : {UShortIndexType, UIntIndexType}) {
        const RawMesh mesh(type);
        EXPECT_TRUE(mesh.isEmpty());
        EXPECT_FALSE(mesh.isValid());
        EXPECT_EQ(mesh.indicesData(), nullptr);
        EXPECT_EQ(mesh.indexType(), type);
    }
}

TEST(RawMesh, IndexOverloadsAcceptOnlyTheirOwnWidth)
{
    const RawMesh narrow(UShortIndexType);
    EXPECT_FALSE(narrow.pushBackIndex(std::uint32_t(7)));
    EXPECT_EQ(narrow.indicesSize(), 0u);
    EXPECT_TRUE(narrow.pushBackIndex(std::uint16_t(7)));
    EXPECT_EQ(narrow.indexAt(0), 7u);
    EXPECT_EQ(*static_cast<const std::uint16_t*>(narrow.indicesData()), 7u);

    const RawMesh wide(UIntIndexType);
    EXPECT_FALSE(wide.pushBackIndex(std::uint16_t(7)));
    EXPECT_TRUE(wide.pushBackIndex(std::uint32_t(70000)));
    EXPECT_EQ(wide.indexAt(0), 70000u);
}

struct ValidityCase {
    const char* name;
    std::size_t normals;
    std::size_t colors;
    std::size_t textureCoords;
    bool valid;
};

class RawMeshValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(RawMeshValidity, OptionalArraysMustBeEmptyOrOnePerPosition)
{
    const auto& c = GetParam();
    auto mesh = unitTriangle();
    mesh->resizeNormals(c.normals);
    mesh->resizevertexColors(c.colors);
    mesh->resizeTextureCoords(c.textureCoords);
    EXPECT_EQ(mesh->isValid(), c.valid) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Arrays, RawMeshValidity,
                         ::testing::Values(ValidityCase{"two normals", 2, 0, 0, false},
                                           ValidityCase{"no normals", 0, 0, 0, true},
                                           ValidityCase{"three normals", 3, 0, 0, true},
                                           ValidityCase{"colours not checked", 0, 1, 0, true},
                                           ValidityCase{"short uvs", 0, 0, 2, false}));

TEST(RawMesh, ResizeAppendsZerosAndClearKeepsSurfaceData)
{
    const RawMesh mesh(UIntIndexType);
    mesh.resizeNormals(4);
    ASSERT_EQ(mesh.normalsSize(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        expectNear(mesh.normalAt(i), Vector3<float>(0, 0, 0), 0.0f);
    mesh.resizevertexColors(2);
    EXPECT_EQ(mesh.vertexColorAt(1), 0u);
    mesh.resizeSurfaceData(3);
    EXPECT_EQ(mesh.getSurfaceDataAtFaceIndex(2).getWidth(), 1u);
    mesh.clear();
    EXPECT_EQ(mesh.surfaceDataSize(), 3u);
    EXPECT_EQ(mesh.normalsSize(), 0u);
    EXPECT_EQ(RawMesh::computeFaceIndexFromPolygonIndex(5), 1u);
    EXPECT_EQ(RawMesh::computeFaceIndexFromPolygonIndex(6), 2u);
}

TEST(RawMesh, ReserveBeyondTheLimitThrowsAndLeavesTheArray)
{
    const RawMesh mesh(UShortIndexType);
    mesh.pushBackIndex(std::uint16_t(1));
    EXPECT_THROW(mesh.reserveIndices(std::size_t(-1)), std::length_error);
    EXPECT_THROW(mesh.reservevertexColors(std::size_t(-1)), std::length_error);
    EXPECT_EQ(mesh.indicesSize(), 1u);
}

// --- index width conversion ---

struct ConversionCase {
    std::size_t positions;
    bool converts;
};

class RawMeshIndexConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(RawMeshIndexConversion, NarrowsOnlyBelow65535Positions)
{
    const auto& c = GetParam();
    const RawMesh mesh(UIntIndexType);
    mesh.resizePositions(c.positions);
    const std::uint32_t last = static_cast<std::uint32_t>(c.positions - 1);
    for (const std::uint32_t index : {0u, last, last / 2, 1u, last, 2u})
        mesh.pushBackIndex(index);
    EXPECT_EQ(mesh.convertToUShortIndexType(), c.converts);
    EXPECT_EQ(mesh.indicesSize(), 6u);
    EXPECT_EQ(mesh.indexType(), c.converts ? UShortIndexType : UIntIndexType);
    const std::uint32_t expected[] = {0u, last, last / 2, 1u, last, 2u};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(mesh.indexAt(k), expected[k]);
    if (c.converts) {
        EXPECT_FALSE(mesh.pushBackIndex(std::uint32_t(0))) << "the 32-bit array must stay unused";
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, RawMeshIndexConversion,
                         ::testing::Values(ConversionCase{3, true}, ConversionCase{65534, true},
                                           ConversionCase{65535, false}));

TEST(RawMesh, ConvertingANarrowMeshIsANoOp)
{
    auto mesh = unitTriangle(UShortIndexType);
    EXPECT_TRUE(mesh->convertToUShortIndexType());
    EXPECT_EQ(mesh->indicesSize(), 3u);
}

TEST(RawMesh, FlipTextureCoordVMirrorsV)
{
    const RawMesh mesh(UIntIndexType);
    mesh.pushBackTextureCoord(Vector2<float>(0.25f, 0.1f));
    mesh.flipTextureCoordV();
    EXPECT_FLOAT_EQ(mesh.textureCoordAt(0).x, 0.25f);
    EXPECT_FLOAT_EQ(mesh.textureCoordAt(0).y, 0.9f);
    mesh.flipTextureCoordV();
    EXPECT_NEAR(mesh.textureCoordAt(0).y, 0.1f, 1e-6f);
}

// --- transform ---

TEST(RawMesh, TranslationMovesPositionsAndBoundsButNotNormals)
{
    auto mesh = unitTriangle();
    mesh->calculate_normals();
    mesh->getBoundindBox(false);
    mesh->transform(Matrix4<float>::Translation(Vector3<float>(1, 2, 3)));
    expectNear(mesh->positionAt(1), Vector3<float>(2, 2, 3));
    expectNear(mesh->normalAt(0), Vector3<float>(0, 0, 1));
    const Box<double> box = mesh->getBoundindBox(false);
    EXPECT_DOUBLE_EQ(box.minX(), 1.0);
    EXPECT_DOUBLE_EQ(box.maxY(), 3.0);
    EXPECT_DOUBLE_EQ(box.minZ(), 3.0);
}

TEST(RawMesh, NonUniformScaleKeepsNormalsUnitAndPerpendicular)
{
    // A triangle on the plane x + y = 1; scaling x by 2 moves it onto
    // x / 2 + y = 1, whose unit normal is (1, 2, 0) / sqrt(5).
    const RawMesh mesh(UIntIndexType);
    addPositions(mesh, {{1, 0, 0}, {0, 1, 0}, {1, 0, 1}});
    addIndices(mesh, {0, 1, 2});
    mesh.calculate_normals();
    Matrix4<float> scale;
    scale.m0 = 2.0f;
    mesh.transform(scale);
    const float s = 1.0f / std::sqrt(5.0f);
    for (std::size_t v = 0; v < 3; ++v) {
        expectNear(mesh.normalAt(v), Vector3<float>(s, 2 * s, 0));
        const Vector3<float> edge = mesh.positionAt(1) - mesh.positionAt(0);
        EXPECT_NEAR(Vector3<float>::dot(mesh.normalAt(v), edge), 0.0f, 1e-5f);
    }
}

TEST(RawMesh, MirroringKeepsNormalsOnTheirSide)
{
    // Mirroring x maps the +z triangle's normals to +z still (the face
    // winding flips, the surface does not).
    auto mesh = unitTriangle();
    mesh->calculate_normals();
    Matrix4<float> mirror;
    mirror.m0 = -1.0f;
    mesh->transform(mirror);
    expectNear(mesh->normalAt(0), Vector3<float>(0, 0, 1));
}

TEST(RawMesh, TransformRenormalisesTangentsAndLeavesZeroNormalsZero)
{
    auto mesh = flatSquare();
    mesh->resizeNormals(4); // all zero
    mesh->pushBacktangent(Vector3<float>(1, 0, 0));
    mesh->resizeTangents(4);
    Matrix4<float> scale;
    scale.m0 = 3.0f;
    mesh->transform(scale);
    expectNear(mesh->normalAt(0), Vector3<float>(0, 0, 0), 0.0f);
    expectNear(mesh->tangentAt(0), Vector3<float>(1, 0, 0));
}

// --- move semantics and custom attributes ---

TEST(RawMesh, MovingHandsOverDataAndAttribute)
{
    auto source = unitTriangle();
    void* block = ::operator new(16);
    source->SetCustomAttribute(block);
    RawMesh moved(std::move(*source));
    EXPECT_EQ(moved.positionsSize(), 3u);
    EXPECT_EQ(moved.GetCustomAttribute(), block);
    EXPECT_EQ(source->GetCustomAttribute(), nullptr);
    source.reset(); // destroying the moved-from mesh is harmless

    RawMesh target(UShortIndexType);
    target.pushBackPosition(Vector3<float>(9, 9, 9));
    target.SetCustomAttribute(::operator new(8)); // released by the assignment
    target = std::move(moved);
    EXPECT_EQ(target.positionsSize(), 3u);
    EXPECT_EQ(target.indexType(), UIntIndexType);
    EXPECT_EQ(target.GetCustomAttribute(), block);
}
