#pragma once
// The process-wide job manager. One parallel run exists at a time: a run
// started while another holds the installed manager (nested, or from another
// thread) is carried out serially on its caller's thread, without waiting.

#include "sculpt/libgeometry/base/IParallelJobManager.h"

#include <cstdint>

namespace ParallelManager {

bool ExecuteJobs(gsk::ISimpleBlockJob* job, const gsk::JobProgressCallback* progress = nullptr);
bool ExecuteJobsSerial(gsk::ISimpleBlockJob* job, const gsk::JobProgressCallback* progress = nullptr);

// Replaces the installed manager: more than one thread installs a TBB-backed
// manager (clamped to TBB's default thread count), 0 or 1 leaves every run
// serial. False, with nothing changed, while a run or a guard is active.
bool SetNumThreads(std::uint64_t numThreads);

// Holds the process-wide manager for a scope; while it lives every other
// ExecuteJobs runs serially. Code that picks its own serial or parallel
// algorithm asks Get()->IsSerial().
class ScopedManager {
public:
    ScopedManager();
    ~ScopedManager();
    ScopedManager(const ScopedManager&) = delete;
    ScopedManager& operator=(const ScopedManager&) = delete;
    gsk::IParallelJobManager* Get() const { return m_pManager; }

private:
    gsk::IParallelJobManager* m_pManager;
    bool m_bAcquired;
};

} // namespace ParallelManager
