#include "platform/vdp/package/ResourceBuffer.h"

#include <algorithm>
#include <cstring>

namespace norvel::platform::package {
namespace {

class BufferReadStream final : public core::IDataReadStream {
public:
    explicit BufferReadStream(std::shared_ptr<const ResourceBuffer> buffer) : m_buffer(std::move(buffer)) {}
    bool openForRead() override { return true; }
    bool closeForRead() override { return true; }
    bool hasMoreData() override { return m_position < m_buffer->size(); }
    std::uint64_t read(void* destination, std::uint64_t count) override
    {
        const std::uint64_t got = m_buffer->readAt(m_position, destination, count);
        m_position += got;
        return got;
    }
    bool fill(void* destination, std::uint64_t count) override
    {
        if (m_buffer->size() - std::min(m_position, m_buffer->size()) < count)
            return false;
        return read(destination, count) == count;
    }
    std::uint64_t rseek(std::int64_t offset, int origin) override
    {
        const std::int64_t target = core::seekTarget(offset, origin, m_position, m_buffer->size());
        m_position = target < 0 ? 0 : std::uint64_t(target);
        return m_position;
    }

private:
    std::shared_ptr<const ResourceBuffer> m_buffer;
    std::uint64_t m_position = 0;
};

} // namespace

ResourceBuffer::ResourceBuffer(std::size_t spillThreshold) : m_threshold(spillThreshold) {}

ResourceBuffer::~ResourceBuffer()
{
    if (m_file)
        std::fclose(m_file); // an anonymous temporary file vanishes when closed
}

bool ResourceBuffer::append(const void* bytes, std::uint64_t count)
{
    std::lock_guard guard(m_lock);
    if (count == 0)
        return true;
    if (!m_file && m_memory.size() + count > m_threshold) {
        m_file = std::tmpfile();
        if (!m_file)
            return false;
        if (!m_memory.empty() && std::fwrite(m_memory.data(), 1, m_memory.size(), m_file) != m_memory.size())
            return false;
        m_memory.clear();
        m_memory.shrink_to_fit();
    }
    if (m_file) {
        if (std::fseek(m_file, 0, SEEK_END) != 0 || std::fwrite(bytes, 1, count, m_file) != count)
            return false;
    } else {
        const auto* at = static_cast<const std::uint8_t*>(bytes);
        m_memory.insert(m_memory.end(), at, at + count);
    }
    m_size += count;
    return true;
}

std::uint64_t ResourceBuffer::readAt(std::uint64_t position, void* destination, std::uint64_t count) const
{
    std::lock_guard guard(m_lock);
    if (position >= m_size || !destination)
        return 0;
    count = std::min(count, m_size - position);
    if (!m_file) {
        std::memcpy(destination, m_memory.data() + position, static_cast<std::size_t>(count));
        return count;
    }
    if (std::fseek(m_file, static_cast<long>(position), SEEK_SET) != 0)
        return 0;
    return std::fread(destination, 1, count, m_file);
}

std::uint64_t ResourceBuffer::size() const
{
    std::lock_guard guard(m_lock);
    return m_size;
}

bool ResourceBuffer::spilled() const
{
    std::lock_guard guard(m_lock);
    return m_file != nullptr;
}

core::IDataReadStream* ResourceBuffer::openReader(std::shared_ptr<const ResourceBuffer> buffer)
{
    return new BufferReadStream(std::move(buffer));
}

} // namespace norvel::platform::package
