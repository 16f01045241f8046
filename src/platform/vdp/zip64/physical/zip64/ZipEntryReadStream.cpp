#include "platform/vdp/zip64/physical/zip64/ZipEntryReadStream.h"

#include <algorithm>

#include "platform/vdp/zip64/physical/zip64/InflateReadStream.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"
#include "platform/vdp/core/MultiChannelCacheController.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipEntryReadStream";
}

ZipEntryReadStream::ZipEntryReadStream(ZipEntry* entry) : m_entry(entry) {}

ZipEntryReadStream::ZipEntryReadStream(core::MultiChannelCacheController* controller, ZipEntry* entry)
    : m_entry(entry), m_controller(controller), m_name(entry->getName())
{
}

ZipEntryReadStream::~ZipEntryReadStream() { closeForRead(); }

bool ZipEntryReadStream::openForRead()
{
    if (m_open)
        return true;
    m_method = m_entry->getCompressionMethod();
    m_uncompressedSize = m_entry->getUncompressedSize();
    if (m_method == 8 && !m_controller) {
        auto inflate = std::make_unique<InflateReadStream>(m_entry);
        if (!inflate->openForRead())
            return false; // the decompressor could not start; nothing to read through
        m_inflate = std::move(inflate);
    } else if (m_method == 0) {
        ZipLocalFileBlock* block = m_entry->getBlock();
        m_stored = block->getIOStream();
        m_dataStart = block->getDataStart();
        m_storedSize = block->getUncompressedSize64();
        m_cursor = 0;
    }
    m_position = 0;
    m_checksum.reset();
    m_checkedUpTo = 0;
    m_open = true;
    return true;
}

bool ZipEntryReadStream::closeForRead()
{
    m_inflate.reset();
    m_open = false;
    return true;
}

std::uint64_t ZipEntryReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_open || !destination || count == 0)
        return 0;
    std::uint64_t got = 0;
    if (m_method == 0) {
        if (m_reposition) {
            m_cursor = m_position;
            m_reposition = false;
        }
        count = std::min(count, m_storedSize > m_cursor ? m_storedSize - m_cursor : 0);
        if (count == 0)
            return 0;
        got = m_stored->read(destination, m_dataStart + m_cursor, count);
        if (got != count)
            VDP_RAISE_AT(IOException, L"Truncated entry: its stored data ends early",
                         L"entry " + ::platform::win::utf8ToWideLenient(m_entry->getName()) + L", byte " +
                             std::to_wstring(m_dataStart + m_cursor + got),
                         "norvel::platform::zip64::ZipEntryReadStream::read", kSource);
        if (m_verify && m_checkedUpTo == m_cursor) {
            m_checksum.update(destination, 0, got);
            m_checkedUpTo += got;
            if (m_checkedUpTo == m_storedSize && m_checksum.getChecksum() != m_entry->getCRC32())
                VDP_RAISE_AT(IOException, L"Damaged entry data: the CRC-32 does not match",
                             L"entry " + ::platform::win::utf8ToWideLenient(m_entry->getName()),
                             "norvel::platform::zip64::ZipEntryReadStream::read", kSource);
        }
        m_cursor += got;
    } else if (m_method == 8) {
        if (m_controller)
            got = m_controller->read(m_name.c_str(), m_name.size(), m_position, count, destination);
        else {
            if (m_reposition) {
                m_inflate->rseek(static_cast<std::int64_t>(m_position), 0);
                m_reposition = false;
            }
            got = m_inflate->read(destination, count);
        }
    } else {
        VDP_RAISE(Exception, L"Decompression Method is not supported.",
                  "norvel::platform::zip64::ZipEntryReadStream::read", kSource);
    }
    m_position += got;
    return got;
}

bool ZipEntryReadStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t start = m_position;
    if (read(destination, count) == count)
        return true;
    m_position = start;
    m_reposition = true;
    return false;
}

std::uint64_t ZipEntryReadStream::rseek(std::int64_t offset, int origin)
{
    const std::int64_t target = core::seekTarget(offset, origin, m_position, m_uncompressedSize);
    if (target < 0 || std::uint64_t(target) > m_uncompressedSize)
        return 0;
    if (std::uint64_t(target) != m_position) {
        m_position = std::uint64_t(target);
        m_reposition = true;
    }
    return m_position;
}

} // namespace norvel::platform::zip64
