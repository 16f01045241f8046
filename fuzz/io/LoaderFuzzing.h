#pragma once
// Drives one mesh loader over arbitrary bytes written to a scratch file with
// the loader's extension. Every run must end in an error or in meshes whose
// indices and per-vertex arrays are consistent; anything else traps. The
// scratch file is removed when the input is done, so that long runs leave
// nothing behind.

#include "common/objects/Node.h"
#include "io/IFileLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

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

// The input bytes as a file of this process with the extension, for as long
// as the object lives.
class ScratchFile {
public:
    ScratchFile(const std::string& extension, const uint8_t* data, size_t size)
        : m_path(std::filesystem::temp_directory_path()
                 / ("lumora_fuzz_input_" + std::to_string(::getpid()) + "." + extension))
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // The path is ASCII, so its wide form needs no codec.
    std::wstring widePath() const { return m_path.wstring(); }

private:
    std::filesystem::path m_path;
};

inline void load(Morvik::IO::IFileLoader& loader, const ScratchFile& input)
{
    Morvik::IO::MeshStatus status = Morvik::IO::MeshStatus::LoadFailed;
    auto model = loader.LoadStream(input.widePath(), status);
    while (model && !loader.EndOfStream()) {
        auto node = std::dynamic_pointer_cast<Morvik::Objects::Node>(loader.ReadGroup());
        if (!node) break;
        if (!consistent(node->mesh)) __builtin_trap();
    }
    loader.UnloadStream();
}

inline int run(Morvik::IO::IFileLoader& loader, const std::string& extension, const uint8_t* data, size_t size)
{
    const ScratchFile input(extension, data, size);
    load(loader, input);
    return 0;
}

} // namespace LoaderFuzzing
