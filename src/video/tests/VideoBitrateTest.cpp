#include "video/VideoBitrate.h"

#include <gtest/gtest.h>

namespace {

struct BitrateCase {
    std::int32_t width;
    std::int32_t height;
    std::int32_t requested;
    std::int64_t expected;
};

TEST(VideoBitrate, NegativeRequestsAskForEightBitsPerPixelOthersAreKept)
{
    const BitrateCase cases[] = {
        {640, 480, -1, 2'457'600},
        {1920, 1080, -1, 16'588'800},
        {1920, 1080, -1000, 16'588'800},
        {640, 480, 0, 0},
        {640, 480, 1'000'000, 1'000'000},
        // Would overflow a 32-bit product.
        {16384, 16384, -1, 2'147'483'648},
    };
    for (const BitrateCase& c : cases)
        EXPECT_EQ(VXMQST::effectiveVideoBitrate(c.width, c.height, c.requested), c.expected)
            << c.width << "x" << c.height << " requested " << c.requested;
}

}  // namespace
