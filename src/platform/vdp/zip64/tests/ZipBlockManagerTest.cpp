// Free space, compaction, revival, byte moves, the DOS date rule, extra
// fields and entry checks.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipExtraField.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

std::unique_ptr<zip64::IZipArchive> openForUpdate(const std::filesystem::path& path)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
        true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    return archive;
}

zip64::ZipDataBlockManager& managerOf(zip64::IZipArchive& archive)
{
    return *static_cast<zip64::ZipArchive&>(archive).blockManager();
}

TEST(BlockManager, RemovedEntryLeavesFreeSpaceThatDefragmentReclaims)
{
    const auto path = scratchFolder("defrag") / "d.zip";
    writeArchive(path, {{"a", patternBytes(1000, 1), 0}, {"b", patternBytes(3000, 2), 0}, {"c", patternBytes(500, 3), 0}});
    const auto sizeBefore = std::filesystem::file_size(path);
    std::uint64_t freed = 0;
    {
        auto archive = openForUpdate(path);
        auto& manager = managerOf(*archive);
        EXPECT_TRUE(manager.collectFreeRanges().empty());
        EXPECT_EQ(archive->getFragmentation(), 0.0);
        archive->removeEntry("b", false);
        const auto& ranges = manager.collectFreeRanges();
        ASSERT_EQ(ranges.size(), 1u);
        freed = ranges.begin()->second - ranges.begin()->first + 1;
        EXPECT_GT(freed, 3000u);
        archive->commit(false);
        archive->defragment(true);
        archive->commit(false);
    }
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    // The file lost the removed block and its directory header.
    EXPECT_LT(std::filesystem::file_size(path), sizeBefore - freed + 1);
    const auto read = readArchive(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].second, patternBytes(500, 3));
}

TEST(BlockManager, EntryRemovedWithItsDataKeptCanBeRevived)
{
    const auto path = scratchFolder("revive") / "r.zip";
    writeArchive(path, {{"keep", patternBytes(700, 1), 8}, {"gone", patternBytes(900, 2), 8}});
    {
        auto archive = openForUpdate(path);
        archive->removeEntry("gone", true);
        archive->commit(false);
    }
    EXPECT_EQ(readArchive(path).size(), 1u);
    {
        auto archive = openForUpdate(path);
        archive->restoreEntry("gone");
        archive->commit(false);
        EXPECT_THROW(archive->restoreEntry("keep"), core::Exception) << "a living entry cannot be revived";
        EXPECT_THROW(archive->restoreEntry("never-there"), core::Exception);
    }
    const auto read = readArchive(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].first, "gone");
    EXPECT_EQ(read[1].second, patternBytes(900, 2));
}

TEST(BlockManager, EntryFarInsideALargeFreeRangeCanBeRevived)
{
    // "gone" follows a stored entry of 3 MB: once both are removed, its header
    // lies megabytes into one free range.
    const auto path = scratchFolder("revive-far") / "r.zip";
    writeArchive(path, {{"keep", patternBytes(700, 1), 8}, {"large", patternBytes(3000000, 4), 0},
                        {"gone", patternBytes(900, 2), 8}});
    {
        auto archive = openForUpdate(path);
        archive->removeEntry("large", true);
        archive->removeEntry("gone", true);
        archive->commit(false);
    }
    {
        auto archive = openForUpdate(path);
        archive->restoreEntry("gone");
        archive->commit(false);
    }
    const auto read = readArchive(path);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].first, "gone");
    EXPECT_EQ(read[1].second, patternBytes(900, 2));
}

TEST(BlockManager, MoveDataCopiesOverlappingRangesInEitherDirection)
{
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "towards the start" : "towards the end");
        auto bytes = std::make_shared<Bytes>(3000100 + 100);
        std::iota(bytes->begin(), bytes->end(), std::uint8_t(0));
        const Bytes original = *bytes;
        core::MemoryDataIOStream stream(bytes);
        zip64::ZipDataBlockManager manager(new zip64::ZipCrtIODataStreamAdapter(&stream, nullptr, false));
        const std::uint64_t from = down ? 100 : 50, to = down ? 50 : 100;
        manager.moveData(from, to, 3000000);
        EXPECT_TRUE(std::equal(original.begin() + static_cast<std::ptrdiff_t>(from),
                               original.begin() + static_cast<std::ptrdiff_t>(from + 3000000),
                               bytes->begin() + static_cast<std::ptrdiff_t>(to)));
    }
}

