#include "platform/win/ReplacementFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::win {
namespace {

constexpr int kNameAttempts = 16;

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomSuffix()
{
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix)
        c = kAlphabet[pick(generator)];
    return suffix;
}

// A replaced file keeps who may read and write it.
bool takeOverPermissions(int fd, const std::string& targetPath)
{
    struct stat existing {};
    if (::stat(targetPath.c_str(), &existing) != 0)
        return true;
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::create(const std::string& targetPath)
{
    discard();
    const std::string fileName = fileNameOf(targetPath);
    if (fileName.empty())
        return false;
    const std::string stem = folderOf(targetPath) + "." + fileName + ".";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = stem + randomSuffix() + ".part";
        // O_EXCL: never reuse or follow a file that someone else put there.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST)
                return false;
            continue;
        }
        const bool ready = takeOverPermissions(fd, targetPath);
        ::close(fd);
        if (!ready) {
            ::unlink(candidate.c_str());
            return false;
        }
        m_targetPath = targetPath;
        m_writePath = std::move(candidate);
        return true;
    }
    return false;
}

bool ReplacementFile::commit()
{
    if (!isActive())
        return false;
    if (std::rename(m_writePath.c_str(), m_targetPath.c_str()) != 0) {
        discard();
        return false;
    }
    m_writePath.clear();
    m_targetPath.clear();
    return true;
}

void ReplacementFile::discard()
{
    if (isActive())
        ::unlink(m_writePath.c_str());
    m_writePath.clear();
    m_targetPath.clear();
}

bool replaceFileContent(const std::string& path, std::string_view content)
{
    ReplacementFile file;
    if (!file.create(path))
        return false;
    const int fd = ::open(file.writePath().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    return written && file.commit();
}

} // namespace platform::win
