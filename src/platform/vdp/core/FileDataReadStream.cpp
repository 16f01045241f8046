#include "platform/vdp/core/FileDataReadStream.h"

#include <algorithm>
#include <cstring>

#include "platform/win/TextCodec.h"

namespace norvel::platform::core {

FileDataReadStream::FileDataReadStream(std::wstring path, std::size_t bufferSize)
    : m_path(std::move(path)), m_buffer(std::max<std::size_t>(bufferSize, 1))
{
}

FileDataReadStream::~FileDataReadStream() { closeForRead(); }

bool FileDataReadStream::openForRead()
{
    if (m_file)
        return true;
    m_file = std::fopen(::platform::win::toOsText(m_path).c_str(), "rb");
    m_bufferFill = m_bufferCursor = 0;
    m_bufferStart = 0;
    return m_file != nullptr;
}

bool FileDataReadStream::closeForRead()
{
    if (!m_file)
        return false;
    std::fclose(m_file);
    m_file = nullptr;
    return true;
}

bool FileDataReadStream::refill()
{
    m_bufferStart += m_bufferFill;
    m_bufferCursor = m_bufferFill = 0;
    if (std::fseek(m_file, static_cast<long>(m_bufferStart), SEEK_SET) != 0)
        return false;
    m_bufferFill = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_bufferFill > 0;
}

bool FileDataReadStream::hasMoreData()
{
    if (!m_file)
        return false;
    return m_bufferCursor < m_bufferFill || refill();
}

std::uint64_t FileDataReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_file || !destination)
        return 0;
    auto* out = static_cast<unsigned char*>(destination);
    std::uint64_t done = 0;
    while (done < count) {
        if (m_bufferCursor == m_bufferFill) {
            const std::uint64_t wanted = count - done;
            if (wanted >= m_buffer.size()) {
                // Large reads go straight to the file.
                m_bufferStart += m_bufferFill;
                m_bufferCursor = m_bufferFill = 0;
                if (std::fseek(m_file, static_cast<long>(m_bufferStart), SEEK_SET) != 0)
                    break;
                const std::size_t got = std::fread(out + done, 1, wanted, m_file);
                m_bufferStart += got;
                done += got;
                break;
            }
            if (!refill())
                break;
        }
        const std::size_t piece =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - done, m_bufferFill - m_bufferCursor));
        std::memcpy(out + done, m_buffer.data() + m_bufferCursor, piece);
        m_bufferCursor += piece;
        done += piece;
    }
    return done;
}

bool FileDataReadStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t got = read(destination, count);
    if (got == count)
        return true;
    rseek(-static_cast<std::int64_t>(got), SeekCurrent);
    return false;
}

std::uint64_t FileDataReadStream::fileSize()
{
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::uint64_t FileDataReadStream::rseek(std::int64_t offset, int origin)
{
    if (!m_file)
        return 0;
    const std::uint64_t current = m_bufferStart + m_bufferCursor;
    // The file's size only when the seek counts from the end: it costs a query.
    const std::int64_t target = seekTarget(offset, origin, current, origin == SeekEnd ? fileSize() : 0);
    const auto position = static_cast<std::uint64_t>(std::max<std::int64_t>(target, 0));
    if (position >= m_bufferStart && position <= m_bufferStart + m_bufferFill) {
        m_bufferCursor = static_cast<std::size_t>(position - m_bufferStart);
    } else {
        m_bufferStart = position;
        m_bufferCursor = m_bufferFill = 0;
    }
    return position;
}

} // namespace norvel::platform::core
