#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vdp/core/IDataIOStream.h"

namespace norvel::platform::core {

// Bytes in memory read and written as a stream; the byte vector may be shared
// with the creator, who then sees every write.
class MemoryDataIOStream : public IDataIOStream {
public:
    using Bytes = std::vector<std::uint8_t>;
    explicit MemoryDataIOStream(std::shared_ptr<Bytes> bytes = std::make_shared<Bytes>(),
                                std::wstring name = L"memory");

    const std::shared_ptr<Bytes>& bytes() const { return m_bytes; }

    bool open() override { return m_open = true; }
    bool close() override { m_open = false; return true; }
    bool truncate() override;

    bool openForRead() override { return open(); }
    bool closeForRead() override { return true; }
    bool hasMoreData() override { return m_readPosition < m_bytes->size(); }
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;

    bool openForWrite() override { return open(); }
    bool closeForWrite() override { return true; }
    bool canWrite() override { return m_open; }
    std::uint64_t write(const void* source, std::uint64_t count) override;
    std::uint64_t wseek(std::int64_t offset, int origin) override;

    std::wstring describeSource() const override { return m_name; }

private:
    std::uint64_t resolve(std::uint64_t current, std::int64_t offset, int origin) const;

    std::shared_ptr<Bytes> m_bytes;
    std::wstring m_name;
    bool m_open = false;
    std::uint64_t m_readPosition = 0;
    std::uint64_t m_writePosition = 0;
};

} // namespace norvel::platform::core
