#pragma once

// The byte-level view of an archive file that the block manager and the
// blocks use. Three adapters put it over the platform's data streams: one
// read-write, one read-only, one write-only. A short read is no error here:
// callers compare counts (the block manager turns short reads into errors).

#include <cstdint>
#include <string>

#include "platform/vdp/core/IDataIOStream.h"

namespace norvel::platform::zip64 {

class IZipArchive;

class ZipArchiveIOStreamAdapter {
public:
    virtual ~ZipArchiveIOStreamAdapter() = default;
    virtual std::uint8_t readByte() = 0;
    virtual std::uint64_t readBytes(void* buffer, std::uint64_t count) = 0;
    virtual void writeByte(std::uint8_t byte) = 0;
    virtual void writeBytes(const void* buffer, std::uint64_t count) = 0;
    virtual std::uint64_t rseek(std::int64_t offset, int origin) = 0;
    virtual std::uint64_t wseek(std::int64_t offset, int origin) = 0;
    virtual std::uint64_t rtell() = 0;
    virtual std::uint64_t wtell() = 0;
    virtual std::uint64_t size() = 0;
    virtual bool truncate(std::uint64_t size) = 0;
    virtual void flush() = 0;
    virtual bool detach(core::IDataAttachment* attachment) = 0;
    virtual bool reattach(core::IDataAttachment* attachment) = 0;
    // The stream's name for error messages (a file path), may be empty.
    virtual std::wstring describeSource() const = 0;
    virtual bool canWrite() const = 0;
};

class ZipCrtIOStreamAdapter : public ZipArchiveIOStreamAdapter {
public:
    ZipCrtIOStreamAdapter(IZipArchive* archive, bool ownsStream) : m_archive(archive), m_ownsStream(ownsStream) {}

protected:
    static int mapOrigin(int origin) { return origin == 0 || origin == 1 ? origin : 2; }

    IZipArchive* m_archive;
    bool m_ownsStream;
};

class ZipCrtIODataStreamAdapter final : public ZipCrtIOStreamAdapter {
public:
    ZipCrtIODataStreamAdapter(core::IDataIOStream* stream, IZipArchive* archive, bool ownsStream);
    ~ZipCrtIODataStreamAdapter() override;

    std::uint8_t readByte() override;
    std::uint64_t readBytes(void* buffer, std::uint64_t count) override;
    void writeByte(std::uint8_t byte) override;
    void writeBytes(const void* buffer, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::uint64_t wseek(std::int64_t offset, int origin) override;
    std::uint64_t rtell() override;
    std::uint64_t wtell() override;
    std::uint64_t size() override;
    bool truncate(std::uint64_t size) override;
    void flush() override {}
    bool detach(core::IDataAttachment* attachment) override;
    bool reattach(core::IDataAttachment* attachment) override;
    std::wstring describeSource() const override { return m_stream->describeSource(); }
    bool canWrite() const override { return true; }

private:
    core::IDataIOStream* m_stream;
};

class ZipCrtIODataReadStreamAdapter final : public ZipCrtIOStreamAdapter {
public:
    ZipCrtIODataReadStreamAdapter(core::IDataReadStream* stream, IZipArchive* archive, bool ownsStream);
    ~ZipCrtIODataReadStreamAdapter() override;

    std::uint8_t readByte() override;
    std::uint64_t readBytes(void* buffer, std::uint64_t count) override;
    void writeByte(std::uint8_t) override {}
    void writeBytes(const void*, std::uint64_t) override {}
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::uint64_t wseek(std::int64_t, int) override { return 0; }
    std::uint64_t rtell() override;
    std::uint64_t wtell() override { return 0; }
    std::uint64_t size() override;
    bool truncate(std::uint64_t) override { return false; }
    void flush() override {}
    bool detach(core::IDataAttachment* attachment) override;
    bool reattach(core::IDataAttachment* attachment) override;
    std::wstring describeSource() const override { return m_stream->describeSource(); }
    bool canWrite() const override { return false; }

private:
    core::IDataReadStream* m_stream;
};

class ZipCrtIODataWriteStreamAdapter final : public ZipCrtIOStreamAdapter {
public:
    ZipCrtIODataWriteStreamAdapter(core::IDataWriteStream* stream, IZipArchive* archive, bool ownsStream);
    ~ZipCrtIODataWriteStreamAdapter() override;

    std::uint8_t readByte() override { return 0; }
    std::uint64_t readBytes(void*, std::uint64_t) override { return 0; }
    void writeByte(std::uint8_t byte) override;
    void writeBytes(const void* buffer, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t, int) override { return 0; }
    std::uint64_t wseek(std::int64_t offset, int origin) override;
    std::uint64_t rtell() override { return 0; }
    std::uint64_t wtell() override;
    std::uint64_t size() override;
    bool truncate(std::uint64_t) override { return false; }
    void flush() override {}
    bool detach(core::IDataAttachment*) override { return false; }
    bool reattach(core::IDataAttachment*) override { return false; }
    std::wstring describeSource() const override { return {}; }
    bool canWrite() const override { return true; }

private:
    core::IDataWriteStream* m_stream;
};

} // namespace norvel::platform::zip64
