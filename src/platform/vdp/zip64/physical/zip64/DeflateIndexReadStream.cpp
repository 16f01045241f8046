#include "platform/vdp/zip64/physical/zip64/DeflateIndexReadStream.h"

#include <algorithm>
#include <cstring>

#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"

namespace norvel::platform::zip64 {

bool DeflateIndexReadStream::openForRead()
{
    if (m_indexOpen)
        return true;
    if (!InflateReadStream::openForRead())
        return false;
    m_index = m_entry->getBlock()->getIOStream()->getDeflateIndex();
    // Without an index the stream reads like a plain inflating stream.
    m_interval = m_index.empty() ? 0 : m_index.back();
    m_windowSize = m_interval ? 5 * m_interval : 65536;
    m_window.assign(static_cast<std::size_t>(m_windowSize), 0);
    m_ownPosition = 0;
    m_windowValid = false;
    m_indexOpen = true;
    return true;
}

bool DeflateIndexReadStream::closeForRead()
{
    if (m_indexOpen) {
        m_window.clear();
        m_window.shrink_to_fit();
        m_windowValid = false;
        m_indexOpen = false;
    }
    return InflateReadStream::closeForRead();
}

void DeflateIndexReadStream::reposition(std::uint64_t position)
{
    if (position == InflateReadStream::position())
        return;
    const std::size_t offsets = m_index.empty() ? 0 : m_index.size() - 1;
    if (m_interval == 0 || offsets == 0) {
        InflateReadStream::rseek(static_cast<std::int64_t>(position), 0);
        return;
    }
    std::uint64_t chunk = std::min<std::uint64_t>(position / m_interval, offsets);
    chunk = std::min<std::uint64_t>(chunk, kMaxIndexOffsets);
    const std::uint64_t compressed = chunk == 0 ? 0 : m_index[static_cast<std::size_t>(chunk - 1)];
    restartAt(compressed, chunk * m_interval);
    skip(position - chunk * m_interval);
}

void DeflateIndexReadStream::fillWindow()
{
    reposition(m_ownPosition);
    m_windowStart = m_ownPosition;
    const std::uint64_t wanted = std::min(m_windowSize, m_uncompressedSize - m_ownPosition);
    m_windowLength = InflateReadStream::read(m_window.data(), wanted);
    m_windowValid = true;
}

std::uint64_t DeflateIndexReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_indexOpen || !destination || m_ownPosition >= m_uncompressedSize)
        return 0;
    count = std::min(count, m_uncompressedSize - m_ownPosition);
    auto* out = static_cast<std::uint8_t*>(destination);
    std::uint64_t done = 0;
    while (done < count) {
        if (!m_windowValid || m_ownPosition < m_windowStart || m_ownPosition >= m_windowStart + m_windowLength)
            fillWindow();
        if (m_windowLength == 0)
            break;
        const std::uint64_t inWindow = m_windowStart + m_windowLength - m_ownPosition;
        const std::uint64_t piece = std::min(inWindow, count - done);
        std::memcpy(out + done, m_window.data() + (m_ownPosition - m_windowStart), static_cast<std::size_t>(piece));
        done += piece;
        m_ownPosition += piece;
    }
    return done;
}

std::uint64_t DeflateIndexReadStream::rseek(std::int64_t offset, int origin)
{
    const std::int64_t target = core::seekTarget(offset, origin, m_ownPosition, m_uncompressedSize);
    if (target < 0 || std::uint64_t(target) > m_uncompressedSize)
        return 0;
    m_ownPosition = std::uint64_t(target);
    return m_ownPosition;
}

} // namespace norvel::platform::zip64
