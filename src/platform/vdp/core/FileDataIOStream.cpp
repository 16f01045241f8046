#include "platform/vdp/core/FileDataIOStream.h"

#include <filesystem>
#include <system_error>

#include "platform/win/TextCodec.h"

namespace norvel::platform::core {

FileDataIOStream::FileDataIOStream(std::wstring path, Mode mode) : m_path(std::move(path)), m_mode(mode) {}

FileDataIOStream::~FileDataIOStream() { close(); }

bool FileDataIOStream::open()
{
    if (m_file)
        return true;
    const std::string path = ::platform::win::toOsText(m_path);
    m_file = std::fopen(path.c_str(), m_mode == Mode::Create ? "w+b" : "r+b");
    m_readPosition = m_writePosition = 0;
    return m_file != nullptr;
}

bool FileDataIOStream::close()
{
    if (!m_file)
        return false;
    const bool flushed = std::fflush(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return flushed && closed;
}

bool FileDataIOStream::flush() { return m_file && std::fflush(m_file) == 0; }

bool FileDataIOStream::truncate()
{
    if (!m_file || std::fflush(m_file) != 0)
        return false;
    std::error_code error;
    std::filesystem::resize_file(::platform::win::toOsText(m_path), m_writePosition, error);
    return !error;
}

std::uint64_t FileDataIOStream::size()
{
    if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(m_file);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

std::uint64_t FileDataIOStream::resolve(std::uint64_t current, std::int64_t offset, int origin)
{
    const std::int64_t target = seekTarget(offset, origin, current, origin == SeekEnd ? size() : 0);
    return target < 0 ? 0 : static_cast<std::uint64_t>(target);
}

bool FileDataIOStream::hasMoreData() { return m_file && m_readPosition < size(); }

std::uint64_t FileDataIOStream::read(void* destination, std::uint64_t count)
{
    if (!m_file || !destination || count == 0)
        return 0;
    if (std::fseek(m_file, static_cast<long>(m_readPosition), SEEK_SET) != 0)
        return 0;
    const std::size_t got = std::fread(destination, 1, count, m_file);
    m_readPosition += got;
    return got;
}

bool FileDataIOStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t start = m_readPosition;
    if (read(destination, count) == count)
        return true;
    m_readPosition = start;
    return false;
}

std::uint64_t FileDataIOStream::rseek(std::int64_t offset, int origin)
{
    m_readPosition = resolve(m_readPosition, offset, origin);
    return m_readPosition;
}

std::uint64_t FileDataIOStream::write(const void* source, std::uint64_t count)
{
    if (!m_file || !source || count == 0)
        return 0;
    if (std::fseek(m_file, static_cast<long>(m_writePosition), SEEK_SET) != 0)
        return 0;
    const std::size_t put = std::fwrite(source, 1, count, m_file);
    m_writePosition += put;
    return put;
}

std::uint64_t FileDataIOStream::wseek(std::int64_t offset, int origin)
{
    m_writePosition = resolve(m_writePosition, offset, origin);
    return m_writePosition;
}

} // namespace norvel::platform::core
