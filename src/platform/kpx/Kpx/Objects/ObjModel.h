#pragma once

#include <cstdint>

namespace Kpx::Objects {

class ClassFactory;
class IErrorHandler;

// Memory budget of one device.
class DeviceMemoryMonitor {
public:
    void DeviceMemoryLimit(std::uint64_t bytes) { mLimit = bytes; }
    std::uint64_t DeviceMemoryLimit() const { return mLimit; }

private:
    std::uint64_t mLimit = 0;
};

// Process-wide services of the object model: the class factory, the error
// handler and logging switches, memory budgets.
class ObjModel {
public:
    static ClassFactory& Factory();

    // Not owned; null unregisters.
    static void ErrorHandler(IErrorHandler* handler);
    static IErrorHandler* ErrorHandler();
    static void ErrorLogEnabled(bool on);
    static bool ErrorLogEnabled();
    static void WarningLogEnabled(bool on);
    static bool WarningLogEnabled();
    // Reports through the handler when one is set and the kind is enabled.
    static void Error(const wchar_t* text, const wchar_t* where = nullptr, int line = 0);
    static void Warning(const wchar_t* text, const wchar_t* where = nullptr, int line = 0);

    static void GPUMemoryLimit(std::uint64_t bytes, bool flag);
    static std::uint64_t GPUMemoryLimit();
    static DeviceMemoryMonitor& MemoryMonitor(int device);
};

} // namespace Kpx::Objects
