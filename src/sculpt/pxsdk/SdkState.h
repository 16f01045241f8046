#pragma once
// The SDK's process-wide state: the live contexts, the journal and its
// switch, the compute thread count, and the suppression flag that keeps
// operations called by other operations out of the journal. One recursive
// lock guards the journal and the context list.

#include "sculpt/pxsdk/Outcome.h"

#include <list>
#include <memory>

namespace QPX {

class CONTEXT;
class journal_file;

struct sdk_state {
    sdk_state();
    ~sdk_state();

    std::list<CONTEXT*> contexts;
    bool bJournalEnabled = false;
    std::unique_ptr<journal_file> journal;
    unsigned nComputeThreads = 1;
};

// Scoped hold of the SDK's recursive lock; the owning thread may take it
// again.
class sdk_lock
{
public:
    sdk_lock();
    ~sdk_lock();
    sdk_lock(const sdk_lock&) = delete;
    sdk_lock& operator=(const sdk_lock&) = delete;
};

// Sets the suppression flag for its scope and restores the saved value on
// every exit.
class journal_suppressor
{
public:
    journal_suppressor();
    ~journal_suppressor();
    journal_suppressor(const journal_suppressor&) = delete;
    journal_suppressor& operator=(const journal_suppressor&) = delete;

private:
    bool m_bSaved;
};

sdk_state& get_sdk_state();
bool journal_enabled();
void set_journal_enabled(bool bEnabled);
// The journal is on and the suppression flag is clear.
bool journalling_active();
journal_file& get_journal();
void register_context(CONTEXT* pContext);
// Removes the first entry equal to the pointer.
void unregister_context(CONTEXT* pContext);
// 0 gives outcome 5 and changes nothing; a count above 1 installs the
// TBB-backed parallel job manager with that many threads, 1 removes it.
OUTCOME set_num_compute_threads(unsigned nThreads);
unsigned get_num_compute_threads();

} // namespace QPX
