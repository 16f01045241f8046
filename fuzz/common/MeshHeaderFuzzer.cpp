// Feeds arbitrary bytes to the mesh header reader, which must stop cleanly
// at whatever it cannot read.
#include "common/objects/VxmMeshHeader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Morvik::Objects::VxmMeshHeader header;
    in >> header;
    return 0;
}
