// The block manager's sequential fields and its read buffer, with the
// buffered parse of central headers and extra fields.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZipTestSupport.h"
#include "platform/vdp/zip64/physical/zip64/IZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchive.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralFileHeader.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipExtraField.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/FileDataIOStream.h"
#include "platform/vdp/core/MemoryDataIOStream.h"

using namespace zip64test;
using namespace norvel::platform;

namespace {

// A manager over bytes in memory, for the field and buffer tests.
struct MemoryManager {
    explicit MemoryManager(Bytes bytes)
        : stream(std::make_shared<Bytes>(std::move(bytes))),
          manager(new zip64::ZipCrtIODataStreamAdapter(&stream, nullptr, false))
    {
    }
    core::MemoryDataIOStream stream;
    zip64::ZipDataBlockManager manager;
};

std::wstring messageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const core::Exception& error) {
        return error.message();
    }
    return L"(no error)";
}

// An archive on disk, opened; the central directory's offset and size.
struct ArchiveFixture {
    ArchiveFixture()
    {
        path = scratchFolder("readbuffer") / "r.zip";
        writeArchive(path, {{"first.txt", patternBytes(100, 1), 0}, {"second/long name.bin", patternBytes(300, 2), 8},
                            {"third", patternBytes(10, 3), 0}});
        archive.reset(zip64::createZipArchive(
            static_cast<core::IDataIOStream*>(new core::FileDataIOStream(path.wstring(), core::FileDataIOStream::Mode::Update)),
            true));
        archive->open(zip64::IZipArchive::eOpen, false, {}, false);
        manager = static_cast<zip64::ZipArchive&>(*archive).blockManager();
        directoryOffset = manager->getCentralDirOffset();
        directorySize = manager->getEndOfCentralDir()->centralDirSize;
    }
    std::filesystem::path path;
    std::unique_ptr<zip64::IZipArchive> archive;
    zip64::ZipDataBlockManager* manager = nullptr;
    std::uint64_t directoryOffset = 0;
    std::uint64_t directorySize = 0;
};

} // namespace

TEST(BlockManagerFields, LittleEndianFieldsRoundTripThroughTheStream)
{
    MemoryManager m(Bytes{});
    m.manager.writeU16(0x1234);
    m.manager.writeU32(0x89ABCDEF);
    m.manager.writeU64(0x0102030405060708ull);
    EXPECT_EQ(m.manager.wtell(), 14u);
    std::uint8_t stored[8];
    zip64::ZipDataBlockManager::putU64(stored, 0x1122334455667788ull);
    EXPECT_EQ(stored[0], 0x88);
    EXPECT_EQ(stored[7], 0x11);

    m.manager.readSeek(0);
    EXPECT_EQ(m.manager.readU16(), 0x1234);
    EXPECT_EQ(m.manager.readU32(), 0x89ABCDEFu);
    EXPECT_EQ(m.manager.readU64(), 0x0102030405060708ull);
    // Nothing left: a short field is a truncation error naming its offset.
    const std::wstring message = messageOf([&] { m.manager.readU16(); });
    EXPECT_NE(message.find(L"Truncated archive"), std::wstring::npos) << message;
}

TEST(BlockManagerBuffer, FillsFromTheReadingPositionAndReadsFieldByField)
{
    MemoryManager m(Bytes{9, 9, 0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 7});
    m.manager.readSeek(2);
    EXPECT_EQ(m.manager.fillBuffer(7), 7u);
    EXPECT_EQ(m.manager.readBufferedU16(), 0x1234);
    EXPECT_EQ(m.manager.readBufferedU32(), 0x89ABCDEFu);
    EXPECT_EQ(m.manager.bufferRemaining(), 1u);
    std::uint8_t last = 0;
    m.manager.readBufferedBytes(&last, 1);
    EXPECT_EQ(last, 7);
    EXPECT_THROW(m.manager.readBufferedU8(), core::Exception) << "past the buffer's end";
    m.manager.releaseBuffer();
    EXPECT_EQ(m.manager.bufferSize(), 0u);
    EXPECT_EQ(m.manager.bufferPosition(), 0u);
}

TEST(BlockManagerBuffer, AFillPastTheEndFailsAndLeavesNoBuffer)
{
    MemoryManager m(Bytes(10, 1));
    m.manager.readSeek(0);
    m.manager.fillBuffer(4);
    m.manager.readSeek(8);
    EXPECT_EQ(messageOf([&] { m.manager.fillBuffer(3); }), L"failed to fill bytes into block manager's buffer!");
    EXPECT_EQ(m.manager.bufferSize(), 0u);
    // A count far beyond the stream is refused before anything is allocated.
    m.manager.readSeek(0);
    EXPECT_THROW(m.manager.fillBuffer(~std::uint64_t(0) / 2), core::IOException);
}

TEST(BlockManagerBuffer, CentralHeadersParseOneAfterAnotherFromTheBuffer)
{
    ArchiveFixture fixture;
    zip64::ZipDataBlockManager& manager = *fixture.manager;
    manager.readSeek(fixture.directoryOffset);
    manager.fillBuffer(fixture.directorySize);
    std::vector<std::string> names;
    while (manager.bufferRemaining() > 0) {
        zip64::ZipCentralFileHeader header;
        header.parseRecordBuffered(manager);
        names.emplace_back(header.getFileName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first.txt", "second/long name.bin", "third"}));
    EXPECT_EQ(manager.bufferPosition(), fixture.directorySize);
}

TEST(BlockManagerBuffer, ACutHeaderFailsAndReleasesTheBuffer)
{
    ArchiveFixture fixture;
    zip64::ZipDataBlockManager& manager = *fixture.manager;
    // Cut inside the fixed part, then inside the name.
    for (std::uint64_t cut : {std::uint64_t(30), std::uint64_t(50)}) {
        SCOPED_TRACE(cut);
        manager.readSeek(fixture.directoryOffset);
        manager.fillBuffer(cut);
        zip64::ZipCentralFileHeader header;
        EXPECT_EQ(messageOf([&] { header.parseRecordBuffered(manager); }), L"Corrupted central file header!");
        EXPECT_EQ(manager.bufferSize(), 0u);
    }
    // A buffer that does not start at a header.
    manager.readSeek(fixture.directoryOffset + 1);
    manager.fillBuffer(60);
    zip64::ZipCentralFileHeader header;
    EXPECT_EQ(messageOf([&] { header.parseRecordBuffered(manager); }), L"illegal central file header signature");
}

TEST(BlockManagerBuffer, ExtraFieldTakesItsLengthOrFailsWithoutReadingPastTheBuffer)
{
    // One zip64 record (id 1, 8 bytes of data), then one stray byte.
    Bytes bytes{0x01, 0x00, 0x08, 0x00, 0x10, 0, 0, 0, 0, 0, 0, 0, 0xAA};
    MemoryManager m(bytes);
    m.manager.readSeek(0);
    m.manager.fillBuffer(bytes.size());
    zip64::ZipExtraField field;
    field.parseRecordBuffered(m.manager, 12);
    EXPECT_TRUE(field.hasZip64Record());
    EXPECT_EQ(m.manager.bufferRemaining(), 1u);

    zip64::ZipExtraField tooLong;
    EXPECT_EQ(messageOf([&] { tooLong.parseRecordBuffered(m.manager, 2); }), L"Corrupted ZIP Extra Field!");
    EXPECT_EQ(m.manager.bufferSize(), 0u);
}
