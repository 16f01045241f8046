#include "platform/vdp/zip64/core/io/infrastructure/CachedDataWriteStream.h"

#include <algorithm>
#include <cstring>

#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::core::io {

CachedDataWriteStream::CachedDataWriteStream(std::size_t capacity, IDataWriteStream* inner)
    : m_capacity(std::max<std::size_t>(capacity, 1)), m_inner(inner)
{
}

CachedDataWriteStream::~CachedDataWriteStream()
{
    try {
        closeForWrite();
    } catch (const Exception&) {
        // A destructor cannot report; closeForWrite is the caller's place to see failures.
    }
    if (m_ownsInner)
        delete m_inner;
}

bool CachedDataWriteStream::openForWrite()
{
    if (!m_open && m_inner && m_inner->openForWrite()) {
        m_buffer.assign(m_capacity, 0);
        m_buffered = 0;
        m_flushed = 0;
        m_free = m_capacity;
        m_open = true;
        m_dirty = false;
    }
    return m_open;
}

void CachedDataWriteStream::flush()
{
    std::size_t done = 0;
    while (done < m_buffered) {
        const std::uint64_t taken = m_inner->write(m_buffer.data() + done, m_buffered - done);
        if (taken == 0)
            VDP_RAISE(IOException, L"Buffered data could not be written to the inner stream",
                      "norvel::platform::core::io::CachedDataWriteStream::flush",
                      "src/core/io/infrastructure/CachedDataWriteStream");
        done += static_cast<std::size_t>(taken);
    }
    m_flushed += m_buffered;
    m_free = m_capacity;
    m_buffered = 0;
    m_dirty = false;
}

void CachedDataWriteStream::append(const std::uint8_t* bytes, std::size_t count)
{
    std::memcpy(m_buffer.data() + m_buffered, bytes, count);
    m_buffered += count;
    m_free -= count;
    m_dirty = true;
}

std::uint64_t CachedDataWriteStream::write(const void* source, std::uint64_t count)
{
    if (count == 0 || !m_open)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    std::uint64_t left = count;
    if (m_free != 0 && m_free != m_capacity) {
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(m_free, left));
        append(bytes, piece);
        bytes += piece;
        left -= piece;
    }
    if (m_free == 0 && m_dirty)
        flush();
    while (left >= m_capacity) {
        std::uint64_t done = 0;
        while (done < m_capacity) {
            const std::uint64_t taken = m_inner->write(bytes + done, m_capacity - done);
            if (taken == 0)
                VDP_RAISE(IOException, L"Data could not be written to the inner stream",
                          "norvel::platform::core::io::CachedDataWriteStream::write",
                          "src/core/io/infrastructure/CachedDataWriteStream");
            done += taken;
        }
        m_flushed += m_capacity;
        bytes += m_capacity;
        left -= m_capacity;
    }
    if (left > 0)
        append(bytes, static_cast<std::size_t>(left));
    return count;
}

bool CachedDataWriteStream::canWrite() { return m_free > 0 || (m_inner && m_inner->canWrite()); }

std::uint64_t CachedDataWriteStream::wseek(std::int64_t offset, int origin)
{
    std::int64_t target = offset;
    if (origin == SeekCurrent)
        target = static_cast<std::int64_t>(m_flushed + m_buffered) + offset;
    if (origin != SeekEnd && m_dirty && target >= 0 && std::uint64_t(target) >= m_flushed &&
        std::uint64_t(target) < m_flushed + m_buffered) {
        m_buffered = static_cast<std::size_t>(std::uint64_t(target) - m_flushed);
        m_free = m_capacity - m_buffered;
        return std::uint64_t(target);
    }
    if (m_dirty)
        flush();
    m_flushed = m_inner->wseek(offset, origin);
    return m_flushed;
}

bool CachedDataWriteStream::closeForWrite()
{
    if (m_buffer.empty())
        return true;
    if (m_dirty)
        flush();
    const bool closed = m_inner->closeForWrite();
    m_buffer.clear();
    m_buffered = m_free = 0;
    m_flushed = 0;
    m_open = false;
    return closed;
}

} // namespace norvel::platform::core::io
