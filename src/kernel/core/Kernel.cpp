#include "kernel/core/Kernel.h"

#include "common/util/FileUtil.h"
#include "kernel/core/ExceptionHandler.h"
#include "kernel/core/ILogger.h"
#include "kernel/core/LogSystem.h"
#include "kernel/core/Profiler.h"

#include <memory>

namespace Morvik::Core {

class Kernel::Impl : public IService {
public:
    Impl()
        : logSystem(std::make_unique<LogSystem>())
        , profiler(std::make_unique<Profiler>())
        , exceptionHandler(std::make_unique<ExceptionHandler>())
    {
    }

    ~Impl() override
    {
        exceptionHandler.reset();
        profiler.reset();
        logSystem.reset();
    }

    EVxmStatus Initialize() override
    {
        logSystem->Initialize();
        profiler->Initialize();
        if (const wchar_t* logFile = logSystem->LogFilePath())
            exceptionHandler->SetDumpFolder(Objects::FileUtil::GetDirectoryPathFromFilePath(logFile).c_str());
        exceptionHandler->Initialize();
        profiler->Start();
        return VXM_STATUS_SUCCESS;
    }

    void Terminate() override
    {
        exceptionHandler->Terminate();
        profiler->Terminate();
        profiler->SetSource(nullptr);
        LogWaypointSummary();
        logSystem->Terminate();
    }

    void LogWaypointSummary()
    {
        ILogger* logger = logSystem->Logger();
        for (const Waypoint& waypoint : profiler->Waypoints()) {
            logger->Log(VXM_LOG_TRACE, Profiler::kSummaryFormat, waypoint.name.c_str(),
                        static_cast<long long>(waypoint.frames), waypoint.elapsed / 1000.0,
                        static_cast<long long>(waypoint.memory / 1048576));
        }
    }

    std::unique_ptr<LogSystem> logSystem;
    std::unique_ptr<Profiler> profiler;
    std::unique_ptr<ExceptionHandler> exceptionHandler;
};

Kernel& Kernel::Instance()
{
    // Never destroyed: libraries may log from their own static teardown.
    static Kernel* const kernel = new Kernel;
    return *kernel;
}

Kernel::Kernel()
    : m_impl(new Impl)
{
}

Kernel::~Kernel()
{
    delete m_impl;
    m_impl = nullptr;
}

EVxmStatus Kernel::Initialize()
{
    return m_impl->Initialize();
}

void Kernel::Terminate()
{
    m_impl->Terminate();
}

bool Kernel::TruncateLogFile() const
{
    return m_impl->logSystem->TruncateLogFile();
}

EVxmStatus Kernel::SetTruncateLogFile(bool truncate)
{
    return m_impl->logSystem->SetTruncateLogFile(truncate);
}

const wchar_t* Kernel::LogFilePath() const
{
    return m_impl->logSystem->LogFilePath();
}

EVxmStatus Kernel::SetLogFilePath(const wchar_t* path)
{
    return m_impl->logSystem->SetLogFilePath(path);
}

const wchar_t* Kernel::LogMessageFormat() const
{
    return m_impl->logSystem->LogMessageFormat();
}

EVxmStatus Kernel::SetLogMessageFormat(const wchar_t* format)
{
    return m_impl->logSystem->SetLogMessageFormat(format);
}

EVxmLogLevel Kernel::LogLevel() const
{
    return m_impl->logSystem->LogLevel();
}

EVxmStatus Kernel::SetLogLevel(EVxmLogLevel level)
{
    return m_impl->logSystem->SetLogLevel(level);
}

ILogger* Kernel::Logger() const
{
    return m_impl->logSystem->Logger();
}

IProfilerSource* Kernel::ProfilerSource() const
{
    return m_impl->profiler->Source();
}

EVxmStatus Kernel::ProfilerWaypoint(const wchar_t* name) const
{
    return m_impl->profiler->AddWaypoint(name);
}

EVxmStatus Kernel::SaveWaypointsToXml(const wchar_t* path) const
{
    return m_impl->profiler->SaveToXml(path);
}

EVxmStatus Kernel::SetProfilerSource(IProfilerSource* source) const
{
    return m_impl->profiler->SetSource(source);
}

EVxmStatus Kernel::SetSendCrashDumpHandler(const std::function<bool(const wchar_t*)>& handler) const
{
    return m_impl->exceptionHandler->SetSendCrashDumpHandler(handler);
}

} // namespace Morvik::Core
