// When this library is loaded, the sculpting library it carries gets as many
// compute threads as TBB would use on this machine, so that its block jobs
// (normal estimation, bulk appends, sorting) run in parallel from the first
// call. The answer is ignored: a refusal only leaves the runs serial.

#include "kernel/TbbCompat.h"
#include "sculpt/libgeometry/base/ParallelManager.h"

namespace {

struct ComputeThreadsAtLoad {
    ComputeThreadsAtLoad()
    {
        ParallelManager::SetNumThreads(std::uint64_t(Morvik::TbbCompat::defaultNumThreads()));
    }
};

const ComputeThreadsAtLoad computeThreadsAtLoad;

} // namespace
