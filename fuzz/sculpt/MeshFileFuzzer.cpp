// Feeds arbitrary bytes to the sculpting library's mesh file readers. The
// first byte picks the format (OBJ, STL, PLY, OFF, AMF); the rest is the
// file. Every input must end with a result, never a read past the bytes.
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/win/TextCodec.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool bQuiet = [] {
        gsk::lgSetAssertReportSink([](const std::string&) {});
        return true;
    }();
    (void)bQuiet;
    if (size == 0)
        return 0;
    static const char* const kExtensions[] = {".obj", ".stl", ".ply", ".off", ".amf"};
    const std::string path = "/tmp/sculpt_mesh_file_fuzzer_" + std::to_string(::getpid()) + kExtensions[data[0] % 5];
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    }
    gsk::MeshFileReader reader(platform::win::fromOsText(path));
    try {
        reader.Read();
    } catch (const char*) {
    }
    ::unlink(path.c_str());
    return 0;
}
