// Entry streams: buffered reads and writes, the indexed deflate reader, and
// the placement of rewritten data.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/core/io/infrastructure/CachedDataReadStream.h"
#include "platform/vdp/zip64/core/io/infrastructure/CachedDataWriteStream.h"
#include "platform/vdp/zip64/physical/zip64/DeflateIndexReadStream.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntryWriteStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

// A read stream that counts the reads reaching it.
class CountingReader final : public core::IDataReadStream {
public:
    explicit CountingReader(Bytes bytes) : m_inner(std::make_shared<Bytes>(std::move(bytes))) { m_inner.open(); }
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool hasMoreData() override { return m_inner.hasMoreData(); }
    std::uint64_t read(void* d, std::uint64_t n) override
    {
        ++reads;
        lastCount = n;
        return m_inner.read(d, n);
    }
    bool fill(void* d, std::uint64_t n) override { return m_inner.fill(d, n); }
    std::uint64_t rseek(std::int64_t o, int origin) override { return m_inner.rseek(o, origin); }
    int reads = 0;
    std::uint64_t lastCount = 0;

private:
    core::MemoryDataIOStream m_inner;
};

class CountingWriter final : public core::IDataWriteStream {
public:
    bool openForWrite() override { return true; }
    bool closeForWrite() override { return true; }
    bool canWrite() override { return true; }
    std::uint64_t write(const void* s, std::uint64_t n) override
    {
        writes.push_back(n);
        const auto* b = static_cast<const std::uint8_t*>(s);
        bytes.insert(bytes.end(), b, b + n);
        return n;
    }
    std::uint64_t wseek(std::int64_t, int) override { return bytes.size(); }
    std::vector<std::uint64_t> writes;
    Bytes bytes;
};

TEST(CachedStreams, LargeReadsBypassTheBufferAndSmallOnesFillIt)
{
    auto* inner = new CountingReader(patternBytes(100000, 1));
    core::io::CachedDataReadStream stream(16384, inner);
    ASSERT_TRUE(stream.openForRead());
    Bytes out(20000);
    EXPECT_EQ(stream.read(out.data(), 20000), 20000u);
    EXPECT_EQ(inner->reads, 1);
    EXPECT_EQ(inner->lastCount, 20000u);
    EXPECT_EQ(stream.read(out.data(), 100), 100u);
    EXPECT_EQ(inner->lastCount, 16384u);
    const int before = inner->reads;
    EXPECT_EQ(stream.read(out.data(), 16284), 16284u);
    EXPECT_EQ(inner->reads, before) << "served from the buffer";
    EXPECT_EQ(stream.rseek(20050, 0), 20050u);
    EXPECT_EQ(inner->reads, before) << "a seek inside the buffer stays there";
}

TEST(CachedStreams, ShortFillPutsThePositionBack)
{
    core::io::CachedDataReadStream stream(16384, new CountingReader(Bytes{1, 2, 3, 4}));
    ASSERT_TRUE(stream.openForRead());
    std::uint8_t out[10] = {};
    EXPECT_FALSE(stream.fill(out, 10));
    EXPECT_EQ(stream.read(out, 10), 4u);
    EXPECT_EQ(out[3], 4);
}

TEST(CachedStreams, WritesReachTheInnerStreamInWholeBuffers)
{
    auto* inner = new CountingWriter();
    core::io::CachedDataWriteStream stream(65536, inner);
    ASSERT_TRUE(stream.openForWrite());
    const Bytes data = patternBytes(65536 + 110, 2);
    stream.write(data.data(), 100);
    stream.write(data.data() + 100, 65536);
    EXPECT_EQ(inner->writes, std::vector<std::uint64_t>{65536});
    stream.write(data.data() + 65636, 10);
    EXPECT_EQ(inner->writes.size(), 1u);
    EXPECT_TRUE(stream.closeForWrite());
    EXPECT_EQ(inner->writes.back(), 110u);
    EXPECT_EQ(inner->bytes, data);
}

TEST(EntryWriteStream, IndexedChunksAreAtLeast64KiB)
{
    struct Case {
        std::uint64_t asked, used;
    } cases[] = {{32768, 65536}, {40000, 40000}, {1000, 65536}};
    for (const Case& c : cases) {
        zip64::ZipEntryWriteStream stream(nullptr, 6, 8, c.asked, 1);
        EXPECT_EQ(stream.getChunkSize(), c.used);
    }
    zip64::ZipEntryWriteStream plain(nullptr, 6, 8, 1000, 0);
    EXPECT_EQ(plain.getChunkSize(), 1000u);
    EXPECT_THROW(plain.wseek(0, 0), core::Exception);
}

struct IndexedEntry : ::testing::Test {
    void SetUp() override
    {
        path = scratchFolder("indexed") / "i.zip";
        data = patternBytes(700000, 3);
        archive.reset(zip64::createZipArchive(
            static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Create)),
            true));
        archive->open(zip64::IZipArchive::eCreate, false, {}, false);
        archive->createEntry("big.bin", 8, 0);
        core::IDataWriteStream* writer =
            archive->openEntryForWrite("big.bin", nullptr, 0, 8, 0, zip64::IZipEntry::eAppend, 0, 1);
        ASSERT_NE(writer, nullptr);
        writer->write(data.data(), data.size());
        ASSERT_TRUE(archive->closeEntryWriter(writer));
        archive->commit(false);
    }
    std::filesystem::path path;
    Bytes data;
    std::unique_ptr<zip64::IZipArchive> archive;
};

