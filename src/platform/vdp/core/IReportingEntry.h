#pragma once

// The data platform's reporting entry: every core exception's message passes
// through it before the throw. The default entry remembers the latest message
// and nothing else; a program may install its own (a logger, for instance).

#include <string>

namespace norvel::platform::core {

class IReportingEntry {
public:
    virtual ~IReportingEntry() = default;
    virtual void report(const std::wstring& message, int level) = 0;
};

// The entry in use; never null.
IReportingEntry* GetReportingEntry();

// Installs an entry (null restores the default) and returns the previous one.
// The caller keeps ownership and must keep it alive while installed.
IReportingEntry* SetReportingEntry(IReportingEntry* entry);

// The latest message the default entry received on this thread.
std::wstring LastReportedMessage();

} // namespace norvel::platform::core
