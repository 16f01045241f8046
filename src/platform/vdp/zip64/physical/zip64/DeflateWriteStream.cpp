#include "platform/vdp/zip64/physical/zip64/DeflateWriteStream.h"

#include <zlib.h>

#include "platform/vdp/zip64/physical/zip64/ZipDataBlockManager.h"
#include "platform/vdp/zip64/physical/zip64/ZipEntry.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlock.h"
#include "platform/vdp/zip64/physical/zip64/ZipLocalFileBlockIOStream.h"
#include "platform/vdp/core/Exception.h"
#include "platform/win/TextCodec.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/DeflateWriteStream";
constexpr std::size_t kOutputSize = 16384;
// The fast variant of deflate is ordinary deflate at its fastest level.
constexpr int kFastLevel = 1;
} // namespace

DeflateWriteStream::DeflateWriteStream(ZipEntry* entry, int level, int method, int indexed, std::uint64_t chunkSize)
    : m_entry(entry), m_level(level), m_method(method), m_flushMode(indexed == 1 ? Z_FULL_FLUSH : Z_NO_FLUSH),
      m_chunkSize(chunkSize), m_indexed(indexed == 1)
{
}

DeflateWriteStream::~DeflateWriteStream()
{
    try {
        closeForWrite();
    } catch (const core::Exception&) {
        // Already reported; a destructor cannot throw.
    }
    endDeflate();
}

void DeflateWriteStream::endDeflate()
{
    if (m_deflateActive)
        deflateEnd(m_deflate.get());
    m_deflateActive = false;
}

bool DeflateWriteStream::openForWrite()
{
    if (m_open)
        return true;
    if (m_method == 8) {
        m_deflate = std::make_unique<z_stream_s>();
        const int level = m_level == -1 ? kFastLevel : m_level;
        if (deflateInit2(m_deflate.get(), level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        m_deflateActive = true;
    }
    m_checksum = std::make_unique<core::ChecksumCRC32>();
    m_output.assign(kOutputSize, 0);
    m_pending = 0;
    m_stream = m_entry->getBlock()->getIOStream();
    if (m_method == 8 && m_indexed)
        m_stream->clearDeflateIndex();
    m_open = true;
    return true;
}

void DeflateWriteStream::setInPlaceEditInfo(std::uint64_t bytesToWrite, int writeMode)
{
    if (bytesToWrite > 0 && writeMode == 2)
        VDP_RAISE(Exception, L"Error : If nBytesToWrite is positive, IZipEntry::teWriteMode should only be eAuto",
                  "norvel::platform::zip64::DeflateWriteStream::setInPlaceEditInfo", kSource);
    m_bytesToWrite = bytesToWrite;
    m_writeMode = writeMode;
}

void DeflateWriteStream::writePending()
{
    if (m_pending == 0)
        return;
    m_stream->write(m_output.data(), m_writePosition, m_pending);
    m_writePosition += m_pending;
    m_stream->setCompressedSize(m_writePosition);
    m_pending = 0;
}

void DeflateWriteStream::drain(int flush)
{
    for (;;) {
        m_deflate->next_out = m_output.data() + m_pending;
        m_deflate->avail_out = static_cast<uInt>(kOutputSize - m_pending);
        const int result = ::deflate(m_deflate.get(), flush);
        m_pending = static_cast<std::uint32_t>(kOutputSize - m_deflate->avail_out);
        if (result == Z_STREAM_ERROR || (result == Z_BUF_ERROR && m_deflate->avail_out != 0 && flush == Z_FINISH))
            VDP_RAISE_AT(IOException,
                         L"Compressing the entry data failed (deflate error " + std::to_wstring(result) + L")",
                         ::platform::win::utf8ToWideLenient(m_entry->getName()),
                         "norvel::platform::zip64::DeflateWriteStream::write", kSource);
        if (m_pending == kOutputSize) {
            writePending();
            continue;
        }
        if (result == Z_STREAM_END || (flush != Z_FINISH && m_deflate->avail_out != 0))
            break;
    }
}

std::uint64_t DeflateWriteStream::write(const void* buffer, std::uint64_t count)
{
    if (count == 0)
        return 0;
    if (!m_open)
        return 0;
    if (m_writeCount == 0) {
        if (m_bytesToWrite > 0) {
            m_stream->setUncompressedSize(m_bytesToWrite);
            if (m_writeMode != 0)
                m_stream->setWriteMode(m_writeMode);
            else
                m_stream->setWriteModeUnchecked(0);
        } else {
            m_stream->setWriteModeUnchecked(2);
        }
    }
    if (m_method == 8) {
        const auto* bytes = static_cast<const Bytef*>(buffer);
        std::uint64_t left = count;
        while (left > 0) { // zlib takes 32-bit counts
            const uInt piece = static_cast<uInt>(std::min<std::uint64_t>(left, 1u << 30));
            m_deflate->next_in = const_cast<Bytef*>(bytes);
            m_deflate->avail_in = piece;
            drain(left == piece ? m_flushMode : Z_NO_FLUSH);
            bytes += piece;
            left -= piece;
        }
        m_deflateOutput = m_deflate->total_out;
        writePending();
        m_checksum->update(buffer, 0, count);
        m_uncompressedTotal += count;
        m_stream->setCRC32(static_cast<std::uint32_t>(m_checksum->getChecksum()));
        if (m_bytesToWrite == 0)
            m_stream->setUncompressedSize(m_uncompressedTotal);
        m_stream->setCompressedSize(m_deflateOutput);
        if (m_indexed)
            m_stream->appendDeflateIndex(static_cast<std::uint32_t>(m_deflateOutput));
    } else if (m_method == 0) {
        m_stream->write(buffer, m_writePosition, count);
        m_writePosition += count;
        m_uncompressedTotal += count;
        m_checksum->update(buffer, 0, count);
        m_stream->setCRC32(static_cast<std::uint32_t>(m_checksum->getChecksum()));
        if (m_bytesToWrite == 0)
            m_stream->setUncompressedSize(m_uncompressedTotal);
        m_stream->setCompressedSize(m_uncompressedTotal);
    } else if (m_method == 9) {
        VDP_RAISE(NotImplementedException, L"Deflate 64 bit algorithm has not been implemented yet!",
                  "norvel::platform::zip64::DeflateWriteStream::write", kSource);
    } else {
        VDP_RAISE(NotImplementedException, L"Not Supported", "norvel::platform::zip64::DeflateWriteStream::write",
                  kSource);
    }
    ++m_writeCount;
    return count;
}

bool DeflateWriteStream::writeAll(const void* buffer, std::uint64_t count)
{
    const std::uint64_t written = write(buffer, count);
    m_entry->getBlock()->preSaveRefresh();
    return written == count;
}

std::uint64_t DeflateWriteStream::wseek(std::int64_t, int)
{
    VDP_RAISE(Exception, L"ZipEntry Data Doesn't support Seeking !", "norvel::platform::zip64::DeflateWriteStream::wseek",
              kSource);
}

bool DeflateWriteStream::closeForWrite()
{
    if (!m_open)
        return true;
    m_open = false;
    if (m_writeCount > 0 && m_method == 8) {
        m_deflate->next_in = nullptr;
        m_deflate->avail_in = 0;
        drain(Z_FINISH);
        writePending();
        m_stream->setCompressedSize(m_writePosition);
        if (m_indexed)
            m_stream->appendDeflateIndex(static_cast<std::uint32_t>(m_chunkSize));
        else
            m_stream->clearDeflateIndex();
    }
    endDeflate();
    m_checksum.reset();
    m_output.clear();
    return true;
}

} // namespace norvel::platform::zip64
