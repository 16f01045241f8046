#pragma once

#include <cstdint>

namespace Morvik::Core {

// Log levels; the values are those of the logging library and pass through
// unchanged. A message is written when its level is at least the root level.
enum EVxmLogLevel : std::int32_t {
    VXM_LOG_TRACE = 0,
    VXM_LOG_DEBUG = 10000,
    VXM_LOG_INFO = 20000,
    VXM_LOG_WARN = 30000,
    VXM_LOG_ERROR = 40000,
    VXM_LOG_FATAL = 50000,
};

} // namespace Morvik::Core
