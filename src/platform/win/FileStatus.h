#pragma once

// File and folder queries at the operating-system boundary. Paths are UTF-8
// (see TextCodec.h: toOsText). None of these functions throws.

#include <string>

namespace platform::win {

enum class PathKind {
    Missing,       // no such file or folder (also: a path through a file, a name too long)
    Inaccessible,  // exists or not, the process may not look (access denied, I/O error)
    Directory,
    RegularFile,
    Other,         // device, socket, pipe
};

// Status of the path, symbolic links followed.
PathKind queryPathKind(const std::string& path);

// True when the path can be opened for reading right now.
bool canOpenForReading(const std::string& path);

// True when the existing path can be opened for reading and writing right now;
// the file is neither created nor truncated.
bool canOpenForReadWrite(const std::string& path);

// True when the folder exists and the process may create files in it.
bool canCreateFilesIn(const std::string& folder);

// Name of the file system that holds the path ("FAT32" for FAT volumes,
// "NTFS", "exFAT", "ext4", ...); for a path that does not exist, the file
// system of its nearest existing parent. Empty for a relative path or when the
// volume cannot be queried.
std::string fileSystemName(const std::string& path);

} // namespace platform::win
