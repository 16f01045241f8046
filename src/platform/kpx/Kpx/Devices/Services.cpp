#include "platform/kpx/Kpx/Devices/Services.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>

namespace Kpx::Devices {

namespace {
std::atomic<std::int64_t> gDeviceMemory{0};
std::mutex gFileLock;

// A "Name:  value kB" line of /proc/meminfo, in bytes (0 when absent).
std::int64_t meminfo(const std::string& name)
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        std::istringstream fields(line.substr(name.size() + 1));
        std::int64_t kib = 0;
        fields >> kib;
        return kib * 1024;
    }
    return 0;
}
} // namespace

void Win32MemoryQuery::SetDeviceMemory(std::int64_t bytes) { gDeviceMemory.store(bytes > 0 ? bytes : 0); }

void Win32MemoryQuery::UpdateMemoryState()
{
    const std::int64_t device = gDeviceMemory.load();
    mState.deviceBytes = device > 0 ? device : kDefaultDeviceBytes;
    mState.systemBytes = meminfo("MemTotal");
    mState.systemAvailableBytes = meminfo("MemAvailable");
}

std::int64_t Win32MemoryQuery::DeviceMemorySize(int adapter)
{
    if (adapter != 0) return 0;
    if (mState.deviceBytes == 0) UpdateMemoryState();
    return mState.deviceBytes;
}

std::int64_t Win32MemoryQuery::SysMemorySize()
{
    if (mState.systemBytes == 0) UpdateMemoryState();
    return mState.systemBytes;
}

std::int64_t SystemStats::ClockTicks() const
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double SystemStats::TicksToMSec(std::int64_t ticks) const { return static_cast<double>(ticks) * 1e-6; }

void AFileHandler::FragmentLibraryPath(const std::wstring& path)
{
    std::lock_guard<std::mutex> guard(gFileLock);
    mPath = path;
}

std::wstring AFileHandler::FragmentLibraryPath() const
{
    std::lock_guard<std::mutex> guard(gFileLock);
    return mPath;
}

} // namespace Kpx::Devices
