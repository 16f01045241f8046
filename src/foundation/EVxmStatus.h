#pragma once

#include <cstdint>

namespace Morvik::Core {

// Result of the kernel's operations and of the platform queries of the common
// library. Returned by value; 0 always means success. The kernel adds its own
// values after the two shared ones.
enum EVxmStatus : std::int32_t {
    VXM_STATUS_SUCCESS = 0,
    VXM_STATUS_FAILURE = 1,
    // The profiler is stopped: a waypoint was not recorded.
    VXM_STATUS_NOT_RUNNING = 2,
};

} // namespace Morvik::Core
