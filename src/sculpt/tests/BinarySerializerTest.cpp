#include "sculpt/libgeometry/base/BinarySerializer.h"

#include "support/AssertCapture.h"

#include <gtest/gtest.h>

using gsk::BinarySerializer;

TEST(BinarySerializer, PrimitivesAreLittleEndianAndRoundTrip)
{
    BinarySerializer s;
    s.WriteByte(7);
    s.WriteInt(std::int32_t(-2));
    s.WriteUInt(0x01020304u);
    s.WriteFloat(1.0f);
    const float pair[2] = {2, 3};
    s.WriteFloatPair(pair);
    s.WriteString("ab");
    s.WriteByteRun(std::vector<std::uint8_t>{9, 8});
    s.WriteUIntArray(std::vector<std::uint32_t>{5, 6});
    s.WriteString("");
    const std::vector<std::uint8_t> head = {7, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0x80, 0x3F};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), s.Buffer().begin()));
    // A string of n characters takes n + 5 bytes; an empty one is 1, 0.
    EXPECT_EQ(s.Buffer().size(), 13u + 8 + 7 + 6 + 12 + 5);

    std::uint8_t b; std::int32_t i; std::uint32_t u; float f; float p[2];
    std::string str; std::vector<std::uint8_t> run; std::vector<std::uint32_t> list;
    EXPECT_TRUE(s.PeekString("") == false);
    ASSERT_TRUE(s.ReadByte(b) && s.ReadInt(i) && s.ReadUInt(u) && s.ReadFloat(f) && s.ReadFloatPair(p));
    EXPECT_TRUE(s.PeekString("ab"));
    EXPECT_FALSE(s.PeekString("a"));
    ASSERT_TRUE(s.ReadString(str) && s.ReadByteRun(run) && s.ReadUIntList(list));
    EXPECT_EQ(str, "ab");
    EXPECT_EQ(run, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_EQ(list, (std::vector<std::uint32_t>{5, 6}));
    ASSERT_TRUE(s.ReadString(str));
    EXPECT_EQ(str, "");
    EXPECT_EQ(s.BytesRemaining(), 0u);
}

// The signed and vector forms write the same list and vector layouts: a
// byte length 4n, then the values; an empty list is the length 0 alone.
TEST(BinarySerializer, SignedListsAndVectorsShareTheStoredLayout)
{
    BinarySerializer s;
    const std::int32_t values[2] = {-1, 2};
    s.WriteIntArray(values, 2);
    s.WriteIntVector(std::vector<std::int32_t>{});
    s.WriteIntVector(std::vector<std::uint32_t>{7});
    s.WriteVector2f(gsk::Vector2f(1.0f, -2.0f));
    s.WriteVector3f(gsk::Vector3f(0.5f, 0.0f, 4.0f));
    const std::vector<std::uint8_t> expected = {
        8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, // [-1, 2]
        0, 0, 0, 0,                                     // []
        4, 0, 0, 0, 7, 0, 0, 0,                         // [7]
        0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0,                // (1, -2)
        0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0x80, 0x40};   // (0.5, 0, 4)
    EXPECT_EQ(s.Buffer(), expected);

    std::vector<std::uint32_t> list;
    ASSERT_TRUE(s.ReadUIntList(list));
    EXPECT_EQ(list, (std::vector<std::uint32_t>{0xFFFFFFFFu, 2}));
}

// Every malformed length is refused before anything is sized or copied; in
// the default mode the refusal is the fatal assertion's exception.
TEST(BinarySerializer, ShortOrMalformedDataIsRefused)
{
    struct Case { const char* name; std::vector<std::uint8_t> bytes; int nKind; };
    const Case cases[] = {
        {"uint cut", {1, 2, 3}, 0},
        {"string longer than buffer", {10, 0, 0, 0, 'a', 0}, 1},
        {"string of length 0", {0, 0, 0, 0, 'a'}, 1},
        {"huge string", {0xFF, 0xFF, 0xFF, 0xFF}, 1},
        {"run beyond end", {5, 0, 0, 0, 1, 2}, 2},
        {"list not multiple of 4", {3, 0, 0, 0, 1, 2, 3}, 3},
        {"list beyond end", {8, 0, 0, 0, 1, 2, 3, 4}, 3},
        {"chunk size mismatch", {4, 0, 0, 0, 1, 2, 3, 4}, 4},
    };
    for (const Case& k : cases) {
        AssertCapture capture;
        BinarySerializer s(k.bytes);
        std::uint32_t u; std::string str; std::vector<std::uint8_t> run; std::vector<std::uint32_t> list;
        std::uint8_t chunk[8];
        auto read = [&] {
            switch (k.nKind) {
            case 0: return s.ReadUInt(u);
            case 1: return s.ReadString(str);
            case 2: return s.ReadByteRun(run);
            case 3: return s.ReadUIntList(list);
            default: return s.ReadChunk(chunk, 8);
            }
        };
        EXPECT_THROW(read(), const char*) << k.name;
        EXPECT_FALSE(capture.reports.empty()) << k.name;

        EXPECT_EQ(s.GetCursor(), 0u) << k.name; // nothing of a refused element counts as read
    }
}
