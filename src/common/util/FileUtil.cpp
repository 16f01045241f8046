#include "common/util/FileUtil.h"

#include "common/util/Util.h"
#include "platform/win/FileStatus.h"
#include "platform/win/TextCodec.h"

#include <cwctype>

namespace Morvik::Objects {
namespace {

template <typename Char>
bool isSeparator(Char c)
{
    return c == Char('/') || c == Char('\\');
}

// Length of the root name: "X:" or "\\server" (two separators, then a name).
std::size_t rootNameLength(const std::wstring& path)
{
    if (path.size() >= 2 && path[1] == L':' && std::iswalpha(static_cast<wint_t>(path[0]))) return 2;
    if (path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) && !isSeparator(path[2])) {
        std::size_t end = 2;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        return end;
    }
    return 0;
}

// Where a path splits into its parent part and its file name.
struct PathSplit {
    std::wstring fileName;
    std::size_t parentEnd; // the parent is path[0, parentEnd)
};

PathSplit splitPath(const std::wstring& path)
{
    const std::size_t nameEnd = rootNameLength(path);
    const bool hasRootDirectory = path.size() > nameEnd && isSeparator(path[nameEnd]);
    const std::size_t rootEnd = nameEnd + (hasRootDirectory ? 1 : 0);

    bool onlyRoot = true;
    for (std::size_t i = rootEnd; onlyRoot && i < path.size(); ++i) onlyRoot = isSeparator(path[i]);

    if (onlyRoot) {
        // The path is its root: the root directory, or else the root name,
        // stands for the file name.
        if (hasRootDirectory) return {std::wstring(1, path[nameEnd]), nameEnd};
        return {path, 0};
    }
    std::size_t parentEnd;
    std::wstring fileName;
    if (isSeparator(path.back())) {
        fileName = L".";
        parentEnd = path.size();
    } else {
        std::size_t start = path.find_last_of(L"/\\");
        start = (start == std::wstring::npos) ? 0 : start + 1;
        if (start < nameEnd) start = nameEnd; // "C:mesh.obj"
        fileName = path.substr(start);
        parentEnd = start;
    }
    while (parentEnd > rootEnd && isSeparator(path[parentEnd - 1])) --parentEnd;
    return {fileName, parentEnd};
}

// The extension with its '.', empty when there is none.
std::wstring extensionWithDot(const std::wstring& path)
{
    const std::wstring name = splitPath(path).fileName;
    if (name == L"." || name == L"..") return {};
    const auto dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

template <typename Text>
Text combinePaths(const Text& first, const Text& second)
{
    using Char = typename Text::value_type;
    if (second.empty()) return first;
    Text result = first;
    if (!isSeparator(second.front()) && !first.empty() && first.back() != Char(':') && !isSeparator(first.back()))
        result.push_back(Char('/'));
    result += second;
    return result;
}

std::string osPath(const std::wstring& path) { return platform::win::toOsText(path); }

} // namespace

std::wstring FileUtil::GetFileExtension(const std::wstring& path)
{
    const std::wstring extension = extensionWithDot(path);
    return extension.empty() ? extension : extension.substr(1);
}

std::wstring FileUtil::GetFileNameFromFilePath(const std::wstring& path)
{
    return path.empty() ? std::wstring() : splitPath(path).fileName;
}

std::wstring FileUtil::GetFileNameWithoutExtension(const std::wstring& path)
{
    return path.substr(0, path.size() - extensionWithDot(path).size());
}

std::wstring FileUtil::GetDirectoryPathFromFilePath(const std::wstring& path)
{
    return path.empty() ? std::wstring() : path.substr(0, splitPath(path).parentEnd);
}

std::wstring& FileUtil::ReplaceExtension(std::wstring& path, const std::wstring& extension)
{
    path = GetFileNameWithoutExtension(path);
    if (!extension.empty()) {
        if (extension.front() != L'.') path.push_back(L'.');
        path += extension;
    }
    return path;
}

std::wstring& FileUtil::AppendToFileName(std::wstring& path, const std::wstring& suffix)
{
    const std::wstring extension = GetFileExtension(path);
    path = GetFileNameWithoutExtension(path) + suffix;
    if (!extension.empty()) path += L'.' + extension;
    return path;
}

std::wstring FileUtil::Combine(const std::wstring& first, const std::wstring& second)
{
    return combinePaths(first, second);
}

std::string FileUtil::Combine(const std::string& first, const std::string& second)
{
    // Narrow paths are UTF-8 bytes here; joining needs no conversion.
    return combinePaths(first, second);
}

bool FileUtil::FileExists(const std::wstring& path)
{
    if (path.empty()) return false;
    const auto kind = platform::win::queryPathKind(osPath(path));
    return kind != platform::win::PathKind::Missing && kind != platform::win::PathKind::Inaccessible;
}

bool FileUtil::FileIsReadable(const std::wstring& path)
{
    return FileExists(path) && platform::win::canOpenForReading(osPath(path));
}

bool FileUtil::FileIsWritable(const std::wstring& path)
{
    if (path.empty()) return false;
    const std::string os = osPath(path);
    switch (platform::win::queryPathKind(os)) {
    case platform::win::PathKind::Missing:
        return platform::win::canCreateFilesIn(osPath(GetDirectoryPathFromFilePath(path)));
    case platform::win::PathKind::Inaccessible:
        return false;
    default:
        return platform::win::canOpenForReadWrite(os);
    }
}

bool FileUtil::hasVXMExtension(const std::wstring& path)
{
    return Util::CaseInsensitiveCompare(GetFileExtension(path), L"vxm");
}

} // namespace Morvik::Objects
