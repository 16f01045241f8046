#include "common/util/WinUtil.h"

#include "platform/win/CrashReport.h"
#include "platform/win/CrashReportWriter.h"
#include "platform/win/FileStatus.h"
#include "platform/win/TextCodec.h"

namespace Morvik {

void WinUtil::DumpMiniDump(const ExceptionPointers* exceptionPointers, const wchar_t* path) noexcept
{
    char target[platform::win::kMaxCrashPathBytes];
    if (!platform::win::wideToUtf8Buffer(path != nullptr ? path : L"minidump.dmp", target, sizeof target)) return;

    // Even without crash details, the report names the thread that asked.
    platform::win::CrashContext context = platform::win::makeCrashContext(0, nullptr, nullptr);
    if (exceptionPointers != nullptr) {
        const long caller = context.threadId;
        context = *exceptionPointers;
        if (context.threadId == 0) context.threadId = caller;
    }

    void* frames[platform::win::kMaxCrashFrames];
    const int frameCount = platform::win::captureBacktrace(frames, platform::win::kMaxCrashFrames);
    platform::win::CrashReportWriter::write(target, &context, frames, frameCount);
}

bool WinUtil::IsNTFSDrive(const std::wstring& path)
{
    const std::string fileSystem = platform::win::fileSystemName(platform::win::toOsText(path));
    return !fileSystem.empty() && fileSystem != "FAT32";
}

} // namespace Morvik
