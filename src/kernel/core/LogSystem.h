#pragma once

#include "foundation/EVxmStatus.h"
#include "kernel/core/EVxmLogLevel.h"
#include "kernel/core/IService.h"

#include <atomic>
#include <memory>
#include <string>

class NoOpLogger;

namespace Morvik::Core {

class ILogger;
class Log4CplusLogger;

// The kernel's log: a console appender and, when a file path is set, a rolling
// file of 10 MiB with one backup, both with the same pattern, on the root
// logger. Until Initialize and after Terminate every message is dropped.
class LogSystem : public IService {
public:
    static constexpr const wchar_t* kDefaultMessageFormat = L"[%t] %-5p - %m%n";
    static constexpr long kMaxLogFileBytes = 10485760;
    static constexpr int kLogFileBackups = 1;

    LogSystem();
    ~LogSystem() override;

    EVxmStatus Initialize() override;
    void Terminate() override;

    virtual bool TruncateLogFile() const;
    virtual EVxmStatus SetTruncateLogFile(bool truncate);
    virtual const wchar_t* LogFilePath() const;
    virtual EVxmStatus SetLogFilePath(const wchar_t* path);
    virtual const wchar_t* LogMessageFormat() const;
    virtual EVxmStatus SetLogMessageFormat(const wchar_t* format);
    virtual EVxmLogLevel LogLevel() const;
    virtual EVxmStatus SetLogLevel(EVxmLogLevel level);

    // The logger in force. Both loggers live as long as the log system, so a
    // pointer taken before Initialize or Terminate stays safe to use after
    // it (it merely keeps dropping, or writing).
    ILogger* Logger() const;

private:
    std::unique_ptr<Log4CplusLogger> m_log4cplusLogger;
    std::unique_ptr<NoOpLogger> m_noOpLogger;
    std::atomic<ILogger*> m_activeLogger;
    bool m_truncateLogFile = false;
    std::wstring m_logFilePath;
    std::wstring m_messageFormat = kDefaultMessageFormat;
};

} // namespace Morvik::Core
