#pragma once

#include <cstdio>
#include <string>

#include "platform/vdp/core/IDataIOStream.h"

namespace norvel::platform::core {

// A file read and written at independent positions. Open modes: the file is
// opened for update when it exists, created empty with Create or Truncate.
class FileDataIOStream : public IDataIOStream {
public:
    enum class Mode { Update, Create };
    FileDataIOStream(std::wstring path, Mode mode);
    ~FileDataIOStream() override;
    FileDataIOStream(const FileDataIOStream&) = delete;
    FileDataIOStream& operator=(const FileDataIOStream&) = delete;

    bool open() override;
    bool close() override;
    bool truncate() override;

    bool openForRead() override { return open(); }
    bool closeForRead() override { return true; }
    bool hasMoreData() override;
    std::uint64_t read(void* destination, std::uint64_t count) override;
    bool fill(void* destination, std::uint64_t count) override;
    std::uint64_t rseek(std::int64_t offset, int origin) override;

    bool openForWrite() override { return open(); }
    bool closeForWrite() override { return flush(); }
    bool canWrite() override { return m_file != nullptr; }
    std::uint64_t write(const void* source, std::uint64_t count) override;
    std::uint64_t wseek(std::int64_t offset, int origin) override;

    std::wstring describeSource() const override { return m_path; }
    bool flush();

private:
    std::uint64_t resolve(std::uint64_t current, std::int64_t offset, int origin);
    std::uint64_t size();

    std::wstring m_path;
    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::uint64_t m_readPosition = 0;
    std::uint64_t m_writePosition = 0;
};

} // namespace norvel::platform::core
