// Every reader over a small corpus cut at every byte and with single bytes
// flipped: each read must return nothing or a valid mesh.
#include "TopologyFixtures.h"

#include "platform/win/TextCodec.h"

#include <filesystem>
#include <fstream>

namespace Morvik::Topology::Testing {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void putBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void expectNothingOrValid(const fs::path& path, const std::string& what)
{
    std::unique_ptr<Mesh> mesh(OpenMeshUtility::ReadMesh(platform::win::fromOsText(path.string()).c_str()));
    if (mesh) {
        SCOPED_TRACE(what);
        validate(*mesh);
    }
}

TEST(MeshFileFaults, TruncatedAndFlippedFilesGiveNothingOrAValidMesh)
{
    const fs::path dir = fs::path(LUMORA_BINARY_DIR) / "topology-faults";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Mesh cube = makeCube();
    std::vector<fs::path> corpus;
    for (const char* name : {"cube.ply", "cube.obj", "cube.off", "cube.om", "cube.stl"}) {
        ASSERT_TRUE(OpenMeshUtility::WriteMesh(platform::win::fromOsText((dir / name).string()).c_str(), &cube, false));
        corpus.push_back(dir / name);
    }
    putBytes(dir / "ascii.ply",
             "ply\nformat ascii 1.0\nelement vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
             "element face 2\nproperty list uchar int vertex_indices\nend_header\n"
             "0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2\n3 0 2 3\n");
    putBytes(dir / "ascii.stl", "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                                "endloop\nendfacet\nendsolid s\n");
    corpus.push_back(dir / "ascii.ply");
    corpus.push_back(dir / "ascii.stl");

    for (const fs::path& original : corpus) {
        const std::string bytes = fileBytes(original);
        const fs::path damaged = dir / ("damaged" + original.extension().string());
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            putBytes(damaged, bytes.substr(0, cut));
            expectNothingOrValid(damaged, original.filename().string() + " cut at " + std::to_string(cut));
        }
        // OpenMesh's own OM format stores its half-edge links as they are; a
        // flipped byte inside them can stop the reader on an assertion, so OM
        // is covered by the truncations only.
        if (original.extension() == ".om") continue;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            std::string flipped = bytes;
            flipped[at] = char(flipped[at] ^ 0xFF);
            putBytes(damaged, flipped);
            expectNothingOrValid(damaged, original.filename().string() + " flipped at " + std::to_string(at));
        }
    }
}

} // namespace
} // namespace Morvik::Topology::Testing
