#pragma once
// Shared helpers of the loader tests: a scratch folder, file writers and the
// one mesh validation every loaded mesh goes through.

#include "common/objects/Node.h"
#include "common/objects/RawMesh.h"
#include "platform/win/TextCodec.h"
#include "platform/win/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace MeshTest {

// The common scratch folder, with paths as the loaders take them.
class ScratchFolder {
public:
    std::filesystem::path file(const std::string& name) const { return path() / name; }
    // Names are UTF-8; the platform codec turns them into wide paths (a
    // std::filesystem::path's own wstring() throws on non-ASCII names).
    std::wstring wide(const std::string& name) const { return ::platform::win::fromOsText(file(name).string()); }
    std::wstring write(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(file(name).parent_path());
        std::ofstream out(file(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return wide(name);
    }
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    ::platform::win::test::ScratchFolder m_folder;
};

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t indexAt(const Morvik::Objects::RawMesh& mesh, std::size_t i)
{
    return mesh.indexAt(i);
}

// Indices in range and whole triangles; every per-vertex array empty or one
// element per position.
inline ::testing::AssertionResult validate(const Morvik::Objects::RawMesh& mesh)
{
    const std::size_t positions = mesh.positionsSize();
    if (mesh.indicesSize() % 3 != 0) return ::testing::AssertionFailure() << "index count not a multiple of 3";
    for (std::size_t i = 0; i < mesh.indicesSize(); ++i)
        if (mesh.indexAt(i) >= positions)
            return ::testing::AssertionFailure() << "index " << i << " = " << mesh.indexAt(i) << " of " << positions;
    auto perVertex = [positions](std::size_t n) { return n == 0 || n == positions; };
    if (!perVertex(mesh.normalsSize())) return ::testing::AssertionFailure() << "normals " << mesh.normalsSize();
    if (!perVertex(mesh.textureCoordsSize()))
        return ::testing::AssertionFailure() << "texture coordinates " << mesh.textureCoordsSize();
    return ::testing::AssertionSuccess();
}

inline std::string testdata(const std::string& name)
{
    return std::string(LUMORA_TESTDATA_DIR) + "/" + name;
}

} // namespace MeshTest
