#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vdp/core/ChecksumCRC32.h"
#include "platform/vdp/core/IDataWriteStream.h"

struct z_stream_s;

namespace norvel::platform::zip64 {

class ZipEntry;
class ZipLocalFileBlockIOStream;

// The innermost stage of an entry write: raw deflate (or pass-through for
// stored entries), CRC-32, and the bytes handed to the block's stream. A
// deflate failure is raised, never left as short data.
class DeflateWriteStream final : public core::IDataWriteStream {
public:
    DeflateWriteStream(ZipEntry* entry, int level, int method, int indexed, std::uint64_t chunkSize);
    ~DeflateWriteStream() override;
    DeflateWriteStream(const DeflateWriteStream&) = delete;
    DeflateWriteStream& operator=(const DeflateWriteStream&) = delete;

    bool openForWrite() override;
    bool closeForWrite() override;
    bool canWrite() override { return true; }
    std::uint64_t write(const void* buffer, std::uint64_t count) override;
    bool writeAll(const void* buffer, std::uint64_t count) override;
    std::uint64_t wseek(std::int64_t offset, int origin) override;
    void setInPlaceEditInfo(std::uint64_t bytesToWrite, int writeMode);

private:
    void drain(int flush);
    void writePending();
    void endDeflate();

    bool m_open = false;
    ZipEntry* m_entry;
    int m_level;
    int m_method;
    std::unique_ptr<z_stream_s> m_deflate;
    bool m_deflateActive = false;
    std::unique_ptr<core::ChecksumCRC32> m_checksum;
    std::uint64_t m_writeCount = 0;
    std::uint64_t m_uncompressedTotal = 0;
    std::uint64_t m_deflateOutput = 0;
    std::vector<std::uint8_t> m_output;
    std::uint32_t m_pending = 0;
    ZipLocalFileBlockIOStream* m_stream = nullptr;
    std::uint64_t m_writePosition = 0;
    std::uint64_t m_bytesToWrite = 0;
    int m_writeMode = 2;
    int m_flushMode;
    std::uint64_t m_chunkSize;
    bool m_indexed;
};

} // namespace norvel::platform::zip64
