// Loading, refreshing and saving of the three end records.

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EOCLocator.h"
#include "platform/vdp/zip64/physical/zip64/Zip64EndOfCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipCentralDir.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEndOfCentralDir.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {

// End of central directory record.

void ZipEndOfCentralDir::load()
{
    if (!m_dirty)
        return;
    seekableLoad(m_manager->findPosition(m_manager->size()));
}

void ZipEndOfCentralDir::seekableLoad(std::uint64_t position)
{
    std::uint8_t fixed[22];
    m_manager->readExact(fixed, position, 22, "end of central directory record");
    ByteCursor cursor(fixed, 22, position, m_manager->sourceName(), "end of central directory record");
    if (cursor.u32() != kEndOfCentralDirSignature)
        VDP_RAISE_AT(Exception, L"Invalid zip end of central directory signature!", m_manager->describe(position),
                     "norvel::platform::zip64::ZipEndOfCentralDir::seekableLoad",
                     "src/physical/zip64/ZipEndOfCentralDir");
    diskNumber = cursor.u16();
    centralDirDisk = cursor.u16();
    entriesOnDisk = cursor.u16();
    totalEntries = cursor.u16();
    centralDirSize = cursor.u32();
    centralDirOffset = cursor.u32();
    const std::uint16_t commentLength = cursor.u16();
    comment.assign(commentLength, 0);
    if (commentLength)
        m_manager->readExact(comment.data(), position + 22, commentLength, "archive comment");
    m_position = position;
    m_blockSize = 22 + std::uint64_t(commentLength);
    m_dirty = false;
}

bool ZipEndOfCentralDir::isZip64Required() const
{
    return diskNumber == 0xFFFF || centralDirDisk == 0xFFFF || entriesOnDisk == 0xFFFF || totalEntries == 0xFFFF ||
           centralDirSize == 0xFFFFFFFF || centralDirOffset == 0xFFFFFFFF;
}

void ZipEndOfCentralDir::preSaveRefresh()
{
    ZipCentralDir* directory = m_manager->getCentralDir();
    if (!directory)
        VDP_RAISE(Exception, L"Presave failed for end of central directory since central directory is not loaded!",
                  "norvel::platform::zip64::ZipEndOfCentralDir::preSaveRefresh",
                  "src/physical/zip64/ZipEndOfCentralDir");
    if (!directory->isDirty() && !m_dirty)
        return;
    diskNumber = centralDirDisk = 0;
    if (m_manager->isZip64()) {
        Zip64EOCLocator* locator = m_manager->getZip64Locator();
        if (!locator)
            VDP_RAISE(Exception,
                      L"Pre save failed for end of central directory since zip64 locator is required but actually null!",
                      "norvel::platform::zip64::ZipEndOfCentralDir::preSaveRefresh",
                      "src/physical/zip64/ZipEndOfCentralDir");
        entriesOnDisk = totalEntries = 0xFFFF;
        centralDirSize = centralDirOffset = 0xFFFFFFFF;
        m_position = locator->getPosition() + 20;
    } else {
        const auto count = static_cast<std::uint16_t>(directory->getEntryCount());
        entriesOnDisk = totalEntries = count;
        centralDirSize = static_cast<std::uint32_t>(directory->getBlockSize());
        centralDirOffset = static_cast<std::uint32_t>(directory->getPosition());
        m_position = directory->getPosition() + directory->getBlockSize();
    }
    m_blockSize = 22 + comment.size();
    m_dirty = true;
}

