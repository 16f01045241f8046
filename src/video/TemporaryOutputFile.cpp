#include "video/TemporaryOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace VXMQST {
namespace {

constexpr int kNameAttempts = 16;

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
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

}  // namespace

TemporaryOutputFile::~TemporaryOutputFile()
{
    discard();
}

bool TemporaryOutputFile::create(const std::string& targetPath)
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
        if (fd >= 0) {
            ::close(fd);
            m_targetPath = targetPath;
            m_writePath = std::move(candidate);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TemporaryOutputFile::commit()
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

void TemporaryOutputFile::discard()
{
    if (isActive())
        ::unlink(m_writePath.c_str());
    m_writePath.clear();
    m_targetPath.clear();
}

}  // namespace VXMQST
