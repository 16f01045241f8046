#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/vdp/core/IDataReadStream.h"

namespace norvel::platform::core {

// A file read through a buffer of the given size. openForRead fails when the
// file cannot be opened.
class FileDataReadStream : public IDataReadStream {
public:
    FileDataReadStream(std::wstring path, std::size_t bufferSize);
    ~FileDataReadStream() override;
    FileDataReadStream(const FileDataReadStream&) = delete;
    FileDataReadStream& operator=(const FileDataReadStream&) = delete;

    bool openForRead() override;
    bool closeForRead() override;
    bool hasMoreData() override;
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;
    std::wstring describeSource() const override { return m_path; }

private:
    std::uint64_t fileSize();
    bool refill();

    std::wstring m_path;
    std::FILE* m_file = nullptr;
    std::vector<unsigned char> m_buffer;
    std::size_t m_bufferFill = 0;   // valid bytes in the buffer
    std::size_t m_bufferCursor = 0; // next byte to deliver
    std::uint64_t m_bufferStart = 0; // file offset of the buffer's first byte
};

} // namespace norvel::platform::core