TEST_F(IndexedEntry, IndexHoldsOneOffsetPerChunkAndTheChunkSize)
{
    auto* entry = static_cast<zip64::ZipEntry*>(archive->getEntry("big.bin"));
    const auto& index = entry->getBlock()->getIOStream()->getDeflateIndex();
    ASSERT_EQ(index.size(), 700000 / 65536 + 1 + 1);
    EXPECT_EQ(index.back(), 65536u);
    EXPECT_TRUE(std::is_sorted(index.begin(), index.end() - 1));
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
}

TEST_F(IndexedEntry, RandomReadsRestartAtChunkBoundaries)
{
    archive.reset();
    archive.reset(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
        true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    auto* entry = static_cast<zip64::ZipEntry*>(archive->getEntry("big.bin"));
    zip64::DeflateIndexReadStream stream(entry);
    ASSERT_TRUE(stream.openForRead());
    for (std::uint64_t at : {200000ull, 5ull, 699990ull, 196608ull, 400000ull, 0ull}) {
        SCOPED_TRACE(at);
        EXPECT_EQ(stream.rseek(static_cast<std::int64_t>(at), 0), at);
        Bytes out(1000);
        const std::uint64_t got = stream.read(out.data(), out.size());
        EXPECT_EQ(got, std::min<std::uint64_t>(1000, data.size() - at));
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(got), data.begin() + static_cast<std::ptrdiff_t>(at)));
    }
    EXPECT_EQ(stream.rseek(1, 2), 0u) << "past the end keeps the position";
}

TEST(EntryPlacement, AutoModeRewritesInPlaceOrMovesToTheEnd)
{
    const auto path = scratchFolder("placement") / "p.zip";
    writeArchive(path, {{"a.bin", patternBytes(5000, 4), 0}, {"b.bin", patternBytes(100, 5), 0}});
    const auto rewrite = [&](const Bytes& data) {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
            true));
        archive->open(zip64::IZipArchive::eOpen, false, {}, false);
        const std::uint64_t before = archive->getEntry("a.bin")->getDataOffset();
        core::IDataWriteStream* writer =
            archive->openEntryForWrite("a.bin", nullptr, data.size(), 0, 0, zip64::IZipEntry::eAuto, 0, 0);
        EXPECT_NE(writer, nullptr);
        writer->write(data.data(), data.size());
        EXPECT_TRUE(archive->closeEntryWriter(writer));
        archive->commit(false);
        return std::make_pair(before, archive->getEntry("a.bin")->getDataOffset());
    };
    const auto [smallBefore, smallAfter] = rewrite(patternBytes(1000, 6));
    EXPECT_EQ(smallBefore, smallAfter) << "fits where it was";
    const auto [bigBefore, bigAfter] = rewrite(patternBytes(20000, 7));
    EXPECT_GT(bigAfter, bigBefore) << "too large: appended";
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    const auto read = readArchive(path);
    std::map<std::string, Bytes> byName(read.begin(), read.end());
    EXPECT_EQ(byName["a.bin"], patternBytes(20000, 7));
    EXPECT_EQ(byName["b.bin"], patternBytes(100, 5));
}

TEST(EntryWriteGate, WriteModesAndCountsMustAgree)
{
    const auto path = scratchFolder("gate") / "g.zip";
    writeArchive(path, {{"a.bin", patternBytes(50, 4), 0}});
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
        true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    EXPECT_EQ(archive->openEntryForWrite("a.bin", nullptr, 0, 0, 0, zip64::IZipEntry::eAuto, 0, 0), nullptr);
    EXPECT_EQ(archive->openEntryForWrite("a.bin", nullptr, 10, 0, 0, zip64::IZipEntry::eAppend, 0, 0), nullptr);
    EXPECT_EQ(archive->openEntryForWrite("missing", nullptr, 0, 0, 0, zip64::IZipEntry::eAppend, 0, 0), nullptr);
    EXPECT_THROW(archive->openEntryForWrite("a.bin", nullptr, 0, 9, 0, zip64::IZipEntry::eAppend, 0, 0), core::Exception);
    // Option 8: fastest level, flag bits 1 and 2 set.
    core::IDataWriteStream* writer = archive->openEntryForWrite("a.bin", nullptr, 0, 8, 8, zip64::IZipEntry::eAppend, 0, 0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(archive->getEntry("a.bin")->getCompressionOption(), 6);
    const Bytes data = patternBytes(3000, 9);
    writer->write(data.data(), data.size());
    EXPECT_TRUE(archive->closeEntryWriter(writer));
    archive->commit(false);
    archive.reset();
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    EXPECT_EQ(readArchive(path)[0].second, data);
}

} // namespace
