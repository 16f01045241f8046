#pragma once

#include "foundation/EVxmStatus.h"
#include "kernel/core/EVxmLogLevel.h"
#include "kernel/core/IService.h"

#include <functional>

namespace Morvik::Core {

class ILogger;
class IProfilerSource;

// The process's kernel: logging, profiler waypoints and crash handling.
// Start-up sets the profiler source, the crash callback and the log settings,
// then calls Initialize; shut-down calls Terminate. Messages logged before
// Initialize or after Terminate are dropped.
class Kernel : public IService {
public:
    // The kernel, created by the first call (made on the main thread at
    // start-up); it lives until the process ends.
    static Kernel& Instance();

    ~Kernel() override;

    // Brings up the log, the profiler and the crash handler, in that order,
    // and starts the profiler. Meant to run once: each run adds the log's
    // appenders again.
    EVxmStatus Initialize() override;
    // Stops the profiler, logs its waypoints (at trace level) and turns
    // logging off. A second run writes nothing.
    void Terminate() override;

    // Stored for the configuration; nothing else reads it.
    virtual bool TruncateLogFile() const;
    virtual EVxmStatus SetTruncateLogFile(bool truncate);
    // Read by Initialize. Null when empty.
    virtual const wchar_t* LogFilePath() const;
    virtual EVxmStatus SetLogFilePath(const wchar_t* path);
    // Pattern of every log line, read by Initialize ("[%t] %-5p - %m%n" when
    // empty). Null when empty.
    virtual const wchar_t* LogMessageFormat() const;
    virtual EVxmStatus SetLogMessageFormat(const wchar_t* format);
    // The root level, applied at once.
    virtual EVxmLogLevel LogLevel() const;
    virtual EVxmStatus SetLogLevel(EVxmLogLevel level);

    // Never null.
    ILogger* Logger() const;

    IProfilerSource* ProfilerSource() const;
    // VXM_STATUS_NOT_RUNNING while the profiler is stopped.
    EVxmStatus ProfilerWaypoint(const wchar_t* name) const;
    // Throws std::runtime_error when the file cannot be written.
    EVxmStatus SaveWaypointsToXml(const wchar_t* path) const;
    EVxmStatus SetProfilerSource(IProfilerSource* source) const;
    EVxmStatus SetSendCrashDumpHandler(const std::function<bool(const wchar_t*)>& handler) const;

    class Impl;

private:
    Kernel();
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    Impl* m_impl;
};

} // namespace Morvik::Core
