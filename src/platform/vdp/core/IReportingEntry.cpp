#include "platform/vdp/core/IReportingEntry.h"

#include <atomic>

namespace norvel::platform::core {
namespace {

thread_local std::wstring t_lastMessage;

class DefaultReportingEntry final : public IReportingEntry {
public:
    void report(const std::wstring& message, int) override { t_lastMessage = message; }
};

DefaultReportingEntry g_defaultEntry;
std::atomic<IReportingEntry*> g_entry{&g_defaultEntry};

} // namespace

IReportingEntry* GetReportingEntry() { return g_entry.load(); }

IReportingEntry* SetReportingEntry(IReportingEntry* entry)
{
    return g_entry.exchange(entry ? entry : &g_defaultEntry);
}

std::wstring LastReportedMessage() { return t_lastMessage; }

} // namespace norvel::platform::core
