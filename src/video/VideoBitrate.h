#pragma once

#include <cstdint>

namespace VXMQST {

// The encoder bit rate for a requested one: a negative request asks for
// width * height * 8 bits per second; any other value is taken as it is.
std::int64_t effectiveVideoBitrate(std::int32_t width, std::int32_t height, std::int32_t requested);

}  // namespace VXMQST
