#pragma once

#include <cstdint>
#include <string>

namespace Morvik::Objects {

struct LODUtils {
    LODUtils() = default;
    LODUtils(const LODUtils&) = default;
    LODUtils& operator=(const LODUtils&) { return *this; }
    LODUtils& operator=(LODUtils&&) noexcept { return *this; }

    // The tag under which the texture of a level of detail is stored: for
    // levels 1 to 15 the tag followed by "LVL-" and the level ("tex0LVL-3"),
    // for any other level the tag itself.
    static std::wstring GenerateLODTextureTag(const std::wstring& tag, std::int32_t level);
};

} // namespace Morvik::Objects
