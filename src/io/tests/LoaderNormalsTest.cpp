// Every loader hands out unit vertex normals, whatever the order of the
// triangles in the file and whatever length the file's own normals have.

#include "MeshTestSupport.h"
#include "common/objects/Node.h"
#include "io/MeshIOService.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A unit square in the z = 0 plane, split along its diagonal p0-p2.
constexpr float kSquare[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

std::string binaryStl(const std::vector<std::array<int, 3>>& triangles, float normalZ)
{
    std::string bytes(80, ' ');
    const auto count = static_cast<std::uint32_t>(triangles.size());
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (const auto& t : triangles) {
        const float normal[3] = {0, 0, normalZ};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        for (int corner : t) bytes.append(reinterpret_cast<const char*>(kSquare[corner]), 12);
        bytes.append(2, '\0');
    }
    return bytes;
}

std::string asciiStl(const std::vector<std::array<int, 3>>& triangles, float normalZ)
{
    std::string text = "solid square\n";
    for (const auto& t : triangles) {
        text += "facet normal 0 0 " + std::to_string(normalZ) + "\nouter loop\n";
        for (int corner : t)
            text += "vertex " + std::to_string(kSquare[corner][0]) + " " + std::to_string(kSquare[corner][1]) + " 0\n";
        text += "endloop\nendfacet\n";
    }
    return text + "endsolid square\n";
}

} // namespace

TEST(LoaderNormals, AreUnitWhateverTheTriangleOrderAndTheFileNormals)
{
    MeshTest::ScratchFolder folder;
    // The first corner of the first triangle on one facet only, or on both.
    const std::vector<std::array<int, 3>> singleFirst = {{1, 2, 0}, {0, 2, 3}};
    const std::vector<std::array<int, 3>> sharedFirst = {{0, 1, 2}, {0, 2, 3}};
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"single-first.stl", binaryStl(singleFirst, 1.0f)},
        {"shared-first.stl", binaryStl(sharedFirst, 1.0f)},
        {"long-normals.stl", binaryStl(singleFirst, 4.0f)},
        {"single-first-ascii.stl", asciiStl(singleFirst, 1.0f)},
        {"given-normals.obj", "v 1 0 0\nv 1 1 0\nv 0 0 0\nv 0 1 0\nvn 0 0 1\nvn 0 0 3\n"
                              "f 1//1 2//2 3//1\nf 3//1 2//2 4//2\n"},
        {"square.ply", "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                       "property float z\nelement face 2\nproperty list uchar int vertex_indices\nend_header\n"
                       "0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 1 2 0\n3 0 2 3\n"},
        {"given-normals.ply", "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\n"
                              "property float z\nproperty float nx\nproperty float ny\nproperty float nz\n"
                              "element face 2\nproperty list uchar int vertex_indices\nend_header\n"
                              "0 0 0 0 0 1\n1 0 0 0 0 2\n1 1 0 0 0 1\n0 1 0 0 0 3\n3 1 2 0\n3 0 2 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = Morvik::IO::MeshIOService::loadMeshSynchronously(folder.write(c.name, c.bytes));
        ASSERT_TRUE(model);
        ASSERT_EQ(model->nodes.size(), 1u);
        const auto& mesh = std::dynamic_pointer_cast<Morvik::Objects::Node>(model->nodes[0])->mesh;
        ASSERT_EQ(mesh.normalsSize(), mesh.positionsSize());
        for (std::size_t v = 0; v < mesh.normalsSize(); ++v) {
            const auto& n = mesh.normalAt(v);
            EXPECT_NEAR(n.x, 0.0f, 1e-6f) << "vertex " << v;
            EXPECT_NEAR(n.y, 0.0f, 1e-6f) << "vertex " << v;
            EXPECT_NEAR(n.z, 1.0f, 1e-6f) << "vertex " << v;
        }
    }
}
