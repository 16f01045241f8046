#include "sculpt/pxsdk/SdkState.h"
#include "sculpt/pxsdk/Journal.h"

#include "sculpt/libgeometry/base/ParallelManager.h"

#include <algorithm>
#include <mutex>

namespace QPX {

namespace {

std::recursive_mutex& SdkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// One plain flag for the whole process: SDK commands are called from one
// thread at a time.
bool g_bJournalSuppressed = false;

} // namespace

sdk_state::sdk_state() : journal(std::make_unique<journal_file>()) {}

sdk_state::~sdk_state() = default;

sdk_lock::sdk_lock() { SdkMutex().lock(); }

sdk_lock::~sdk_lock() { SdkMutex().unlock(); }

journal_suppressor::journal_suppressor() : m_bSaved(g_bJournalSuppressed) { g_bJournalSuppressed = true; }

journal_suppressor::~journal_suppressor() { g_bJournalSuppressed = m_bSaved; }

sdk_state& get_sdk_state()
{
    static sdk_state state;
    return state;
}

bool journal_enabled() { return get_sdk_state().bJournalEnabled; }

void set_journal_enabled(bool bEnabled) { get_sdk_state().bJournalEnabled = bEnabled; }

bool journalling_active() { return journal_enabled() && !g_bJournalSuppressed; }

journal_file& get_journal() { return *get_sdk_state().journal; }

void register_context(CONTEXT* pContext)
{
    sdk_lock lock;
    get_sdk_state().contexts.push_back(pContext);
}

void unregister_context(CONTEXT* pContext)
{
    sdk_lock lock;
    std::list<CONTEXT*>& contexts = get_sdk_state().contexts;
    auto it = std::find(contexts.begin(), contexts.end(), pContext);
    if (it != contexts.end())
        contexts.erase(it);
}

// The count is stored only once the job manager took it: a refused
// reconfiguration (a parallel run is in progress) is reported and changes
// nothing.
OUTCOME set_num_compute_threads(unsigned nThreads)
{
    if (nThreads == 0)
        return OUTCOME(5);
    sdk_lock lock;
    sdk_state& state = get_sdk_state();
    if (nThreads == state.nComputeThreads)
        return OUTCOME(0);
    if (!ParallelManager::SetNumThreads(nThreads))
        return OUTCOME(1);
    state.nComputeThreads = nThreads;
    return OUTCOME(0);
}

unsigned get_num_compute_threads()
{
    sdk_lock lock;
    return get_sdk_state().nComputeThreads;
}

} // namespace QPX
