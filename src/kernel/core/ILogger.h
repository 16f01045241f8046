#pragma once

#include <string>

namespace Morvik::Core {

// The logging interface every library writes through
// (Kernel::Instance().Logger()).
//
// Formats are wide printf formats in the engine's dialect: "%S" (or "%s",
// "%ls") takes a zero-terminated wide string, "%hs" a UTF-8 string, "%d" and
// "%ld" a 32-bit integer, "%lld" and "%I64d" a 64-bit one, "%f" a double. The
// logger lowers the whole format before expanding it, so the fixed text of a
// message reaches the log in lower case while argument values keep theirs.
// Never pass outside text (an exception message, a file name) as the format:
// log it through LogText or a "%S" argument.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual bool IsEnabled(int level) = 0;
    // `file`, `line` and `function` are the caller's own source position.
    virtual void LogWithSource(int level, const char* file, int line, const char* function,
                               const wchar_t* format, ...) = 0;
    virtual void Log(int level, const wchar_t* format, ...) = 0;

    // Logs a ready text as it stands (no format expansion, case kept).
    void LogText(int level, const std::wstring& text) { Log(level, L"%S", text.c_str()); }
    void LogText(int level, const wchar_t* text) { Log(level, L"%S", text ? text : L""); }
};

} // namespace Morvik::Core
