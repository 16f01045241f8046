#include "platform/vdp/zip64/physical/zip64/ZipCentralFileHeader.h"

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipCentralFileHeader";
constexpr std::uint32_t kAllOnes32 = 0xFFFFFFFF;
} // namespace

void ZipCentralFileHeader::parseRecord(ZipDataBlockManager& manager, ByteCursor& cursor)
{
    const std::uint64_t start = cursor.fileOffset();
    if (!cursor.has(46))
        VDP_RAISE_AT(IOException, L"Corrupted central file header!", manager.describe(start),
                     "norvel::platform::zip64::ZipCentralFileHeader::parseRecord", kSource);
    if (cursor.u32() != kCentralFileHeaderSignature)
        VDP_RAISE_AT(Exception, L"illegal central file header signature", manager.describe(start),
                     "norvel::platform::zip64::ZipCentralFileHeader::parseRecord", kSource);
    versionMadeBy = cursor.u16();
    versionNeeded = cursor.u16();
    flags = cursor.u16();
    compressionMethod = cursor.u16();
    lastModTime = cursor.u16();
    lastModDate = cursor.u16();
    crc32 = cursor.u32();
    compressedSize = cursor.u32();
    uncompressedSize = cursor.u32();
    fileNameLength = cursor.u16();
    extraFieldLength = cursor.u16();
    commentLength = cursor.u16();
    diskNumberStart = cursor.u16();
    internalAttributes = cursor.u16();
    externalAttributes = cursor.u32();
    localHeaderOffset = cursor.u32();
    setMarkers(manager.isZip64());
    if (fileNameLength == 0)
        VDP_RAISE_AT(Exception, L"File name length is 0 in central file header!", manager.describe(start),
                     "norvel::platform::zip64::ZipCentralFileHeader::parseRecord", kSource);
    if (!cursor.has(std::size_t(fileNameLength) + extraFieldLength + commentLength))
        VDP_RAISE_AT(IOException, L"Corrupted central file header!", manager.describe(start),
                     "norvel::platform::zip64::ZipCentralFileHeader::parseRecord", kSource);
    const std::uint8_t* name = cursor.bytes(fileNameLength);
    m_fileName.assign(reinterpret_cast<const char*>(name), fileNameLength);
    if (m_fileName.find('\0') != std::string::npos)
        VDP_RAISE_AT(IOException, L"Corrupted central file header: the file name holds a NUL byte",
                     manager.describe(start + 46), "norvel::platform::zip64::ZipCentralFileHeader::parseRecord",
                     kSource);
    if (extraFieldLength) {
        m_extraField = std::make_unique<ZipExtraField>();
        m_extraField->parseRecord(cursor, extraFieldLength);
    }
    if (commentLength) {
        const std::uint8_t* comment = cursor.bytes(commentLength);
        m_comment.assign(comment, comment + commentLength);
    }
    computeRecordLength();
    resolveZip64Values(manager.describe(start));
}

void ZipCentralFileHeader::parseRecordBuffered(ZipDataBlockManager& manager)
{
    ByteCursor cursor = manager.bufferCursor("central file header");
    try {
        parseRecord(manager, cursor);
    } catch (...) {
        manager.releaseBuffer();
        throw;
    }
    manager.advanceBuffer(cursor.consumed());
}

void ZipCentralFileHeader::setMarkers(bool zip64Archive)
{
    if (versionNeeded < 45 && !zip64Archive)
        return;
    m_markers.compressedSize |= compressedSize == kAllOnes32;
    m_markers.uncompressedSize |= uncompressedSize == kAllOnes32;
    m_markers.localHeaderOffset |= localHeaderOffset == kAllOnes32;
    m_markers.diskNumber |= diskNumberStart == 0xFFFF;
}

void ZipCentralFileHeader::resolveZip64Values(const std::wstring& location)
{
    if (!m_markers.compressedSize && !m_markers.uncompressedSize && !m_markers.localHeaderOffset &&
        !m_markers.diskNumber)
        return;
    std::uint64_t uncompressed = uncompressedSize, compressed = compressedSize, offset = localHeaderOffset;
    std::uint32_t disk = diskNumberStart;
    if (!m_extraField || !m_extraField->readZip64Values(m_markers, uncompressed, compressed, offset, disk)) {
        const wchar_t* message =
            m_markers.compressedSize     ? L"Can't read zip extra field zip64 extended information for compressed size"
            : m_markers.uncompressedSize ? L"Can't read zip extra field zip64 extended information for uncompressed size"
            : m_markers.localHeaderOffset
                ? L"Can't read zip extra field zip64 extended information for local file header offset"
                : L"Can't read zip extra field zip64 extended information for disk number";
        VDP_RAISE_AT(IOException, message, location, "norvel::platform::zip64::ZipCentralFileHeader::parseRecord",
                     kSource);
    }
    m_zip64Uncompressed = uncompressed;
    m_zip64Compressed = compressed;
    m_zip64Offset = offset;
    m_zip64Disk = disk;
}

void ZipCentralFileHeader::computeRecordLength()
{
    m_recordLength = 46 + std::uint32_t(fileNameLength) + extraFieldLength + commentLength;
}

std::uint64_t ZipCentralFileHeader::getCompressedSize() const
{
    return m_markers.compressedSize ? m_zip64Compressed : compressedSize;
}

std::uint64_t ZipCentralFileHeader::getUncompressedSize() const
{
    return m_markers.uncompressedSize ? m_zip64Uncompressed : uncompressedSize;
}

std::uint64_t ZipCentralFileHeader::getLFHOffset() const
{
    return m_markers.localHeaderOffset ? m_zip64Offset : localHeaderOffset;
}

