#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/ZipExtraField.h"

namespace norvel::platform::zip64 {

class ByteCursor;
class ZipDataBlockManager;
class ZipLocalFileBlock;

// One central directory header (46 fixed bytes, name, extra field, comment).
class ZipCentralFileHeader {
public:
    // Parses one header from the cursor over the directory's bytes.
    void parseRecord(ZipDataBlockManager& manager, ByteCursor& cursor);
    // The same parse from the manager's read buffer, at its position, which
    // it advances past the header. Any failure releases the buffer.
    void parseRecordBuffered(ZipDataBlockManager& manager);
    // Appends the header's bytes.
    void save(std::vector<std::uint8_t>& out);
    void updateFromLocalFileBlock(ZipLocalFileBlock& block, ZipDataBlockManager& manager);
    bool differsFromLocalFileBlock(ZipLocalFileBlock& block) const;

    std::uint64_t getCompressedSize() const;
    std::uint64_t getUncompressedSize() const;
    std::uint64_t getLFHOffset() const;
    std::uint32_t getDiskNumber() const;
    void setFileName(const char* name, std::uint16_t length);
    void getDeflateIndex(std::vector<std::uint32_t>& index) const;

    const char* getFileName() const { return m_fileName.c_str(); }
    std::uint16_t getFileNameLength() const { return fileNameLength; }
    std::uint32_t getRecordLength() const { return m_recordLength; }
    ZipExtraField* getExtraField() const { return m_extraField.get(); }

    std::uint16_t versionMadeBy = 20;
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
    std::uint16_t commentLength = 0;
    std::uint16_t diskNumberStart = 0;
    std::uint16_t internalAttributes = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;

private:
    void setMarkers(bool zip64Archive);
    void computeRecordLength();
    void resolveZip64Values(const std::wstring& location);

    std::string m_fileName; // NUL-terminated by std::string
    std::unique_ptr<ZipExtraField> m_extraField;
    std::vector<std::uint8_t> m_comment;
    std::uint32_t m_recordLength = 46;
    Zip64Markers m_markers;
    // Values from the zip64 record, resolved once when the header is read.
    std::uint64_t m_zip64Compressed = 0;
    std::uint64_t m_zip64Uncompressed = 0;
    std::uint64_t m_zip64Offset = 0;
    std::uint32_t m_zip64Disk = 0;
};

} // namespace norvel::platform::zip64
