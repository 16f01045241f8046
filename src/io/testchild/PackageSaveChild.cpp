// Saves a model package for the kill test: builds the model of the given
// version, says so with one line on its output, then saves it over the target.
//
//   package_save_child <target.vxm> <version>

#include "KillTestModel.h"
#include "io/MeshIOService.h"
#include "platform/win/TextCodec.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: package_save_child <target.vxm> <version>\n");
        return 2;
    }
    const std::wstring target = platform::win::utf8ToWide(argv[1]);
    auto model = KillTestModel::make(std::atoi(argv[2]));
    std::fputs("saving\n", stdout);
    std::fflush(stdout);
    return Morvik::IO::MeshIOService::writeMeshSynchronously(target, model) ? 0 : 1;
}
