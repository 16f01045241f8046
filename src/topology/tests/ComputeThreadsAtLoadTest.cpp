#include "kernel/TbbCompat.h"
#include "sculpt/libgeometry/base/ParallelManager.h"

#include <gtest/gtest.h>

// Loading the library gives the sculpting library's jobs the machine's
// threads: the process-wide manager is the parallel one wherever TBB would
// use more than one thread.
TEST(ComputeThreadsAtLoad, SculptingJobsGetTheMachinesThreads)
{
    ParallelManager::ScopedManager scoped;
    ASSERT_NE(scoped.Get(), nullptr);
    EXPECT_EQ(scoped.Get()->IsSerial(), Morvik::TbbCompat::defaultNumThreads() <= 1);
}
