#pragma once
// Small raw meshes shared by the mesh, model and sampling tests, and the one
// validity check every produced mesh goes through.

#include "common/objects/RawMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>

namespace MeshFixtures {

using Morvik::Objects::RawMesh;
using Morvik::Objects::Vector2;
using Morvik::Objects::Vector3;

inline void addPositions(const RawMesh& mesh, std::initializer_list<Vector3<float>> positions)
{
    for (const auto& p : positions)
        mesh.pushBackPosition(p);
}

inline void addIndices(const RawMesh& mesh, std::initializer_list<std::uint32_t> indices)
{
    for (const std::uint32_t i : indices) {
        if (mesh.indexType() == Morvik::Objects::UIntIndexType)
            mesh.pushBackIndex(i);
        else
            mesh.pushBackIndex(static_cast<std::uint16_t>(i));
    }
}

// (0,0,0), (1,0,0), (0,1,0): area 0.5, normal +z.
inline std::unique_ptr<RawMesh> unitTriangle(Morvik::Objects::MeshIndexType type = Morvik::Objects::UIntIndexType)
{
    auto mesh = std::make_unique<RawMesh>(type);
    addPositions(*mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    addIndices(*mesh, {0, 1, 2});
    return mesh;
}

// The unit square in z = 0 as two triangles, texture coordinates equal to x
// and y, so u grows along x and v along y.
inline std::unique_ptr<RawMesh> flatSquare()
{
    auto mesh = std::make_unique<RawMesh>(Morvik::Objects::UIntIndexType);
    addPositions(*mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    for (const auto& uv : {Vector2<float>(0, 0), Vector2<float>(1, 0), Vector2<float>(1, 1), Vector2<float>(0, 1)})
        mesh->pushBackTextureCoord(uv);
    addIndices(*mesh, {0, 1, 2, 0, 2, 3});
    return mesh;
}

// A side x side grid of quads in z = 0, two triangles each.
inline std::unique_ptr<RawMesh> grid(std::uint32_t side)
{
    auto mesh = std::make_unique<RawMesh>(Morvik::Objects::UIntIndexType);
    for (std::uint32_t y = 0; y <= side; ++y)
        for (std::uint32_t x = 0; x <= side; ++x)
            mesh->pushBackPosition(Vector3<float>(float(x), float(y), 0.0f));
    for (std::uint32_t y = 0; y < side; ++y)
        for (std::uint32_t x = 0; x < side; ++x) {
            const std::uint32_t a = y * (side + 1) + x;
            addIndices(*mesh, {a, a + 1, a + side + 2, a, a + side + 2, a + side + 1});
        }
    return mesh;
}

// Indices in range and every per-vertex array empty or one per position.
inline void validate(const RawMesh& mesh)
{
    for (std::size_t k = 0; k < mesh.indicesSize(); ++k)
        ASSERT_LT(mesh.indexAt(k), mesh.positionsSize()) << "index " << k;
    for (const std::size_t count :
         {mesh.normalsSize(), mesh.tangentsSize(), mesh.bitangentsSize(), mesh.textureCoordsSize()})
        ASSERT_TRUE(count == 0 || count == mesh.positionsSize());
}

inline void expectNear(const Vector3<float>& actual, const Vector3<float>& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace MeshFixtures
