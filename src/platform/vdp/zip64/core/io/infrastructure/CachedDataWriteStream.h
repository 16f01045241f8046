#pragma once

#include <cstdint>
#include <vector>

#include "platform/vdp/core/IDataWriteStream.h"

namespace norvel::platform::core::io {

// A write buffer over another write stream, which it owns: the inner stream
// receives whole buffers of the capacity, only the last one shorter.
class CachedDataWriteStream final : public IDataWriteStream {
public:
    CachedDataWriteStream(std::size_t capacity, IDataWriteStream* inner);
    ~CachedDataWriteStream() override;
    CachedDataWriteStream(const CachedDataWriteStream&) = delete;
    CachedDataWriteStream& operator=(const CachedDataWriteStream&) = delete;

    bool openForWrite() override;
    bool closeForWrite() override;
    bool canWrite() override;
    std::uint64_t write(const void* source, std::uint64_t count) override;
    bool writeAll(const void* source, std::uint64_t count) override { return write(source, count) == count; }
    std::uint64_t wseek(std::int64_t offset, int origin) override;

    IDataWriteStream* inner() const { return m_inner; }

private:
    void flush();
    void append(const std::uint8_t* bytes, std::size_t count);

    bool m_open = false;
    bool m_dirty = false;
    bool m_ownsInner = true;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_buffered = 0;
    std::size_t m_capacity;
    std::size_t m_free = 0;
    std::uint64_t m_flushed = 0;
    IDataWriteStream* m_inner;
};

} // namespace norvel::platform::core::io
