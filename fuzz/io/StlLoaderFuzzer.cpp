// Arbitrary bytes as a .stl file through the Stl loader.
#include "LoaderFuzzing.h"
#include "io/StlFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Morvik::IO::StlFileLoader loader;
    return LoaderFuzzing::run(loader, "stl", data, size);
}
