#pragma once
// A whole file mapped read-only into memory for the duration of one load.

#include <cstddef>
#include <memory>
#include <string>

class QFile;

namespace Morvik::IO::detail {

class MappedFile {
public:
    MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // False when the file cannot be opened for reading or mapped. An empty
    // file opens with no bytes.
    bool open(const std::wstring& path);
    void close();

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    std::unique_ptr<QFile> m_file;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace Morvik::IO::detail
