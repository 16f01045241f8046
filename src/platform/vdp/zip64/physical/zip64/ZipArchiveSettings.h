#pragma once

#include <cstdint>

namespace norvel::platform::zip64 {

struct ZipArchiveSettings {
    std::uint32_t cacheSize = 65536;      // 0: deflated entries are read without the cache controller
    std::uint32_t cacheDivisions = 16;    // controller block size = cacheSize / cacheDivisions
    std::uint32_t readBufferSize = 16384; // buffer over entry read streams
    std::uint32_t writeBufferSize = 65536; // chunk size of entry write streams
    std::uint32_t spareSize = 65536;
};

} // namespace norvel::platform::zip64
