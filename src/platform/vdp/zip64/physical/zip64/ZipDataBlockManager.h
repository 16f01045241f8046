#pragma once

// The one object per open archive that owns its stream adapter and every
// block of the file: the block list in file order, the map from entry name to
// local file block, and the free space between blocks. It creates, loads,
// moves, kills and revives blocks, moves bytes inside the file and performs
// every positioned read and write of the blocks.
//
// Every read of file structure goes through readExact (or a ByteCursor over
// bytes read that way): a short read is a truncation error naming the file
// and the byte offset, never a field made of missing bytes.

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"
#include "platform/vdp/core/tCompareLess.h"

namespace norvel::platform::zip64 {

class IZipBlock;
class IZipIssueReport;
class ZipCentralDir;
class ZipEndOfCentralDir;
class Zip64EndOfCentralDir;
class Zip64EOCLocator;
class ZipLocalFileBlock;
class ZipRawBlock;

class ZipDataBlockManager {
public:
    using LocalBlockMap = std::map<const char*, ZipLocalFileBlock*, core::tCharCompareLess>;
    using FreeRangeMap = std::map<std::uint64_t, std::uint64_t>; // first byte -> last byte (inclusive)

    explicit ZipDataBlockManager(ZipArchiveIOStreamAdapter* adapter);
    ~ZipDataBlockManager();
    ZipDataBlockManager(const ZipDataBlockManager&) = delete;
    ZipDataBlockManager& operator=(const ZipDataBlockManager&) = delete;

    // Block list.
    void updateBlockList(IZipBlock* block);
    void appendBlock(IZipBlock* block);
    void killBlock(IZipBlock* block);
    const std::list<IZipBlock*>& blocks() const { return m_blockList; }

    // Creation of metadata blocks.
    void createZipMetadataBlocks(bool zip64);
    void createZipEndOfCentralDir();
    void createZipCentralDirectory();
    void createZip64EndOfCentralDirectory();
    void createZip64EndOfCentralDirectoryLocator();
    // Sets the zip64 flag and creates the locator and record when missing.
    void switchToZip64();

    // Loading.
    void loadZipEndOfCentralDir();
    void loadZip64EndOfCentralDirectoryLocator();
    void loadZip64EndOfCentralDirectory();
    void loadZipCentralDirectory();
    void loadZipLocalFileBlock(const char* name);
    void loadAllZipLocalFileBlocks();
    void createLocalBlocksFromCentralHeaders();

    // Entries.
    ZipLocalFileBlock* getZipLocalFileBlock(const char* name);
    ZipLocalFileBlock* createZipLocalFileBlock(const char* name, int compressionMethod, int compressionLevel);
    void removeZipLocalFileBlock(const char* name);
    ZipLocalFileBlock* tryReincarnateLocalFileBlock(const char* name);
    const LocalBlockMap& localBlocks() const { return m_localBlocks; }

    // Moving.
    void moveLocalBlockToEnd(ZipLocalFileBlock* block);
    void reincarnateBlock(IZipBlock* block, std::uint64_t to);
    void moveData(std::uint64_t from, std::uint64_t to, std::uint64_t count);

    // Free space.
    const FreeRangeMap& collectFreeRanges();
    std::uint64_t compactLocalFileBlocks();
    double getFragmentationRatio();
    bool eraseFreeRanges();
    void claimFreeRange(std::uint64_t start);
    void shrinkFreeRange(std::uint64_t start, std::uint64_t newStart);

    // Saving.
    void saveAllBlocks();
    std::uint64_t getMetadataSize() const;

    // Checks of one entry (issue codes of ZipEntryIssue.h).
    void checkEntry(const char* name, IZipIssueReport* report);
    bool repairEntry(const char* name, IZipIssueReport* report);

    // Metadata record: the byte image of the end records and the central
    // directory, kept so that a later open can skip parsing the file.
    void serializeMetadata();
    const std::vector<std::uint8_t>& getMetadataRecord() const { return m_metadataRecord; }
    // Rebuilds the metadata blocks and local blocks from a record; on failure
    // the manager is left without metadata blocks, as before the call.
    void loadMetadataRecord(const std::uint8_t* record, std::size_t size);

    // Stream access.
    std::uint64_t readAt(void* buffer, std::uint64_t offset, std::uint64_t count);
    // Reads exactly count bytes at offset; a short read raises a truncation
    // error naming what was being read.
    void readExact(void* buffer, std::uint64_t offset, std::uint64_t count, const char* what);
    void readSeek(std::uint64_t offset);
    void writeSeek(std::uint64_t offset);
    void writeBytesAt(std::uint64_t offset, const void* buffer, std::uint64_t count);
    std::uint64_t size() { return m_adapter->size(); }
    bool truncate(std::uint64_t size) { return m_adapter->truncate(size); }
    void flush() { m_adapter->flush(); }
    bool detach(core::IDataAttachment* a) { return m_adapter->detach(a); }
    bool reattach(core::IDataAttachment* a) { return m_adapter->reattach(a); }
    ZipArchiveIOStreamAdapter* adapter() const { return m_adapter.get(); }
    std::wstring describe(std::uint64_t offset) const;
    std::wstring sourceName() const { return m_adapter->describeSource(); }

