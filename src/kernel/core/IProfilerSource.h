#pragma once

#include <cstdint>

namespace Morvik::Core {

// What the profiler reads at each waypoint; the graphics system provides it.
// The profiler never owns its source.
class IProfilerSource {
public:
    // Bytes the process uses (0 when unknown).
    virtual std::int64_t MemoryUsage() = 0;
    // Frames drawn so far.
    virtual std::int64_t FrameCount() = 0;

protected:
    ~IProfilerSource() = default;
};

} // namespace Morvik::Core
