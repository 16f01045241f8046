#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vdp/zip64/physical/zip64/IZipBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipExtraField.h"

namespace norvel::platform::zip64 {

class ZipDataBlockManager;
class ZipLocalFileBlockIOStream;

// The optional record after an entry's data.
class ZipLocalFileDataDescriptor {
public:
    virtual ~ZipLocalFileDataDescriptor() = default;
    std::uint32_t signature = kDataDescriptorSignature;
    std::uint32_t crc32 = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint16_t length = 16;
};

// One entry's local file header, the extent of its data and its optional
// data descriptor.
class ZipLocalFileBlock final : public IZipBlock {
public:
    ZipLocalFileBlock(ZipDataBlockManager* manager, const char* name, std::size_t nameLength);
    ZipLocalFileBlock(ZipDataBlockManager* manager, const char* name);
    ~ZipLocalFileBlock() override;

    void shiftPosition(std::uint64_t delta) override;
    void save() override;
    void load() override;
    void preSaveRefresh() override;
    std::uint64_t getPosition() const override { return m_position; }
    std::uint64_t getBlockSize() const override { return m_blockSize; }
    bool isDirty() const override { return m_dirty; }
    void setDirty() override { m_dirty = true; }
    std::uint32_t getSignature() const override { return kLocalFileHeaderSignature; }

    void seekableLoad(std::uint64_t position, std::uint64_t compressed, std::uint64_t uncompressed,
                      std::uint32_t crc);
    // Fills the block from its central header values without reading the file.
    void fillFromCentralHeader(std::uint16_t version, std::uint16_t flagBits, std::uint16_t method,
                               std::uint16_t time, std::uint16_t date, std::uint32_t crc, std::uint32_t compressed32,
                               std::uint32_t uncompressed32, std::uint64_t compressed, std::uint64_t uncompressed,
                               std::uint64_t offset);
    void setBlockSize(std::uint64_t size);
    static void validateCompressionOptions(int method, int option);
    void populateZipLocalBlockElements(int method, int option, bool seekable);
    bool tryLoadAt(std::uint64_t position, std::uint64_t regionEnd);
    ZipLocalFileBlockIOStream* getIOStream();

    const char* getFileName() const { return m_fileName.c_str(); }
    std::uint64_t getCompressedSize64() const { return m_compressedSize; }
    std::uint64_t getUncompressedSize64() const { return m_uncompressedSize; }
    std::uint64_t getDataStart() const { return m_dataStart; }
    std::uint64_t getDataEnd() const { return m_dataEnd; }
    std::uint64_t getDataSize() const { return m_dataSize; }
    void setDataEnd(std::uint64_t end) { m_dataEnd = end; }
    bool hasDescriptor() const { return m_descriptor != nullptr; }
    ZipLocalFileDataDescriptor* getDescriptor() const { return m_descriptor.get(); }
    ZipExtraField* getExtraField() const { return m_extraField.get(); }
    std::uint32_t getCRC32() const { return m_descriptor ? m_descriptor->crc32 : crc32; }
    std::uint64_t headerLength() const { return 30 + std::uint64_t(fileNameLength) + extraFieldLength; }
    void setPosition(std::uint64_t position) { m_position = position; }
    void setPositionDirty(std::uint64_t position) { m_position = position; m_dirty = true; }
    void setCompressionMethod(int method, int option);
    // Moves the block's offset only (compaction), keeping data positions in step.
    void relocate(std::uint64_t position);

    std::uint16_t versionNeeded = 0;
    std::uint16_t flags = 0;
    std::uint16_t compressionMethod = 0;
    std::uint16_t lastModTime = 0;
    std::uint16_t lastModDate = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint16_t fileNameLength = 0;
    std::uint16_t extraFieldLength = 0;

private:
    void computeDataSize();
    void parseDataDescriptorRecord(std::uint64_t at, std::uint32_t crc, std::uint64_t compressed,
                                   std::uint64_t uncompressed);
    void resetStream();

    std::uint64_t m_compressedSize = 0;
    std::uint64_t m_uncompressedSize = 0;
    std::uint64_t m_position = 0;
    std::uint64_t m_blockSize = 0;
    bool m_dirty = true;
    std::uint64_t m_dataStart = 0;
    std::uint64_t m_dataEnd = 0;
    std::uint64_t m_dataSize = 0;
    std::unique_ptr<ZipLocalFileDataDescriptor> m_descriptor;
    std::unique_ptr<ZipLocalFileBlockIOStream> m_stream;
    ZipDataBlockManager* m_manager;
    std::unique_ptr<ZipExtraField> m_extraField;
    std::string m_fileName;
    bool m_headerLoaded = true;
};

} // namespace norvel::platform::zip64
