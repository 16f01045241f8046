#pragma once

#include <cstdint>
#include <memory>

#include "platform/vdp/core/IDataWriteStream.h"

namespace norvel::platform::core::io {
class CachedDataWriteStream;
}

namespace norvel::platform::zip64 {

class DeflateWriteStream;
class ZipEntry;

// Writes one entry's data: a chunking buffer over the deflating stream.
class ZipEntryWriteStream final : public core::IDataWriteStream {
public:
    ZipEntryWriteStream(ZipEntry* entry, int level, int method, std::uint64_t chunkSize, int indexed);
    ~ZipEntryWriteStream() override;

    bool openForWrite() override;
    bool closeForWrite() override;
    bool canWrite() override;
    std::uint64_t write(const void* source, std::uint64_t count) override;
    bool writeAll(const void* source, std::uint64_t count) override;
    std::uint64_t wseek(std::int64_t offset, int origin) override;
    std::uint64_t seek(std::int64_t offset, int origin) override { return wseek(offset, origin); }

    ZipEntry* getEntry() const { return m_entry; }
    DeflateWriteStream* getDeflateStream() const { return m_deflate; }
    std::uint64_t getChunkSize() const { return m_chunkSize; }

private:
    bool m_open = false;
    ZipEntry* m_entry;
    int m_method;
    std::uint64_t m_chunkSize;
    std::unique_ptr<core::io::CachedDataWriteStream> m_cached;
    DeflateWriteStream* m_deflate; // owned by m_cached
};

} // namespace norvel::platform::zip64
