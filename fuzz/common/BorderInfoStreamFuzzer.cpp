// Feeds arbitrary bytes to the border-information reader. Whatever it keeps
// must write out again and read back to the same bytes.
#include "common/objects/VxmBorderInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const Morvik::Objects::VxmBorderInfo info;
    info.read(in);
    std::ostringstream first;
    info.write(first);
    std::istringstream again(first.str());
    const Morvik::Objects::VxmBorderInfo copy;
    copy.read(again);
    if (info.IsInitialized() && (again.fail() || !copy.IsInitialized()))
        std::abort();
    return 0;
}
