#include "io/VdpStreams.h"

#include "platform/vdp/core/MemoryDataIOStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Morvik::IO;
using Morvik::Objects::OctreeCellAdress;
using Morvik::Objects::VxmFileVersion;
using Morvik::Objects::VxmMeshHeader;
using norvel::platform::core::IDataReadStream;
using norvel::platform::core::IDataWriter;
using norvel::platform::core::MemoryDataIOStream;
using norvel::platform::core::memory::SharedPtr;

namespace {

struct Buffer {
    std::shared_ptr<MemoryDataIOStream::Bytes> bytes = std::make_shared<MemoryDataIOStream::Bytes>();
    DataWriterPtr writer()
    {
        auto* stream = new MemoryDataIOStream(bytes);
        stream->openForWrite();
        return SharedPtr<IDataWriter>(static_cast<IDataWriter*>(stream));
    }
    DataReadStreamPtr reader(std::size_t keep = std::size_t(-1))
    {
        auto copy = std::make_shared<MemoryDataIOStream::Bytes>(*bytes);
        if (keep < copy->size()) copy->resize(keep);
        auto* stream = new MemoryDataIOStream(copy);
        stream->openForRead();
        return SharedPtr<IDataReadStream>(static_cast<IDataReadStream*>(stream));
    }
    template <class T>
    void append(const T& value)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes->insert(bytes->end(), p, p + sizeof(T));
    }
};

VxmMeshHeader sampleHeader()
{
    VxmMeshHeader header;
    header.lodLevel = 7;
    header.indexType = Morvik::Objects::UShortIndexType;
    header.positionsCount = 3;
    header.normalsCount = 3;
    header.textureCoordsCount = 0;
    header.indicesCount = 6;
    header.boundingBox = Morvik::Objects::Box<double>({-1, -2, -3}, {4, 5, 6});
    header.name = L"n\u00e4me \U0001F600";
    header.cellAddress.push_back(3);
    header.cellAddress.push_back(5);
    return header;
}

} // namespace

TEST(VdpStreams, FileVersionsTakeThreeBytesAndShortStreamsReadNothing)
{
    Buffer buffer;
    EXPECT_EQ(vdpWriteStream(buffer.writer(), VxmFileVersion(1, 7)), 3u);
    EXPECT_EQ(*buffer.bytes, (MemoryDataIOStream::Bytes{1, '.', 7}));
    VxmFileVersion version(0, 0);
    EXPECT_EQ(vdpReadStream(buffer.reader(), version), 3u);
    EXPECT_EQ(version, VxmFileVersion(1, 7));
    EXPECT_EQ(vdpReadStream(buffer.reader(2), version), 0u);
    EXPECT_EQ(vdpReadStream(DataReadStreamPtr(), version), 0u);
}

TEST(VdpStreams, HeaderRoundTripsInTheCurrentLayout)
{
    const VxmMeshHeader header = sampleHeader();
    Buffer buffer;
    const std::uint64_t written = vdpWriteStream(buffer.writer(), header);
    EXPECT_EQ(written, buffer.bytes->size());
    EXPECT_EQ(written, vdpMeshHeaderSize(header));
    EXPECT_EQ(std::memcmp(buffer.bytes->data(), "^HSEMMXV", 8), 0);

    VxmMeshHeader read;
    EXPECT_EQ(vdpReadStream(buffer.reader(), read, VxmFileVersion(1, 9)), written);
    EXPECT_EQ(read.id, header.id);
    EXPECT_EQ(read.lodLevel, 7);
    EXPECT_EQ(read.indexType, Morvik::Objects::UShortIndexType);
    EXPECT_EQ(read.positionsCount, 3u);
    EXPECT_EQ(read.indicesCount, 6u);
    EXPECT_EQ(read.boundingBox, header.boundingBox);
    EXPECT_EQ(read.name, header.name);
    ASSERT_EQ(read.cellAddress.size(), 2u);
    EXPECT_EQ(read.cellAddress.at(1), 5);

    // Every shorter stream reads less than the whole header.
    for (std::size_t keep = 0; keep < buffer.bytes->size(); ++keep) {
        VxmMeshHeader partial;
        EXPECT_LT(vdpReadStream(buffer.reader(keep), partial, VxmFileVersion(1, 9)), written) << keep;
    }
}

