// The engine against Info-ZIP in both directions, its own round trips, and
// its checks and repairs.

#include <gtest/gtest.h>

#include <memory>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/FileDataReadStream.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

std::vector<EntrySpec> sampleEntries()
{
    return {{"header.xml", patternBytes(3000, 1), 8},
            {"mesh/2/part0.bin", patternBytes(200000, 2), 8},
            {"image/thumb.png", patternBytes(5000, 3), 0},
            {"empty.txt", {}, 8},
            {"n\xC3\xA4me.txt", patternBytes(10, 4), 8}};
}

std::unique_ptr<zip64::IZipArchive> openForUpdate(const std::filesystem::path& path)
{
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
        true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    return archive;
}

TEST(ZipArchive, WrittenArchivesPassInfoZipAndReadBack)
{
    const auto folder = scratchFolder("written");
    const auto path = folder / "sample.zip";
    const auto entries = sampleEntries();
    writeArchive(path, entries);

    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    EXPECT_EQ(run("cd '" + folder.string() + "' && unzip -qq -o sample.zip -d out"), 0);
    EXPECT_EQ(readFile(folder / "out/mesh/2/part0.bin"), entries[1].data);
    EXPECT_EQ(readFile(folder / "out/image/thumb.png"), entries[2].data);

    const auto read = readArchive(path);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].first, entries[i].name);
        EXPECT_EQ(read[i].second, entries[i].data) << entries[i].name;
    }
}

TEST(ZipArchive, InfoZipArchivesReadHere)
{
    const auto folder = scratchFolder("infozip");
    writeFile(folder / "a.txt", patternBytes(100000, 7));
    writeFile(folder / "b.bin", patternBytes(777, 8));
    writeFile(folder / "empty", {});
    std::filesystem::create_directories(folder / "sub");
    writeFile(folder / "sub/c.txt", patternBytes(50, 9));
    struct Case {
        const char* label;
        const char* options;
    } cases[] = {{"deflated", "-q"}, {"stored", "-q -0"}, {"zip64 forced", "-q -fz"}, {"streamed", "-q -fd"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(folder / "x.zip");
        ASSERT_EQ(run("cd '" + folder.string() + "' && zip " + c.options + " -r x.zip a.txt b.bin empty sub"), 0);
        const auto read = readArchive(folder / "x.zip");
        std::map<std::string, Bytes> byName(read.begin(), read.end());
        EXPECT_EQ(byName["a.txt"], readFile(folder / "a.txt"));
        EXPECT_EQ(byName["b.bin"], readFile(folder / "b.bin"));
        EXPECT_TRUE(byName.count("empty") && byName["empty"].empty());
        EXPECT_EQ(byName["sub/c.txt"], readFile(folder / "sub/c.txt"));
    }
    // Data read from a pipe: sizes and CRC-32 follow the data in a descriptor.
    std::filesystem::remove(folder / "x.zip");
    ASSERT_EQ(run("cd '" + folder.string() + "' && cat a.txt | zip -q x.zip -"), 0);
    const auto streamed = readArchive(folder / "x.zip");
    ASSERT_EQ(streamed.size(), 1u);
    EXPECT_EQ(streamed[0].first, "-");
    EXPECT_EQ(streamed[0].second, readFile(folder / "a.txt"));
}

TEST(ZipArchive, RemovingAndAddingEntriesKeepsTheArchiveValid)
{
    const auto folder = scratchFolder("edit");
    const auto path = folder / "edit.zip";
    const auto entries = sampleEntries();
    writeArchive(path, entries);
    {
        auto archive = openForUpdate(path);
        archive->removeEntry("mesh/2/part0.bin", false);
        archive->createEntry("added.txt", 8, 0);
        const Bytes added = patternBytes(4000, 11);
        core::IDataWriteStream* writer =
            archive->openEntryForWrite("added.txt", nullptr, 0, 8, 0, zip64::IZipEntry::eAppend, 0, 0);
        ASSERT_NE(writer, nullptr);
        writer->write(added.data(), added.size());
        ASSERT_TRUE(archive->closeEntryWriter(writer));
        archive->commit(false);
        EXPECT_GT(archive->getFragmentation(), 0.0);
        archive->defragment(true);
        archive->commit(false);
    }
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    const auto read = readArchive(path);
    std::map<std::string, Bytes> byName(read.begin(), read.end());
    EXPECT_FALSE(byName.count("mesh/2/part0.bin"));
    EXPECT_EQ(byName["added.txt"], patternBytes(4000, 11));
    EXPECT_EQ(byName["header.xml"], entries[0].data);
}

TEST(ZipArchive, TrailingDataIsReportedAndRepaired)
{
    const auto folder = scratchFolder("trailing");
    const auto path = folder / "t.zip";
    writeArchive(path, sampleEntries());
    const auto clean = readFile(path);
    Bytes dirty = clean;
    dirty.insert(dirty.end(), {'j', 'u', 'n', 'k'});
    writeFile(path, dirty);
    auto archive = openForUpdate(path);
    zip64::ZipIssueReport report;
    archive->checkArchive(1, &report);
    EXPECT_EQ(report.getIssues(""), std::uint32_t(zip64::eTrailingData));
    EXPECT_TRUE(archive->repairArchive(&report));
    archive.reset();
    EXPECT_EQ(readFile(path).size(), clean.size());
}

TEST(ZipArchive, ChecksumCheckFindsDamagedData)
{
    const auto folder = scratchFolder("checksum");
    const auto path = folder / "c.zip";
    writeArchive(path, {{"stored.bin", patternBytes(1000, 5), 0}});
    Bytes bytes = readFile(path);
    bytes[30 + 10 + 500] ^= 0x01; // a data byte of the stored entry
    writeFile(path, bytes);
    auto archive = openForUpdate(path);
    zip64::ZipIssueReport report;
    archive->checkChecksums(1, &report);
    EXPECT_EQ(report.getIssues("stored.bin"), std::uint32_t(zip64::eChecksumFailed));
    // Reading the entry reports the damage instead of returning it.
    EXPECT_THROW(readArchive(path), core::IOException);
}

TEST(ZipArchive, ManyEntriesSwitchToZip64AndLazyLoading)
{
    const auto folder = scratchFolder("many");
    const auto path = folder / "many.zip";
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 65600; ++i)
        entries.push_back({"e" + std::to_string(i), {}, 0});
    writeArchive(path, entries);
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
        static_cast<core::IDataReadStream*>(new core::FileDataReadStream(path.wstring(), 4096)), true));
    archive->open(zip64::IZipArchive::eOpen, false, {}, false);
    auto* concrete = static_cast<zip64::ZipArchive*>(archive.get());
    EXPECT_TRUE(concrete->blockManager()->isZip64());
    EXPECT_TRUE(concrete->isLazy());
    EXPECT_EQ(concrete->entryObjectCount(), 0u);
    EXPECT_NE(archive->getEntry("e65599"), nullptr);
    EXPECT_THROW(archive->getEntry("absent"), core::Exception);
}

