#include "kernel/core/Log4CplusLogger.h"

#include "kernel/core/DebugOutput.h"
#include "kernel/core/WideMessageFormatter.h"
#include "platform/win/TextCodec.h"

#include <log4cplus/loggingmacros.h>

#include <cstdarg>

namespace Morvik::Core {
namespace {

std::string render(const wchar_t* format, va_list arguments)
{
    const std::wstring lowered = WideMessageFormatter::Lowered(format);
    return platform::win::wideToUtf8Lenient(WideMessageFormatter::Expand(lowered.c_str(), arguments));
}

} // namespace

Log4CplusLogger::Log4CplusLogger(const std::wstring& category)
    : m_category(category)
    , m_handle(log4cplus::Logger::getInstance(platform::win::wideToUtf8Lenient(category)))
{
}

Log4CplusLogger::~Log4CplusLogger() = default;

EVxmStatus Log4CplusLogger::Initialize()
{
    // The handle is made at construction, before any thread can reach this
    // logger; binding only marks it usable.
    m_bound.store(true, std::memory_order_release);
    return VXM_STATUS_SUCCESS;
}

void Log4CplusLogger::Terminate() {}

bool Log4CplusLogger::IsEnabled(int level)
{
    return m_bound.load(std::memory_order_acquire) && m_handle.isEnabledFor(level);
}

void Log4CplusLogger::LogWithSource(int level, const char* file, int line, const char* function,
                                    const wchar_t* format, ...)
{
    if (!format || !IsEnabled(level))
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = render(format, arguments);
    va_end(arguments);
    log4cplus::detail::macro_forced_log(m_handle, level, message, file, line, function);
    DebugOutput::WriteLogCopy(message);
}

void Log4CplusLogger::Log(int level, const wchar_t* format, ...)
{
    if (!format || !IsEnabled(level))
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = render(format, arguments);
    va_end(arguments);
    m_handle.forcedLog(level, message, nullptr, -1, nullptr);
    DebugOutput::WriteLogCopy(message);
}

} // namespace Morvik::Core
