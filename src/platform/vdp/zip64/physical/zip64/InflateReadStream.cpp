#include "platform/vdp/zip64/physical/zip64/InflateReadStream.h"

#include <zlib.h>

#include <algorithm>

#include "platform/vdp/zip64/physical/zip64/ByteCursor.h"
#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/InflateReadStream";
constexpr std::size_t kInputSize = 16384;
} // namespace

// Raw compressed bytes.

_RawDataReadStream::_RawDataReadStream(ZipEntry* entry) : m_entry(entry) {}

bool _RawDataReadStream::openForRead()
{
    if (m_open)
        return true;
    ZipLocalFileBlock* block = m_entry->getBlock();
    m_stream = block->getIOStream();
    m_dataStart = block->getDataStart();
    m_compressedSize = block->getCompressedSize64();
    m_cursor = 0;
    m_open = true;
    return true;
}

std::uint64_t _RawDataReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_open || m_cursor >= m_compressedSize)
        return 0;
    count = std::min(count, m_compressedSize - m_cursor);
    const std::uint64_t got = m_stream->read(destination, m_dataStart + m_cursor, count);
    m_cursor += got;
    return got;
}

bool _RawDataReadStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t start = m_cursor;
    if (read(destination, count) == count)
        return true;
    m_cursor = start;
    return false;
}

std::uint64_t _RawDataReadStream::rseek(std::int64_t offset, int origin)
{
    const std::int64_t target = std::max<std::int64_t>(core::seekTarget(offset, origin, m_cursor, m_compressedSize), 0);
    m_cursor = std::min<std::uint64_t>(std::uint64_t(target), m_compressedSize);
    return m_cursor;
}

// Inflating stream.

InflateReadStream::InflateReadStream(ZipEntry* entry) : m_entry(entry) {}

InflateReadStream::~InflateReadStream() { closeForRead(); }

bool InflateReadStream::openForRead()
{
    if (m_open)
        return true;
    m_uncompressedSize = m_entry->getUncompressedSize();
    m_raw = std::make_unique<_RawDataReadStream>(m_entry);
    m_raw->openForRead();
    m_input.assign(kInputSize, 0);
    m_inflate = std::make_unique<z_stream_s>();
    if (inflateInit2(m_inflate.get(), -MAX_WBITS) != Z_OK)
        return false;
    m_inflateActive = true;
    m_position = 0;
    m_ended = false;
    m_checksum.reset();
    m_open = true;
    return true;
}

bool InflateReadStream::closeForRead()
{
    if (m_inflateActive)
        inflateEnd(m_inflate.get());
    m_inflateActive = false;
    m_open = false;
    m_raw.reset();
    return true;
}

bool InflateReadStream::restart()
{
    if (!m_inflateActive || inflateReset(m_inflate.get()) != Z_OK)
        return false;
    m_inflate->avail_in = 0;
    m_raw->rseek(0, 0);
    m_position = 0;
    m_ended = false;
    m_checksum.reset();
    m_checksumValid = true;
    return true;
}

bool InflateReadStream::restartAt(std::uint64_t compressedOffset, std::uint64_t position)
{
    if (!m_inflateActive || inflateReset(m_inflate.get()) != Z_OK)
        return false;
    m_inflate->avail_in = 0;
    m_raw->rseek(static_cast<std::int64_t>(compressedOffset), 0);
    m_position = position;
    m_ended = false;
    m_checksum.reset();
    m_checksumValid = position == 0;
    return true;
}

void InflateReadStream::fail(const std::wstring& message)
{
    const std::uint64_t offset = m_raw ? m_raw->dataStart() + m_raw->cursor() : 0;
    ZipDataBlockManager* manager = nullptr;
    (void)manager;
    VDP_RAISE_AT(IOException, message,
                 L"entry " + ::platform::win::utf8ToWideLenient(m_entry->getName()) + L", compressed data near byte " +
                     std::to_wstring(offset),
                 "norvel::platform::zip64::InflateReadStream::read", kSource);
}

std::uint64_t InflateReadStream::read(void* destination, std::uint64_t count)
{
    if (!m_open || !destination || count == 0 || m_position >= m_uncompressedSize)
        return 0;
    count = std::min(count, m_uncompressedSize - m_position);
    auto* out = static_cast<Bytef*>(destination);
    std::uint64_t done = 0;
    while (done < count) {
        if (m_ended)
            fail(L"Damaged compressed data: the entry's data ends before its stated size");
        if (m_inflate->avail_in == 0) {
            const std::uint64_t got = m_raw->read(m_input.data(), m_input.size());
            if (got == 0)
                fail(L"Truncated compressed data: the entry's compressed bytes end before its data is complete");
            m_inflate->next_in = m_input.data();
            m_inflate->avail_in = static_cast<uInt>(got);
        }
        const uInt piece = static_cast<uInt>(std::min<std::uint64_t>(count - done, 1u << 30));
        m_inflate->next_out = out + done;
        m_inflate->avail_out = piece;
        const int result = ::inflate(m_inflate.get(), Z_NO_FLUSH);
        const std::uint64_t produced = piece - m_inflate->avail_out;
        if (m_checksumValid)
            m_checksum.update(out + done, 0, produced);
        done += produced;
        m_position += produced;
        if (result == Z_STREAM_END) {
            m_ended = true;
            if (m_position != m_uncompressedSize)
                fail(L"Damaged compressed data: the entry's data ends before its stated size");
        } else if (result != Z_OK && !(result == Z_BUF_ERROR && produced > 0)) {
            fail(L"Damaged compressed data (inflate error " + std::to_wstring(result) + L")");
        }
    }
    if (m_checksumValid && m_position == m_uncompressedSize && m_checksum.getChecksum() != m_entry->getCRC32())
        fail(L"Damaged entry data: the CRC-32 does not match");
    return done;
}

bool InflateReadStream::fill(void* destination, std::uint64_t count)
{
    const std::uint64_t start = m_position;
    if (read(destination, count) == count)
        return true;
    rseek(static_cast<std::int64_t>(start), 0);
    return false;
}

void InflateReadStream::skip(std::uint64_t count)
{
    std::vector<std::uint8_t> scratch(32768);
    while (count > 0) {
        const std::uint64_t got =
            InflateReadStream::read(scratch.data(), std::min<std::uint64_t>(count, scratch.size()));
        if (got == 0)
            break;
        count -= got;
    }
}

std::uint64_t InflateReadStream::rseek(std::int64_t offset, int origin)
{
    if (!m_open)
        return 0;
    const std::int64_t target = core::seekTarget(offset, origin, m_position, m_uncompressedSize);
    if (target < 0 || std::uint64_t(target) > m_uncompressedSize) {
        restart();
        return 0;
    }
    if (std::uint64_t(target) < m_position)
        restart();
    skip(std::uint64_t(target) - m_position);
    return m_position;
}

} // namespace norvel::platform::zip64
