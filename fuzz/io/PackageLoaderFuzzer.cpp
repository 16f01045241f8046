// Arbitrary bytes as a model package: the loader, then the package queries.
#include "LoaderFuzzing.h"
#include "io/VxmPackageLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Morvik::IO::VxmPackageLoader loader;
    LoaderFuzzing::run(loader, "vxm", data, size);
    const std::wstring path = LoaderFuzzing::lastPath(loader, "vxm").wstring();
    Morvik::IO::VxmPackageLoader::isCorrupted(path);
    std::uint64_t thumbnailSize = 0;
    loader.getThumbnailData(path, thumbnailSize);
    return 0;
}
