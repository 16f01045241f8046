#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vdp/core/ChecksumCRC32.h"
#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::core {
class MultiChannelCacheController;
}

namespace norvel::platform::zip64 {

class ZipEntry;
class ZipLocalFileBlockIOStream;

// The uncompressed data of one entry: stored bytes straight from the file,
// deflated bytes through an inflating stream or the archive's cache
// controller. A stored entry read to its end is checked against its CRC-32.
class ZipEntryReadStream final : public core::IDataReadStream {
public:
    explicit ZipEntryReadStream(ZipEntry* entry);
    ZipEntryReadStream(core::MultiChannelCacheController* controller, ZipEntry* entry);
    ~ZipEntryReadStream() override;

    bool openForRead() override;
    bool closeForRead() override;
    bool hasMoreData() override { return m_open && m_position < m_uncompressedSize; }
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    // Off: the caller compares checksums itself (the archive's checksum check).
    void setVerifyChecksum(bool verify) { m_verify = verify; }

private:
    bool m_open = false;
    ZipEntry* m_entry;
    int m_method = 0;
    std::uint64_t m_uncompressedSize = 0;
    std::uint64_t m_position = 0;
    bool m_reposition = false;
    std::unique_ptr<core::IDataReadStream> m_inflate;
    core::MultiChannelCacheController* m_controller = nullptr;
    std::string m_name;
    ZipLocalFileBlockIOStream* m_stored = nullptr;
    std::uint64_t m_dataStart = 0;
    std::uint64_t m_storedSize = 0;
    std::uint64_t m_cursor = 0;
    bool m_verify = true;
    core::ChecksumCRC32 m_checksum;
    std::uint64_t m_checkedUpTo = 0;
};

} // namespace norvel::platform::zip64
