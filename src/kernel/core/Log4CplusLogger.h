#pragma once

#include "kernel/core/ILogger.h"
#include "kernel/core/IService.h"

#include <log4cplus/logger.h>

#include <atomic>
#include <optional>
#include <string>

namespace Morvik::Core {

// The logger in force while the kernel runs: formats each enabled message,
// hands it to the logging library as UTF-8 and copies it to the debugger
// output. Only the log system includes this header.
class Log4CplusLogger : public IService, public ILogger {
public:
    explicit Log4CplusLogger(const std::wstring& category);
    ~Log4CplusLogger() override;

    // Binds to the library's logger of the category (once; later calls keep
    // the binding, so threads already logging are never disturbed).
    EVxmStatus Initialize() override;
    void Terminate() override;

    bool IsEnabled(int level) override;
    void LogWithSource(int level, const char* file, int line, const char* function, const wchar_t* format,
                       ...) override;
    void Log(int level, const wchar_t* format, ...) override;

private:
    std::wstring m_category;
    log4cplus::Logger m_handle;
    std::atomic<bool> m_bound{false};
};

} // namespace Morvik::Core