void ZipEndOfCentralDir::save()
{
    if (!m_dirty)
        return;
    if (m_manager->isSeekable()) {
        std::vector<std::uint8_t> bytes(22);
        putU32(&bytes[0], kEndOfCentralDirSignature);
        putU16(&bytes[4], diskNumber);
        putU16(&bytes[6], centralDirDisk);
        putU16(&bytes[8], entriesOnDisk);
        putU16(&bytes[10], totalEntries);
        putU32(&bytes[12], centralDirSize);
        putU32(&bytes[16], centralDirOffset);
        putU16(&bytes[20], static_cast<std::uint16_t>(comment.size()));
        bytes.insert(bytes.end(), comment.begin(), comment.end());
        m_manager->writeBytesAt(m_position, bytes.data(), bytes.size());
        m_manager->flush();
        m_manager->writeSeek(m_position + m_blockSize);
    }
    m_dirty = false;
}

// Zip64 end of central directory record.

void Zip64EndOfCentralDir::load()
{
    if (!m_dirty)
        return;
    Zip64EOCLocator* locator = m_manager->getZip64Locator();
    if (!locator || locator->isDirty()) {
        m_manager->loadZip64EndOfCentralDirectoryLocator();
        locator = m_manager->getZip64Locator();
    }
    seekableLoad(locator->zip64RecordOffset);
}

void Zip64EndOfCentralDir::seekableLoad(std::uint64_t position)
{
    std::uint8_t fixed[56];
    m_manager->readExact(fixed, position, 56, "zip64 end of central directory record");
    ByteCursor cursor(fixed, 56, position, m_manager->sourceName(), "zip64 end of central directory record");
    if (cursor.u32() != kZip64EndOfCentralDirSignature)
        VDP_RAISE_AT(Exception, L"Invalid zip64 end of central directory signature!", m_manager->describe(position),
                     "norvel::platform::zip64::Zip64EndOfCentralDir::seekableLoad",
                     "src/physical/zip64/Zip64EndOfCentralDir");
    recordSize = cursor.u64();
    versionMadeBy = cursor.u16();
    versionNeeded = cursor.u16();
    diskNumber = cursor.u32();
    centralDirDisk = cursor.u32();
    entriesOnDisk = cursor.u64();
    totalEntries = cursor.u64();
    centralDirSize = cursor.u64();
    centralDirOffset = cursor.u64();
    // The extensible data must lie inside the file before it is allocated;
    // the fixed part was read, so the room after it cannot underflow, and a
    // size near 2^64 cannot wrap the comparison.
    const std::uint64_t fileSize = m_manager->size();
    if (recordSize < 44 || recordSize > fileSize - position - 12)
        VDP_RAISE_AT(IOException, L"Corrupted zip64 end of central directory record: its size runs past the file",
                     m_manager->describe(position + 4),
                     "norvel::platform::zip64::Zip64EndOfCentralDir::seekableLoad",
                     "src/physical/zip64/Zip64EndOfCentralDir");
    extensibleData.assign(static_cast<std::size_t>(recordSize - 44), 0);
    if (!extensibleData.empty())
        m_manager->readExact(extensibleData.data(), position + 56, extensibleData.size(),
                             "zip64 extensible data");
    m_position = position;
    m_blockSize = recordSize + 12;
    m_dirty = false;
}

void Zip64EndOfCentralDir::preSaveRefresh()
{
    ZipCentralDir* directory = m_manager->getCentralDir();
    if (!directory || (!directory->isDirty() && !m_dirty))
        return;
    if (m_blockSize) {
        recordSize = m_blockSize - 12;
    } else {
        recordSize = 44;
        m_blockSize = 56;
        extensibleData.clear();
    }
    versionMadeBy = versionNeeded = 45;
    entriesOnDisk = totalEntries = directory->getEntryCount();
    centralDirSize = directory->getBlockSize();
    centralDirOffset = directory->getPosition();
    diskNumber = centralDirDisk = 0;
    m_position = directory->getPosition() + directory->getBlockSize();
    m_dirty = true;
}

