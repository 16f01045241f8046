#pragma once

#include <cstdint>
#include <vector>

#include "platform/vdp/zip64/physical/zip64/InflateReadStream.h"

namespace norvel::platform::zip64 {

// Random access into an entry written with a deflate index: a read restarts
// inflating at the nearest chunk boundary the index names, and serves
// neighbouring reads from a window of five chunks.
class DeflateIndexReadStream final : public InflateReadStream {
public:
    static constexpr std::size_t kMaxIndexOffsets = 16381;

    explicit DeflateIndexReadStream(ZipEntry* entry) : InflateReadStream(entry) {}
    ~DeflateIndexReadStream() override { closeForRead(); }

    bool openForRead() override;
    bool closeForRead() override;
    std::uint64_t read(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::uint64_t position() const { return m_ownPosition; }

private:
    void reposition(std::uint64_t position);
    void fillWindow();

    bool m_indexOpen = false;
    std::uint64_t m_interval = 0;
    std::uint64_t m_ownPosition = 0;
    std::uint64_t m_windowSize = 0;
    std::vector<std::uint8_t> m_window;
    std::uint64_t m_windowStart = 0;
    std::uint64_t m_windowLength = 0;
    bool m_windowValid = false;
    std::vector<std::uint32_t> m_index; // offsets, then the interval
};

} // namespace norvel::platform::zip64
