#include "video/VideoBitrate.h"

namespace VXMQST {

std::int64_t effectiveVideoBitrate(std::int32_t width, std::int32_t height, std::int32_t requested)
{
    if (requested >= 0)
        return requested;
    // Widened before multiplying: a 32-bit product overflows for very large frames.
    return static_cast<std::int64_t>(width) * height * 8;
}

}  // namespace VXMQST
