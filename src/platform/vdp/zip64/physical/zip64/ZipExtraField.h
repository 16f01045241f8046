#pragma once

// The extra field of a local or central header: a list of records (header ID,
// length, data). The engine understands the zip64 extended information
// (0x0001) and its own deflate index (0x484C, "LH"); every other record is
// kept as read and written back unchanged.

#include <cstdint>
#include <memory>
#include <vector>

namespace norvel::platform::zip64 {

class ByteCursor;
class ZipDataBlockManager;

class ZipExtraData {
public:
    ZipExtraData(std::uint16_t headerId, std::vector<std::uint8_t> data)
        : m_headerId(headerId), m_data(std::move(data))
    {
    }
    virtual ~ZipExtraData() = default;

    std::uint16_t getHeaderId() const { return m_headerId; }
    std::uint16_t getDataLength() const { return static_cast<std::uint16_t>(m_data.size()); }
    const std::vector<std::uint8_t>& getData() const { return m_data; }
    std::vector<std::uint8_t>& data() { return m_data; }

private:
    std::uint16_t m_headerId;
    std::vector<std::uint8_t> m_data;
};

// Which values of a header overflowed into the zip64 record; they appear in
// the record in this order, each only when its header field holds all ones.
struct Zip64Markers {
    bool uncompressedSize = false;
    bool compressedSize = false;
    bool localHeaderOffset = false;
    bool diskNumber = false;
};

class ZipExtraField {
public:
    static constexpr std::uint16_t kZip64HeaderId = 0x0001;
    static constexpr std::uint16_t kDeflateIndexHeaderId = 0x484C;
    static constexpr std::uint64_t kUnset = ~std::uint64_t(0);

    virtual ~ZipExtraField() = default;

    // Parses length bytes of records from the cursor (which knows its end).
    void parseRecord(ByteCursor& cursor, std::uint16_t length);
    // The same parse from the manager's read buffer, at its position, which
    // it advances by length. A buffer holding fewer than length bytes is
    // released and the parse fails with "Corrupted ZIP Extra Field!".
    void parseRecordBuffered(ZipDataBlockManager& manager, std::uint16_t length);

    // The zip64 values of a header whose fields named by markers hold all
    // ones; false when the record is missing or too short for them.
    bool readZip64Values(const Zip64Markers& markers, std::uint64_t& uncompressed, std::uint64_t& compressed,
                         std::uint64_t& offset, std::uint32_t& disk) const;

    void setCompressedSize(std::uint64_t value);
    void setUncompressedSize(std::uint64_t value);
    void setLHOffset(std::uint64_t value);

    void preSaveRefresh();
    void createZip64ExtraPadding();
    std::uint16_t getExtraFieldLength() const;
    // Appends the records to out (header ID, length, data).
    void save(std::vector<std::uint8_t>& out);

    bool hasZip64Record() const;
    void setDeflateIndex(const std::vector<std::uint32_t>& index);
    void getDeflateIndex(std::vector<std::uint32_t>& index) const;
    void removeZip64Record();

    std::uint64_t getCompressedSize() const { return m_compressedSize; }
    std::uint64_t getUncompressedSize() const { return m_uncompressedSize; }
    std::uint64_t getLHOffset() const { return m_localHeaderOffset; }
    std::uint32_t getDiskNumberStart() const { return m_diskNumberStart; }
    const std::vector<std::unique_ptr<ZipExtraData>>& records() const { return m_records; }

private:
    ZipExtraData* findRecord(std::uint16_t headerId) const;
    void takeZip64Values(const ZipExtraData& record);

    std::uint64_t m_compressedSize = 0;
    std::uint64_t m_uncompressedSize = 0;
    std::uint64_t m_localHeaderOffset = 0;
    std::uint32_t m_diskNumberStart = 0;
    std::uint64_t m_compressedSizeToWrite = kUnset;
    std::uint64_t m_uncompressedSizeToWrite = kUnset;
    std::uint64_t m_localHeaderOffsetToWrite = kUnset;
    std::vector<std::unique_ptr<ZipExtraData>> m_records;
};

} // namespace norvel::platform::zip64
