// The metadata record: the end records and the central directory as one run
// of bytes, rebuilt without reading the archive file.
//
// Layout (little-endian): end record part (the 22 bytes of the end of
// central directory record without its comment, its file offset as u64, the
// comment); in a zip64 archive the locator (20 bytes, own offset u64) and
// the zip64 record (56 bytes, own offset u64, extensible data); then the
// directory part (offset u64, header count u64, size u64, the headers as in
// the file).

#include <cstring>

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EOCLocator.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipRawBlock.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipDataBlockManager";

void append16(std::vector<std::uint8_t>& out, std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); }
void append32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    append16(out, v & 0xFFFF);
    append16(out, v >> 16);
}
void append64(std::vector<std::uint8_t>& out, std::uint64_t v)
{
    append32(out, static_cast<std::uint32_t>(v));
    append32(out, static_cast<std::uint32_t>(v >> 32));
}
} // namespace

void ZipDataBlockManager::serializeMetadata()
{
    m_metadataRecord.clear();
    std::vector<std::uint8_t>& out = m_metadataRecord;
    const ZipEndOfCentralDir* end = m_endOfCentralDir.get();
    if (!end || !m_centralDir)
        return;
    append32(out, kEndOfCentralDirSignature);
    append16(out, end->diskNumber);
    append16(out, end->centralDirDisk);
    append16(out, end->entriesOnDisk);
    append16(out, end->totalEntries);
    append32(out, end->centralDirSize);
    append32(out, end->centralDirOffset);
    append16(out, static_cast<std::uint16_t>(end->comment.size()));
    append64(out, end->getPosition());
    out.insert(out.end(), end->comment.begin(), end->comment.end());
    if (m_zip64Locator && m_zip64EndOfCentralDir) {
        const Zip64EOCLocator& locator = *m_zip64Locator;
        append32(out, kZip64LocatorSignature);
        append32(out, locator.zip64RecordDisk);
        append64(out, locator.zip64RecordOffset);
        append32(out, locator.totalDisks);
        append64(out, locator.getPosition());
        const Zip64EndOfCentralDir& record = *m_zip64EndOfCentralDir;
        append32(out, kZip64EndOfCentralDirSignature);
        append64(out, record.recordSize);
        append16(out, record.versionMadeBy);
        append16(out, record.versionNeeded);
        append32(out, record.diskNumber);
        append32(out, record.centralDirDisk);
        append64(out, record.entriesOnDisk);
        append64(out, record.totalEntries);
        append64(out, record.centralDirSize);
        append64(out, record.centralDirOffset);
        append64(out, record.getPosition());
        out.insert(out.end(), record.extensibleData.begin(), record.extensibleData.end());
    }
    append64(out, m_centralDir->getPosition());
    append64(out, m_centralDir->getEntryCount());
    append64(out, m_centralDir->getBlockSize());
    for (ZipCentralFileHeader* header : m_centralDir->getCentralFileHeaders())
        header->save(out);
}

void ZipDataBlockManager::discardMetadata()
{
    for (auto& [name, block] : m_localBlocks)
        delete block;
    m_localBlocks.clear();
    m_blockList.clear();
    m_rawBlocks.clear();
    m_centralDir.reset();
    m_endOfCentralDir.reset();
    m_zip64Locator.reset();
    m_zip64EndOfCentralDir.reset();
    m_zip64 = false;
    m_fullyLoaded = false;
    m_freeRangesValid = false;
}

