#include "platform/vdp/zip64/physical/zip64/ZipEntryWriteStream.h"

#include "platform/vdp/zip64/core/io/infrastructure/CachedDataWriteStream.h"
#include "platform/vdp/zip64/physical/zip64/DeflateWriteStream.h"
#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {

ZipEntryWriteStream::ZipEntryWriteStream(ZipEntry* entry, int level, int method, std::uint64_t chunkSize,
                                         int indexed)
    : m_entry(entry), m_method(method), m_chunkSize(indexed == 1 && chunkSize <= 32768 ? 65536 : chunkSize)
{
    m_deflate = new DeflateWriteStream(entry, level, method, indexed, m_chunkSize);
    m_cached = std::make_unique<core::io::CachedDataWriteStream>(static_cast<std::size_t>(m_chunkSize), m_deflate);
}

ZipEntryWriteStream::~ZipEntryWriteStream()
{
    try {
        closeForWrite();
    } catch (const core::Exception&) {
        // Reported already; the destructor cannot throw.
    }
}

bool ZipEntryWriteStream::openForWrite()
{
    if (!m_open) {
        if (!m_cached->openForWrite())
            return false; // the compressor could not start
        m_open = true;
    }
    return true;
}

bool ZipEntryWriteStream::closeForWrite()
{
    if (!m_open)
        return true;
    if (!m_cached->closeForWrite())
        return false;
    m_cached.reset();
    m_deflate = nullptr;
    m_open = false;
    return true;
}

bool ZipEntryWriteStream::canWrite() { return m_method != 8 || (m_cached && m_cached->canWrite()); }

std::uint64_t ZipEntryWriteStream::write(const void* source, std::uint64_t count)
{
    return m_open ? m_cached->write(source, count) : 0;
}

bool ZipEntryWriteStream::writeAll(const void* source, std::uint64_t count)
{
    return m_open && m_cached->writeAll(source, count);
}

std::uint64_t ZipEntryWriteStream::wseek(std::int64_t, int)
{
    VDP_RAISE(Exception, L"ZipEntry Writing doesn't support seeking.",
              "norvel::platform::zip64::ZipEntryWriteStream::wseek", "src/physical/zip64/ZipEntryWriteStream");
}

} // namespace norvel::platform::zip64
