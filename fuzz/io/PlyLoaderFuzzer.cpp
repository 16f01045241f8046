// Arbitrary bytes as a .ply file through the Ply loader.
#include "LoaderFuzzing.h"
#include "io/PlyFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Morvik::IO::PlyFileLoader loader;
    return LoaderFuzzing::run(loader, "ply", data, size);
}
