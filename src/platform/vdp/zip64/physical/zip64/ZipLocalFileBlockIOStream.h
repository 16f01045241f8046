#pragma once

#include <cstdint>
#include <vector>

namespace norvel::platform::zip64 {

class ZipDataBlockManager;
class ZipLocalFileBlock;

// The byte stream of one local file block. Reads take absolute file
// positions; writes take offsets into the entry's data and decide once where
// the data goes (in place, in a free range, or at the end of the local
// blocks), recording the CRC-32, sizes and deflate index that the block and
// its central header take over at the next save.
class ZipLocalFileBlockIOStream {
public:
    explicit ZipLocalFileBlockIOStream(ZipLocalFileBlock* block, ZipDataBlockManager* manager);
    virtual ~ZipLocalFileBlockIOStream() = default;

    std::uint64_t read(void* buffer, std::uint64_t filePosition, std::uint64_t count);
    std::uint64_t write(const void* buffer, std::uint64_t dataOffset, std::uint64_t count);
    std::uint64_t rseek(std::uint64_t position);
    std::uint64_t wseek(std::uint64_t position);
    void setWriteMode(int mode);
    void setWriteModeUnchecked(int mode) { m_writeMode = mode; }
    int getWriteMode() const { return m_writeMode; }

    void appendDeflateIndex(std::uint32_t value) { m_deflateIndex.push_back(value); m_indexChanged = true; }
    void clearDeflateIndex();
    const std::vector<std::uint32_t>& getDeflateIndex() const { return m_deflateIndex; }
    bool hasIndexChange() const { return m_indexChanged; }
    void clearIndexChange() { m_indexChanged = false; }

    void shiftDataStart(std::uint64_t delta) { m_dataStart += delta; }
    void setDataStart(std::uint64_t start) { m_dataStart = start; }
    std::uint64_t getDataStart() const { return m_dataStart; }
    void clearPlacementDecided() { m_placementDecided = false; }

    bool isModified() const { return m_modified; }
    std::uint32_t getCRC32() const { return m_crc32; }
    void setCRC32(std::uint32_t crc) { m_crc32 = crc; }
    std::uint64_t getCompressedSize() const { return m_compressedSize; }
    void setCompressedSize(std::uint64_t size) { m_compressedSize = size; }
    std::uint64_t getUncompressedSize() const { return m_uncompressedSize; }
    void setUncompressedSize(std::uint64_t size) { m_uncompressedSize = size; }

private:
    void checkBounds(const void* buffer, std::uint64_t offset, std::uint64_t count, const wchar_t* overflow,
                     const char* method) const;
    void decidePlacement();
    void writeInPlace(const void* buffer, std::uint64_t dataOffset, std::uint64_t count);
    void writeAppend(const void* buffer, std::uint64_t dataOffset, std::uint64_t count);

    bool m_modified = false;
    std::uint64_t m_initialDataStart = 0;
    std::uint64_t m_initialDataSize = 0;
    std::uint64_t m_dataStart = 0;
    std::uint64_t m_dataSize = 0;
    std::uint64_t m_position = 0;
    int m_writeMode = 2;
    bool m_placementDecided = false;
    std::uint32_t m_crc32 = 0;
    std::uint64_t m_compressedSize = 0;
    std::uint64_t m_uncompressedSize = 0;
    ZipDataBlockManager* m_manager;
    ZipLocalFileBlock* m_block;
    std::vector<std::uint32_t> m_deflateIndex;
    bool m_indexChanged = false;
};

} // namespace norvel::platform::zip64
