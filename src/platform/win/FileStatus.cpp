#include "platform/win/FileStatus.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform::win {
namespace {

bool isMissingError(int error)
{
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP || error == EINVAL;
}

bool canOpen(const std::string& path, int flags)
{
    if (path.empty()) return false;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat status {};
    const bool ok = ::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode);
    ::close(fd);
    return ok;
}

std::string parentOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

const char* nameOfFileSystem(long magic)
{
    switch (static_cast<unsigned long>(magic)) {
    case 0x4d44: return "FAT32";       // FAT12/16/32 (vfat, msdos)
    case 0x5346544e: return "NTFS";    // ntfs3 and ntfs-3g report this
    case 0x2011bab0: return "exFAT";
    case 0xef53: return "ext4";        // ext2/3/4 share the magic
    case 0x58465342: return "XFS";
    case 0x9123683e: return "Btrfs";
    case 0x01021994: return "tmpfs";
    case 0x794c7630: return "overlay";
    case 0x6969: return "NFS";
    case 0xff534d42: return "CIFS";
    default: return "other";
    }
}

} // namespace

PathKind queryPathKind(const std::string& path)
{
    if (path.empty()) return PathKind::Missing;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == EOVERFLOW) return PathKind::RegularFile;
        return isMissingError(errno) ? PathKind::Missing : PathKind::Inaccessible;
    }
    if (S_ISDIR(status.st_mode)) return PathKind::Directory;
    if (S_ISREG(status.st_mode)) return PathKind::RegularFile;
    return PathKind::Other;
}

bool canOpenForReading(const std::string& path) { return canOpen(path, O_RDONLY); }

bool canOpenForReadWrite(const std::string& path) { return canOpen(path, O_RDWR); }

bool canCreateFilesIn(const std::string& folder)
{
    const std::string target = folder.empty() ? std::string(".") : folder;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    return ::access(target.c_str(), W_OK | X_OK) == 0;
}

std::string fileSystemName(const std::string& path)
{
    if (path.empty() || path.front() != '/') return {};
    std::string current = path;
    while (true) {
        struct statfs info {};
        if (::statfs(current.c_str(), &info) == 0) return nameOfFileSystem(info.f_type);
        if (!isMissingError(errno) || current == "/") return {};
        current = parentOf(current);
    }
}

} // namespace platform::win
