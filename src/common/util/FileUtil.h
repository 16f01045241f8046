#pragma once

// Paths held as wide strings: taking them apart, changing their extension,
// joining them, and testing files for existence, reading and writing.
//
// Path grammar: '/' and '\' both separate elements; "X:" is a drive root name
// and "\\server" a network root name (recognised, though they name nothing
// here); a leading separator is the root directory. The file name is the last
// element (".": a path ending in a separator), the extension is the part of
// the file name from its last '.' on ("." and ".." have none). Joining inserts
// '/', this platform's separator.

#include <string>

namespace Morvik::Objects {

class FileUtil {
public:
    // Extension without its '.': "gz" for archive.tar.gz, "hidden" for .hidden.
    static std::wstring GetFileExtension(const std::wstring& path);
    static std::wstring GetFileNameFromFilePath(const std::wstring& path);
    // The whole path with the extension and its '.' removed.
    static std::wstring GetFileNameWithoutExtension(const std::wstring& path);
    // The parent path, without a trailing separator unless it is the root.
    static std::wstring GetDirectoryPathFromFilePath(const std::wstring& path);
    // Replaces the extension in place ("vxm" and ".vxm" alike; empty removes it).
    static std::wstring& ReplaceExtension(std::wstring& path, const std::wstring& extension);
    // Inserts `suffix` between the name and the extension, in place.
    static std::wstring& AppendToFileName(std::wstring& path, const std::wstring& suffix);
    // `second` appended to `first` as a path element, '/' inserted where needed.
    static std::wstring Combine(const std::wstring& first, const std::wstring& second);
    static std::string Combine(const std::string& first, const std::string& second);

    // The file tests never throw. A path the process may not look at counts
    // as absent, and neither readable nor writable.
    static bool FileExists(const std::wstring& path);
    // An existing file (not a folder) that can be opened for reading now.
    static bool FileIsReadable(const std::wstring& path);
    // An existing file (not a folder) that can be opened for reading and
    // writing now; or, for a path that does not exist, one whose folder
    // exists and lets the process create files in it.
    static bool FileIsWritable(const std::wstring& path);
    // The extension is "vxm" in any letter case.
    static bool hasVXMExtension(const std::wstring& path);
};

} // namespace Morvik::Objects
