#include "platform/vdp/zip64/core/io/infrastructure/CachedDataReadStream.h"

#include <algorithm>
#include <cstring>

namespace norvel::platform::core::io {

CachedDataReadStream::CachedDataReadStream(std::size_t capacity, IDataReadStream* inner)
    : m_inner(inner), m_capacity(std::max<std::size_t>(capacity, 1))
{
}

CachedDataReadStream::~CachedDataReadStream()
{
    if (m_inner) {
        m_inner->closeForRead();
        delete m_inner;
    }
}

void CachedDataReadStream::clearCounters()
{
    m_cursor = m_fillCount = m_unconsumed = 0;
    m_innerPosition = 0;
}

bool CachedDataReadStream::openForRead()
{
    if (m_open)
        return true;
    if (m_inner && m_inner->openForRead()) {
        m_buffer.assign(m_capacity, 0);
        m_open = true;
    }
    clearCounters();
    return m_open;
}

bool CachedDataReadStream::closeForRead()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    const bool closed = m_inner ? m_inner->closeForRead() : false;
    clearCounters();
    m_open = false;
    return closed;
}

bool CachedDataReadStream::hasMoreData() { return m_unconsumed > 0 || (m_inner && m_inner->hasMoreData()); }

std::uint64_t CachedDataReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_open || !destination)
        return 0;
    auto* out = static_cast<std::uint8_t*>(destination);
    std::uint64_t done = 0;
    while (done < count) {
        if (m_unconsumed == 0) {
            m_fillCount = 0;
            if (!m_inner->hasMoreData())
                break;
            const std::uint64_t wanted = count - done;
            if (wanted >= m_capacity) {
                const std::uint64_t got = m_inner->read(out + done, wanted);
                m_innerPosition += got;
                return done + got;
            }
            const std::uint64_t got = m_inner->read(m_buffer.data(), m_capacity);
            m_innerPosition += got;
            m_fillCount = m_unconsumed = static_cast<std::size_t>(got);
            m_cursor = 0;
            if (m_fillCount == 0)
                break;
        }
        const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(m_unconsumed, count - done));
        std::memcpy(out + done, m_buffer.data() + m_cursor, piece);
        m_cursor += piece;
        m_unconsumed -= piece;
        done += piece;
    }
    return done;
}

bool CachedDataReadStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t got = read(destination, count);
    if (got == count)
        return true;
    rseek(-static_cast<std::int64_t>(got), SeekCurrent);
    return false;
}

std::uint64_t CachedDataReadStream::rseek(std::int64_t offset, int origin)
{
    if (!m_inner)
        return 0;
    if (m_fillCount != 0) {
        const std::uint64_t current = m_innerPosition - m_unconsumed;
        if ((origin == SeekBegin && offset >= 0 && std::uint64_t(offset) == current) ||
            (origin == SeekCurrent && offset == 0))
            return current;
        if (origin == SeekBegin || origin == SeekCurrent) {
            const std::int64_t target =
                origin == SeekBegin ? offset : static_cast<std::int64_t>(current) + offset;
            if (target >= 0 && std::uint64_t(target) >= m_innerPosition - m_fillCount &&
                std::uint64_t(target) < m_innerPosition) {
                m_unconsumed = static_cast<std::size_t>(m_innerPosition - std::uint64_t(target));
                m_cursor = m_fillCount - m_unconsumed;
                return std::uint64_t(target);
            }
        }
    }
    if (origin == SeekCurrent && m_unconsumed > 0)
        m_inner->rseek(-static_cast<std::int64_t>(m_unconsumed), SeekCurrent);
    m_innerPosition = m_inner->rseek(offset, origin);
    m_cursor = m_fillCount = m_unconsumed = 0;
    return m_innerPosition;
}

bool CachedDataReadStream::detachFromRead(IDataAttachment* attachment)
{
    m_buffer.clear();
    clearCounters();
    return m_inner && m_inner->detachFromRead(attachment);
}

bool CachedDataReadStream::reattachToRead(IDataAttachment* attachment)
{
    m_buffer.assign(m_capacity, 0);
    clearCounters();
    return m_inner && m_inner->reattachToRead(attachment);
}

} // namespace norvel::platform::core::io