void Zip64EndOfCentralDir::save()
{
    if (!m_dirty)
        return;
    if (m_manager->isSeekable()) {
        if (recordSize > 44 && extensibleData.size() != recordSize - 44)
            VDP_RAISE(Exception, L"Can't save zip64 end of central directory because zip extended data is invalid!",
                      "norvel::platform::zip64::Zip64EndOfCentralDir::save",
                      "src/physical/zip64/Zip64EndOfCentralDir");
        std::vector<std::uint8_t> bytes(56);
        putU32(&bytes[0], kZip64EndOfCentralDirSignature);
        putU64(&bytes[4], recordSize);
        putU16(&bytes[12], versionMadeBy);
        putU16(&bytes[14], versionNeeded);
        putU32(&bytes[16], diskNumber);
        putU32(&bytes[20], centralDirDisk);
        putU64(&bytes[24], entriesOnDisk);
        putU64(&bytes[32], totalEntries);
        putU64(&bytes[40], centralDirSize);
        putU64(&bytes[48], centralDirOffset);
        if (recordSize > 44)
            bytes.insert(bytes.end(), extensibleData.begin(), extensibleData.end());
        m_manager->writeBytesAt(m_position, bytes.data(), bytes.size());
        m_manager->flush();
    }
    m_dirty = false;
}

// Zip64 end of central directory locator.

void Zip64EOCLocator::load()
{
    if (!m_dirty)
        return;
    ZipEndOfCentralDir* end = m_manager->getEndOfCentralDir();
    if (!end || end->isDirty()) {
        m_manager->loadZipEndOfCentralDir();
        end = m_manager->getEndOfCentralDir();
    }
    if (end->getPosition() < 20)
        VDP_RAISE_AT(Exception, L"Corrupted Zip64 End Of Central Directory Locator",
                     m_manager->describe(end->getPosition()), "norvel::platform::zip64::Zip64EOCLocator::load",
                     "src/physical/zip64/Zip64EOCLocator");
    seekableLoad(end->getPosition() - 20);
}

void Zip64EOCLocator::seekableLoad(std::uint64_t position)
{
    std::uint8_t fixed[20];
    m_manager->readExact(fixed, position, 20, "zip64 end of central directory locator");
    ByteCursor cursor(fixed, 20, position, m_manager->sourceName(), "zip64 end of central directory locator");
    if (cursor.u32() != kZip64LocatorSignature)
        VDP_RAISE_AT(Exception, L"Invalid zip64 end of central directory locator signature!",
                     m_manager->describe(position), "norvel::platform::zip64::Zip64EOCLocator::seekableLoad",
                     "src/physical/zip64/Zip64EOCLocator");
    zip64RecordDisk = cursor.u32();
    zip64RecordOffset = cursor.u64();
    totalDisks = cursor.u32();
    if (zip64RecordOffset > position)
        VDP_RAISE_AT(IOException, L"Corrupted Zip64 End Of Central Directory Locator: record offset past the locator",
                     m_manager->describe(position + 8), "norvel::platform::zip64::Zip64EOCLocator::seekableLoad",
                     "src/physical/zip64/Zip64EOCLocator");
    m_position = position;
    m_dirty = false;
}

void Zip64EOCLocator::preSaveRefresh()
{
    Zip64EndOfCentralDir* record = m_manager->getZip64EndOfCentralDir();
    if (!record || (!record->isDirty() && !m_dirty))
        return;
    zip64RecordDisk = 0;
    zip64RecordOffset = record->getPosition();
    totalDisks = 1;
    m_position = record->getPosition() + record->getBlockSize();
    m_dirty = true;
}

void Zip64EOCLocator::save()
{
    if (!m_dirty)
        return;
    if (m_manager->isSeekable()) {
        std::uint8_t bytes[20];
        putU32(bytes, kZip64LocatorSignature);
        putU32(bytes + 4, zip64RecordDisk);
        putU64(bytes + 8, zip64RecordOffset);
        putU32(bytes + 16, totalDisks);
        m_manager->writeBytesAt(m_position, bytes, 20);
        m_manager->flush();
    }
    m_dirty = false;
}

} // namespace norvel::platform::zip64
