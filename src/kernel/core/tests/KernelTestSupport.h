#pragma once
// Line reading and stream capture for the kernel tests (scratch folders and
// whole-file reading come from platform/win/testing/ScratchFolder.h).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace KernelTest {

inline std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Sends a standard stream (1 or 2) to /dev/null while alive.
class SilencedStream {
public:
    explicit SilencedStream(int fd)
        : m_fd(fd)
        , m_saved(::dup(fd))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, fd);
        ::close(null);
    }
    ~SilencedStream()
    {
        ::dup2(m_saved, m_fd);
        ::close(m_saved);
    }

private:
    int m_fd;
    int m_saved;
};

} // namespace KernelTest
