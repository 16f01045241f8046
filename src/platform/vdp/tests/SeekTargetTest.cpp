// Seek arithmetic shared by every stream: offsets taken from files may be
// anything, and a far seek must never wrap around to the other side.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace norvel::platform::core;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(SeekTarget, LandsWhereTheOriginSaysAndSaturatesAtTheEdges)
{
    struct Case {
        const char* name;
        std::int64_t offset;
        int origin;
        std::uint64_t current, end;
        std::int64_t expected;
    } cases[] = {
        {"from the start", 7, SeekBegin, 100, 200, 7},
        {"from the current position", -5, SeekCurrent, 100, 200, 95},
        {"from the end", -1, SeekEnd, 100, 200, 199},
        {"before the start", -300, SeekEnd, 100, 200, -100},
        {"far forward", kMax, SeekCurrent, 10, 200, kMax},
        {"far back", kMin, SeekEnd, 100, 200, kMin + 200},
        {"base past the signed range", 1, SeekEnd, 0, ~std::uint64_t(0), kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seekTarget(c.offset, c.origin, c.current, c.end), c.expected);
    }
}

TEST(SeekTarget, AFarForwardSeekDoesNotWrapToTheStart)
{
    MemoryDataIOStream stream;
    ASSERT_TRUE(stream.open());
    const char bytes[16] = {};
    ASSERT_EQ(stream.write(bytes, sizeof bytes), sizeof bytes);
    EXPECT_EQ(stream.rseek(10, SeekBegin), 10u);
    EXPECT_EQ(stream.rseek(kMax, SeekCurrent), std::uint64_t(kMax));
    EXPECT_EQ(stream.rseek(kMin, SeekCurrent), 0u);
}

} // namespace
