#include "gis/detail/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvik::GIS::detail {
namespace {

// A new file named after the target with a random suffix; -1 when none can be
// created.
int createSibling(const std::string& path, std::string& siblingPath)
{
    std::random_device random;
    for (int attempt = 0; attempt < 50; ++attempt) {
        siblingPath = path + ".tmp" + std::to_string(random());
        const int fd = ::open(siblingPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool replaceFileContent(const std::string& path, std::string_view content)
{
    std::string siblingPath;
    const int fd = createSibling(path, siblingPath);
    if (fd < 0) return false;

    struct stat existing {};
    bool ok = true;
    if (::stat(path.c_str(), &existing) == 0) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(siblingPath.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(siblingPath.c_str());
    return ok;
}

} // namespace Morvik::GIS::detail
