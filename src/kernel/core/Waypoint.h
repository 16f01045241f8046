#pragma once

#include <cstdint>
#include <string>

namespace Morvik::Core {

// One recorded profiler waypoint; every figure is measured since the previous
// waypoint (or since the profiler started).
struct Waypoint {
    std::wstring name;
    std::int64_t elapsed = 0; // milliseconds
    std::int64_t frames = 0;
    std::int64_t memory = 0; // bytes; negative when memory was released
};

} // namespace Morvik::Core
