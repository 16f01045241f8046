#include "platform/vdp/core/MemoryDataIOStream.h"

#include <algorithm>
#include <cstring>

namespace norvel::platform::core {

MemoryDataIOStream::MemoryDataIOStream(std::shared_ptr<Bytes> bytes, std::wstring name)
    : m_bytes(bytes ? std::move(bytes) : std::make_shared<Bytes>()), m_name(std::move(name))
{
}

bool MemoryDataIOStream::truncate()
{
    m_bytes->resize(static_cast<std::size_t>(m_writePosition));
    return true;
}

std::uint64_t MemoryDataIOStream::resolve(std::uint64_t current, std::int64_t offset, int origin) const
{
    const std::int64_t target = seekTarget(offset, origin, current, m_bytes->size());
    return target < 0 ? 0 : static_cast<std::uint64_t>(target);
}

std::uint64_t MemoryDataIOStream::read(void* destination, std::uint64_t count)
{
    if (!destination || m_readPosition >= m_bytes->size())
        return 0;
    const std::uint64_t n = std::min<std::uint64_t>(count, m_bytes->size() - m_readPosition);
    std::memcpy(destination, m_bytes->data() + m_readPosition, static_cast<std::size_t>(n));
    m_readPosition += n;
    return n;
}

bool MemoryDataIOStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t start = m_readPosition;
    if (read(destination, count) == count)
        return true;
    m_readPosition = start;
    return false;
}

std::uint64_t MemoryDataIOStream::rseek(std::int64_t offset, int origin)
{
    return m_readPosition = resolve(m_readPosition, offset, origin);
}

std::uint64_t MemoryDataIOStream::write(const void* source, std::uint64_t count)
{
    if (!source || count == 0)
        return 0;
    const std::uint64_t end = m_writePosition + count;
    if (end > m_bytes->size())
        m_bytes->resize(static_cast<std::size_t>(end));
    std::memcpy(m_bytes->data() + m_writePosition, source, static_cast<std::size_t>(count));
    m_writePosition = end;
    return count;
}

std::uint64_t MemoryDataIOStream::wseek(std::int64_t offset, int origin)
{
    return m_writePosition = resolve(m_writePosition, offset, origin);
}

} // namespace norvel::platform::core