TEST(ZipArchive, ArchiveCreatedAsZip64CarriesItsRecordsFromTheStart)
{
    const auto path = scratchFolder("zip64mode") / "z.zip";
    const Bytes data = patternBytes(777, 13);
    {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataIOStream*>(
                new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Create)),
            true));
        archive->open(zip64::IZipArchive::eCreateZip64, false, {}, false);
        archive->createEntry("small.txt", 8, 0);
        core::IDataWriteStream* writer =
            archive->openEntryForWrite("small.txt", nullptr, 0, 8, 0, zip64::IZipEntry::eAppend, 0, 0);
        writer->write(data.data(), data.size());
        ASSERT_TRUE(archive->closeEntryWriter(writer));
        archive->commit(false);
    }
    const Bytes bytes = readFile(path);
    // End of central directory record with the zip64 markers, 20 bytes after the locator.
    ASSERT_GE(bytes.size(), 22u + 20u + 56u);
    EXPECT_EQ(bytes[bytes.size() - 22 - 20], 0x50);
    EXPECT_EQ(bytes[bytes.size() - 22 - 20 + 3], 0x07);
    EXPECT_EQ(bytes[bytes.size() - 22 + 10], 0xFF);
    EXPECT_EQ(run("unzip -tqq '" + path.string() + "'"), 0);
    EXPECT_EQ(readArchive(path)[0].second, data);
}

TEST(ZipArchive, EntryPastFourGibibytesUsesZip64Records)
{
    // The directory is moved past 4 GiB before the entry is added; the file
    // stays sparse, so the test writes only a few bytes.
    const auto folder = scratchFolder("large");
    const auto path = folder / "large.zip";
    const Bytes data = patternBytes(3000, 12);
    {
        std::unique_ptr<zip64::IZipArchive> archive(zip64::createZipArchive(
            static_cast<core::IDataIOStream*>(
                new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Create)),
            true));
        archive->open(zip64::IZipArchive::eCreate, false, {}, false);
        auto* manager = static_cast<zip64::ZipArchive*>(archive.get())->blockManager();
        manager->getCentralDir()->setPosition(std::uint64_t(5) << 30);
        archive->createEntry("far.bin", 8, 0);
        core::IDataWriteStream* writer =
            archive->openEntryForWrite("far.bin", nullptr, 0, 8, 0, zip64::IZipEntry::eAppend, 0, 0);
        writer->write(data.data(), data.size());
        ASSERT_TRUE(archive->closeEntryWriter(writer));
        archive->commit(false);
        EXPECT_TRUE(manager->isZip64());
    }
    const auto read = readArchive(path);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].second, data);
    EXPECT_LE(run("unzip -p '" + path.string() + "' far.bin > '" + (folder / "far.out").string() + "'"), 1);
    EXPECT_EQ(readFile(folder / "far.out"), data);
}

} // namespace