void ZipDataBlockManager::loadMetadataRecord(const std::uint8_t* record, std::size_t size)
{
    try {
        ByteCursor cursor(record, size, 0, L"metadata record", "metadata record");
        auto end = std::make_unique<ZipEndOfCentralDir>(this);
        if (cursor.u32() != kEndOfCentralDirSignature)
            VDP_RAISE(IOException, L"Invalid zip end of central directory signature!",
                      "norvel::platform::zip64::ZipDataBlockManager::loadMetadataRecord", kSource);
        end->diskNumber = cursor.u16();
        end->centralDirDisk = cursor.u16();
        end->entriesOnDisk = cursor.u16();
        end->totalEntries = cursor.u16();
        end->centralDirSize = cursor.u32();
        end->centralDirOffset = cursor.u32();
        const std::uint16_t commentLength = cursor.u16();
        const std::uint64_t endPosition = cursor.u64();
        const std::uint8_t* comment = cursor.bytes(commentLength);
        end->comment.assign(comment, comment + commentLength);
        end->setLoaded(endPosition);
        m_endOfCentralDir = std::move(end);
        updateBlockList(m_endOfCentralDir.get());
        m_zip64 = m_endOfCentralDir->isZip64Required();
        if (m_zip64) {
            auto locator = std::make_unique<Zip64EOCLocator>(this);
            if (cursor.u32() != kZip64LocatorSignature)
                VDP_RAISE(IOException, L"Invalid zip64 end of central directory locator signature!",
                          "norvel::platform::zip64::ZipDataBlockManager::loadMetadataRecord", kSource);
            locator->zip64RecordDisk = cursor.u32();
            locator->zip64RecordOffset = cursor.u64();
            locator->totalDisks = cursor.u32();
            locator->setLoaded(cursor.u64());
            auto zip64Record = std::make_unique<Zip64EndOfCentralDir>(this);
            if (cursor.u32() != kZip64EndOfCentralDirSignature)
                VDP_RAISE(IOException, L"Invalid zip64 end of central directory signature!",
                          "norvel::platform::zip64::ZipDataBlockManager::loadMetadataRecord", kSource);
            zip64Record->recordSize = cursor.u64();
            zip64Record->versionMadeBy = cursor.u16();
            zip64Record->versionNeeded = cursor.u16();
            zip64Record->diskNumber = cursor.u32();
            zip64Record->centralDirDisk = cursor.u32();
            zip64Record->entriesOnDisk = cursor.u64();
            zip64Record->totalEntries = cursor.u64();
            zip64Record->centralDirSize = cursor.u64();
            zip64Record->centralDirOffset = cursor.u64();
            const std::uint64_t position = cursor.u64();
            if (zip64Record->recordSize < 44 || zip64Record->recordSize - 44 > cursor.remaining())
                cursor.fail(static_cast<std::size_t>(zip64Record->recordSize < 44 ? 44 : zip64Record->recordSize - 44));
            const std::size_t extensible = static_cast<std::size_t>(zip64Record->recordSize - 44);
            const std::uint8_t* data = cursor.bytes(extensible);
            zip64Record->extensibleData.assign(data, data + extensible);
            zip64Record->setLoaded(position);
            m_zip64Locator = std::move(locator);
            m_zip64EndOfCentralDir = std::move(zip64Record);
            updateBlockList(m_zip64Locator.get());
            updateBlockList(m_zip64EndOfCentralDir.get());
        }
        m_centralDir = std::make_unique<ZipCentralDir>(this);
        const std::uint64_t offset = cursor.u64();
        const std::uint64_t count = cursor.u64();
        const std::uint64_t directorySize = cursor.u64();
        m_centralDir->setPosition(offset);
        m_centralDir->setSize(directorySize);
        if (directorySize != 0)
            decompileCentralHeaders(cursor, count);
        m_centralDir->clearDirty();
        updateBlockList(m_centralDir.get());
        createLocalBlocksFromCentralHeaders();
    } catch (...) {
        discardMetadata();
        throw;
    }
}

void ZipDataBlockManager::decompileCentralHeaders(ByteCursor& cursor, std::uint64_t count)
{
    if (count > cursor.remaining() / 47)
        cursor.fail(static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 20) * 47));
    m_centralDir->reserveHeaders(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (cursor.has(30) && getU16(cursor.bytes(0) + 28) == 0)
            VDP_RAISE(IOException, L"ZIP file corrupted or in bad format : empty name entry is not allowed in ZIP spec!",
                      "norvel::platform::zip64::ZipDataBlockManager::decompileCentralHeaders", kSource);
        auto header = std::make_unique<ZipCentralFileHeader>();
        header->parseRecord(*this, cursor);
        m_centralDir->adoptHeader(std::move(header));
    }
}

} // namespace norvel::platform::zip64
