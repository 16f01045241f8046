// Feeds arbitrary bytes to the scene archive reader (".mix": document length,
// XML document, blocks section), which must end every input with a result,
// never reading past the bytes or following the document out of the file.
#include "sculpt/libgeometry/base/SceneArchive.h"
#include "sculpt/libgeometry/base/lgAssert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string sPath = [] {
        gsk::lgSetAssertReportSink([](const std::string&) {});
        return "/tmp/scene_archive_fuzzer_" + std::to_string(::getpid()) + ".mix";
    }();
    {
        std::ofstream file(sPath, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    px::SceneArchive archive;
    try {
        archive.RestoreFromFile(std::wstring(sPath.begin(), sPath.end()));
    } catch (const char*) {
    }
    std::remove(sPath.c_str());
    return 0;
}
