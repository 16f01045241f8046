#pragma once

#include "kernel/core/ILogger.h"

// The logger in force while logging is off (before the kernel is initialized
// and after it terminates): drops every message.
class NoOpLogger : public Morvik::Core::ILogger {
public:
    bool IsEnabled(int) override { return false; }
    void LogWithSource(int, const char*, int, const char*, const wchar_t*, ...) override {}
    void Log(int, const wchar_t*, ...) override {}
};
