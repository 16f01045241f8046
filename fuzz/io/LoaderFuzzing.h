#pragma once
// Drives one mesh loader over arbitrary bytes written to a scratch file with
// the loader's extension. Every run must end in an error or in meshes whose
// indices and per-vertex arrays are consistent; anything else traps.

#include "common/objects/Node.h"
#include "io/IFileLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace LoaderFuzzing {

inline bool consistent(const Morvik::Objects::RawMesh& mesh)
{
    const std::size_t positions = mesh.positionsSize();
    if (mesh.indicesSize() % 3 != 0) return false;
    for (std::size_t i = 0; i < mesh.indicesSize(); ++i)
        if (mesh.indexAt(i) >= positions) return false;
    const auto perVertex = [positions](std::size_t n) { return n == 0 || n == positions; };
    return perVertex(mesh.normalsSize()) && perVertex(mesh.textureCoordsSize());
}

// The scratch file of this process for the extension.
inline std::filesystem::path lastPath(const Morvik::IO::IFileLoader&, const std::string& extension)
{
    static const std::string stamp = std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
    return std::filesystem::temp_directory_path() / ("lumora_fuzz_input_" + stamp + "." + extension);
}

inline int run(Morvik::IO::IFileLoader& loader, const std::string& extension, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = lastPath(loader, extension);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Morvik::IO::MeshStatus status = Morvik::IO::MeshStatus::LoadFailed;
    auto model = loader.LoadStream(path.wstring(), status);
    while (model && !loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup());
        if (!node) break;
        if (!consistent(node->mesh)) __builtin_trap();
    }
    loader.UnloadStream();
    return 0;
}

} // namespace LoaderFuzzing
