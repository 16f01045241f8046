#pragma once

#include <cstdint>
#include <vector>

#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::core::io {

// A read buffer over another read stream, which it owns. Reads of at least
// the capacity go straight to the inner stream; seeks inside the filled
// buffer do not touch it.
class CachedDataReadStream final : public IDataReadStream {
public:
    CachedDataReadStream(std::size_t capacity, IDataReadStream* inner);
    ~CachedDataReadStream() override;
    CachedDataReadStream(const CachedDataReadStream&) = delete;
    CachedDataReadStream& operator=(const CachedDataReadStream&) = delete;

    bool openForRead() override;
    bool closeForRead() override;
    bool hasMoreData() override;
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    bool detachFromRead(IDataAttachment* attachment) override;
    bool reattachToRead(IDataAttachment* attachment) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::wstring describeSource() const override { return m_inner ? m_inner->describeSource() : std::wstring(); }

    IDataReadStream* inner() const { return m_inner; }

private:
    void clearCounters();

    IDataReadStream* m_inner;
    std::size_t m_capacity;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_cursor = 0;
    std::size_t m_fillCount = 0;
    std::size_t m_unconsumed = 0;
    std::uint64_t m_innerPosition = 0;
    bool m_open = false;
};

} // namespace norvel::platform::core::io
