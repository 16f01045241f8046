#include "common/objects/Color4.h"
#include "common/objects/PixelFormats.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Morvik::Objects;

TEST(Color, PackingTruncatesAndSpills)
{
    struct Case { Color4 colour; std::uint32_t packed; };
    const Case cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFFu},
        {{1, 0, 0, 1}, 0xFFFF0000u},
        {{0.5f, 0.5f, 0.5f, 1}, 0xFF7F7F7Fu},
        {{0, 0, 2, 0}, 0x000001FEu}, // blue out of range spills into green
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour.toUInt(), c.packed) << std::hex << c.packed;
}

TEST(Color, UnpackingAndRoundTrip)
{
    Color4 c(0xFF336699u);
    EXPECT_FLOAT_EQ(c.alpha, 1.0f);
    EXPECT_FLOAT_EQ(c.red, 0.2f);
    EXPECT_FLOAT_EQ(c.green, 0.4f);
    EXPECT_FLOAT_EQ(c.blue, 0.6f);
    for (std::uint32_t v : {0u, 1u, 0x80808080u, 0x12345678u, 0xFEDCBA98u, 0xFFFFFFFFu})
        EXPECT_EQ(Color4(v).toUInt(), v) << std::hex << v;
}

TEST(Color, DefaultsConstantsAndExactEquality)
{
    EXPECT_EQ(Color4().alpha, 1.0f);
    EXPECT_TRUE(Color3::White == Color3(1, 1, 1));
    EXPECT_TRUE(Color3::Black == Color3());
    EXPECT_FALSE(Color3(0.5f, 0, 0) == Color3(0.5f + 1e-7f, 0, 0));
    Kpx::vec4<float> g = Color4(Color3(0.1f, 0.2f, 0.3f), 0.4f);
    EXPECT_EQ(g.w, 0.4f);
    EXPECT_TRUE(Color4(g).toColor3() == Color3(0.1f, 0.2f, 0.3f));
}

TEST(Color, PixelRecordsStoreChannelsInNamedOrder)
{
    VXM_ARGB argb{1, 2, 3, 4};
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&argb)[0], 1); // alpha first
    VXM_BGRA bgra{};
    bgra.red = 9;
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&bgra)[2], 9);
}
