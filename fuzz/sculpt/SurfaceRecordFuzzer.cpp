// Feeds arbitrary bytes to the surface record reader (mesh, polygons, lists,
// UV layers, materials with images, tags), which must end every input with a
// result or its fatal-assertion exception, never reading past the bytes.
#include "sculpt/libgeometry/base/BinarySerializer.h"
#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool bQuiet = [] {
        gsk::lgSetAssertReportSink([](const std::string&) {});
        return true;
    }();
    (void)bQuiet;
    gsk::BinarySerializer bytes(std::vector<std::uint8_t>(data, data + size));
    gsk::GSurface surface;
    try {
        surface.Restore(bytes, nullptr);
    } catch (const char*) {
    }
    return 0;
}
