#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vdp/core/ChecksumCRC32.h"
#include "platform/vdp/core/IDataReadStream.h"

struct z_stream_s;

namespace norvel::platform::zip64 {

class ZipEntry;
class ZipLocalFileBlockIOStream;

// The compressed bytes of one entry, read through its block's stream.
class _RawDataReadStream final : public core::IDataReadStream {
public:
    explicit _RawDataReadStream(ZipEntry* entry);

    bool openForRead() override;
    bool closeForRead() override { m_open = false; return true; }
    bool hasMoreData() override { return m_cursor < m_compressedSize; }
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::uint64_t cursor() const { return m_cursor; }
    std::uint64_t dataStart() const { return m_dataStart; }

private:
    bool m_open = false;
    ZipEntry* m_entry;
    ZipLocalFileBlockIOStream* m_stream = nullptr;
    std::uint64_t m_dataStart = 0;
    std::uint64_t m_compressedSize = 0;
    std::uint64_t m_cursor = 0;
};

// An entry's raw deflate data, inflated. Damaged compressed data, data that
// ends before the entry's size, and a CRC-32 that does not match are raised
// as errors naming the entry and the compressed offset; they never come back
// as short data.
class InflateReadStream : public core::IDataReadStream {
public:
    explicit InflateReadStream(ZipEntry* entry);
    ~InflateReadStream() override;
    InflateReadStream(const InflateReadStream&) = delete;
    InflateReadStream& operator=(const InflateReadStream&) = delete;

    bool openForRead() override;
    bool closeForRead() override;
    bool hasMoreData() override { return m_open && m_position < m_uncompressedSize; }
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::uint64_t position() const { return m_position; }

protected:
    bool restart();
    void skip(std::uint64_t count);
    // Restarts inflating at a compressed offset where a full flush left a
    // clean block boundary; the output position becomes position.
    bool restartAt(std::uint64_t compressedOffset, std::uint64_t position);
    [[noreturn]] void fail(const std::wstring& message);

    bool m_open = false;
    ZipEntry* m_entry;
    std::uint64_t m_uncompressedSize = 0;
    std::unique_ptr<z_stream_s> m_inflate;
    bool m_inflateActive = false;
    std::vector<std::uint8_t> m_input;
    std::unique_ptr<_RawDataReadStream> m_raw;
    std::uint64_t m_position = 0;
    bool m_ended = false;
    core::ChecksumCRC32 m_checksum;
    bool m_checksumValid = true; // the checksum covers every byte from 0 to the position
};

// One InflateReadStream, owned; the cache controller's stream provider hands these out.
class InflateProxyReadStream final : public core::IDataReadStream {
public:
    explicit InflateProxyReadStream(ZipEntry* entry) : m_inner(entry) {}

    bool openForRead() override { return m_inner.openForRead(); }
    bool closeForRead() override { return m_inner.closeForRead(); }
    bool hasMoreData() override { return m_inner.hasMoreData(); }
    std::uint64_t read(void* destination, std::uint64_t count) override { return m_inner.read(destination, count); }
    bool fill(void* destination, std::uint64_t count) override { return m_inner.fill(destination, count); }
    std::uint64_t rseek(std::int64_t offset, int origin) override { return m_inner.rseek(offset, origin); }

private:
    InflateReadStream m_inner;
};

} // namespace norvel::platform::zip64
