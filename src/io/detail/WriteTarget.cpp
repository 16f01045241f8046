#include "io/detail/WriteTarget.h"

#include "common/util/FileUtil.h"
#include "platform/win/FileStatus.h"
#include "platform/win/TextCodec.h"

namespace Morvik::IO::detail {

using ::platform::win::PathKind;

std::wstring whyNotWritable(const std::wstring& path)
{
    if (path.empty()) return L"no target file is named";
    const std::string target = ::platform::win::toOsText(path);
    switch (::platform::win::queryPathKind(target)) {
    case PathKind::Directory: return L"the target is a folder, not a file";
    case PathKind::Inaccessible: return L"the target cannot be reached (access denied)";
    case PathKind::Missing: {
        const std::wstring folder = Objects::FileUtil::GetDirectoryPathFromFilePath(path);
        const std::string osFolder = ::platform::win::toOsText(folder.empty() ? std::wstring(L".") : folder);
        if (::platform::win::queryPathKind(osFolder) != PathKind::Directory)
            return L"its folder does not exist";
        if (!::platform::win::canCreateFilesIn(osFolder)) return L"its folder cannot be written to";
        return {};
    }
    default:
        if (!::platform::win::canOpenForReadWrite(target)) return L"the target is a read-only file";
        return {};
    }
}

} // namespace Morvik::IO::detail
