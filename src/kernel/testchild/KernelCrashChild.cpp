// Crashes on purpose after bringing the kernel up, so that tests can look at
// what the crash handling leaves behind.
//
//   kernel_crash_child <working folder> <log file or "-"> <callback|no-callback> [segv|abort]

#include "kernel/core/Kernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::wstring widen(const char* text)
{
    std::wstring wide;
    for (const char* c = text; *c; ++c)
        wide.push_back(static_cast<unsigned char>(*c));
    return wide;
}

bool recordCallback(const wchar_t* dumpPath)
{
    // Written with plain calls: this runs inside the crash.
    FILE* marker = std::fopen("callback.txt", "w");
    if (marker) {
        std::fprintf(marker, "%ls", dumpPath ? dumpPath : L"(null)");
        std::fclose(marker);
    }
    return false; // the process ends with 1 whatever the callback answers
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || ::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: kernel_crash_child <working folder> <log file|-> <callback|no-callback> [segv|abort]\n");
        return 2;
    }
    auto& kernel = Morvik::Core::Kernel::Instance();
    if (std::strcmp(argv[3], "callback") == 0)
        kernel.SetSendCrashDumpHandler(&recordCallback);
    if (std::strcmp(argv[2], "-") != 0)
        kernel.SetLogFilePath(widen(argv[2]).c_str());
    kernel.Initialize();
    kernel.ProfilerWaypoint(L"CMD BEGIN OpenCommand(true)");
    kernel.ProfilerWaypoint(L"CMD END   OpenCommand(true)");

    if (argc > 4 && std::strcmp(argv[4], "abort") == 0)
        std::abort();
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
