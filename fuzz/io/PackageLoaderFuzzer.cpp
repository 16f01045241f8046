// Arbitrary bytes as a model package: the loader, then the package queries.
#include "LoaderFuzzing.h"
#include "io/VxmPackageLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Morvik::IO::VxmPackageLoader loader;
    const LoaderFuzzing::ScratchFile input("vxm", data, size);
    LoaderFuzzing::load(loader, input);
    Morvik::IO::VxmPackageLoader::isCorrupted(input.widePath());
    std::uint64_t thumbnailSize = 0;
    loader.getThumbnailData(input.widePath(), thumbnailSize);
    return 0;
}
