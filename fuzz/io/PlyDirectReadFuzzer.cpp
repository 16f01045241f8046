// Arbitrary bytes as a .ply file, read straight and through the topology
// interface: both must give the same model (same positions in the same
// order, same triangles) or the same refusal; any difference traps.
#include "LoaderFuzzing.h"
#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "io/detail/PlyModelReading.h"

#include <cstring>

namespace {

bool sameMesh(const Morvik::Objects::RawMesh& a, const Morvik::Objects::RawMesh& b)
{
    if (a.positionsSize() != b.positionsSize() || a.indicesSize() != b.indicesSize()) return false;
    if (a.positionsSize() && std::memcmp(a.positionsData(), b.positionsData(), a.positionsSize() * 12) != 0) return false;
    for (std::size_t i = 0; i < a.indicesSize(); ++i)
        if (a.indexAt(i) != b.indexAt(i)) return false;
    return LoaderFuzzing::consistent(a);
}

bool sameModel(const Morvik::Objects::Model& a, const Morvik::Objects::Model& b)
{
    if (a.nodes.size() != b.nodes.size() || a.materials.size() != b.materials.size()) return false;
    for (std::size_t n = 0; n < a.nodes.size(); ++n) {
        const auto* x = dynamic_cast<const Morvik::Objects::Node*>(a.nodes[n].get());
        const auto* y = dynamic_cast<const Morvik::Objects::Node*>(b.nodes[n].get());
        if (!x || !y || !sameMesh(x->mesh, y->mesh)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::filesystem::path path = [] {
        const std::string stamp = std::to_string(std::filesystem::file_time_type::clock::now().time_since_epoch().count());
        return std::filesystem::temp_directory_path() / ("lumora_fuzz_ply_direct_" + stamp + ".ply");
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::wstring directError, referenceError;
    const auto direct = Morvik::IO::detail::readPlyModel(path.wstring(), directError);
    const auto reference = Morvik::IO::detail::readPlyThroughTopology(path.wstring(), referenceError);
    if (bool(direct) != bool(reference) || directError != referenceError) __builtin_trap();
    if (direct && !sameModel(*direct, *reference)) __builtin_trap();
    return 0;
}
