// Damaged archives give errors, never crashes or silently wrong data:
// truncation at every byte, flipped bytes, crafted end records.

#include <gtest/gtest.h>

#include "ZipTestSupport.h"
#include "platform/vdp/core/Exception.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

// A load either fails with a core exception or yields exactly the original entries.
void expectErrorOrOriginal(const std::filesystem::path& path, const std::vector<std::pair<std::string, Bytes>>& original)
{
    try {
        const auto read = readArchive(path);
        EXPECT_EQ(read, original);
    } catch (const core::Exception& error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

std::filesystem::path smallArchive(const std::filesystem::path& folder)
{
    const auto path = folder / "small.zip";
    writeArchive(path, {{"a.txt", patternBytes(300, 1), 8}, {"b.bin", patternBytes(40, 2), 0}});
    return path;
}

TEST(ZipFaults, TruncationAtEveryByteIsAnError)
{
    const auto folder = scratchFolder("truncate");
    const Bytes whole = readFile(smallArchive(folder));
    const auto damaged = folder / "cut.zip";
    for (std::size_t size = 0; size < whole.size(); ++size) {
        writeFile(damaged, Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
        EXPECT_THROW(readArchive(damaged), core::Exception) << "cut at " << size;
    }
}

TEST(ZipFaults, FlippedBytesGiveErrorsOrTheOriginalData)
{
    const auto folder = scratchFolder("flip");
    const auto path = smallArchive(folder);
    const Bytes whole = readFile(path);
    const auto original = readArchive(path);
    const auto damaged = folder / "flip.zip";
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (std::uint8_t mask : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xFF)}) {
            Bytes bytes = whole;
            bytes[at] ^= mask;
            writeFile(damaged, bytes);
            SCOPED_TRACE("byte " + std::to_string(at));
            try {
                const auto read = readArchive(damaged);
                // Bytes the reader does not rely on (times, attributes) may change; data may not.
                ASSERT_EQ(read.size(), original.size());
                for (std::size_t i = 0; i < read.size(); ++i)
                    if (read[i].first == original[i].first)
                        EXPECT_EQ(read[i].second, original[i].second);
            } catch (const core::Exception&) {
            }
        }
    }
}

// The end record alone, with a comment.
Bytes endRecord(std::uint16_t entries, std::uint32_t size, std::uint32_t offset, std::uint16_t commentLength)
{
    Bytes bytes = {0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0};
    auto put16 = [&](std::uint16_t v) { bytes.push_back(v & 0xFF); bytes.push_back(v >> 8); };
    auto put32 = [&](std::uint32_t v) { put16(v & 0xFFFF); put16(v >> 16); };
    put16(entries);
    put16(entries);
    put32(size);
    put32(offset);
    put16(commentLength);
    bytes.resize(bytes.size() + commentLength, 'c');
    return bytes;
}

TEST(ZipFaults, CraftedEndRecords)
{
    const auto folder = scratchFolder("crafted");
    const auto path = folder / "crafted.zip";
    struct Case {
        const char* label;
        Bytes bytes;
        bool opens;
    } cases[] = {
        {"empty archive", endRecord(0, 0, 0, 0), true},
        {"21 bytes", Bytes(21, 0), false},
        {"maximal comment", endRecord(0, 0, 0, 65535), true},
        {"comment longer than the file", [] { Bytes b = endRecord(0, 0, 0, 10); b.resize(b.size() - 5); return b; }(), false},
        {"entries without a directory", endRecord(3, 100, 0, 0), false},
        {"count too large for the size", endRecord(1000, 46, 0, 0), false},
        {"zip64 markers without a locator", endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0), false},
        {"directory past the end", endRecord(1, 46, 0x7FFFFFFF, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, c.bytes);
        if (c.opens)
            EXPECT_NO_THROW(EXPECT_TRUE(readArchive(path).empty()));
        else
            EXPECT_THROW(readArchive(path), core::Exception);
    }
    // A maximal comment followed by one more byte hides the record.
    Bytes hidden = endRecord(0, 0, 0, 65535);
    hidden.push_back('x');
    writeFile(path, hidden);
    EXPECT_THROW(readArchive(path), core::Exception);
}

// A zip64 end record (no extensible data) with the given stated size, its
// locator and the end record that points to them.
Bytes zip64Tail(std::uint64_t statedRecordSize)
{
    Bytes bytes;
    auto put = [&](std::uint64_t v, int width) {
        for (int i = 0; i < width; ++i)
            bytes.push_back(std::uint8_t(v >> (8 * i)));
    };
    put(0x06064B50, 4);
    put(statedRecordSize, 8);
    put(45, 2);
    put(45, 2);
    put(0, 4);
    put(0, 4);
    put(0, 8); // entries on this disk
    put(0, 8); // entries
    put(0, 8); // directory size
    put(0, 8); // directory offset
    put(0x07064B50, 4);
    put(0, 4);
    put(0, 8); // zip64 end record offset
    put(1, 4);
    const Bytes end = endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0);
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

TEST(ZipFaults, Zip64EndRecordSizeMustFitTheFile)
{
    const auto folder = scratchFolder("zip64end");
    const auto path = folder / "end.zip";
    struct Case {
        const char* label;
        std::uint64_t statedSize;
        bool opens;
    } cases[] = {
        {"exact size", 44, true},
        {"smaller than the fixed part", 43, false},
        {"one byte past the file", 44 + 20 + 22 + 1, false},
        {"wraps past 2^64 when the offset is added", ~std::uint64_t(0) - 11, false},
        {"largest value", ~std::uint64_t(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(path, zip64Tail(c.statedSize));
        if (c.opens)
            EXPECT_NO_THROW(EXPECT_TRUE(readArchive(path).empty()));
        else
            EXPECT_THROW(readArchive(path), core::Exception);
    }
}

TEST(ZipFaults, StatedSizesMustFitTheData)
{
    const auto folder = scratchFolder("sizes");
    const auto path = folder / "s.zip";
    writeArchive(path, {{"a.txt", patternBytes(5000, 3), 8}});
    const Bytes whole = readFile(path);
    const std::size_t directory = whole[whole.size() - 6] | (whole[whole.size() - 5] << 8) |
                                  (whole[whole.size() - 4] << 16) | (whole[whole.size() - 3] << 24);
    struct Case {
        const char* label;
        std::size_t centralField; // offset inside the central header
        std::uint32_t value;
    } cases[] = {{"uncompressed size beyond any deflate ratio", 24, 0x7FFFFFFF},
                 {"compressed size past the directory", 20, 0x00FFFFFF},
                 {"local header offset past the directory", 42, 0x00FFFFFF},
                 {"uncompressed size one byte larger", 24, 5001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes bytes = whole;
        for (int i = 0; i < 4; ++i)
            bytes[directory + c.centralField + i] = std::uint8_t(c.value >> (8 * i));
        writeFile(path, bytes);
        EXPECT_THROW(readArchive(path), core::Exception);
    }
}

TEST(ZipFaults, DamagedCompressedDataIsReportedNotShortened)
{
    const auto folder = scratchFolder("inflate");
    const auto path = folder / "d.zip";
    writeArchive(path, {{"a.txt", patternBytes(50000, 3), 8}});
    Bytes bytes = readFile(path);
    for (std::size_t at = 40; at < 60; ++at)
        bytes[at] = 0xFF; // the first bytes of the deflate stream
    writeFile(path, bytes);
    EXPECT_THROW(readArchive(path), core::IOException);
}

} // namespace