TEST(BlockManager, ShrinkingAFreeRangeKeepsItsTail)
{
    auto bytes = std::make_shared<Bytes>();
    core::MemoryDataIOStream stream(bytes);
    zip64::ZipDataBlockManager manager(new zip64::ZipCrtIODataStreamAdapter(&stream, nullptr, false));
    manager.createZipMetadataBlocks(false);
    manager.getCentralDir()->setPosition(400);
    manager.collectFreeRanges();
    EXPECT_EQ(manager.collectFreeRanges(), (zip64::ZipDataBlockManager::FreeRangeMap{{0, 399}}));
    manager.shrinkFreeRange(0, 398);
    EXPECT_EQ(manager.collectFreeRanges(), (zip64::ZipDataBlockManager::FreeRangeMap{{398, 399}}));
    manager.shrinkFreeRange(398, 399);
    EXPECT_TRUE(manager.collectFreeRanges().empty());
}

TEST(BlockManager, DosDateAndTimeAndVersionNeeded)
{
    struct Case {
        int year, month, day, hour, minute, second;
        std::uint16_t date, time;
    } cases[] = {{1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
                 {2107, 12, 31, 23, 59, 58, 0xFF9F, 0xBF7D},
                 {107, 12, 31, 23, 59, 59, 0x379F, 0xBF7D}}; // years since 1900: 2007
    for (const Case& c : cases) {
        std::uint16_t date = 0, time = 0;
        zip64::ZipDataBlockManager::makeDosDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, date, time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
    EXPECT_EQ(zip64::ZipDataBlockManager::calculateVersionNeedToExtract(0), 10);
    EXPECT_EQ(zip64::ZipDataBlockManager::calculateVersionNeedToExtract(8), 20);
    EXPECT_EQ(zip64::ZipDataBlockManager::calculateVersionNeedToExtract(9), 21);
    EXPECT_THROW(zip64::ZipDataBlockManager::calculateVersionNeedToExtract(12), core::Exception);
}

Bytes extraRecord(std::uint16_t id, const Bytes& data)
{
    Bytes out = {std::uint8_t(id), std::uint8_t(id >> 8), std::uint8_t(data.size()), std::uint8_t(data.size() >> 8)};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(ExtraField, RecordsAreParsedWithinTheirLength)
{
    Bytes zip64Data(28, 0);
    zip64::putU64(zip64Data.data(), 111);
    zip64::putU64(zip64Data.data() + 8, 222);
    zip64::putU64(zip64Data.data() + 16, 333);
    zip64::putU32(zip64Data.data() + 24, 4);
    Bytes field = extraRecord(0x7075, {1, 2, 3});
    const Bytes zip64Record = extraRecord(0x0001, zip64Data);
    field.insert(field.end(), zip64Record.begin(), zip64Record.end());
    Bytes truncatedTail = extraRecord(0x9999, Bytes(50, 1));
    truncatedTail.resize(20); // claims more than remains
    field.insert(field.end(), truncatedTail.begin(), truncatedTail.end());

    zip64::ByteCursor cursor(field.data(), field.size(), 0, L"test", "extra field");
    zip64::ZipExtraField extra;
    extra.parseRecord(cursor, static_cast<std::uint16_t>(field.size()));
    ASSERT_EQ(extra.records().size(), 2u);
    EXPECT_EQ(extra.getUncompressedSize(), 111u);
    EXPECT_EQ(extra.getCompressedSize(), 222u);
    EXPECT_EQ(extra.getLHOffset(), 333u);
    EXPECT_EQ(extra.getDiskNumberStart(), 4u);

    // Records written elsewhere hold only the values that overflowed.
    Bytes offsetOnly(8, 0);
    zip64::putU64(offsetOnly.data(), 0x123456789ull);
    const Bytes sparse = extraRecord(0x0001, offsetOnly);
    zip64::ByteCursor sparseCursor(sparse.data(), sparse.size(), 0, L"test", "extra field");
    zip64::ZipExtraField sparseExtra;
    sparseExtra.parseRecord(sparseCursor, static_cast<std::uint16_t>(sparse.size()));
    std::uint64_t u = 0, c = 0, o = 0;
    std::uint32_t d = 0;
    zip64::Zip64Markers markers;
    markers.localHeaderOffset = true;
    EXPECT_TRUE(sparseExtra.readZip64Values(markers, u, c, o, d));
    EXPECT_EQ(o, 0x123456789ull);
    markers.compressedSize = true;
    EXPECT_FALSE(sparseExtra.readZip64Values(markers, u, c, o, d)) << "not enough bytes for two values";

    // A field shorter than it claims is a truncation error.
    zip64::ByteCursor shortCursor(field.data(), 10, 0, L"test", "extra field");
    zip64::ZipExtraField shortExtra;
    EXPECT_THROW(shortExtra.parseRecord(shortCursor, 40), core::IOException);
}

TEST(ExtraField, DeflateIndexKeepsItsLastValueWhenCut)
{
    for (const std::size_t count : {std::size_t(16382), std::size_t(16383)}) {
        std::vector<std::uint32_t> index(count);
        std::iota(index.begin(), index.end(), 1u);
        zip64::ZipExtraField extra;
        extra.setDeflateIndex(index);
        std::vector<std::uint32_t> back;
        extra.getDeflateIndex(back);
        ASSERT_EQ(back.size(), 16382u);
        EXPECT_EQ(back.back(), index.back());
        EXPECT_EQ(back[16380], 16381u);
    }
    zip64::ZipExtraField extra;
    extra.setDeflateIndex(std::vector<std::uint32_t>(16382, 1));
    EXPECT_EQ(extra.getExtraFieldLength(), 4 + 16382 * 4);
    extra.createZip64ExtraPadding();
    EXPECT_THROW(extra.getExtraFieldLength(), core::Exception) << "more than 64 KiB of records";
    EXPECT_THROW(extra.setCompressedSize(~std::uint64_t(0)), core::Exception);
}

TEST(EntryChecks, DisagreeingHeadersAreReportedAndRepaired)
{
    const auto path = scratchFolder("check") / "k.zip";
    writeArchive(path, {{"entry.txt", patternBytes(400, 1), 8}});
    Bytes bytes = readFile(path);
    zip64::putU16(&bytes[4], 63); // local version needed
    zip64::putU16(&bytes[8], 12); // local compression method
    writeFile(path, bytes);
    auto archive = openForUpdate(path);
    zip64::ZipIssueReport report;
    archive->checkArchive(1, &report);
    const std::uint32_t codes = report.getIssues("entry.txt");
    EXPECT_EQ(codes, std::uint32_t(zip64::eUnsupportedMethod | zip64::eUnsupportedVersion | zip64::eVersionMismatch |
                                   zip64::eMethodMismatch));
    // The strong-encryption issue cannot be repaired.
    zip64::ZipIssueReport strong;
    strong.addIssue("entry.txt", zip64::eStrongEncryption);
    EXPECT_FALSE(archive->repairArchive(&strong));
    // The others can: the local header takes a method and version this
    // engine knows, and the central header follows it.
    EXPECT_TRUE(archive->repairArchive(&report));
    archive->commit(false);
    archive.reset();
    const Bytes repaired = readFile(path);
    EXPECT_EQ(zip64::getU16(&repaired[4]), 20);
    EXPECT_EQ(zip64::getU16(&repaired[8]), 0);
    const std::uint32_t directory = zip64::getU32(&repaired[repaired.size() - 22 + 16]);
    EXPECT_EQ(zip64::getU16(&repaired[directory + 6]), 20) << "central version needed";
    EXPECT_EQ(zip64::getU16(&repaired[directory + 10]), 0) << "central method";
}

} // namespace
