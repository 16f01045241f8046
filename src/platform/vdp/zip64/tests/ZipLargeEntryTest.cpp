// Entries whose sizes pass 4 GiB. The stored entry lives in a sparse file
// (runs of zeros are skipped, not written), so the test costs one CRC-32
// pass; the deflated one inflates gigabytes and runs only when
// LUMORA_LARGE_TESTS is set.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/FileDataReadStream.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

constexpr std::uint64_t kChunk = 4u << 20;
constexpr std::uint64_t kSize = (std::uint64_t(4) << 30) + 3 * kChunk + 12345;

// Leaves holes where zeros would be written.
class SparseFileStream final : public core::FileDataIOStream {
public:
    using core::FileDataIOStream::FileDataIOStream;
    std::uint64_t write(const void* source, std::uint64_t count) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(source);
        if (count > 4096 && std::all_of(bytes, bytes + count, [](std::uint8_t b) { return b == 0; })) {
            wseek(static_cast<std::int64_t>(count), core::SeekCurrent);
            return count;
        }
        return core::FileDataIOStream::write(source, count);
    }
};

void writeLargeArchive(const std::filesystem::path& path, int method)
{
    const Bytes zeros(kChunk, 0);
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new SparseFileStream(path.wstring(), core::FileDataIOStream::Mode::Create)),
        true));
    archive->open(zip64::IZipArchive::eCreate, false, {}, false);
    archive->createEntry("zeros.bin", method, 6);
    core::IDataWriteStream* writer =
        archive->openEntryForWrite("zeros.bin", nullptr, 0, method, 6, zip64::IZipEntry::eAppend, 0, 0);
    ASSERT_NE(writer, nullptr);
    for (std::uint64_t done = 0; done < kSize; done += kChunk)
        writer->write(zeros.data(), std::min(kChunk, kSize - done));
    ASSERT_TRUE(archive->closeEntryWriter(writer));
    archive->createEntry("after.txt", 0, 0);
    writer = archive->openEntryForWrite("after.txt", nullptr, 0, 0, 0, zip64::IZipEntry::eAppend, 0, 0);
    writer->write("tail", 4);
    ASSERT_TRUE(archive->closeEntryWriter(writer));
    archive->commit(false);
}

void checkLargeArchive(const std::filesystem::path& path)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path.wstring(), 65536)), true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    ASSERT_EQ(archive->getEntry("zeros.bin")->getUncompressedSize(), kSize);
    core::IDataReadStream* reader = archive->openEntryForRead("zeros.bin", 0, false, {});
    ASSERT_NE(reader, nullptr);
    Bytes piece(4096, 1);
    EXPECT_EQ(reader->read(piece.data(), piece.size()), piece.size());
    EXPECT_TRUE(std::all_of(piece.begin(), piece.end(), [](std::uint8_t b) { return b == 0; }));
    archive->closeEntryReader(reader);
    reader = archive->openEntryForRead("after.txt", 0, false, {});
    char tail[8] = {};
    EXPECT_EQ(reader->read(tail, sizeof tail), 4u);
    EXPECT_EQ(std::string(tail), "tail");
    archive->closeEntryReader(reader);
}

TEST(ZipLargeEntry, StoredEntryPastFourGibibytes)
{
    const auto path = scratchFolder("huge-stored") / "huge.zip";
    writeLargeArchive(path, 0);
    EXPECT_GT(std::filesystem::file_size(path), kSize);
    checkLargeArchive(path);
    EXPECT_EQ(run("unzip -lqq '" + path.string() + "' > /dev/null"), 0) << "Info-ZIP reads the zip64 directory";
    std::filesystem::remove(path); // sparse, but large to copy by accident
}

TEST(ZipLargeEntry, DeflatedEntryPastFourGibibytes)
{
    if (!std::getenv("LUMORA_LARGE_TESTS"))
        GTEST_SKIP() << "inflates 4 GiB several times; set LUMORA_LARGE_TESTS=1 to run";
    const auto path = scratchFolder("huge-deflated") / "huge.zip";
    writeLargeArchive(path, 8);
    EXPECT_LT(std::filesystem::file_size(path), std::uint64_t(64) << 20);
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    checkLargeArchive(path);
}

} // namespace
