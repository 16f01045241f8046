#include "platform/bytes/ByteCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using platform::bytes::ByteCursor;

const std::uint8_t kBytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x00, 0x00, 0x80, 0x3F};

TEST(ByteCursor, FieldsDecodeInBothByteOrders)
{
    struct Case {
        const char* name;
        std::uint64_t (*read)(ByteCursor&);
        std::uint64_t expected;
        std::size_t consumed;
    };
    const Case cases[] = {
        {"u8", [](ByteCursor& c) { return std::uint64_t(c.little<std::uint8_t>()); }, 0x01, 1},
        {"u16 little", [](ByteCursor& c) { return std::uint64_t(c.little<std::uint16_t>()); }, 0x0201, 2},
        {"u16 big", [](ByteCursor& c) { return std::uint64_t(c.big<std::uint16_t>()); }, 0x0102, 2},
        {"u32 little", [](ByteCursor& c) { return std::uint64_t(c.little<std::uint32_t>()); }, 0x04030201, 4},
        {"u32 big", [](ByteCursor& c) { return std::uint64_t(c.big<std::uint32_t>()); }, 0x01020304, 4},
        {"u64 little", [](ByteCursor& c) { return c.little<std::uint64_t>(); }, 0x0807060504030201ull, 8},
        {"u64 big", [](ByteCursor& c) { return c.big<std::uint64_t>(); }, 0x0102030405060708ull, 8},
        {"i16 big negative",
         [](ByteCursor& c) {
             c.skip(10);
             return std::uint64_t(std::int64_t(c.big<std::int16_t>()));
         },
         std::uint64_t(std::int64_t(std::int16_t(0x803F))), 12},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ByteCursor cursor(kBytes, sizeof kBytes);
        EXPECT_EQ(test.read(cursor), test.expected);
        EXPECT_TRUE(cursor.ok());
        EXPECT_EQ(cursor.position(), test.consumed);
    }
}

TEST(ByteCursor, FloatsDecodeBitForBit)
{
    ByteCursor little(kBytes + 8, 4);
    EXPECT_EQ(little.little<float>(), 1.0f);
    const std::uint8_t bigOne[] = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
    ByteCursor big(bigOne, sizeof bigOne);
    EXPECT_EQ(big.big<double>(), 1.0);

    std::uint8_t stored[8];
    platform::bytes::storeBig<double>(stored, -2.5);
    EXPECT_EQ(platform::bytes::loadBig<double>(stored), -2.5);
    platform::bytes::storeLittle<std::uint32_t>(stored, 0xA1B2C3D4u);
    EXPECT_EQ(stored[0], 0xD4);
    EXPECT_EQ(stored[3], 0xA1);
}

TEST(ByteCursor, ShortReadFailsWithOffsetAndReadsNothing)
{
    // The range starts at file byte 100: errors name file offsets.
    ByteCursor cursor(kBytes, 6, 100);
    EXPECT_EQ(cursor.u32(), 0x04030201u);
    std::uint32_t value = 77;
    EXPECT_FALSE(cursor.little(value));
    EXPECT_EQ(value, 77u) << "a short read leaves the target as it was";
    EXPECT_FALSE(cursor.ok());
    EXPECT_EQ(cursor.position(), 4u);
    EXPECT_EQ(cursor.shortfall().offset, 104u);
    EXPECT_EQ(cursor.shortfall().wanted, 4u);
    EXPECT_EQ(cursor.shortfall().left, 2u);
    EXPECT_EQ(cursor.shortfallText(), "4 bytes needed at byte 104, 2 left");

    // Once failed, every read fails, even one that would fit, and the first
    // shortfall is the one reported.
    EXPECT_EQ(cursor.u8(), 0u);
    EXPECT_EQ(cursor.take(0), nullptr);
    EXPECT_EQ(cursor.shortfall().offset, 104u);
}

TEST(ByteCursor, CountsAreCheckedAgainstWhatRemainsWithoutOverflow)
{
    struct Case {
        std::uint64_t count, elementBytes;
        std::size_t remaining;
        bool fits;
    };
    const Case cases[] = {
        {0, 4, 0, true},
        {3, 4, 12, true},
        {4, 4, 12, false},
        {1, 0, 0, true},
        // count x size wraps to 0 in 64 bits: must not pass.
        {std::uint64_t(1) << 62, 4, 12, false},
        {std::numeric_limits<std::uint64_t>::max(), 2, 12, false},
        {std::numeric_limits<std::uint64_t>::max(), 1, 12, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.count << " x " << test.elementBytes << " in " << test.remaining);
        EXPECT_EQ(platform::bytes::countFits(test.count, test.elementBytes, test.remaining), test.fits);
        std::vector<std::uint8_t> bytes(test.remaining + 3);
        ByteCursor cursor(bytes.data(), bytes.size(), 1000);
        cursor.skip(3);
        EXPECT_EQ(cursor.fits(test.count, test.elementBytes), test.fits);
        EXPECT_EQ(cursor.ok(), test.fits);
        if (!test.fits) {
            EXPECT_EQ(cursor.shortfall().offset, 1003u);
        }
    }
}

TEST(ByteCursor, SplitKeepsFileOffsetsAndStepsOver)
{
    ByteCursor cursor(kBytes, sizeof kBytes, 50);
    cursor.skip(2);
    ByteCursor part = cursor.split(4);
    EXPECT_EQ(cursor.position(), 6u);
    EXPECT_EQ(part.fileOffset(), 52u);
    EXPECT_EQ(part.u16(), 0x0403);
    EXPECT_EQ(part.u32(), 0u);
    EXPECT_EQ(part.shortfall().offset, 54u);
    EXPECT_TRUE(cursor.ok()) << "the outer cursor is not failed by its part";

    ByteCursor tooLong = cursor.split(100);
    EXPECT_FALSE(tooLong.ok());
    EXPECT_FALSE(cursor.ok());
    EXPECT_EQ(cursor.shortfall().offset, 56u);
}

TEST(ByteCursor, SeekStaysInsideTheRange)
{
    ByteCursor cursor(kBytes, sizeof kBytes);
    EXPECT_TRUE(cursor.seek(sizeof kBytes));
    EXPECT_TRUE(cursor.atEnd());
    EXPECT_TRUE(cursor.seek(1));
    EXPECT_EQ(cursor.u8(), 0x02);
    EXPECT_FALSE(cursor.seek(sizeof kBytes + 1));
    EXPECT_FALSE(cursor.ok());
}

TEST(ByteCursor, EmptyRangeFailsTheFirstRead)
{
    ByteCursor cursor;
    EXPECT_TRUE(cursor.atEnd());
    EXPECT_NE(cursor.take(0), nullptr) << "no bytes are always there";
    EXPECT_EQ(cursor.u8(), 0u);
    EXPECT_FALSE(cursor.ok());
    EXPECT_EQ(cursor.shortfall().wanted, 1u);
}

} // namespace