    // Sequential access at the adapter's own reading and writing positions.
    // The little-endian fields take their bytes in one read; a short read is
    // a truncation error naming the file and offset.
    std::uint8_t readByte() { return m_adapter->readByte(); }
    std::uint64_t readBytes(void* buffer, std::uint64_t count) { return m_adapter->readBytes(buffer, count); }
    void writeByte(std::uint8_t byte) { m_adapter->writeByte(byte); }
    void writeBytes(const void* buffer, std::uint64_t count) { m_adapter->writeBytes(buffer, count); }
    std::uint64_t rtell() { return m_adapter->rtell(); }
    std::uint64_t wtell() { return m_adapter->wtell(); }
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::uint64_t readU64();
    void writeU16(std::uint16_t value);
    void writeU32(std::uint32_t value);
    void writeU64(std::uint64_t value);
    static void putU16(std::uint8_t* at, std::uint16_t value);
    static void putU32(std::uint8_t* at, std::uint32_t value);
    static void putU64(std::uint8_t* at, std::uint64_t value);

    // Read buffer: count bytes read at the adapter's reading position, then
    // taken field by field through a bounded cursor. A failed fill leaves no
    // buffer.
    std::uint64_t fillBuffer(std::uint64_t count);
    // The cursor over the buffer's unread bytes; after parsing from it, hand
    // it back to advanceBuffer with the bytes it consumed.
    ByteCursor bufferCursor(const char* what) const;
    void advanceBuffer(std::size_t count);
    std::uint8_t readBufferedU8();
    std::uint16_t readBufferedU16();
    std::uint32_t readBufferedU32();
    std::uint64_t readBufferedU64();
    void readBufferedBytes(void* target, std::size_t count);
    std::size_t bufferSize() const { return m_buffer.size(); }
    std::size_t bufferPosition() const { return m_bufferPosition; }
    std::size_t bufferRemaining() const { return m_buffer.size() - m_bufferPosition; }
    void releaseBuffer();

    // Utilities.
    std::uint64_t findPosition(std::uint64_t end);
    static std::uint16_t calculateVersionNeedToExtract(int compressionMethod);
    static void makeDosDateTime(int year, int month, int day, int hour, int minute, int second,
                                std::uint16_t& dosDate, std::uint16_t& dosTime);
    static void currentDosDateTime(std::uint16_t& dosDate, std::uint16_t& dosTime);

    // Accessors.
    bool isZip64() const { return m_zip64; }
    void setZip64(bool zip64) { m_zip64 = zip64; }
    bool isSeekable() const { return m_seekable; }
    bool isFullyLoaded() const { return m_fullyLoaded; }
    ZipCentralDir* getCentralDir() const { return m_centralDir.get(); }
    ZipEndOfCentralDir* getEndOfCentralDir() const { return m_endOfCentralDir.get(); }
    Zip64EOCLocator* getZip64Locator() const { return m_zip64Locator.get(); }
    Zip64EndOfCentralDir* getZip64EndOfCentralDir() const { return m_zip64EndOfCentralDir.get(); }
    std::uint64_t getCentralDirOffset() const;
    std::uint64_t getCurrentPosition() const { return m_currentPosition; }
    void setCurrentPosition(std::uint64_t position) { m_currentPosition = position; }

private:
    class SpinLock;
    void lock();
    void unlock();
    std::list<IZipBlock*>::iterator fromEnd(std::size_t k);
    ZipLocalFileBlock* mapLocalBlock(std::unique_ptr<ZipLocalFileBlock> block);
    void decompileCentralHeaders(class ByteCursor& cursor, std::uint64_t count);
    void discardMetadata();

    std::unique_ptr<ZipArchiveIOStreamAdapter> m_adapter;
    std::unique_ptr<ZipCentralDir> m_centralDir;
    std::unique_ptr<ZipEndOfCentralDir> m_endOfCentralDir;
    std::unique_ptr<Zip64EOCLocator> m_zip64Locator;
    std::unique_ptr<Zip64EndOfCentralDir> m_zip64EndOfCentralDir;
    LocalBlockMap m_localBlocks; // owns the blocks
    std::list<IZipBlock*> m_blockList;
    std::vector<std::unique_ptr<ZipRawBlock>> m_rawBlocks;
    std::uint64_t m_currentPosition = 0;
    bool m_zip64 = false;
    bool m_seekable = true;
    bool m_fullyLoaded = false;
    bool m_freeRangesValid = false;
    FreeRangeMap m_freeRanges;
    std::atomic<std::uint64_t> m_lockWord{0};
    std::atomic<std::thread::id> m_lockOwner{};
    unsigned m_lockDepth = 0; // nested holds by the owner
    std::vector<std::uint8_t> m_metadataRecord;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufferPosition = 0;
    std::uint64_t m_bufferOffset = 0; // file offset of m_buffer[0]
};

} // namespace norvel::platform::zip64
