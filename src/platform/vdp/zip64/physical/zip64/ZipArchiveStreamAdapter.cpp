#include "platform/vdp/zip64/physical/zip64/ZipArchiveStreamAdapter.h"

#include "platform/vdp/core/Exception.h"

namespace norvel::platform::zip64 {
namespace {
constexpr const char* kSource = "src/physical/zip64/ZipArchiveStreamAdapter";
}

// Read-write adapter.

ZipCrtIODataStreamAdapter::ZipCrtIODataStreamAdapter(core::IDataIOStream* stream, IZipArchive* archive,
                                                     bool ownsStream)
    : ZipCrtIOStreamAdapter(archive, ownsStream), m_stream(stream)
{
    if (!m_stream || !m_stream->open()) {
        if (m_ownsStream)
            delete m_stream;
        VDP_RAISE(PostconditionException, L"_pDataStream->open()",
                  "norvel::platform::zip64::ZipCrtIODataStreamAdapter::ZipCrtIODataStreamAdapter", kSource);
    }
}

ZipCrtIODataStreamAdapter::~ZipCrtIODataStreamAdapter()
{
    if (m_ownsStream) {
        m_stream->close();
        delete m_stream;
    }
}

std::uint8_t ZipCrtIODataStreamAdapter::readByte()
{
    std::uint8_t byte = 0;
    m_stream->read(&byte, 1);
    return byte;
}

std::uint64_t ZipCrtIODataStreamAdapter::readBytes(void* buffer, std::uint64_t count)
{
    return m_stream->read(buffer, count);
}

void ZipCrtIODataStreamAdapter::writeByte(std::uint8_t byte)
{
    if (static_cast<core::IDataWriteStream*>(m_stream)->write(&byte, 1) != 1)
        VDP_RAISE(Exception, L"Write one byte to underlying zip archive stream failed!",
                  "norvel::platform::zip64::ZipCrtIODataStreamAdapter::writeByte", kSource);
}

void ZipCrtIODataStreamAdapter::writeBytes(const void* buffer, std::uint64_t count)
{
    if (count == 0)
        return;
    if (static_cast<core::IDataWriteStream*>(m_stream)->write(buffer, count) != count)
        VDP_RAISE(Exception, L"Write multiple bytes to underlying zip archive stream failed!",
                  "norvel::platform::zip64::ZipCrtIODataStreamAdapter::writeBytes", kSource);
}

std::uint64_t ZipCrtIODataStreamAdapter::rseek(std::int64_t offset, int origin)
{
    return m_stream->rseek(offset, mapOrigin(origin));
}

std::uint64_t ZipCrtIODataStreamAdapter::wseek(std::int64_t offset, int origin)
{
    return m_stream->wseek(offset, mapOrigin(origin));
}

std::uint64_t ZipCrtIODataStreamAdapter::rtell() { return m_stream->rseek(0, 1); }
std::uint64_t ZipCrtIODataStreamAdapter::wtell() { return m_stream->wseek(0, 1); }

std::uint64_t ZipCrtIODataStreamAdapter::size()
{
    rseek(0, 2);
    return rtell();
}

bool ZipCrtIODataStreamAdapter::truncate(std::uint64_t size)
{
    m_stream->wseek(static_cast<std::int64_t>(size), 0);
    return m_stream->truncate();
}

bool ZipCrtIODataStreamAdapter::detach(core::IDataAttachment* attachment)
{
    return m_stream->detachFromRead(attachment);
}

bool ZipCrtIODataStreamAdapter::reattach(core::IDataAttachment* attachment)
{
    return m_stream->reattachToRead(attachment);
}

// Read-only adapter.

ZipCrtIODataReadStreamAdapter::ZipCrtIODataReadStreamAdapter(core::IDataReadStream* stream, IZipArchive* archive,
                                                             bool ownsStream)
    : ZipCrtIOStreamAdapter(archive, ownsStream), m_stream(stream)
{
    if (!m_stream || !m_stream->openForRead()) {
        if (m_ownsStream)
            delete m_stream;
        VDP_RAISE(PostconditionException, L"_pDataReadStream->openForRead()",
                  "norvel::platform::zip64::ZipCrtIODataReadStreamAdapter::ZipCrtIODataReadStreamAdapter",
                  kSource);
    }
}

ZipCrtIODataReadStreamAdapter::~ZipCrtIODataReadStreamAdapter()
{
    if (m_ownsStream) {
        m_stream->closeForRead();
        delete m_stream;
    }
}

std::uint8_t ZipCrtIODataReadStreamAdapter::readByte()
{
    std::uint8_t byte = 0;
    m_stream->read(&byte, 1);
    return byte;
}

std::uint64_t ZipCrtIODataReadStreamAdapter::readBytes(void* buffer, std::uint64_t count)
{
    return m_stream->read(buffer, count);
}

std::uint64_t ZipCrtIODataReadStreamAdapter::rseek(std::int64_t offset, int origin)
{
    return m_stream->rseek(offset, mapOrigin(origin));
}

std::uint64_t ZipCrtIODataReadStreamAdapter::rtell() { return m_stream->rseek(0, 1); }

std::uint64_t ZipCrtIODataReadStreamAdapter::size()
{
    rseek(0, 2);
    return rtell();
}

bool ZipCrtIODataReadStreamAdapter::detach(core::IDataAttachment* attachment)
{
    return m_stream->detachFromRead(attachment);
}

bool ZipCrtIODataReadStreamAdapter::reattach(core::IDataAttachment* attachment)
{
    return m_stream->reattachToRead(attachment);
}

// Write-only adapter.

ZipCrtIODataWriteStreamAdapter::ZipCrtIODataWriteStreamAdapter(core::IDataWriteStream* stream,
                                                               IZipArchive* archive, bool ownsStream)
    : ZipCrtIOStreamAdapter(archive, ownsStream), m_stream(stream)
{
    if (!m_stream || !m_stream->openForWrite()) {
        if (m_ownsStream)
            delete m_stream;
        VDP_RAISE(PostconditionException, L"_pDataWriteStream->openForWrite()",
                  "norvel::platform::zip64::ZipCrtIODataWriteStreamAdapter::ZipCrtIODataWriteStreamAdapter",
                  kSource);
    }
}

ZipCrtIODataWriteStreamAdapter::~ZipCrtIODataWriteStreamAdapter()
{
    if (m_ownsStream) {
        m_stream->closeForWrite();
        delete m_stream;
    }
}

void ZipCrtIODataWriteStreamAdapter::writeByte(std::uint8_t byte)
{
    if (m_stream->write(&byte, 1) != 1)
        VDP_RAISE(Exception, L"Write one byte to underlying zip archive stream failed!",
                  "norvel::platform::zip64::ZipCrtIODataWriteStreamAdapter::writeByte", kSource);
}

void ZipCrtIODataWriteStreamAdapter::writeBytes(const void* buffer, std::uint64_t count)
{
    if (count == 0)
        return;
    if (m_stream->write(buffer, count) != count)
        VDP_RAISE(Exception, L"Write requested number of bytes to underlying zip archive stream failed!",
                  "norvel::platform::zip64::ZipCrtIODataWriteStreamAdapter::writeBytes", kSource);
}

std::uint64_t ZipCrtIODataWriteStreamAdapter::wseek(std::int64_t offset, int origin)
{
    return m_stream->wseek(offset, mapOrigin(origin));
}

std::uint64_t ZipCrtIODataWriteStreamAdapter::wtell() { return m_stream->wseek(0, 1); }

std::uint64_t ZipCrtIODataWriteStreamAdapter::size()
{
    wseek(0, 2);
    return wtell();
}

} // namespace norvel::platform::zip64
