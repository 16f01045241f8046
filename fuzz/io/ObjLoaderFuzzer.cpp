// Arbitrary bytes as a .obj file through the Obj loader.
#include "LoaderFuzzing.h"
#include "io/ObjFileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Morvik::IO::ObjFileLoader loader;
    return LoaderFuzzing::run(loader, "obj", data, size);
}
