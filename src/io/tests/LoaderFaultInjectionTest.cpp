// Every loader over a small corpus, truncated at every byte and with single
// bytes changed: each run must end in an error or in valid meshes.

#include "io/ObjFileLoader.h"
#include "io/PlyFileLoader.h"
#include "io/StlFileLoader.h"
#include "io/MeshIOService.h"
#include "io/VxmPackageLoader.h"

#include "MeshTestSupport.h"
#include "common/objects/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Morvik::IO::IFileLoader;
using Morvik::IO::MeshStatus;

namespace {

struct CorpusFile {
    std::string name;  // the name the loader sees (its extension picks the mode)
    std::string bytes;
    std::function<std::shared_ptr<IFileLoader>()> makeLoader;
};

// Loads and reads every group; returns an empty text when the run was sound.
std::string runOnce(const CorpusFile& file, const MeshTest::ScratchFolder& folder, const std::string& bytes)
{
    const std::wstring path = folder.write(file.name, bytes);
    auto loader = file.makeLoader();
    MeshStatus status = MeshStatus::LoadFailed;
    auto model = loader->LoadStream(path, status);
    if (!model) return status == MeshStatus::StreamOpened ? "no model but StreamOpened" : "";
    if (status != MeshStatus::StreamOpened) return "model without StreamOpened";
    while (!loader->EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader->ReadGroup());
        if (!node) return "";
        const auto valid = MeshTest::validate(node->mesh);
        if (!valid) return valid.message();
    }
    loader->UnloadStream();
    return "";
}

// A small package of two nodes on two levels with a material, written here.
std::string packageBytes()
{
    MeshTest::ScratchFolder folder;
    auto model = std::make_shared<Morvik::Objects::Model>();
    for (std::uint16_t level : {std::uint16_t(2), std::uint16_t(15)}) {
        auto node = std::make_shared<Morvik::Objects::Node>(Morvik::Objects::UShortIndexType, level);
        for (int i = 0; i < 3; ++i) node->mesh.pushBackPosition(Morvik::Objects::Vector3<float>(float(i), float(level), 0.0f));
        for (std::uint16_t i : {std::uint16_t(0), std::uint16_t(1), std::uint16_t(2)}) node->mesh.pushBackIndex(i);
        model->nodes.push_back(node);
    }
    Morvik::Objects::RawMaterial material;
    material.materialName(L"m");
    model->materials.push_back(material);
    const std::wstring path = folder.wide("seed.vxm");
    EXPECT_TRUE(Morvik::IO::MeshIOService::writeMeshSynchronously(path, model));
    return MeshTest::readFile(folder.file("seed.vxm"));
}

std::vector<CorpusFile> corpus()
{
    auto obj = [] { return std::make_shared<Morvik::IO::ObjFileLoader>(); };
    auto stl = [] { return std::make_shared<Morvik::IO::StlFileLoader>(); };
    auto ply = [] { return std::make_shared<Morvik::IO::PlyFileLoader>(); };
    std::string binaryPly = "ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\n"
                            "property float y\nproperty float z\nelement face 1\n"
                            "property list uchar int vertex_indices\nend_header\n";
    const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    binaryPly.append(reinterpret_cast<const char*>(corners), sizeof(corners));
    const char face[13] = {3, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    binaryPly.append(face, sizeof(face));
    const std::string asciiStl = "solid s\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n"
                                 "   vertex 0 1 0\n  endloop\n endfacet\nendsolid s\n";
    return {
        {"textured_cube.obj", MeshTest::readFile(MeshTest::testdata("models/textured_cube.obj")), obj},
        {"odd.obj",
         "mtllib textured_cube.mtl\nv 1 2 \\\n3\nv 4 5 6\nvt 0 1\nvn 0 0 1\nv 7 8 9\nusemtl checker\n"
         "f -1/1/1 -2/-1/-1 -3/1\nf 1//1 2//1 3//1 1//1\n",
         obj},
        {"cube.stl", MeshTest::readFile(MeshTest::testdata("models/cube.stl")), stl},
        {"cube.stlb", MeshTest::readFile(MeshTest::testdata("models/cube.stl")), stl},
        {"ascii.stl", asciiStl, stl},
        {"ascii.stla", asciiStl, stl},
        {"cube.ply", MeshTest::readFile(MeshTest::testdata("models/cube.ply")), ply},
        {"binary.ply", binaryPly, ply},
        {"model.vxm", packageBytes(), [] { return std::make_shared<Morvik::IO::VxmPackageLoader>(); }},
    };
}

} // namespace

TEST(LoaderFaultInjection, TruncatedAndDamagedFilesGiveErrorsOrValidMeshes)
{
    MeshTest::ScratchFolder folder;
    folder.write("textured_cube.mtl", MeshTest::readFile(MeshTest::testdata("models/textured_cube.mtl")));
    for (const CorpusFile& file : corpus()) {
        SCOPED_TRACE(file.name);
        ASSERT_FALSE(file.bytes.empty());
        ASSERT_EQ(runOnce(file, folder, file.bytes), "");
        for (std::size_t length = 0; length < file.bytes.size(); ++length) {
            const std::string outcome = runOnce(file, folder, file.bytes.substr(0, length));
            EXPECT_EQ(outcome, "") << "truncated to " << length << " bytes";
        }
        const char replacements[] = {'\0', '\n', '\\', '/', '-', '9', char(0xFF), char(0x80)};
        for (std::size_t at = 0; at < file.bytes.size(); ++at) {
            std::string damaged = file.bytes;
            damaged[at] = replacements[at % sizeof(replacements)];
            EXPECT_EQ(runOnce(file, folder, damaged), "") << "byte " << at << " changed";
            damaged[at] = static_cast<char>(file.bytes[at] ^ 0x01);
            EXPECT_EQ(runOnce(file, folder, damaged), "") << "byte " << at << " flipped";
        }
    }
}
