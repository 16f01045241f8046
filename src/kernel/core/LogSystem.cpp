#include "kernel/core/LogSystem.h"

#include "kernel/core/Log4CplusLogger.h"
#include "kernel/core/NoOpLogger.h"
#include "platform/win/TextCodec.h"

#include <log4cplus/consoleappender.h>
#include <log4cplus/fileappender.h>
#include <log4cplus/initializer.h>
#include <log4cplus/layout.h>
#include <log4cplus/logger.h>

namespace Morvik::Core {
namespace {

void ensureLoggingLibraryInitialized()
{
    static const bool initialized = [] {
        log4cplus::initialize();
        return true;
    }();
    (void)initialized;
}

log4cplus::SharedAppenderPtr withLayout(log4cplus::Appender* appender, const std::string& pattern)
{
    log4cplus::SharedAppenderPtr shared(appender);
    shared->setLayout(std::make_unique<log4cplus::PatternLayout>(pattern));
    return shared;
}

} // namespace

LogSystem::LogSystem()
{
    ensureLoggingLibraryInitialized();
    m_log4cplusLogger = std::make_unique<Log4CplusLogger>(L"Default");
    m_noOpLogger = std::make_unique<NoOpLogger>();
    m_activeLogger.store(m_noOpLogger.get());
    log4cplus::Logger::getRoot().setLogLevel(VXM_LOG_INFO);
}

LogSystem::~LogSystem()
{
    m_activeLogger.store(nullptr);
}

EVxmStatus LogSystem::Initialize()
{
    const std::string pattern =
        platform::win::wideToUtf8Lenient(m_messageFormat.empty() ? kDefaultMessageFormat : m_messageFormat);
    log4cplus::Logger root = log4cplus::Logger::getRoot();
    root.addAppender(withLayout(new log4cplus::ConsoleAppender(false, false), pattern));
    if (!m_logFilePath.empty()) {
        // A file that cannot be opened is reported by the logging library
        // itself; the console keeps working.
        root.addAppender(withLayout(new log4cplus::RollingFileAppender(platform::win::toOsText(m_logFilePath),
                                                                       kMaxLogFileBytes, kLogFileBackups, true),
                                    pattern));
    }
    m_log4cplusLogger->Initialize();
    m_activeLogger.store(m_log4cplusLogger.get(), std::memory_order_release);
    return VXM_STATUS_SUCCESS;
}

void LogSystem::Terminate()
{
    m_activeLogger.store(m_noOpLogger.get(), std::memory_order_release);
}

ILogger* LogSystem::Logger() const
{
    return m_activeLogger.load(std::memory_order_acquire);
}

bool LogSystem::TruncateLogFile() const
{
    return m_truncateLogFile;
}

EVxmStatus LogSystem::SetTruncateLogFile(bool truncate)
{
    m_truncateLogFile = truncate;
    return VXM_STATUS_SUCCESS;
}

const wchar_t* LogSystem::LogFilePath() const
{
    return m_logFilePath.empty() ? nullptr : m_logFilePath.c_str();
}

EVxmStatus LogSystem::SetLogFilePath(const wchar_t* path)
{
    m_logFilePath = path ? path : L"";
    return VXM_STATUS_SUCCESS;
}

const wchar_t* LogSystem::LogMessageFormat() const
{
    return m_messageFormat.empty() ? nullptr : m_messageFormat.c_str();
}

EVxmStatus LogSystem::SetLogMessageFormat(const wchar_t* format)
{
    m_messageFormat = format ? format : L"";
    return VXM_STATUS_SUCCESS;
}

EVxmLogLevel LogSystem::LogLevel() const
{
    return static_cast<EVxmLogLevel>(log4cplus::Logger::getRoot().getLogLevel());
}

EVxmStatus LogSystem::SetLogLevel(EVxmLogLevel level)
{
    log4cplus::Logger::getRoot().setLogLevel(level);
    return VXM_STATUS_SUCCESS;
}

} // namespace Morvik::Core