TEST(VdpStreams, DamagedNamesKeepAQuestionMarkWhereACharacterCannotBeStored)
{
    VxmMeshHeader header = sampleHeader();
    header.name = {L'a', static_cast<wchar_t>(0xD800), L'\U0001F600', static_cast<wchar_t>(0x110000), L'b'};
    Buffer buffer;
    const std::uint64_t written = vdpWriteStream(buffer.writer(), header);
    EXPECT_EQ(written, buffer.bytes->size());
    EXPECT_EQ(written, vdpMeshHeaderSize(header));
    VxmMeshHeader read;
    EXPECT_EQ(vdpReadStream(buffer.reader(), read, VxmFileVersion(1, 9)), written);
    EXPECT_EQ(read.name, std::wstring(L"a?\U0001F600?b"));

    // A file holding unpaired surrogate units: each becomes '?', and a valid
    // pair beside them stays one character.
    header.name = L"x\U0001F600y";
    buffer = Buffer();
    vdpWriteStream(buffer.writer(), header);
    auto& bytes = *buffer.bytes;
    const std::uint8_t nameUnits[] = {'x', 0, 0x3D, 0xD8, 0x00, 0xDE, 'y', 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(nameUnits), std::end(nameUnits));
    ASSERT_NE(at, bytes.end());
    at[1] = 0xD8; // 'x' becomes the high surrogate D878, followed by another high one
    at[7] = 0xDC; // 'y' becomes the low surrogate DC79, after a complete pair
    EXPECT_EQ(vdpReadStream(buffer.reader(), read, VxmFileVersion(1, 9)), bytes.size());
    EXPECT_EQ(read.name, std::wstring(L"?\U0001F600?"));
}

TEST(VdpStreams, HeadersWithoutTheTagConsumeOnlyEightBytes)
{
    Buffer buffer;
    buffer.append(std::uint64_t(0x1122334455667788ull));
    buffer.append(std::uint32_t(42));
    auto reader = buffer.reader();
    VxmMeshHeader header;
    EXPECT_EQ(vdpReadStream(reader, header, VxmFileVersion()), 0u);
    EXPECT_EQ(reader->rseek(0, norvel::platform::core::SeekCurrent), 8u);
}

TEST(VdpStreams, OldHeadersCarryAFloatLevelAndFourSkippedValues)
{
    struct Case {
        float level;
        std::uint16_t expected;
    };
    for (const Case c : {Case{0.0f, 2}, Case{1.0f, 15}, Case{0.5f, 9}}) {
        Buffer buffer;
        buffer.append(kVxmMeshHeaderTag);
        const Norvel::Esmira::Common::LMUUID id;
        buffer.bytes->insert(buffer.bytes->end(), id.data(), id.data() + id.size());
        buffer.append(c.level);
        buffer.append(std::int32_t(1));
        for (std::uint32_t count : {4u, 0u, 0u, 6u, 91u, 92u, 93u, 94u}) buffer.append(count);
        for (double d : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) buffer.append(d);
        buffer.append(char16_t(0));
        buffer.append(std::int32_t(0));
        VxmMeshHeader header;
        EXPECT_EQ(vdpReadStream(buffer.reader(), header, VxmFileVersion(1, 4)), buffer.bytes->size());
        EXPECT_EQ(header.lodLevel, c.expected);
        EXPECT_EQ(header.positionsCount, 4u);
        EXPECT_EQ(header.indicesCount, 6u);
        EXPECT_TRUE(header.name.empty());
        EXPECT_EQ(header.cellAddress.size(), 0u);
    }
}

TEST(VdpStreams, TextsAndAddressesAtTheirEdges)
{
    Buffer buffer;
    DataWriterPtr writer = buffer.writer();
    EXPECT_EQ(vdpWriteStream(writer, std::u16string()), 2u);
    EXPECT_EQ(vdpWriteStream(writer, OctreeCellAdress()), 4u);
    EXPECT_EQ(buffer.bytes->size(), 6u);
    auto reader = buffer.reader();
    std::u16string text = u"old";
    EXPECT_EQ(vdpReadStream(reader, text), 2u);
    EXPECT_TRUE(text.empty());
    OctreeCellAdress address;
    EXPECT_EQ(vdpReadStream(reader, address), 4u);

    // A text without its 0 unit and a count larger than the codes present fail.
    Buffer damaged;
    damaged.append(char16_t(u'a'));
    EXPECT_EQ(vdpReadStream(damaged.reader(), text), 0u);
    Buffer codes;
    codes.append(std::int32_t(1000000));
    codes.append(std::uint8_t(1));
    OctreeCellAdress partial;
    EXPECT_EQ(vdpReadStream(codes.reader(), partial), 0u);
}