std::uint32_t ZipCentralFileHeader::getDiskNumber() const
{
    return m_markers.diskNumber ? m_zip64Disk : diskNumberStart;
}

void ZipCentralFileHeader::setFileName(const char* name, std::uint16_t length)
{
    m_fileName.assign(name, length);
    fileNameLength = length;
    computeRecordLength();
}

void ZipCentralFileHeader::getDeflateIndex(std::vector<std::uint32_t>& index) const
{
    if (m_extraField)
        m_extraField->getDeflateIndex(index);
}

void ZipCentralFileHeader::save(std::vector<std::uint8_t>& out)
{
    if (fileNameLength == 0)
        VDP_RAISE(Exception, L"Can't save central file header since file name length is zero",
                  "norvel::platform::zip64::ZipCentralFileHeader::save", kSource);
    std::uint8_t fixed[46];
    putU32(fixed, kCentralFileHeaderSignature);
    putU16(fixed + 4, versionMadeBy);
    putU16(fixed + 6, versionNeeded);
    putU16(fixed + 8, flags);
    putU16(fixed + 10, compressionMethod);
    putU16(fixed + 12, lastModTime);
    putU16(fixed + 14, lastModDate);
    putU32(fixed + 16, crc32);
    putU32(fixed + 20, compressedSize);
    putU32(fixed + 24, uncompressedSize);
    putU16(fixed + 28, fileNameLength);
    std::vector<std::uint8_t> extra;
    if (m_extraField)
        m_extraField->save(extra);
    extraFieldLength = static_cast<std::uint16_t>(extra.size());
    putU16(fixed + 30, extraFieldLength);
    putU16(fixed + 32, static_cast<std::uint16_t>(m_comment.size()));
    putU16(fixed + 34, diskNumberStart);
    putU16(fixed + 36, internalAttributes);
    putU32(fixed + 38, externalAttributes);
    putU32(fixed + 42, localHeaderOffset);
    out.insert(out.end(), fixed, fixed + 46);
    out.insert(out.end(), m_fileName.begin(), m_fileName.end());
    out.insert(out.end(), extra.begin(), extra.end());
    out.insert(out.end(), m_comment.begin(), m_comment.end());
    computeRecordLength();
}

bool ZipCentralFileHeader::differsFromLocalFileBlock(ZipLocalFileBlock& block) const
{
    return versionNeeded != block.versionNeeded || flags != block.flags ||
           compressionMethod != block.compressionMethod || crc32 != block.getCRC32() ||
           getCompressedSize() != block.getCompressedSize64() ||
           getUncompressedSize() != block.getUncompressedSize64() || getLFHOffset() != block.getPosition() ||
           block.getIOStream()->hasIndexChange();
}

void ZipCentralFileHeader::updateFromLocalFileBlock(ZipLocalFileBlock& block, ZipDataBlockManager& manager)
{
    versionNeeded = block.versionNeeded;
    flags = block.flags;
    compressionMethod = block.compressionMethod;
    lastModTime = block.lastModTime;
    lastModDate = block.lastModDate;
    compressedSize = block.compressedSize;
    uncompressedSize = block.uncompressedSize;
    crc32 = block.getCRC32();
    setFileName(block.getFileName(), block.fileNameLength);

    const std::uint64_t compressed = block.getCompressedSize64();
    const std::uint64_t uncompressed = block.getUncompressedSize64();
    const std::uint64_t offset = block.getPosition();
    ZipLocalFileBlockIOStream* stream = block.getIOStream();
    stream->clearIndexChange();

    // The header's extra field is rebuilt: the block's own records (zip64
    // values aside), then the deflate index.
    m_extraField = std::make_unique<ZipExtraField>();
    if (const ZipExtraField* blockExtra = block.getExtraField()) {
        std::vector<std::uint8_t> bytes;
        ZipExtraField copy;
        for (const auto& record : blockExtra->records())
            if (record->getHeaderId() != ZipExtraField::kZip64HeaderId &&
                record->getHeaderId() != ZipExtraField::kDeflateIndexHeaderId) {
                std::uint8_t head[4];
                putU16(head, record->getHeaderId());
                putU16(head + 2, record->getDataLength());
                bytes.insert(bytes.end(), head, head + 4);
                bytes.insert(bytes.end(), record->getData().begin(), record->getData().end());
            }
        if (!bytes.empty() && bytes.size() <= 0xFFFF) {
            ByteCursor cursor(bytes.data(), bytes.size(), 0, {}, "extra field");
            m_extraField->parseRecord(cursor, static_cast<std::uint16_t>(bytes.size()));
        }
    }
    m_extraField->setDeflateIndex(stream->getDeflateIndex());

    if (manager.isZip64() || compressed > 0xFFFFFFFFull || uncompressed > 0xFFFFFFFFull || offset > 0xFFFFFFFFull) {
        m_extraField->setCompressedSize(compressed);
        m_extraField->setUncompressedSize(uncompressed);
        m_extraField->setLHOffset(offset);
        m_extraField->preSaveRefresh();
        compressedSize = uncompressedSize = localHeaderOffset = kAllOnes32;
        versionNeeded = 45;
        m_markers.compressedSize = m_markers.uncompressedSize = m_markers.localHeaderOffset = true;
        m_zip64Compressed = compressed;
        m_zip64Uncompressed = uncompressed;
        m_zip64Offset = offset;
    } else {
        if (flags & 0x0008) {
            compressedSize = static_cast<std::uint32_t>(compressed);
            uncompressedSize = static_cast<std::uint32_t>(uncompressed);
        }
        localHeaderOffset = static_cast<std::uint32_t>(offset);
        m_markers = {};
    }
    diskNumberStart = 0;
    extraFieldLength = m_extraField->getExtraFieldLength();
    computeRecordLength();
}

} // namespace norvel::platform::zip64
